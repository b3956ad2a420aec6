#!/usr/bin/env bash
# What a check does when its tool is missing, under each value of CI and GETMARGIN_CI: in a user's
# run (GETMARGIN_CI unset), whatever CI holds (unset, true, 1, woodpecker: what CI systems set),
# it is skipped (77), naming the tool; in CI's run (GETMARGIN_CI=1), where every tool is
# installed, it fails (1); any other value of GETMARGIN_CI is refused (2), naming it. The check is
# checks/warnings/check, given a compiler no machine has; each case prints ok or FAILED.
# Needs: bash. Changes: nothing; the check stops before it builds.
# Usage: tests/commands/ciModeCases.sh
source "$(dirname "$0")/../../scripts/lib.sh"
words 0 0 "$@"
check=$(dirname "$0")/../../checks/warnings/check
tool=getMargin-no-such-compiler

# The cases: ENVIRONMENT (env's words)|STATUS|WORDS the check's output must hold.
cases=(
  "-u GETMARGIN_CI -u CI|77|check-warnings: skipped: needs $tool"
  "-u GETMARGIN_CI CI=true|77|check-warnings: skipped: needs $tool"
  "-u GETMARGIN_CI CI=1|77|check-warnings: skipped: needs $tool"
  "-u GETMARGIN_CI CI=woodpecker|77|check-warnings: skipped: needs $tool"
  "-u CI GETMARGIN_CI=1|1|check-warnings: FAILED: needs $tool, which CI installs"
  "CI=woodpecker GETMARGIN_CI=1|1|check-warnings: FAILED: needs $tool, which CI installs"
  "GETMARGIN_CI=true|2|GETMARGIN_CI is \"true\" in the environment"
  "GETMARGIN_CI=0|2|GETMARGIN_CI is \"0\" in the environment"
  "GETMARGIN_CI=|2|GETMARGIN_CI is \"\" in the environment"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r environment expected said <<<"$entry"
  read -ra environment <<<"$environment"
  result=0
  out=$(env "${environment[@]}" "$check" "$tool" 2>&1) || result=$?
  if ((result == expected)) && grep -qF -- "$said" <<<"$out"; then
    ok "${environment[*]}: exit $result, \"$said\""
  else
    failed "${environment[*]}: exit $result, not $expected with \"$said\"; it said: $out"
  fi
done
exit "$status"
