# shellcheck shell=bash
# What every command of scripts/, every check of checks/ (and bench/run, .ci/run) shares, sourced
# first: strict mode, the script's usage, and one way of saying how a check came out:
#   NAME: ok: WHAT          a check passed
#   NAME: FAILED: WHAT      a check failed (on standard error)
# Exit status: 0 when every check passed, 1 when one failed, 2 on wrong usage (with the usage),
# 77 when a check was skipped for want of a tool (CTest's skip code for the checks it runs).
# --help prints the script's whole opening comment: what it does, what it needs (Needs:), what it
# changes on the machine (Changes:) and its usage, from "# Usage:" to the comment's end; wrong
# usage prints the usage alone.
set -euo pipefail
# The tools' output is read in their own words and sorted byte by byte, whatever the user's
# language or locale (readelf, for one, speaks French under LANGUAGE=fr).
export LC_ALL=C
unset LANGUAGE
# A check, checks/NAME/check, is named check-NAME, and what else its folder holds, checks/NAME/FILE
# (its wrong artifacts, faults), check-NAME.FILE; any other script by its file's name. Shell
# builtins alone, as a check may run on a PATH of a few tools.
script_name() {
  local folder
  if [[ $0 == */* ]]; then
    folder=$(cd "${0%/*}" && pwd -P)
    if [[ $folder == */checks/* && ${0##*/} == check ]]; then
      echo "check-${folder##*/}"
      return
    elif [[ $folder == */checks/* ]]; then
      echo "check-${folder##*/}.${0##*/}"
      return
    fi
  fi
  echo "${0##*/}"
}
name=$(script_name)
status=0
# Whose run this is: CI's where GETMARGIN_CI=1, as .ci/run sets it, or a user's where it is
# unset. The variable CI, which many CI systems set to values of their own, is not read. Any other
# value is refused, as it means neither.
if [ -n "${GETMARGIN_CI+set}" ] && [ "$GETMARGIN_CI" != 1 ]; then
  echo "$name: wrong usage: GETMARGIN_CI is \"$GETMARGIN_CI\" in the environment: it is 1 for" \
    "CI's run, or unset for a user's, and takes no other value" >&2
  exit 2
fi
in_ci() { [ "${GETMARGIN_CI:-}" = 1 ]; }

# The opening comment: the lines of #, after the #! line, up to the first line that is none.
opening_comment() {
  sed -n '1{/^#!/d}; /^#/!q; s/^# \{0,1\}//; p' "$0"
}
usage() {
  opening_comment
}
usage_error() {  # usage_error WHAT
  echo "$name: wrong usage: $*" >&2
  opening_comment | sed -n '/^Usage:/,$p' >&2
  exit 2
}
# words MIN MAX WORD...: --help as the first word prints the usage and exits 0; otherwise there
# must be MIN to MAX words (MAX empty for any number), none of them an option.
words() {
  local min=$1 max=$2 word
  shift 2
  if [ "${1:-}" = --help ]; then
    usage
    exit 0
  fi
  for word; do
    [[ $word != -* ]] || usage_error "unknown option $word"
  done
  (($# >= min)) || usage_error "too few arguments"
  [ -z "$max" ] || (($# <= max)) || usage_error "too many arguments"
}

# A table of cases: a line each, its fields apart by "|", the first its name.
# case_names TABLE: the names, one a line.
case_names() { cut -d'|' -f1 <<<"$1" | tr -d ' '; }
# case_row TABLE NAME: the line of the case NAME; wrong usage where there is none.
case_row() {
  awk -F'|' -v case="$2" '{ n = $1; gsub(/ /, "", n) } n == case { print; found = 1 }
    END { exit !found }' <<<"$1" || usage_error "no case $2"
}

# need TOOL...: a check whose tool is missing is skipped, with its reason. In CI's run
# (GETMARGIN_CI=1), where scripts/install-deps has installed every tool a leg needs, a missing
# tool fails it instead.
need() {
  local tool missing=()
  for tool; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  ((${#missing[@]})) || return 0
  ! in_ci || fail "needs ${missing[*]}, which CI installs (scripts/install-deps)"
  echo "$name: skipped: needs ${missing[*]}"
  exit 77
}

ok() { echo "$name: ok: $*"; }
failed() {  # says what failed; the script goes on, and exits 1 at the end
  echo "$name: FAILED: $*" >&2
  # shellcheck disable=SC2034 # the exit status of the script that sources this one
  status=1
}
fail() {  # says what failed and exits 1
  failed "$@"
  exit 1
}
check() {  # check WHAT COMMAND...: ok when the command succeeds, its output unseen
  if "${@:2}" >/dev/null 2>&1; then ok "$1"; else failed "$1"; fi
}
# expect_says OUTPUT PARTS: ok for each part of PARTS (apart by " ++ ") that OUTPUT holds,
# failed for each it lacks.
expect_says() {
  local says=$2 part
  while [ -n "$says" ]; do
    part=${says%% ++ *}
    if grep -qF -- "$part" <<<"$1"; then
      ok "it says: $part"
    else
      failed "it does not say: $part"
    fi
    [[ $says == *" ++ "* ]] && says=${says#* ++ } || says=
  done
}
# linux_targets [LIST]: the Linux cross targets, as cmake/linux-targets (or LIST) lists them: one
# a line, its columns a space apart, NAME TRIPLE QEMU PACKAGES [WHAT...] (QEMU and PACKAGES "-"
# for none; PACKAGES joined with commas).
linux_targets() {
  local list=${1:-$(dirname "${BASH_SOURCE[0]}")/../cmake/linux-targets}
  sed 's/#.*//' "$list" | awk 'NF { $1 = $1; print }'
}
quietly() {  # quietly COMMAND...: its output shown only when it fails
  local log result=0
  log=$(mktemp)
  "$@" >"$log" 2>&1 || result=$?
  ((result == 0)) || cat "$log" >&2
  rm -f "$log"
  return $result
}
