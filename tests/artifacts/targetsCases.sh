#!/usr/bin/env bash
# scripts/check-targets given a copy of the tree with one fault each: it must fail, naming what
# is missing. The copy as it is must pass. An edit that no longer finds its text fails its case.
set -euo pipefail
# check-targets' words are read in the C locale, as every tool's are.
export LC_ALL=C
unset LANGUAGE
cd "$(dirname "$0")/../.."
failures=0
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# replace FILE OLD NEW: the first OLD in the copy's FILE made NEW.
replace() {
  local text
  text=$(<"$tree/$1")$'\n'
  [[ $text == *"$2"* ]] || { echo "the tree's $1 no longer holds: $2" >&2; return 1; }
  printf '%s' "${text/"$2"/"$3"}" >"$tree/$1"
}
append() { echo "$2" >>"$tree/$1"; }

# apply EDIT...: one edit of the copy; one that does not apply fails the case.
apply() {
  "$@" || { echo "FAILED: $name: the edit does not apply"; failures=$((failures + 1)); return 1; }
}

# fault NAME SAYS EDIT... : each EDIT (a replace or an append, its words apart, split at ";")
# made to a fresh copy, check-targets must exit 1 and say SAYS. SAYS empty: it must pass.
fault() {
  local name=$1 says=$2 edit=() out result=0
  shift 2
  rm -rf "${tree:?}"/*
  cp -r cmake CMakePresets.json README.md "$tree/"
  while (($#)); do
    if [ "$1" = ";" ]; then
      apply "${edit[@]}" || return 0
      edit=()
    else
      edit+=("$1")
    fi
    shift
  done
  ((${#edit[@]} == 0)) || apply "${edit[@]}" || return 0
  out=$(scripts/check-targets "$tree" 2>&1) || result=$?
  if [ -z "$says" ] && ((result == 0)); then
    echo "ok: $name: passes"
  elif [ -n "$says" ] && ((result == 1)) && grep -qF -- "$says" <<<"$out"; then
    echo "ok: $name: fails, saying \"$says\""
  else
    local should=pass
    [ -z "$says" ] || should="fail saying \"$says\""
    echo "FAILED: $name: exit status $result, where it should $should:"
    # shellcheck disable=SC2001 # indents every line of the output, the first too
    sed 's/^/  /' <<<"$out"
    failures=$((failures + 1))
  fi
}

riscv64_test='    {"name": "riscv64", "inherits": "linux-cross", "configurePreset": "riscv64"},'
riscv64_build='    {"name": "riscv64", "configurePreset": "riscv64"}'
riscv64_steps='{"type": "build", "name": "riscv64"}, {"type": "test", "name": "riscv64"}'
qemu_row='ppc64el, riscv64, s390x'
i686_row="| Linux | i686 (32-bit x86, with SSE2) | natively, on an x86-64 kernel, cross-built with\
 Debian's g++ for it |"

fault "the tree as it is" ""
fault "an entry with nothing else" "loong64: no toolchain file cmake/loongarch64-linux-gnu.cmake" \
  append cmake/linux-targets "loong64 loongarch64-linux-gnu"
fault "an entry with no presets" "loong64: CMakePresets.json has no configure preset loong64" \
  append cmake/linux-targets "loong64 riscv64-linux-gnu"
fault "an entry twice" "cmake/linux-targets lists twice: arm64" \
  append cmake/linux-targets "arm64 aarch64-linux-gnu"
fault "no test preset" "riscv64: CMakePresets.json has no test preset riscv64" \
  replace CMakePresets.json "$riscv64_test"$'\n' ""
fault "no build preset" "riscv64: CMakePresets.json has no build preset riscv64" \
  replace CMakePresets.json ",
$riscv64_build" ""
fault "another toolchain file" "riscv64: CMakePresets.json has no configure preset riscv64" \
  replace CMakePresets.json "cmake/riscv64-linux-gnu.cmake" "cmake/aarch64-linux-gnu.cmake"
fault "a workflow that does not test" "riscv64: CMakePresets.json has no workflow preset riscv64" \
  replace CMakePresets.json "$riscv64_steps" '{"type": "build", "name": "riscv64"}'
fault "a toolchain file of another triple" \
  "riscv64: cmake/riscv64-linux-gnu.cmake does not set crossTriple to riscv64-linux-gnu" \
  replace cmake/riscv64-linux-gnu.cmake "set(crossTriple riscv64-linux-gnu)" \
  "set(crossTriple riscv64-linux-musl)"
fault "no README entry" "riscv64: no row of the README's table" \
  replace README.md "$qemu_row" "ppc64el, s390x"
fault "no README row" "i686: no row of the README's table" \
  replace README.md "$i686_row"$'\n' ""
fault "a README entry in the native row" \
  "riscv64: the README's table should have it under qemu-user" \
  replace README.md "$qemu_row" "ppc64el, s390x" ";" \
  replace README.md "i686 (32-bit x86, with SSE2)" "i686 (32-bit x86, with SSE2), riscv64"
fault "a README entry of no target" "the README's table names sparc64" \
  replace README.md "$qemu_row" "$qemu_row, sparc64"
fault "an entry taken out: its presets" \
  "configure preset riscv64 inherits linux-cross, and cmake/linux-targets has no riscv64" \
  replace cmake/linux-targets $'\nriscv64 ' $'\n#riscv64 '
fault "an entry taken out: its workflow" "workflow preset riscv64 builds a Linux cross target" \
  replace cmake/linux-targets $'\nriscv64 ' $'\n#riscv64 '
fault "an entry taken out: its toolchain file" \
  "cmake/riscv64-linux-gnu.cmake sets crossTriple riscv64-linux-gnu, and cmake/linux-targets" \
  replace cmake/linux-targets $'\nriscv64 ' $'\n#riscv64 '
fault "a cross test preset of no entry" "test preset arm64-debug builds a Linux cross target" \
  replace CMakePresets.json "$riscv64_test" \
  "$riscv64_test"$'\n    {"name": "arm64-debug", "inherits": "base", "configurePreset": "arm64"},'

((failures == 0)) || { echo "$failures cases failed"; exit 1; }
