#!/usr/bin/env bash
# .ci/run's usage, on a copy of .ci/, scripts/, checks/, cmake/ (the targets' list) and the
# README in a temporary folder, with stand-ins that record what the stages run: cmake (each leg's
# workflow; the runner's own configure goes to the real one), scripts/install-deps in the copy,
# and ../shared/tools/fresh-machine beside the copy, which records each machine's command in
# brackets. The stages that run the README's blocks on fresh machines run them as the README has
# them under their headings, each alone and one after another. CTest runs each case as
# checks.ciRun.CASE (tests/commands/CMakeLists.txt).
# The runner's cases (runner*) run several stages, each stand-in noting when it starts and ends,
# and the cores nproc counts set by a stand-in: a failing stage fails the run, naming itself and
# its status, and none starts after it; stages that share a folder never run at once; the stage
# that runs alone runs alone; each stage has its share of the cores; each leg's workflow is a
# workflow preset; and the stages' packages are installed in one call, before any starts.
# The cases of an interrupted run (--list wine) make the stand-ins hold their stages: each starts
# a process and a temporary folder of its own, and the windows leg's starts a real wine prefix
# (scripts/wine start, in the copy); then the run is sent SIGINT or SIGTERM, or a stage is killed,
# and .ci/run must end every one of those, name the stages and the signal, and exit with 128
# plus its number. Where wine is missing, they are skipped, saying so, once the rest has passed.
# Needs: bash, perl, cmake and ctest, and the tree's README.md, CMakePresets.json, .ci/,
# scripts/ and checks/; wine64 for the cases of an interrupted run (scripts/install-deps
# windows).
# Changes: nothing; the copy, the stand-ins' records and the copy's wine prefix are removed
# afterwards.
# Usage: tests/commands/ciRunUsage.sh --list [wine]   the cases; with wine, those that use it
#        tests/commands/ciRunUsage.sh CASE
source "$(dirname "$0")/../../scripts/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
cases=(unknownStageOnly unknownStageFrom onlyRunsOne fromRunsTheRest listRunsNothing
  blocksInTurn headingMissing ciBuildWhateverCI refusesOtherCiValue freshMachineAbsent
  runnerShares runnerTwoCores runnerAloneAllCores runnerFailing runnerWorkflows runnerInstalls)
