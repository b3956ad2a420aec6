# shellcheck shell=bash
# What every check's faults (checks/NAME/faults) share: the run of one case, and the makers of
# the artifacts that several checks are given. A faults file gives its check the wrong artifact
# it exists to catch, made on the fly: a tiny program, package, page or build folder that is
# wrong in one way. A case passes when its check exits 1 and says, in its own words, what is
# wrong; a case of a right artifact wants the check's ok, so that a check that fails on anything
# fails it. CTest runs each case as checks.CASE (checks/CMakeLists.txt's faults()).
#
# A faults file sets cases, one a line: NAME | WHERE | MAKE | CHECK | STATUS | LINE
#   WHERE   the builds that run it: linux, windows, or gnu-linux (a Linux build by g++: the
#           cases that read g++'s code, and those whose artifact no compiler of the build
#           makes, which one build serves)
#   MAKE    what makes the artifact: a maker here or in the faults file, and its words; it sets
#           made to its path. Makers are called, never read from a command substitution, so that
#           a maker's skip (need, 77) or failure (fail, 1) ends the case with that status.
#   CHECK   check-NAME, the check of checks/NAME/ (the copy's, where the maker copies the
#           tree: copyOfTree), and its words, @ being the artifact
#   STATUS  the check's exit status
#   LINE    the check's verdict: its lines "FAILED: ..." or "ok: ...", apart by " | ", each
#           the beginning of a line the check writes (after "check-NAME: "), its parts apart
#           by " ... " in that order. The FAILED lines given are the check's only ones: a case
#           wrong in one mark fails on that mark alone.
# then defines its own makers, and ends with run_faults "$@". A source of a tiny program that
# only one check's faults use is its function source_KIND there.
# What a case needs: the build's C++ compiler ($CXX) and the target's binutils ($NM, $READELF,
# $OBJDUMP, $STRIP, and $RC for Windows); the build folder ($BUILD) and project()'s version
# ($VERSION); clang and ld.lld for programs of other processors; and what its check needs.

# shellcheck disable=SC2317,SC2329 # the makers below are called by name, from a case's MAKE
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)

# The sources of the tiny programs.
source_of() {
  case $1 in
    main) echo 'int main() { return 0; }' ;;
    throws)
      echo 'int main(int argc, char**) { try { if (argc > 9) throw argc; } catch (int n) {'
      echo '  return n; } return 0; }'
      ;;
    # What the program writes, as it writes it.
    line) line_source ;;
    *)
      declare -F "source_$1" >/dev/null || fail "no source $1"
      "source_$1"
      ;;
  esac
}

# line_source [STATEMENT...]: a program that writes the line as the program does, after the
# statements.
line_source() {
  echo '#include <cstdlib>'
  echo '#include <unistd.h>'
  echo 'int* volatile kept;'
  echo 'int main() {'
  local statement
  for statement; do
    echo "  $statement"
  done
  printf '%s\n' '  return write(2, "+5.005000e-003\n", 15) == 15 ? 0 : 1;'
  echo '}'
}

# program SOURCE FLAG...: built by the build's compiler, linked statically for Windows, as the
# program is, so that the symbols it uses are in it.
program() {
  local kind=$1 out=$work/$1$exe
  shift
  source_of "$kind" >"$work/$kind.cpp"
  local flags=(-O2 "$@")
  [ -z "$exe" ] || flags+=(-static)
  [[ " $* " == *" -fexceptions "* ]] || flags+=(-fno-exceptions)
  quietly "$CXX" "${flags[@]}" -o "$out" "$work/$kind.cpp" || fail "$CXX could not build $kind"
  made=$out
}

# foreign TRIPLE: a program for another processor, all of it an endless loop, linked by clang's
# linker, which links for each of them.
foreign() {
  need clang ld.lld
  local out=$work/$1
  echo 'void start(void) { for (;;) { } }' >"$work/start.c"
  quietly clang --target="$1" -O2 -nostdlib -static -fuse-ld=lld -Wl,--entry=start \
    -o "$out" "$work/start.c" || fail "clang could not build a program for $1"
  made=$out
}

# The generator of the build the cases are of (BUILD), for a case's own small project: a machine
# may have Ninja and no make.
generator() {
  sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$BUILD/CMakeCache.txt"
}

