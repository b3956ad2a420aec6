#!/usr/bin/env bash
# scripts/check-shell given small trees, made here, each with its shell files right or wrong in
# one way: it must fail naming each file with a finding, find a shell file by its #! line as by
# its .sh name, take no other file for one, and pass a right tree. Each tree holds the project's
# .shellcheckrc. A case passes when the check exits with its status and says each of its lines.
# Needs: shellcheck and git. Changes: nothing; the trees are made in a temporary folder.
# Usage: tests/artifacts/shellCases.sh   (every case)
source "$(dirname "$0")/../../scripts/lib.sh"
words 0 0 "$@"
root=$(cd "$(dirname "$0")/../.." && pwd)
need shellcheck git

# The cases: NAME | HOW | FILES | STATUS | LINE...
#   HOW     walk (a plain folder), git (a checkout: FILE tracked, +FILE new and untracked), or
#           noShellcheck (a plain folder, shellcheck not on PATH); the check runs as a user's
#           (GETMARGIN_CI unset), but for a HOW followed by CI, as CI's (GETMARGIN_CI=1)
#   FILES   PATH=KIND, each made of its kind below
#   LINE    what a line of the check's output must hold, its parts apart by " ... " in order
cases=$(
  cat <<'EOF'
right             | walk | scripts/run=sourcer scripts/lib.sh=lib tools/runner=sh notes.txt=bad build/made.sh=badBash build-x/made.sh=badBash | 0 | ok: ... finds nothing in 3 shell files (every file under
shNoSuffix        | walk | tools/runner=badSh scripts/fine.sh=sh | 1 | FAILED: tools/runner: shellcheck ... findings: 1 (above)
bashByEnv         | walk | bin/tool=badBash | 1 | FAILED: bin/tool: shellcheck ... findings: 1
bashByEnvSplit    | walk | bin/tool=badEnvS | 1 | FAILED: bin/tool: shellcheck ... findings:
suffixNoShebang   | walk | lib/util.sh=bad | 1 | FAILED: lib/util.sh: shellcheck ... findings:
eachNamed         | walk | a.sh=badBash b/c=badSh d.sh=sh | 1 | FAILED: a.sh: shellcheck ... findings: 1 | FAILED: b/c: shellcheck ... findings: 1
sourcedNotFound   | walk | scripts/run=sourcer | 1 | FAILED: scripts/run: shellcheck ... findings:
noShellFile       | walk | notes.txt=bad src/main.cpp=cpp | 1 | FAILED: no shell file in ... (every file under
gitTracked        | git  | .gitignore=ignore scripts/lib.sh=lib scripts/run=badBash | 1 | FAILED: scripts/run: shellcheck ... findings: 1
gitNew            | git  | .gitignore=ignore scripts/lib.sh=lib +scripts/new=badSh | 1 | FAILED: scripts/new: shellcheck ... findings: 1
gitIgnored        | git  | .gitignore=ignore scripts/run=sourcer scripts/lib.sh=lib +out/made.sh=badBash | 0 | ok: ... finds nothing in 2 shell files (git ls-files)
noShellcheck      | noShellcheck | scripts/run=sh | 77 | skipped: needs shellcheck
noShellcheckInCi  | noShellcheck CI | scripts/run=sh | 1 | FAILED: needs shellcheck, which CI installs
EOF
)

# kind KIND: a file's text. An unquoted $1 is the finding every shellcheck makes.
# shellcheck disable=SC2016 # the texts are shell, written as they are to be read
kind() {
  case $1 in
    sh) printf '%s\n' '#!/bin/sh' 'echo "$1"' ;;
    badSh) printf '%s\n' '#!/bin/sh' 'echo $1' ;;
    badBash) printf '%s\n' '#!/usr/bin/env bash' 'echo $1' ;;
    badEnvS) printf '%s\n' '#!/usr/bin/env -S bash -eu' 'echo $1' ;;
    bad) printf '%s\n' 'echo $1' ;;
    cpp) printf '%s\n' 'int main() { return 0; }' ;;
    # A script that sources its folder's lib.sh as the project's scripts do, and reads what it sets.
    sourcer) printf '%s\n' '#!/usr/bin/env bash' 'source "$(dirname "$0")/lib.sh"' 'echo "$greeting"' ;;
    lib) printf '%s\n' '# shellcheck shell=bash' 'export greeting=hello' ;;
    ignore) printf '%s\n' '/out/' ;;
    *) fail "no kind $1" ;;
  esac
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A PATH of what the check runs, but shellcheck.
mkdir "$work/bin"
for tool in bash env dirname sed git find sort grep; do
  ln -s "$(command -v "$tool")" "$work/bin/$tool"
done

while IFS='|' read -r case how files want lines; do
  lines=${lines# }
  case=${case// /}
  read -ra how <<<"$how"
  want=${want// /}
  tree=$work/$case
  mkdir "$tree"
  cp "$root/.shellcheckrc" "$tree/"
  [ "${how[0]}" != git ] || git -C "$tree" init -q
  for entry in $files; do
    path=${entry%%=*}
    new=${path#+}
    mkdir -p "$(dirname "$tree/$new")"
    kind "${entry#*=}" >"$tree/$new"
    [ "${how[0]}" != git ] || [ "$path" != "$new" ] || git -C "$tree" add -- "$new" .shellcheckrc
  done
  run=(env -u GETMARGIN_CI)
  [ "${how[1]:-}" != CI ] || run=(env GETMARGIN_CI=1)
  [ "${how[0]}" != noShellcheck ] || run+=("PATH=$work/bin")
  result=0
  output=$("${run[@]}" "$root/scripts/check-shell" "$tree" 2>&1) || result=$?
  said=()
  IFS='|' read -ra expected <<<"$lines"
  for line in "${expected[@]}"; do
    line=${line# }
    line=${line% }
    # The line as an extended regular expression: each part as written, the parts in order.
    pattern=$(sed 's/[][\/.*^$+?(){}|]/\\&/g; s/ \\.\\.\\. /.*/g' <<<"check-shell: $line")
    grep -qE -- "$pattern" <<<"$output" || said+=("$line")
  done
  if ((result == want && ${#said[@]} == 0)); then
    ok "$case: exits $result and says: $lines"
    continue
  fi
  echo "$output" >&2
  ((result == want)) || failed "$case: exits $result, where it must exit $want"
  for line in "${said[@]}"; do
    failed "$case: does not say: $line"
  done
done <<<"$cases"
exit "$status"
