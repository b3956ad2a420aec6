#!/usr/bin/env bash
# .ci/run's usage, on a copy of .ci/, scripts/, cmake/ (the targets' list) and the README in a
# temporary folder, with stand-ins that record what the stages run: cmake (each leg's workflow)
# and dpkg-query (every package there) first on the PATH, and ../shared/tools/fresh-machine beside
# the copy. CTest runs each case as checks.ciRun.CASE (tests/artifacts/CMakeLists.txt).
# Needs: bash, and the tree's README.md, .ci/run and scripts/.
# Changes: nothing; the copy and the stand-ins' records are removed afterwards.
# Usage: tests/artifacts/ciRunUsage.sh --list
#        tests/artifacts/ciRunUsage.sh CASE
source "$(dirname "$0")/../../scripts/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
cases=(unknownStageOnly unknownStageFrom onlyRunsOne fromRunsTheRest listRunsNothing
  ciBuildWhateverCI refusesOtherCiValue freshMachineAbsent)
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
printf '#!/bin/sh\necho "fresh-machine $*" >>%q\n' "$record" >"$work/shared/tools/fresh-machine"
# cmake notes, beside, which build the leg is asked for: GETMARGIN_CI as the leg has it.
# shellcheck disable=SC2016 # the stand-in expands it, when it runs
printf '#!/bin/sh\necho "cmake $*" >>%q\necho "${GETMARGIN_CI-unset}" >>%q\n' "$record" \
  "$work/ci-mode" >"$work/bin/cmake"
printf '#!/bin/sh\necho "install ok installed"\n' >"$work/bin/dpkg-query"
chmod +x "$work/shared/tools/fresh-machine" "$work/bin/cmake" "$work/bin/dpkg-query"

# run [ENV...] -- WORD...: .ci/run in the copy, with env's words ENV (none: GETMARGIN_CI unset);
# its output in $out, its status in $result.
run() {
  local environment=(-u GETMARGIN_CI)
  if [ "${1:-}" != -- ] && [[ " $* " == *" -- "* ]]; then
    environment=()
    while [ "$1" != -- ]; do
      environment+=("$1")
      shift
    done
  fi
  [ "${1:-}" != -- ] || shift
  result=0
  out=$(cd "$copy" && env "${environment[@]}" PATH="$work/bin:$PATH" .ci/run "$@" 2>&1) ||
    result=$?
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
fresh="fresh-machine $(sed -n '/^## Windows$/,/^```$/p' "$copy/README.md" | sed -n '/^```sh$/{n;p;q}')"
leg="cmake --workflow --preset windows"

expect() {  # expect WHAT TEST...
  if "${@:2}"; then ok "$1"; else failed "$1"; fi
}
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
  ciBuildWhateverCI)
    # CI's build is the project's own choice: whatever CI holds, as CI systems set it, the leg is
    # asked for it by GETMARGIN_CI=1.
    for ci in unset true 1 woodpecker; do
      : >"$work/ci-mode"
      setting=CI=$ci
      [ "$ci" != unset ] || setting="-u CI"
      read -ra setting <<<"$setting"
      run -u GETMARGIN_CI "${setting[@]}" -- --only windows
      expect "under CI $ci, .ci/run --only windows exits 0 (exit $result)" test "$result" -eq 0
      expect "under CI $ci, the leg has GETMARGIN_CI=1 (it has $(paste -sd' ' "$work/ci-mode"))" \
        test "$(cat "$work/ci-mode")" = 1
    done
    ;;
  refusesOtherCiValue)
    for value in true 0 ''; do
      run GETMARGIN_CI="$value" -- --only windows
      expect "under GETMARGIN_CI=$value, .ci/run exits 2 (exit $result)" test "$result" -eq 2
      expect "it names GETMARGIN_CI's value" grep -qF "GETMARGIN_CI is \"$value\"" <<<"$out"
      expect "it runs nothing (ran: $(ran))" test -z "$(ran)"
    done
    ;;
  freshMachineAbsent)
    # Without the tool that makes fresh machines, a stage that needs one fails, whatever CI holds.
    rm "$work/shared/tools/fresh-machine"
    run CI=1 -- --only windows-fresh
    expect ".ci/run --only windows-fresh exits 1 without fresh-machine (exit $result)" \
      test "$result" -eq 1
    expect "it names what is absent" grep -q 'fresh-machine is absent' <<<"$out"
    ;;
esac
exit "$status"
