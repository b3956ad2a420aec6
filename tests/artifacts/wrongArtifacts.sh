#!/usr/bin/env bash
# Each check of scripts/ given the wrong artifact it exists to catch, made here on the fly, and
# failing on it: a tiny program, package, page or build folder that is wrong in one way. A case
# passes when its check exits 1 and says, in its own words, what is wrong; a case of a right
# artifact wants the check's ok, so that a check that fails on anything fails it. CTest runs each
# case as checks.CASE (tests/artifacts/CMakeLists.txt).
# Needs: the build's C++ compiler ($CXX) and the target's binutils ($NM, $READELF, $OBJDUMP,
# $STRIP, and $RC for Windows); the build folder ($BUILD) and project()'s version ($VERSION);
# clang and ld.lld for programs of other processors; and what each case's check needs.
# Changes: nothing; each case works in a temporary folder, removed afterwards.
# Usage: tests/artifacts/wrongArtifacts.sh --list SYSTEM COMPILER   (the cases of a build: linux
#          or windows, and CMake's compiler id)
#        tests/artifacts/wrongArtifacts.sh CASE
source "$(dirname "$0")/../../scripts/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)

# The cases: NAME | WHERE | MAKE | CHECK | STATUS | LINE
#   WHERE   the builds that run it: linux, windows, or gnu-linux (a Linux build by g++)
#   MAKE    what makes the artifact: one of the makers below, and its words; it prints its path
#   CHECK   the script of scripts/ and its words, @ being the artifact
#   STATUS  the check's exit status; "-" for any, where a right part is followed by wrong ones
#   LINE    what a line of the check's output must hold: "FAILED: ..." or "ok: ...", its parts
#           apart by " ... " in that order
cases=$(
  cat <<'EOF'
linkMode.dynamicAskedStaticPie | linux | program main | check-link-mode @ static-pie | 1 | FAILED: ... is linked dynamic, and its build asked for static-pie
linkMode.dynamicAskedStatic    | linux | program main | check-link-mode @ static | 1 | FAILED: ... is linked dynamic, and its build asked for static
linkMode.staticAskedStaticPie  | linux | program main -static -no-pie | check-link-mode @ static-pie | 1 | FAILED: ... is linked static, and its build asked for static-pie
linkMode.staticAskedDynamic    | linux | program main -static -no-pie | check-link-mode @ dynamic | 1 | FAILED: ... is linked static, and its build asked for dynamic
linkMode.staticPieAskedStatic  | linux | program main -static-pie | check-link-mode @ static | 1 | FAILED: ... is linked static-pie, and its build asked for static
linkMode.staticPieAskedDynamic | linux | program main -static-pie | check-link-mode @ dynamic | 1 | FAILED: ... is linked static-pie, and its build asked for dynamic
linkMode.dynamicByDefault      | linux | program main | check-link-mode --default @ dynamic | 1 | FAILED: the default link mode is dynamic
linkMode.sharedLibrary         | linux | program library -shared -fPIC | check-link-mode @ static-pie | 1 | FAILED: ... is linked in no mode known here
linkMode.rightStaticPie        | linux | program main -static-pie | check-link-mode --default @ static-pie | 0 | ok: ... is linked static-pie
linkMode.rightStatic           | linux | program main -static -no-pie | check-link-mode --default @ static | 0 | ok: ... is linked static
linkMode.rightDynamic          | linux | program main | check-link-mode @ dynamic | 0 | ok: ... is linked dynamic
noExceptions.throws            | linux windows | program throws -fexceptions | check-no-exceptions @ | 1 | FAILED: ... carries the exception machinery: __cxa_allocate_exception __cxa_begin_catch __cxa_end_catch __cxa_throw
noExceptions.personalityV0     | linux | program refers -DSYMBOL=__gxx_personality_v0 | check-no-exceptions @ | 1 | FAILED: ... carries the exception machinery: __gxx_personality_v0
noExceptions.personalitySeh0   | windows | program throws -fexceptions | check-no-exceptions @ | 1 | FAILED: ... carries the exception machinery: __cxa_allocate_exception __cxa_begin_catch __cxa_end_catch __cxa_throw __gxx_personality_seh0
noExceptions.throw             | linux windows | program refers -DSYMBOL=__cxa_throw | check-no-exceptions @ | 1 | FAILED: ... carries the exception machinery: __cxa_throw
noExceptions.rethrow           | linux windows | program refers -DSYMBOL=__cxa_rethrow | check-no-exceptions @ | 1 | FAILED: ... carries the exception machinery: __cxa_rethrow
noExceptions.allocateException | linux windows | program refers -DSYMBOL=__cxa_allocate_exception | check-no-exceptions @ | 1 | FAILED: ... carries the exception machinery: __cxa_allocate_exception
noExceptions.beginCatch        | linux windows | program refers -DSYMBOL=__cxa_begin_catch | check-no-exceptions @ | 1 | FAILED: ... carries the exception machinery: __cxa_begin_catch
noExceptions.endCatch          | linux windows | program refers -DSYMBOL=__cxa_end_catch | check-no-exceptions @ | 1 | FAILED: ... carries the exception machinery: __cxa_end_catch
noExceptions.demangle          | linux windows | program refers -DSYMBOL=__cxa_demangle | check-no-exceptions @ | 1 | FAILED: ... carries the exception machinery: __cxa_demangle
noExceptions.badCast           | linux windows | program refers -DSYMBOL=__cxa_bad_cast | check-no-exceptions @ | 1 | FAILED: ... carries the exception machinery: __cxa_bad_cast
noExceptions.right             | linux windows | program main | check-no-exceptions @ | 0 | ok: no exception machinery
noTestVariables.named          | linux windows | program variable | check-no-test-variables @ | 1 | FAILED: ... names test variables: GETMARGIN_WRITES
noTestVariables.right          | linux windows | program main | check-no-test-variables @ | 0 | ok: ... names no test variable
deb.amd64HoldsI386             | linux | deb amd64 foreign i686-linux-gnu | check-deb @ | 1 | FAILED: the amd64 package holds a program for another architecture: Intel 80386, ELF32
deb.amd64HoldsX32              | linux | deb amd64 foreign x86_64-linux-gnux32 | check-deb @ | 1 | FAILED: the amd64 package holds a program for another architecture: Advanced Micro Devices X86-64, ELF32
deb.i386HoldsAmd64             | linux | deb i386 foreign x86_64-linux-gnu | check-deb @ | 1 | FAILED: the i386 package holds a program for another architecture: Advanced Micro Devices X86-64, ELF64
deb.arm64HoldsArmhf            | linux | deb arm64 foreign arm-linux-gnueabihf | check-deb @ | 1 | FAILED: the arm64 package holds a program for another architecture: ARM, ELF32
deb.mips64elHoldsMipsel        | linux | deb mips64el foreign mipsel-linux-gnu | check-deb @ | 1 | FAILED: the mips64el package holds a program for another architecture: MIPS R3000, ELF32, little
deb.mipselHoldsBigEndian       | linux | deb mipsel foreign mips-linux-gnu | check-deb @ | 1 | FAILED: the mipsel package holds a program for another architecture: MIPS R3000, ELF32, big endian
deb.ppc64elHoldsPpc64          | linux | deb ppc64el foreign powerpc64-linux-gnu | check-deb @ | 1 | FAILED: the ppc64el package holds a program for another architecture: PowerPC64, ELF64, big endian
deb.ppc64HoldsPpc64el          | linux | deb ppc64 foreign powerpc64le-linux-gnu | check-deb @ | 1 | FAILED: the ppc64 package holds a program for another architecture: PowerPC64, ELF64, little endian
deb.armhfHoldsArmel            | linux | deb armhf foreign arm-linux-gnueabi | check-deb @ | 1 | FAILED: the armhf package holds a program of the other float ABI: ARM, ELF32, little endian, flags 0x5000200, Version5 EABI, soft-float ABI, Tag_ABI_VFP_args: none
deb.armelHoldsArmhf            | linux | deb armel foreign arm-linux-gnueabihf | check-deb @ | 1 | FAILED: the armel package holds a program of the other float ABI: ARM, ELF32, little endian, flags 0x5000400, Version5 EABI, hard-float ABI, Tag_ABI_VFP_args: VFP registers
deb.namedForAnother            | linux | deb i386:amd64 foreign i686-linux-gnu | check-deb @ | 1 | FAILED: getmargin_1.0.0_amd64.deb is not named for its control file's architecture, i386
deb.unknownArchitecture        | linux | deb sparc64 foreign x86_64-linux-gnu | check-deb @ | 1 | FAILED: architecture sparc64: no description here of the programs it runs
deb.notAProgram                | linux | deb amd64 text | check-deb @ | 1 | FAILED: usr/bin/getMargin is no ELF program
deb.rightAmd64                 | linux | deb amd64 foreign x86_64-linux-gnu | check-deb @ | - | ok: architecture amd64, in the name and the control file, is its program's
deb.rightI386                  | linux | deb i386 foreign i686-linux-gnu | check-deb @ | - | ok: architecture i386, in the name and the control file, is its program's
deb.rightArmhf                 | linux | deb armhf foreign arm-linux-gnueabihf | check-deb @ | - | ok: architecture armhf, in the name and the control file, is its program's
deb.rightArmel                 | linux | deb armel foreign arm-linux-gnueabi | check-deb @ | - | ok: architecture armel, in the name and the control file, is its program's
deb.rightMipsel                | linux | deb mipsel foreign mipsel-linux-gnu | check-deb @ | - | ok: architecture mipsel, in the name and the control file, is its program's
deb.rightPpc64el               | linux | deb ppc64el foreign powerpc64le-linux-gnu | check-deb @ | - | ok: architecture ppc64el, in the name and the control file, is its program's
EOF
)