# The release time, in seconds since 1970: CMakeLists.txt's.
release() {
  sed -n 's/^set(GETMARGIN_RELEASE_EPOCH \([0-9]*\))$/\1/p' "$root/CMakeLists.txt"
}

text() {
  echo 'echo +5.005000e-003 >&2' >"$work/text"
  made=$work/text
}

# copyOfTree: a copy of the tree's files that git tracks, as they are in the worktree, in a git
# repository of its own, where a check of the tree (its own copy, run there) reads them; a faults
# file's maker edits it then.
copyOfTree() {
  need git
  local copy=$work/tree
  mkdir -p "$copy"
  (cd "$root" && git ls-files -z --cached | xargs -0 tar -c --no-recursion -f -) |
    tar -x -C "$copy" || fail "could not copy the tree"
  (cd "$copy" && git init -q && git add -A) || fail "git could not take the copy"
  made=$copy
  checked=$copy
}

# run_faults ARG...: the faults file's usage: --help, --list SYSTEM COMPILER (its cases for a
# build: linux or windows, and CMake's compiler id), or one CASE, run.
# shellcheck disable=SC2154 # cases is the faults file's
run_faults() {
  if [ "${1:-}" = --help ]; then
    usage
    exit 0
  fi
  if [ "${1:-}" = --list ]; then
    (($# == 3)) || usage_error "--list takes a system and a compiler id"
    local system=$2 compiler=$3 case where w
    while IFS='|' read -r case where _; do
      for w in $where; do
        if [ "$w" = "$system" ] || { [ "$w" = gnu-"$system" ] && [ "$compiler" = GNU ]; }; then
          echo "${case// /}"
        fi
      done
    done <<<"$cases"
    exit 0
  fi
  (($# == 1)) || usage_error "one case, or --list"
  local line make check want expected
  line=$(case_row "$cases" "$1") || exit
  IFS='|' read -r _ _ make check want expected <<<"$line"
  read -ra make <<<"$make"
  read -ra check <<<"$check"
  want=${want// /}
  expected=${expected# }
  expected=${expected% }

  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  exe=
  [[ ${CXX:-} != *mingw* ]] || exe=.exe

  # The maker runs here, in this shell: a skip or a failure of it ends the case with its status.
  made='' checked=''
  "${make[@]}"
  local artifact=$made output result
  [ ! -e "$work/pid" ] || trap 'kill "$(cat "$work/pid")"; rm -rf "$work"' EXIT
  check=("${check[@]/#@/$artifact}")
  output=$(env "NM=${NM:-nm}" "READELF=${READELF:-readelf}" "OBJDUMP=${OBJDUMP:-objdump}" \
    "${checked:-$root}/checks/${check[0]#check-}/check" "${check[@]:1}" 2>&1) && result=0 ||
    result=$?
  echo "$output"
  if ((result == 77)); then
    echo "$name: skipped: ${check[0]} was skipped"
    exit 77
  fi
  ((result == want)) || failed "${check[0]} exits $result, where it must exit $want"
  # Each line, as an extended regular expression: the check's name at the line's start, then
  # each part as it is written, the parts in order.
  local expect pattern failures unexpected
  failures=$(grep -E "^${check[0]}: FAILED: " <<<"$output" || true)
  while IFS= read -r expect; do
    expect=${expect# }
    expect=${expect% }
    pattern=$(sed 's/[][\/.*^$+?(){}|]/\\&/g; s/ \\.\\.\\. /.*/g' <<<"${check[0]}: $expect")
    grep -qE -- "^$pattern" <<<"$output" || failed "${check[0]} does not say: $expect"
    [[ $expect != FAILED:* ]] || failures=$(grep -vE -- "^$pattern" <<<"$failures" || true)
  done <<<"${expected// | /$'\n'}"
  # What else it failed on: a case wrong in one mark must fail on that one alone.
  while IFS= read -r unexpected; do
    [ -z "$unexpected" ] || failed "${check[0]} fails on more than the case's fault: $unexpected"
  done <<<"$failures"
  ((status)) || ok "${check[0]} ${check[*]:1} exits $result and says: $expected"
  exit "$status"
}