# The interrupted runs: CASE|.ci/run's ARGUMENTS|what is sent the SIGNAL: the runner's process
# group, as a terminal's Ctrl-C does, the runner alone, or the windows stage's own process|SIGNAL.
interruptions=(
  "interruptedOnly|--only windows|group|INT"
  "terminatedFrom|--from windows-fresh|runner|TERM"
  "stageTerminated|--from windows-fresh|stage|TERM"
  "stageKilled|--only windows|stage|KILL"
)
if [ "${1:-}" = --list ]; then
  (($# == 1)) || [ "$*" = "--list wine" ] || usage_error "--list takes wine or nothing"
  if (($# == 1)); then
    printf '%s\n' "${cases[@]}"
  else
    printf '%s\n' "${interruptions[@]%%|*}"
  fi
  exit 0
fi
words 1 1 "$@"
interruption=""
for entry in "${interruptions[@]}"; do
  [ "${entry%%|*}" != "$1" ] || interruption=$entry
done
[ -n "$interruption" ] || [[ " ${cases[*]} " == *" $1 "* ]] || usage_error "no case $1"

work=$(mktemp -d)
copy=$work/project
held=$work/held
sessions=()
# What a failed case may leave: the stand-ins' processes, the copy's wine prefix, anything that
# carries a stage's mark (left, below).
# shellcheck disable=SC2317 # called by the EXIT trap
leave() {
  local pid
  [ ! -d "$copy/build/wine-prefix" ] ||
    env -u GETMARGIN_CI "$copy/scripts/wine" stop >/dev/null 2>&1 || true
  for pid in $(left 2>/dev/null | sed 's/.*: \([0-9]*\) .*/\1/'); do
    kill -KILL "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap leave EXIT
mkdir -p "$copy" "$work/shared/tools" "$work/bin"
cp -r "$root/.ci" "$root/scripts" "$root/checks" "$root/cmake" "$root/README.md" "$copy/"
record=$work/record
touch "$record"
# Each stand-in notes when its stage starts and ends (note, below), and holds its stage (hold)
# where the case asks it to; FAIL names a workflow whose stand-in fails, after 0.5 s, PAUSE how
# long each other takes, and SLOW one that takes three times as long.
real_cmake=$(command -v cmake)
# shellcheck disable=SC2016 # the stand-ins expand these, when they run
{
  printf '#!/bin/sh\n{ printf fresh-machine; printf " [%%s]" "$@"; echo; } >>%q\n' "$record"
  printf '%q start\nsleep "${PAUSE:-0}"\n%q end\n' "$work/bin/note" "$work/bin/note"
  printf '[ -z "${HOLD:-}" ] || exec %q fresh-machine\n' "$work/bin/hold"
} >"$work/shared/tools/fresh-machine"
# cmake notes, beside, which build the leg is asked for: GETMARGIN_CI as the leg has it; and the
# build's jobs (CMAKE_BUILD_PARALLEL_LEVEL) by stage.
# shellcheck disable=SC2016
{
  printf '#!/bin/sh\n[ "$1" = --workflow ] || exec %q "$@"\n' "$real_cmake"
  printf 'echo "cmake $*" >>%q\necho "${GETMARGIN_CI-unset}" >>%q\n' "$record" "$work/ci-mode"
  printf 'echo "${GETMARGIN_CI_STAGE##*/} $3 ${CMAKE_BUILD_PARALLEL_LEVEL-unset}" >>%q\n' \
    "$work/workflows"
  printf '%q start\n[ "${FAIL:-}" != "$3" ] || { sleep 0.5; %q end; exit 3; }\n' "$work/bin/note" \
    "$work/bin/note"
  printf 'sleep "${PAUSE:-0}"\n[ "${SLOW:-}" != "$3" ] || sleep "$PAUSE" "$PAUSE"\n%q end\n' \
    "$work/bin/note"
  printf '[ -z "${HOLD:-}" ] || exec %q cmake\n' "$work/bin/hold"
} >"$work/bin/cmake"
# note start|end: when the stage whose mark it carries starts or ends, in nanoseconds.
# shellcheck disable=SC2016
printf '#!/bin/sh\necho "$1 ${GETMARGIN_CI_STAGE##*/} $(date +%%s%%N)" >>%q\n' "$work/times" \
  >"$work/bin/note"
# nproc counts the cores CORES says, where it is set.
# shellcheck disable=SC2016
printf '#!/bin/sh\n[ -z "${CORES:-}" ] || { echo "$CORES"; exit 0; }\nexec %q "$@"\n' \
  "$(command -v nproc)" >"$work/bin/nproc"
# install-deps notes its sets, and the stage of this run it runs in, if any ("-" for the
# runner's own call): a stage's mark is under the run's folder (GETMARGIN_CI_RUN), as this test
# may itself run in a stage of CI's, whose mark its stages inherit.
# shellcheck disable=SC2016
{
  printf '#!/bin/sh\nwhere=""\ncase ${GETMARGIN_CI_STAGE:-} in "$GETMARGIN_CI_RUN"/*)\n'
  printf '  where=${GETMARGIN_CI_STAGE##*/} ;;\nesac\necho "${where:--} $*" >>%q\n' "$work/installs"
  printf '[ -n "$where" ] || for at in start end; do echo "$at install-deps $(date +%%s%%N)"; done >>%q\n' \
    "$work/times"
} >"$copy/scripts/install-deps"
: >"$work/times"
: >"$work/installs"
: >"$work/workflows"
# hold NAME: a stage's work that holds it until it is stopped: a process and a temporary folder
# of its own, and for cmake (the windows leg) a real wine prefix, its server and its services;
# each noted in the folder $held, then it waits.
mkdir "$held"
printf '#!/usr/bin/env bash\nheld=%q\n' "$held" >"$work/bin/hold"
cat >>"$work/bin/hold" <<'EOF'
what=$1
mktemp -d >"$held/$what.folder"
sleep 600 &
echo "$$ $!" >"$held/$what.pids"
sed 's/^.*) //' "/proc/$$/stat" | cut -d' ' -f4 >"$held/$what.session"
if [ "$what" = cmake ]; then
  # As a user has it, so that a missing wine skips (77) rather than fails.
  status=0
  env -u GETMARGIN_CI scripts/wine start >"$held/wine.out" 2>&1 || status=$?
  echo "$status" >"$held/wine.status"
fi
touch "$held/$what.ready"
wait
EOF
chmod +x "$work/shared/tools/fresh-machine" "$work/bin/cmake" "$work/bin/hold" \
  "$work/bin/note" "$work/bin/nproc" "$copy/scripts/install-deps"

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
# block HEADING: the first line of the first sh block under the README's heading.
block() {
  sed -n "/^$1\$/,/^\`\`\`\$/p" "$copy/README.md" | sed -n '/^```sh$/{n;p;q}'
}
runs=$(block "## Build and run") tests=$(block "## Build and test") windows=$(block "## Windows")
package=$(block "### Debian package")
# The fresh machines that repeat a stage's build leave the work labelled checks, sources and once
# to that stage; the README's test command runs whole on the first.
elsewhere="export GETMARGIN_ELSEWHERE='the tests and windows stages of CI run them'"
fresh="fresh-machine [$elsewhere && $windows] [$elsewhere && $runs && $tests && $windows && $package]"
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
# left: what is left of the run's stages, one "WHAT: PID NAME" a line: a process of theirs, of a
# session of theirs, of the copy's wine prefix, or one that carries a stage's mark, the runner's
# temporary folder (GETMARGIN_CI_STAGE, under $work/tmp). Never this test, nor what started it.
left() {
  perl -e '
    my ($test, $prefix, $marks, @watched) = @ARGV;
    my %pids = map { $_ => 1 } split " ", shift @watched;
    my %sessions = map { $_ => 1 } @watched;
    my %spared = ($$ => 1, getppid() => 1);
    for (my $pid = $test; $pid > 1 && !$spared{$pid}; ) {
      $spared{$pid} = 1;
      open(my $stat, "<", "/proc/$pid/stat") or last;
      (my $line = <$stat>) =~ s/^.*\) //s;
      $pid = (split / /, $line)[1];
    }
    for my $dir (glob "/proc/[0-9]*") {
      my ($pid) = $dir =~ m{(\d+)$};
      next if $spared{$pid};
      open(my $stat, "<", "$dir/stat") or next;
      my $line = <$stat> // next;
      my ($name) = $line =~ /\((.*)\)/s;
      $line =~ s/^.*\) //s;
      my @field = split / /, $line;
      next if $field[0] eq "Z";
      my @why;
      push @why, "a process of a stage" if $pids{$pid};
      push @why, "of a stage'"'"'s session" if $sessions{$field[3]};
      if (open(my $environ, "<", "$dir/environ")) {
        local $/ = "\0";
        while (my $variable = <$environ>) {
          chomp $variable;
          push @why, "of the wine prefix" if $variable eq "WINEPREFIX=$prefix";
          push @why, "marked as a stage'"'"'s" if index($variable, "GETMARGIN_CI_STAGE=$marks/") == 0;
        }
      }
      print join(", ", @why), ": $pid $name\n" if @why;
    }' "$$" "$copy/build/wine-prefix" "$work/tmp" "$(cat "$held"/*.pids)" "${sessions[@]}"
}

# The runner's cases: run_stages CORES PAUSE FAIL SLOW ARG...: .ci/run ARG... with CORES cores,
# PAUSE seconds a stage, FAIL the workflow that fails and SLOW the one that takes longest; no-wine-left's check a stand-in that notes its start and end; and no
# CMAKE_BUILD_PARALLEL_LEVEL of this test's own, which a stage's builds would take.
run_stages() {
  local cores=$1 pause=$2 fail=$3 slow=$4
  shift 4
  printf '#!/bin/sh\n%q start\nsleep %s\n%q end\necho "check-no-wine-left: ok: stand-in"\n' \
    "$work/bin/note" "$pause" "$work/bin/note" >"$copy/checks/no-wine-left/check"
  : >"$work/times"
  : >"$work/installs"
  : >"$work/workflows"
  rm -rf "$work/tmp"
  mkdir "$work/tmp"
  run -u CMAKE_BUILD_PARALLEL_LEVEL CORES="$cores" PAUSE="$pause" FAIL="$fail" SLOW="$slow" \
    TMPDIR="$work/tmp" -- "$@"
}
# spans: each stage's start and end as its stand-in noted them: STAGE START END, a line each.
spans() {
  awk '$1 == "start" { s[$2] = $3 } $1 == "end" { e[$2] = $3 }
    END { for (k in s) print k, s[k], (k in e ? e[k] : s[k]) }' "$work/times" | sort
}
# span_of STAGE: its START END.
span_of() {
  spans | awk -v stage="$1" '$1 == stage { print $2, $3 }'
}
# apart A B: the two stages' spans do not meet.
# shellcheck disable=SC2317,SC2329 # called by expect, by name
apart() {
  local a b
  read -ra a <<<"$(span_of "$1")"
  read -ra b <<<"$(span_of "$2")"
  ((${#a[@]} == 2 && ${#b[@]} == 2)) && ((a[1] < b[0] || b[1] < a[0]))
}
# most_at_once: how many stages' spans met at most.
most_at_once() {
  spans | awk '$1 != "install-deps" { print $2, 1; print $3, -1 }' | sort -k1,1n -k2,2n |
    awk '{ n += $2; if (n > most) most = n } END { print most + 0 }'
}
# alone STAGE: it starts after every other stage has ended, and none starts while it runs.
# shellcheck disable=SC2317,SC2329
alone() {
  local span
  read -ra span <<<"$(span_of "$1")"
  ((${#span[@]} == 2)) || return 1
  spans | awk -v stage="$1" -v from="${span[0]}" '
    $1 != stage && ($3 >= from || $2 >= from) { bad = 1 } END { exit bad }'
}
# quiet_print SET...: scripts/install-deps names their packages, unseen.
# shellcheck disable=SC2317,SC2329
quiet_print() {
  env -u GETMARGIN_CI "$root/scripts/install-deps" --print "$@" >/dev/null
}
# levels: the build's jobs each leg had, one "STAGE LEVEL" a line.
levels() {
  awk '{ print $1, $3 }' "$work/workflows" | sort -u
}

# The interrupted runs: .ci/run started in a process group of its own, as from a terminal, its
# stages held by the stand-ins; the signal sent once they all hold.
if [ -n "$interruption" ]; then
  IFS='|' read -r _ arguments target signal <<<"$interruption"
  read -ra arguments <<<"$arguments"
  holders=(cmake)
  [ "${arguments[0]}" = --only ] || holders+=(fresh-machine)
  stopped="windows"
  [ "${arguments[0]}" = --only ] || stopped="windows-fresh windows"
  mkdir "$work/tmp"
  # SIGINT as a terminal's shell leaves it, whatever this test's was: a shell that starts a job in
  # the background ignores it there.
  set -m
  (cd "$copy" && exec perl -e '$SIG{INT} = "DEFAULT"; exec { $ARGV[0] } @ARGV or die "$!"' \
    env -u GETMARGIN_CI HOLD=1 TMPDIR="$work/tmp" PATH="$work/bin:$PATH" \
    .ci/run "${arguments[@]}") >"$work/out" 2>&1 </dev/null &
  runner=$!
  set +m
  for ((waited = 0; ; waited++)); do
    ready=1
    for holder in "${holders[@]}"; do
      [ -e "$held/$holder.ready" ] || ready=
    done
    [ -z "$ready" ] || break
    if ! kill -0 "$runner" 2>/dev/null || ((waited == 1200)); then
      cat "$work/out" >&2
      fail ".ci/run ${arguments[*]} ended, or its stages did not hold in 120 s"
    fi
    sleep 0.1
  done
  wine=$(cat "$held/wine.status")
  no_wine=""
  if ((wine == 77)); then
    no_wine=$(cat "$held/wine.out")
    ! in_ci || fail "scripts/wine start: $no_wine, which CI installs"
  elif ((wine != 0)); then
    cat "$held/wine.out" >&2
    fail "scripts/wine start, in the windows leg's stand-in, failed (exit $wine)"
  else
    prefix=$(left | grep -c 'of the wine prefix' || true)
    expect "the windows leg's wine prefix runs its server and services ($prefix processes)" \
      test "$prefix" -ge 2
  fi
  # Each stage's session, but this test's own, where a runner that made the stage none would
  # have left it.
  own=$(sed 's/^.*) //' /proc/$$/stat | cut -d' ' -f4)
  mapfile -t sessions < <(cat "$held"/*.session | grep -vx "$own")
  holding="$(wc -l < <(left)) processes and $(cat "$held"/*.folder | wc -l) temporary folders"
  expect "the stages hold $holding" test -n "$(left)"
  case $target in
    group) kill -s "$signal" -- "-$runner" ;;
    runner) kill -s "$signal" "$runner" ;;
    stage)
      # The windows stage's process leads its session, started under .ci/run (by its ctest);
      # a runner that made it none would have this test signal some other session's leader.
      stage=$(cat "$held/cmake.session")
      under=""
      for ((pid = stage, up = 0; pid > 1 && up < 5; up++)); do
        pid=$(sed 's/^.*) //' "/proc/$pid/stat" 2>/dev/null | cut -d' ' -f2)
        [ "$pid" != "$runner" ] || under=1
      done
      [ -n "$under" ] ||
        fail "the windows stage runs in no session of its own, started by .ci/run (session $stage)"
      kill -s "$signal" "$stage"
      ;;
  esac
  for ((waited = 0; waited < 600; waited++)); do
    kill -0 "$runner" 2>/dev/null || break
    sleep 0.1
  done
  result=0
  if kill -0 "$runner" 2>/dev/null; then
    kill -KILL -- "-$runner"
    result=timeout
  fi
  wait "$runner" || result=$?
  # At once, as .ci/run must have waited for all it ended.
  remains=$(left)
  out=$(cat "$work/out")
  number=$(kill -l "$signal")
  sent="SIG$signal to the $target"
  [ "$target" != group ] || sent="SIG$signal to the runner's process group"
  [ "$target" != stage ] || sent="SIG$signal to the windows stage"
  expect "after $sent, .ci/run ${arguments[*]} exits $((128 + number)) (exit $result)" \
    test "$result" = $((128 + number))
  expect "no process of its stages is left${remains:+: $(paste -sd';' <<<"$remains")}" \
    test -z "$remains"
  folders=$(cat "$held"/*.folder; find "$work/tmp" -mindepth 1 -maxdepth 1)
  expect "no temporary folder of its stages is left ($(paste -sd' ' <<<"$folders"))" \
    test -z "$(for folder in $folders; do [ ! -e "$folder" ] || echo "$folder"; done)"
  if [ "$target" = stage ]; then
    verdict="CI FAILED in stage: windows (ended by SIG$signal)"
    expect "it names the stage killed, and its signal: \"$verdict\"" grep -qxF "$verdict" <<<"$out"
    [ "${arguments[0]}" = --only ] ||
      expect "it names the stage it stopped" \
        grep -qxF "== windows-fresh: stopped, as windows failed (its log: build/ci-logs/windows-fresh.log)" <<<"$out"
  else
    verdict=$(grep "^CI STOPPED by SIG$signal in stage: " <<<"$out" || true)
    for stage in $stopped; do
      expect "it names the stage $stage it stopped, and the signal (\"$verdict\")" \
        grep -qE "[ :]$stage( |$)" <<<"$verdict"
    done
  fi
  expect "it starts no stage after (no-wine-left)" test -z "$(grep 'check-no-wine-left' <<<"$out")"
  ((status == 0)) || cat "$work/out" >&2
  if ((status == 0)) && [ -n "$no_wine" ]; then
    echo "$name: skipped: the rest passed, but the windows leg had no wine prefix: $no_wine"
    exit 77
  fi
  exit "$status"
fi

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
    for stage in "fresh-machine|[$tests] [$elsewhere && $runs && $package && $tests]" "windows-fresh|${fresh#* }"; do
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
      : >"$record"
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
  runnerShares)
    # Nine cores: three stages at once, each given three for its builds; release the longest,
    # so that package, and no-wine-left, would start while it runs.
    run_stages 9 1 "" release --from release
    expect ".ci/run --from release exits 0 (exit $result)" test "$result" -eq 0
    expect "release and package, which build in build/release, never run at once ($(
      span_of release) and $(span_of package))" apart release package
    expect "no-wine-left runs alone, after every other stage" alone no-wine-left
    expect "each leg's builds have 3 jobs, a third of 9 cores ($(levels | paste -sd,))" \
      test -z "$(levels | awk '$2 != 3')"
    most=$(most_at_once)
    expect "two or three stages run at once, never more ($most)" test "$most" -ge 2 -a "$most" -le 3
    expect "one install before the stages, of every stage's sets ($(paste -sd';' "$work/installs"))" \
      test "$(grep '^- ' "$work/installs")" = "- ci cross mmdebstrap windows"
    first_start=$(spans | awk '$1 != "install-deps" { print $2 }' | sort -n | head -n 1)
    read -ra install <<<"$(span_of install-deps)"
    expect "every stage starts after the install has ended" test "${install[1]:-0}" -gt 0 -a \
      "${install[1]:-0}" -le "${first_start:-0}"
    ;;
  runnerTwoCores)
    # Two cores: two stages at once, each with two jobs for its builds; windows the longest, so
    # that no-wine-left would start while it runs.
    run_stages 2 1 "" windows --from windows-fresh
    expect ".ci/run --from windows-fresh exits 0 (exit $result)" test "$result" -eq 0
    expect "the windows leg's builds have 2 jobs ($(levels | paste -sd,))" \
      test "$(levels)" = "windows 2"
    expect "windows-fresh and windows run at once, and no more ($(most_at_once))" \
      test "$(most_at_once)" -eq 2
    expect "no-wine-left runs alone, after every other stage" alone no-wine-left
    ;;
  runnerAloneAllCores)
    # One stage alone has every core: its builds take ninja's own number of jobs.
    run_stages 9 0 "" "" --only windows
    expect ".ci/run --only windows exits 0 (exit $result)" test "$result" -eq 0
    expect "its builds' jobs are not set ($(levels | paste -sd,))" test "$(levels)" = "windows unset"
    ;;
  runnerFailing)
    # Two at once: windows-fresh and windows first, as the longest; then release and bench, and
    # release fails while bench runs, so that no stage has ended since.
    run_stages 2 1 release "" --from release
    expect ".ci/run --from release, release failing, exits 3, its status (exit $result)" \
      test "$result" -eq 3
    expect "it names the stage and its status" grep -qxF "CI FAILED in stage: release (exit status 3)" <<<"$out"
    read -ra failure <<<"$(span_of release)"
    expect "no stage starts after release has failed ($(spans | paste -sd';'))" \
      test "${failure[1]:-0}" -gt 0 -a -z "$(spans | awk -v at="${failure[1]:-0}" '$2 > at')"
    expect "it runs no no-wine-left" test -z "$(grep 'check-no-wine-left' <<<"$out")"
    expect "it leaves no temporary folder ($(ls "$work/tmp"))" test -z "$(ls "$work/tmp")"
    ;;
  runnerWorkflows)
    # Every stage: each leg runs the workflow preset of its name, which CMakePresets.json has.
    run_stages 15 0 "" ""
    expect ".ci/run exits 0 (exit $result)" test "$result" -eq 0
    presets=$(cd "$root" && "$real_cmake" --workflow --list-presets | sed -n 's/^ *"\(.*\)".*/\1/p')
    expect "CMakePresets.json has workflow presets ($(wc -l <<<"$presets"))" test -n "$presets"
    while read -r stage preset _; do
      expect "stage $stage runs the workflow $preset, its own name's" test "$stage" = "$preset"
      expect "CMakePresets.json has the workflow $preset" grep -qxF -- "$preset" <<<"$presets"
    done <"$work/workflows"
    for target in $(linux_targets "$copy/cmake/linux-targets" | cut -d' ' -f1) tests windows; do
      expect "the leg $target runs its workflow" grep -q "^$target $target " "$work/workflows"
    done
    ;;
  runnerInstalls)
    # Each stage alone: the runner's one install has its sets, each one install-deps knows.
    for entry in "tests|ci" "windows|ci windows" "arm64|cross" "fresh-machine|mmdebstrap" \
      "no-wine-left|"; do
      stage=${entry%%|*} sets=${entry#*|}
      run_stages 9 0 "" "" --only "$stage"
      expect ".ci/run --only $stage exits 0 (exit $result)" test "$result" -eq 0
      installs=$(grep '^- ' "$work/installs" || true)
      expect "it installs \"${sets:-nothing}\" first, in one call (${installs:-none})" \
        test "$installs" = "${sets:+- $sets}"
      [ -z "$sets" ] || {
        read -ra words <<<"$sets"
        expect "scripts/install-deps knows the sets $sets" quiet_print "${words[@]}"
      }
    done
    ;;
esac
exit "$status"
