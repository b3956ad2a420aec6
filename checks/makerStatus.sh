#!/usr/bin/env bash
# A check's faults (checks/faults.sh) keep the exit status of what makes a case's artifact, and of
# the check: a skip ends the case as a skip (77), a failure as a failure (1), in CI's run
# (GETMARGIN_CI=1) a missing tool as a failure, and none is read as a result. Each case runs one
# case of a check's faults on a PATH that lacks some tools (a folder of links to every other
# program on the PATH), or with a stand-in that fails where a tool would build; the tools the
# case uses must exist here. CTest runs each case as checks.makerStatus.CASE
# (checks/CMakeLists.txt).
# Needs: bash, findutils, and the tools each case lets through: a C++ compiler ($CXX), dpkg-deb,
# clang and ld.lld where the case hides neither and stands in for neither.
# Changes: nothing; the links and the stand-ins are in a temporary folder, removed afterwards.
# Usage: checks/makerStatus.sh --list
#        checks/makerStatus.sh CASE
source "$(dirname "$0")/../scripts/lib.sh"
root=$(cd "$(dirname "$0")/.." && pwd)
# What makes a run CI's, and so a missing tool a failure (scripts/lib.sh's need), and what makes
# it a user's.
ci_environment=(GETMARGIN_CI=1)
user_environment=(-u GETMARGIN_CI)

# The cases: NAME | CHECK CASE | HIDDEN | FAILING | CI | STATUS | SAYS | NEEDS
#   CHECK CASE  a case of checks/CHECK/faults
#   HIDDEN   the tools left off the PATH ("-" for none)
#   FAILING  the tool a stand-in that fails replaces: clang, or cxx for $CXX ("-" for none)
#   CI       ci for a run under CI's environment, "-" for a user's
#   STATUS   the faults' exit status; SAYS, what its output must hold
#   NEEDS    the tools that must be here for the case to apply
cases=$(
  cat <<'EOF'
foreignSkipped      | deb deb.amd64HoldsI386         | clang ld.lld | -     | -  | 77 | check-deb.faults: skipped: needs clang ld.lld | dpkg-deb
foreignFailsUnderCi | deb deb.amd64HoldsI386         | clang ld.lld | -     | ci | 1  | check-deb.faults: FAILED: needs clang ld.lld | dpkg-deb
foreignFails        | deb deb.rightAmd64             | -            | clang | -  | 1  | check-deb.faults: FAILED: clang could not build a program for x86_64-linux-gnu | dpkg-deb ld.lld
benchProgramFails   | startup-cost startupCost.right | valgrind     | cxx   | -  | 1  | could not build line |
checkSkipped        | memcheck memcheck.right        | valgrind     | -     | -  | 77 | check-memcheck.faults: skipped: check-memcheck was skipped | $CXX
checkFailsUnderCi   | memcheck memcheck.right        | valgrind     | -     | ci | 1  | check-memcheck: FAILED: needs valgrind | $CXX
EOF
)
if [ "${1:-}" = --list ]; then
  case_names "$cases"
  exit 0
fi
words 1 1 "$@"
line=$(case_row "$cases" "$1") || exit
IFS='|' read -r _ wrong hidden failing ci want says needs <<<"$line"
for field in wrong hidden failing ci want needs; do
  read -r "${field?}" <<<"${!field}"
done
read -r folder wrong <<<"$wrong"
[ "$hidden" != - ] || hidden=
says=${says# }
says=${says% }
cxx=${CXX:-c++}
needs=${needs//\$CXX/$cxx}
# shellcheck disable=SC2086 # the tools, words apart
need $needs

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Every program of the PATH, but the hidden ones, as links in one folder: later folders of the
# PATH first, so that an earlier folder's program of a name wins, as it does on the PATH.
farm=$work/path
mkdir "$farm"
IFS=: read -ra folders <<<"$PATH"
for ((i = ${#folders[@]} - 1; i >= 0; i--)); do
  [[ ${folders[i]} == /* && -d ${folders[i]} ]] || continue
  find "${folders[i]}" -mindepth 1 -maxdepth 1 -perm /111 \( -type f -o -type l \) -print0 |
    xargs -0r ln -sf -t "$farm"
done
for tool in $hidden; do
  rm -f "$farm/$tool"
done
# The failing stand-in: says so, and exits 1, as a compiler that can't build.
printf '#!/bin/sh\necho "stand-in: refused" >&2\nexit 1\n' >"$work/failing"
chmod +x "$work/failing"
case $failing in
  clang) ln -sf "$work/failing" "$farm/clang" ;;
  cxx) cxx=$work/failing ;;
esac
environment=("${user_environment[@]}" PATH="$farm" CXX="$cxx")
[ "$ci" != ci ] || environment+=("${ci_environment[@]}")

result=0
output=$(env "${environment[@]}" "$root/checks/$folder/faults" "$wrong" 2>&1) ||
  result=$?
echo "$output"
if ((result == want)); then
  ok "checks/$folder/faults $wrong exits $result"
else
  failed "checks/$folder/faults $wrong exits $result, where it must exit $want"
fi
if grep -qF -- "$says" <<<"$output"; then
  ok "it says: $says"
else
  failed "it does not say: $says"
fi
exit "$status"