usage_words() {
  if [ "${1:-}" = --help ]; then
    usage
    exit 0
  fi
}
usage_words "$@"
if [ "${1:-}" = --list ]; then
  (($# == 3)) || usage_error "--list takes a system and a compiler id"
  system=$2 compiler=$3
  while IFS='|' read -r case where _; do
    for w in $where; do
      if [ "$w" = "$system" ] || { [ "$w" = gnu-"$system" ] && [ "$compiler" = GNU ]; }; then
        echo $case
      fi
    done
  done <<<"$cases"
  exit 0
fi
(($# == 1)) || usage_error "one case, or --list"
line=$(awk -F'|' -v case="$1" '{ n = $1; gsub(/ /, "", n) } n == case { print; found = 1 } END { exit !found }' \
  <<<"$cases") || usage_error "no case $1"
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

# The sources of the tiny programs.
source_of() {
  case $1 in
    main) echo 'int main() { return 0; }' ;;
    library) echo 'int answer() { return 42; }' ;;
    throws)
      echo 'int main(int argc, char**) { try { if (argc > 9) throw argc; } catch (int n) {'
      echo '  return n; } return 0; }'
      ;;
    # One symbol of the machinery, and nothing else of it: called where it never runs.
    refers)
      echo 'extern "C" void SYMBOL();'
      echo 'int main(int argc, char**) { if (argc > 99) SYMBOL(); return 0; }'
      ;;
    variable)
      echo 'const char* volatile name = "GETMARGIN_" "WRITES";'
      echo 'int main() { return name[0] == 0; }'
      ;;
    *) fail "no source $1" ;;
  esac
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
  echo "$out"
}

