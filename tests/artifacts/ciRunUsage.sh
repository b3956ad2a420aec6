#!/usr/bin/env bash
# .ci/run's usage, on a copy of .ci/, scripts/, cmake/ (the targets' list) and the README in a
# temporary folder, with stand-ins that record what the stages run: cmake (each leg's workflow)
# and dpkg-query (every package there) first on the PATH, and ../shared/tools/fresh-machine beside
# the copy, which records each machine's command in brackets. The stages that run the README's
# blocks on fresh machines run them as the README has them under their headings, each alone and
# one after another. CTest runs each case as checks.ciRun.CASE (tests/artifacts/CMakeLists.txt).
# Needs: bash, and the tree's README.md, .ci/run and scripts/.
# Changes: nothing; the copy and the stand-ins' records are removed afterwards.
# Usage: tests/artifacts/ciRunUsage.sh --list
#        tests/artifacts/ciRunUsage.sh CASE
source "$(dirname "$0")/../../scripts/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
cases=(unknownStageOnly unknownStageFrom onlyRunsOne fromRunsTheRest listRunsNothing
  blocksInTurn headingMissing)
if [ "${1:-}" = --list ]; then
  printf '%s\n' "${cases[@]}"
  exit 0
fi
words 1 1 "$@"
[[ " ${cases[*]} " == *" $1 "* ]] || usage_error "no case $1"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy=$work/project
mkdir -p "$copy" "$work/shared/tools" "$work/bin"
cp -r "$root/.ci" "$root/scripts" "$root/cmake" "$root/README.md" "$copy/"
record=$work/record
touch "$record"
printf '#!/bin/sh\n{ printf fresh-machine; printf " [%%s]" "$@"; echo; } >>%q\n' "$record" \
  >"$work/shared/tools/fresh-machine"
printf '#!/bin/sh\necho "cmake $*" >>%q\n' "$record" >"$work/bin/cmake"
printf '#!/bin/sh\necho "install ok installed"\n' >"$work/bin/dpkg-query"
chmod +x "$work/shared/tools/fresh-machine" "$work/bin/cmake" "$work/bin/dpkg-query"

# run WORD...: .ci/run in the copy; its output in $out, its status in $result.
run() {
  result=0
  out=$(cd "$copy" && PATH=$work/bin:$PATH CI=true .ci/run "$@" 2>&1) || result=$?
}
# The stages, as the list gives them. The cases run the last three: windows-fresh (the README's
# Windows command on a fresh machine), windows (a leg) and no-wine-left.
run --list
stages=$(cut -d' ' -f1 <<<"$out")
for stage in windows-fresh windows no-wine-left; do
  grep -qx "$stage" <<<"$stages" || fail ".ci/run --list has no stage $stage"
done
: >"$record"
ran() { sort "$record" | paste -sd';'; }
# block HEADING: the first line of the first sh block under the README's heading.
block() {
  sed -n "/^$1\$/,/^\`\`\`\$/p" "$copy/README.md" | sed -n '/^```sh$/{n;p;q}'
}
runs=$(block "## Build and run") tests=$(block "## Build and test") windows=$(block "## Windows")
package=$(block "### Debian package")
fresh="fresh-machine [$windows] [$runs && $tests && $windows && $package]"
leg="cmake --workflow --preset windows"

expect() {  # expect WHAT TEST...
  if "${@:2}"; then ok "$1"; else failed "$1"; fi
}
# shellcheck disable=SC2317,SC2329 # called by expect, by name
listed_all() {
  local stage
  for stage in $stages; do
    grep -qE "^ *$stage( |$)" <<<"$out" || return 1
  done
}
case $1 in
  unknownStageOnly | unknownStageFrom)
    option=--only
    [ "$1" = unknownStageOnly ] || option=--from
    run "$option" no-such-stage
    expect ".ci/run $option no-such-stage exits 2 (exit $result)" test "$result" -eq 2
    expect "it names the wrong stage" grep -q 'no-such-stage' <<<"$out"
    expect "it lists every stage ($(wc -w <<<"$stages"))" listed_all
    expect "it runs nothing (ran: $(ran))" test -z "$(ran)"
    ;;
  onlyRunsOne)
    run --only windows
    expect ".ci/run --only windows exits 0 (exit $result)" test "$result" -eq 0
    expect "it runs the windows leg alone (ran: $(ran))" test "$(ran)" = "$leg"
    expect "it runs no other stage" test -z "$(grep 'check-no-wine-left' <<<"$out")"
    ;;
  fromRunsTheRest)
    run --from windows-fresh
    expect ".ci/run --from windows-fresh exits 0 (exit $result)" test "$result" -eq 0
    expect "it runs windows-fresh and windows, and nothing before (ran: $(ran))" \
      test "$(ran)" = "$(printf '%s\n' "$leg" "$fresh" | sort | paste -sd';')"
    expect "it runs no-wine-left, the last" grep -q "check-no-wine-left: ok" <<<"$out"
    ;;
  listRunsNothing)
    run --list
    expect ".ci/run --list exits 0 (exit $result)" test "$result" -eq 0
    expect "it lists the stages, one a line, each once ($(wc -l <<<"$out"))" \
      test "$(wc -l <<<"$out")" -eq "$(sort -u <<<"$stages" | wc -l)"
    expect "it runs nothing (ran: $(ran))" test -z "$(ran)"
    ;;
  blocksInTurn)
    # Each stage, the machines it asks for: a block alone, then the blocks one after another.
    for stage in "fresh-machine|[$tests] [$runs && $package && $tests]" "windows-fresh|${fresh#* }"; do
      : >"$record"
      run --only "${stage%%|*}"
      expect ".ci/run --only ${stage%%|*} exits 0 (exit $result)" test "$result" -eq 0
      expect "it runs on fresh machines ${stage#*|} (ran: $(ran))" \
        test "$(ran)" = "fresh-machine ${stage#*|}"
    done
    ;;
  headingMissing)
    # A heading renamed: the stage that reads it fails, naming it, and runs nothing.
    sed -i 's/^## Windows$/## Windows, cross-built/' "$copy/README.md"
    run --only windows-fresh
    expect ".ci/run --only windows-fresh exits 1 (exit $result)" test "$result" -eq 1
    expect "it names the heading" grep -qF 'the README has no command under "## Windows"' <<<"$out"
    expect "it runs nothing (ran: $(ran))" test -z "$(ran)"
    ;;
esac
exit "$status"
