#!/usr/bin/env bash
# scripts/install-deps against stand-ins, on a PATH of them and the few tools the script needs:
# id (root or a user), sudo (none, one that refuses, one that runs the command), dpkg-query (no
# package installed), apt-cache (every package but those named nosuch*), apt-get (each call's
# outcome scripted: ok, a lock held, failing) and sleep (which only counts). Each case holds the
# exit status, what the script says, and the calls it made, in order. CTest runs each case as
# checks.installDeps.CASE (tests/commands/CMakeLists.txt).
# Needs: bash, and the tree's scripts/.
# Changes: nothing; the stand-ins and their records are in a temporary folder, removed afterwards.
# Usage: tests/commands/installDepsCases.sh --list
#        tests/commands/installDepsCases.sh CASE
source "$(dirname "$0")/../../scripts/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)

# The cases: NAME | UID | SUDO | UPDATE | INSTALL | WORDS | STATUS | CALLS | SAYS
#   UID      what id -u says: 0 for root
#   SUDO     none, refuses or runs
#   UPDATE, INSTALL  the outcomes of apt-get's calls, one a call, the last kept: ok; lock (the
#            lock held: apt-get update fails at once, apt-get install waits, then fails); waits
#            (apt-get install waits for the lock, then installs); fails
#   WORDS    install-deps' words ("-" for none)
#   CALLS    the calls, in order: update and install (sudo:update where sudo ran it), sleepN,
#            refused (sudo refused), "-" for none; (CALLS)*N for N times CALLS
#   SAYS     what its output must hold; more than one, apart by " ++ "
cases=$(
  cat <<'EOF'
unknownPackage     | 0    | none    | ok           | ok    | nosuchpackage       | 2 | update | install-deps: wrong usage: nosuchpackage is no set and no package this system's apt knows; the sets are build tests package ci windows cross ++ Usage: scripts/install-deps
unknownAmongSets   | 0    | none    | ok           | ok    | tests nosuchpackage | 2 | update | nosuchpackage is no set and no package this system's apt knows; the sets are build tests package ci windows cross
knownPackage       | 0    | none    | ok           | ok    | hello               | 0 | update install | install-deps: installing hello
notAName           | 0    | none    | ok           | ok    | Hello_World         | 2 | -      | install-deps: wrong usage: Hello_World is no set and no package name; the sets are build tests package ci windows cross
noSudo             | 1000 | none    | ok           | ok    | -                   | 3 | -      | install-deps: not root and no sudo; as root, run: ++   apt-get update && apt-get install -y --no-install-recommends cmake ninja-build g++ man-db
sudoRefuses        | 1000 | refuses | ok           | ok    | -                   | 3 | refused | install-deps: sudo would not run apt-get as root; as root, run: ++   apt-get update && apt-get install -y --no-install-recommends cmake ninja-build g++ man-db ++ may not run sudo
sudoRuns           | 1000 | runs    | ok           | ok    | -                   | 0 | sudo:update sudo:install | install-deps: installing cmake ninja-build g++ man-db
updateFails        | 0    | none    | fails        | ok    | -                   | 1 | update | install-deps: FAILED: apt-get update failed ++ E: the stand-in's lists are broken
lockOnUpdate       | 0    | none    | lock lock ok | ok    | -                   | 0 | update sleep5 update sleep5 update install | install-deps: apt's lock is held by process 4242 (apt-get): waiting for it, up to 300 s
lockOnUpdateStays  | 0    | none    | lock         | ok    | -                   | 1 | update (sleep5 update)*60 | install-deps: FAILED: apt's lock was held for 300 s, and apt-get update failed
lockOnInstall      | 0    | none    | ok           | waits | -                   | 0 | update install | install-deps: apt's lock is held by process 4242 (unattended-upgr): waiting for it, up to 300 s
lockOnInstallStays | 0    | none    | ok           | lock  | -                   | 1 | update install | install-deps: FAILED: apt's lock was held for 300 s, and apt-get could not install cmake ninja-build g++ man-db
EOF
)
if [ "${1:-}" = --list ]; then
  case_names "$cases"
  exit 0
fi
words 1 1 "$@"
line=$(case_row "$cases" "$1") || exit
IFS='|' read -r _ uid sudo update install given want calls says <<<"$line"
for field in uid sudo update install given want calls; do
  read -r "${field?}" <<<"${!field}"
