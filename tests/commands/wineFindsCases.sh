#!/usr/bin/env bash
# scripts/wine finding wine's loader and server, with no real wine: a copy of scripts/ in a
# temporary tree, a stand-in for dpkg-query (the package lists) and folders of stand-in programs
# (GETMARGIN_WINE_FOLDERS), on a PATH of their own. Each case runs scripts/wine start and holds its
# exit status, the programs it ran and what it says. CTest runs each case as checks.wineFinds.CASE
# (tests/commands/CMakeLists.txt).
# Needs: bash, and the tree's scripts/.
# Changes: nothing; the copy and the stand-ins are in a temporary folder, removed afterwards.
# Usage: tests/commands/wineFindsCases.sh --list
#        tests/commands/wineFindsCases.sh CASE
source "$(dirname "$0")/../../scripts/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)

# The cases: NAME | LISTED | PROGRAMS | CI | STATUS | RAN | SAYS
#   LISTED    the files dpkg-query -L names, "-" when wine64 is not installed
#   PROGRAMS  the stand-in programs there are: pkg/wine/ (a folder only the lists name), old/ (the
#             first folder looked in, Debian 12's layout), new/ (the second, later releases')
#   CI        GETMARGIN_CI's value, "-" for unset
#   RAN       the programs it ran, in order, with their words; "-" for none
#   SAYS      what its output must hold; more than one, apart by " ++ "
cases=$(
  cat <<'EOF2'
listsFirst   | pkg/wine/wine64 pkg/wine/wineserver | pkg/wine/wine64 pkg/wine/wineserver old/wine64 old/wineserver | - | 0 | pkg/wine/wineserver -p ++ pkg/wine/wine64 wineboot --init | wine: ok: server started
listsOnly    | pkg/wine/wine64 pkg/wine/wineserver | pkg/wine/wine64 pkg/wine/wineserver                         | - | 0 | pkg/wine/wineserver -p ++ pkg/wine/wine64 wineboot --init | wine: ok: server started
listedAbsent | pkg/wine/wine64 pkg/wine/wineserver | old/wine64 old/wineserver                         | - | 0 | old/wineserver -p ++ old/wine64 wineboot --init | wine: ok: server started
foldersOnly  | -                         | old/wine64 old/wineserver                         | - | 0 | old/wineserver -p ++ old/wine64 wineboot --init | wine: ok: server started
laterFolders | -                         | new/wine new/wineserver                           | - | 0 | new/wineserver -p ++ new/wine wineboot --init   | wine: ok: server started
noServer     | -                         | old/wine64                                        | - | 77 | -                                              | wine: skipped: needs wine's server (wineserver; Debian package wine64
neither      | -                         | -                                                 | - | 77 | -                                              | wine: skipped: needs wine's loader (wine64 or wine; Debian package wine64, scripts/install-deps windows): none in package wine64's files
neitherInCi  | -                         | -                                                 | 1 | 1  | -                                              | wine: FAILED: needs wine's loader (wine64 or wine), which CI installs
EOF2
)
if [ "${1:-}" = --list ]; then
  case_names "$cases"
  exit 0
fi
words 1 1 "$@"
line=$(case_row "$cases" "$1") || exit
IFS='|' read -r _ listed programs ci want ran says <<<"$line"
for field in listed programs ci want ran says; do
  read -r "${field?}" <<<"${!field}"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/src/scripts" "$work/pkg/wine" "$work/old" "$work/new"
cp "$root/scripts/wine" "$root/scripts/lib.sh" "$work/src/scripts/"
record=$work/record
: >"$record"
# The real tools the script and the stand-ins run, and nothing else: no wine.
for tool in bash dirname grep mkdir uname setarch cat; do
  ! command -v "$tool" >/dev/null || ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
listing=$work/listing
if [ "$listed" = - ]; then
  printf '#!/bin/sh\necho "dpkg-query: package %s is not installed" >&2\nexit 1\n' "'\$2'" \
    >"$work/bin/dpkg-query"
else
  for file in $listed; do echo "$work/$file"; done >"$listing"
  printf '#!/bin/sh\ncat %q\n' "$listing" >"$work/bin/dpkg-query"
fi
chmod +x "$work/bin/dpkg-query"
# Each stand-in program records its name, relative to the tree, and its words.
[ "$programs" = - ] || for program in $programs; do
  printf '#!/bin/sh\necho "%s $*" >>%q\n' "$program" "$record" >"$work/$program"
  chmod +x "$work/$program"
done

result=0
environment=(PATH="$work/bin" GETMARGIN_WINE_FOLDERS="$work/old:$work/new")
[ "$ci" = - ] || environment+=(GETMARGIN_CI="$ci")
output=$(env -i "${environment[@]}" "$work/src/scripts/wine" start 2>&1) || result=$?
echo "$output"
made=$(sed -z 's/\n$//; s/\n/ ++ /g' "$record")
[ "$ran" != - ] || ran=
if ((result == want)); then
  ok "wine start exits $result"
else
  failed "wine start exits $result, where it must exit $want"
fi
if [ "$made" = "$ran" ]; then
  ok "it ran: ${made:-nothing}"
else
  failed "it ran: ${made:-nothing}, where it must run: ${ran:-nothing}"
fi
expect_says "$output" "$says"
exit "$status"