# foreign TRIPLE: a program for another processor, all of it an endless loop, linked by clang's
# linker, which links for each of them.
foreign() {
  need clang ld.lld
  local out=$work/$1
  echo 'void start(void) { for (;;) { } }' >"$work/start.c"
  quietly clang --target="$1" -O2 -nostdlib -static -fuse-ld=lld -Wl,--entry=start \
    -o "$out" "$work/start.c" || fail "clang could not build a program for $1"
  echo "$out"
}
text() {
  echo 'echo +5.005000e-003 >&2' >"$work/text"
  echo "$work/text"
}

# deb ARCH[:NAMED] MAKER...: a build folder whose packages/ holds a .deb of architecture ARCH,
# named for NAMED (ARCH unless given), holding the maker's program as usr/bin/getMargin.
deb() {
  need dpkg-deb
  local arch=${1%%:*} named=${1#*:} program tree=$work/tree
  shift
  program=$("$@")
  mkdir -p "$tree/DEBIAN" "$tree/usr/bin" "$work/build/packages"
  cp "$program" "$tree/usr/bin/getMargin"
  printf '%s\n' "Package: getmargin" "Version: $VERSION" "Architecture: $arch" \
    "Maintainer: the getMargin authors <getmargin@example.org>" "Description: a wrong package" \
    " made to be refused." >"$tree/DEBIAN/control"
  quietly dpkg-deb --root-owner-group --build "$tree" \
    "$work/build/packages/getmargin_${VERSION}_$named.deb" || fail "dpkg-deb could not build"
  echo "$work/build"
}

artifact=$("${make[@]}") || exit
check=("${check[@]/#@/$artifact}")
output=$(env "NM=${NM:-nm}" "READELF=${READELF:-readelf}" "OBJDUMP=${OBJDUMP:-objdump}" \
  "$root/scripts/${check[0]}" "${check[@]:1}" 2>&1) && result=0 || result=$?
echo "$output"
if ((result == 77)); then
  echo "$name: skipped: ${check[0]} was skipped"
  exit 77
fi
[ "$want" = - ] || ((result == want)) ||
  failed "${check[0]} exits $result, where it must exit $want"
# The line, as an extended regular expression: each part as it is written, the parts in order.
pattern=$(sed 's/[][\/.*^$+?(){}|]/\\&/g; s/ \\.\\.\\. /.*/g' <<<"${check[0]}: $expected")
grep -qE -- "$pattern" <<<"$output" || failed "${check[0]} does not say: $expected"
((status)) || ok "${check[0]} ${check[*]:1} exits $result and says: $expected"
exit "$status"