done
says=${says# }
says=${says% }
[ "$given" != - ] || given=
[ "$calls" != - ] || calls=

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin
mkdir "$bin"
record=$work/record
: >"$record"
# The real tools the script runs, beside the stand-ins, and nothing else: no real sudo or apt.
for tool in bash env dirname sed awk mktemp rm cat grep; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done
# stand_in NAME BODY: a shell script on the PATH, given the record and the outcomes' folder.
stand_in() {
  printf '#!/bin/sh\nrecord=%q work=%q\n%s\n' "$record" "$work" "$2" >"$bin/$1"
  chmod +x "$bin/$1"
}
stand_in id "[ \"\$1\" = -u ] && echo $uid"
stand_in dpkg-query 'exit 1'
# shellcheck disable=SC2016 # the stand-ins' words expand when they run
stand_in apt-cache 'case $2 in nosuch*) ;; *) printf "%s:\n  Installed: (none)\n  Candidate: 1.0\n" "$2" ;; esac'
# shellcheck disable=SC2016
stand_in sleep 'echo "sleep$1" >>"$record"'
# shellcheck disable=SC2016
case $sudo in
  refuses) stand_in sudo 'echo refused >>"$record"
echo "Sorry, user tester may not run sudo on this machine." >&2
exit 1' ;;
  runs) stand_in sudo 'STANDIN_SUDO=sudo: exec "$@"' ;;
esac
read -ra outcomes <<<"$update"
printf '%s\n' "${outcomes[@]}" >"$work/update"
read -ra outcomes <<<"$install"
printf '%s\n' "${outcomes[@]}" >"$work/install"
# apt-get: each call takes the next outcome of its kind, the last one kept; a call without the
# lock's timeout is recorded as such.
# shellcheck disable=SC2016
stand_in apt-get '
kind=install
case " $* " in *" update "*) kind=update ;; *" --print-uris "*) exit 0 ;; esac
case " $* " in *" -o DPkg::Lock::Timeout=300 "*) ;; *) kind="$kind-without-timeout" ;; esac
echo "${STANDIN_SUDO:-}$kind" >>"$record"
kind=${kind%-without-timeout}
outcome=$(head -n 1 "$work/$kind")
[ "$(wc -l <"$work/$kind")" -eq 1 ] || sed -i 1d "$work/$kind"
wait="Waiting for cache lock: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)..."
case $kind:$outcome in
  *:ok) echo "Reading package lists..." ;;
  update:lock)
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)"
    exit 100 ;;
  install:waits) echo "$wait"; echo "$wait"; echo "Setting up hello (1.0) ..." ;;
  install:lock)
    echo "$wait"; echo "$wait"
    echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?"
    exit 100 ;;
  *:fails) echo "E: the stand-in'"'"'s lists are broken" >&2; exit 100 ;;
esac'
for tool in wc head; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done

# expand CALLS: (WORDS)*N written out N times.
expand() {
  local text=$1 group i
  while [[ $text =~ \(([^\)]*)\)\*([0-9]+) ]]; do
    group=$(for ((i = 0; i < BASH_REMATCH[2]; i++)); do printf '%s ' "${BASH_REMATCH[1]}"; done)
    text=${text/"${BASH_REMATCH[0]}"/${group% }}
  done
  echo "$text"
}

result=0
# shellcheck disable=SC2086 # the words, apart
output=$(env -i PATH="$bin" "$root/scripts/install-deps" $given 2>&1) || result=$?
echo "$output"
made=$(paste -sd' ' "$record")
expected=$(expand "$calls")
if ((result == want)); then
  ok "install-deps ${given:-(no words)} exits $result"
else
  failed "install-deps ${given:-(no words)} exits $result, where it must exit $want"
fi
if [ "$made" = "$expected" ]; then
  ok "its calls: ${made:-none}"
else
  failed "its calls: ${made:-none}, where they must be: ${expected:-none}"
fi
expect_says "$output" "$says"
# What is waited for is said once, however many times apt says it.
held=$(grep -c "waiting for it" <<<"$output" || true)
if ((held <= 1)); then
  ok "it says at most once that it waits ($held)"
else
  failed "it says $held times that it waits"
fi
exit "$status"
