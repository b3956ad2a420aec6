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

# shellcheck disable=SC2317,SC2329 # the makers below are called by name, from a case's MAKE
source "$(dirname "$0")/../../scripts/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)

# The cases: NAME | WHERE | MAKE | CHECK | STATUS | LINE
#   WHERE   the builds that run it: linux, windows, or gnu-linux (a Linux build by g++: the
#           cases that read g++'s code, and those whose artifact no compiler of the build
#           makes, which one build serves)
#   MAKE    what makes the artifact: one of the makers below, and its words; it sets made to its
#           path. Makers are called, never read from a command substitution, so that a maker's
#           skip (need, 77) or failure (fail, 1) ends the case with that status.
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
noExceptions.throws            | linux windows | program throws -fexceptions | check-no-exceptions @ | 1 | FAILED: ... carries the exception machinery: __cxa_allocate_exception __cxa_begin_catch ... __cxa_end_catch ... __cxa_throw
noExceptions.personalityV0     | linux | program refers -DSYMBOL=__gxx_personality_v0 | check-no-exceptions @ | 1 | FAILED: ... carries the exception machinery: ... __gxx_personality_v0
noExceptions.personalitySeh0   | windows | program throws -fexceptions | check-no-exceptions @ | 1 | FAILED: ... carries the exception machinery: __cxa_allocate_exception __cxa_begin_catch ... __cxa_end_catch ... __cxa_throw __gxx_personality_seh0
noExceptions.throw             | linux windows | program refers -DSYMBOL=__cxa_throw | check-no-exceptions @ | 1 | FAILED: ... carries the exception machinery: ... __cxa_throw
noExceptions.rethrow           | linux windows | program refers -DSYMBOL=__cxa_rethrow | check-no-exceptions @ | 1 | FAILED: ... carries the exception machinery: ... __cxa_rethrow
noExceptions.allocateException | linux windows | program refers -DSYMBOL=__cxa_allocate_exception | check-no-exceptions @ | 1 | FAILED: ... carries the exception machinery: ... __cxa_allocate_exception
noExceptions.beginCatch        | linux windows | program refers -DSYMBOL=__cxa_begin_catch | check-no-exceptions @ | 1 | FAILED: ... carries the exception machinery: ... __cxa_begin_catch
noExceptions.endCatch          | linux windows | program refers -DSYMBOL=__cxa_end_catch | check-no-exceptions @ | 1 | FAILED: ... carries the exception machinery: ... __cxa_end_catch
noExceptions.demangle          | linux windows | program refers -DSYMBOL=__cxa_demangle | check-no-exceptions @ | 1 | FAILED: ... carries the exception machinery: ... __cxa_demangle
noExceptions.badCast           | linux windows | program refers -DSYMBOL=__cxa_bad_cast | check-no-exceptions @ | 1 | FAILED: ... carries the exception machinery: ... __cxa_bad_cast
noExceptions.right             | linux windows | program main | check-no-exceptions @ | 0 | ok: no exception machinery
noTestVariables.named          | linux windows | program variable | check-no-test-variables @ | 1 | FAILED: ... names test variables: GETMARGIN_WRITES
noTestVariables.right          | linux windows | program main | check-no-test-variables @ | 0 | ok: ... names no test variable
deb.amd64HoldsI386             | gnu-linux | deb amd64 foreign i686-linux-gnu | check-deb @ | 1 | FAILED: the amd64 package holds a program for another architecture: Intel 80386, ELF32
deb.amd64HoldsX32              | gnu-linux | deb amd64 foreign x86_64-linux-gnux32 | check-deb @ | 1 | FAILED: the amd64 package holds a program for another architecture: Advanced Micro Devices X86-64, ELF32
deb.i386HoldsAmd64             | gnu-linux | deb i386 foreign x86_64-linux-gnu | check-deb @ | 1 | FAILED: the i386 package holds a program for another architecture: Advanced Micro Devices X86-64, ELF64
deb.arm64HoldsArmhf            | gnu-linux | deb arm64 foreign arm-linux-gnueabihf | check-deb @ | 1 | FAILED: the arm64 package holds a program for another architecture: ARM, ELF32
deb.mips64elHoldsMipsel        | gnu-linux | deb mips64el foreign mipsel-linux-gnu | check-deb @ | 1 | FAILED: the mips64el package holds a program for another architecture: MIPS R3000, ELF32, little
deb.mipselHoldsBigEndian       | gnu-linux | deb mipsel foreign mips-linux-gnu | check-deb @ | 1 | FAILED: the mipsel package holds a program for another architecture: MIPS R3000, ELF32, big endian
deb.ppc64elHoldsPpc64          | gnu-linux | deb ppc64el foreign powerpc64-linux-gnu | check-deb @ | 1 | FAILED: the ppc64el package holds a program for another architecture: PowerPC64, ELF64, big endian
deb.ppc64HoldsPpc64el          | gnu-linux | deb ppc64 foreign powerpc64le-linux-gnu | check-deb @ | 1 | FAILED: the ppc64 package holds a program for another architecture: PowerPC64, ELF64, little endian
deb.armhfHoldsArmel            | gnu-linux | deb armhf foreign arm-linux-gnueabi | check-deb @ | 1 | FAILED: the armhf package holds a program of the other float ABI: ARM, ELF32, little endian, flags 0x5000200, Version5 EABI, soft-float ABI, Tag_ABI_VFP_args: none
deb.armelHoldsArmhf            | gnu-linux | deb armel foreign arm-linux-gnueabihf | check-deb @ | 1 | FAILED: the armel package holds a program of the other float ABI: ARM, ELF32, little endian, flags 0x5000400, Version5 EABI, hard-float ABI, Tag_ABI_VFP_args: VFP registers
deb.namedForAnother            | gnu-linux | deb i386:amd64 foreign i686-linux-gnu | check-deb @ | 1 | FAILED: getmargin_1.0.0_amd64.deb is not named for its control file's architecture, i386
deb.unknownArchitecture        | gnu-linux | deb sparc64 foreign x86_64-linux-gnu | check-deb @ | 1 | FAILED: architecture sparc64: no description here of the programs it runs
deb.notAProgram                | gnu-linux | deb amd64 text | check-deb @ | 1 | FAILED: usr/bin/getMargin is no ELF program
deb.rightAmd64                 | gnu-linux | deb amd64 foreign x86_64-linux-gnu | check-deb @ | - | ok: architecture amd64, in the name and the control file, is its program's
deb.rightI386                  | gnu-linux | deb i386 foreign i686-linux-gnu | check-deb @ | - | ok: architecture i386, in the name and the control file, is its program's
deb.rightArmhf                 | gnu-linux | deb armhf foreign arm-linux-gnueabihf | check-deb @ | - | ok: architecture armhf, in the name and the control file, is its program's
deb.rightArmel                 | gnu-linux | deb armel foreign arm-linux-gnueabi | check-deb @ | - | ok: architecture armel, in the name and the control file, is its program's
deb.rightMipsel                | gnu-linux | deb mipsel foreign mipsel-linux-gnu | check-deb @ | - | ok: architecture mipsel, in the name and the control file, is its program's
deb.rightPpc64el               | gnu-linux | deb ppc64el foreign powerpc64le-linux-gnu | check-deb @ | - | ok: architecture ppc64el, in the name and the control file, is its program's
manPage.unknownMacro           | gnu-linux | page macro | check-man-page @ | 1 | FAILED: groff warns about
manPage.sectionMissing         | gnu-linux | page rename FILES | check-man-page @ | 1 | FAILED: man -l renders no FILES section
manPage.right                  | gnu-linux | page right | check-man-page @ | 0 | ok: groff finds nothing to warn about; man renders every section
memcheck.leaks                 | linux | program leaks | check-memcheck @ | 1 | FAILED: valgrind reports errors in
memcheck.readsPastTheEnd       | linux | program readsPast | check-memcheck @ | 1 | FAILED: valgrind reports errors in
memcheck.silent                | linux | program main | check-memcheck @ | 1 | FAILED: memcheck's report, above, is not clean, or the line is missing
memcheck.static                | linux | program line -static | check-memcheck @ | 1 | FAILED: ... is linked statically: memcheck needs the dynamic build
memcheck.right                 | linux | program line | check-memcheck @ | 0 | ok: memcheck finds no error and nothing definitely lost; the line is written
startupCost.busy               | linux | bench busy | check-startup-cost @ | 1 | FAILED: start-up cost: ... (limit 1.30)
startupCost.right              | linux | bench line | check-startup-cost @ | 0 | ok: start-up cost: ... ratio 1.000 (limit 1.30)
hardening.notPie               | gnu-linux | hardened notPie | check-hardening @ | 1 | FAILED: position-independent executable (static-pie)
hardening.lazyBinding          | gnu-linux | hardened lazyBinding | check-hardening @ | 1 | FAILED: bind now (full RELRO)
hardening.noRelro              | gnu-linux | hardened noRelro | check-hardening @ | 1 | FAILED: read-only relocations segment (RELRO)
hardening.executableStack      | gnu-linux | hardened executableStack | check-hardening @ | 1 | FAILED: non-executable stack
hardening.noCanary             | gnu-linux | hardened noCanary | check-hardening @ | 1 | FAILED: stack protector in the program's own code: fatalOutOfRange (x86-64 canary)
hardening.sourceWithoutClashProtection | gnu-linux | hardened noClash | check-hardening @ | 1 | FAILED: every source compiled with -fstack-clash-protection
hardening.flagUnrecorded       | gnu-linux | hardened unrecorded | check-hardening @ | 1 | FAILED: -Wl,-z,noexecstack neither used nor left out
hardening.dynamicAsked         | gnu-linux | hardened dynamicAsked | check-hardening @ | 1 | FAILED: a program interpreter (linked dynamically)
hardening.right                | gnu-linux | hardened right | check-hardening @ | 0 | ok: stack protector in the program's own code: fatalKeyTooLong (x86-64 canary)
install.anotherFile            | gnu-linux | installBuild extraFile | check-install @ | 1 | FAILED: installed:
install.otherLine              | gnu-linux | installBuild otherLine | check-install @ | 1 | FAILED: the installed bin/getMargin does not write the line
install.uninstallLeavesPage    | gnu-linux | installBuild leavesPage | check-install @ | 1 | FAILED: after the uninstall script, with - there before and - put there after, there is:
install.right                  | gnu-linux | installBuild right | check-install @ | 0 | ok: installed exactly bin/getMargin, its manual page and the uninstall script, and the line written; the uninstall left nothing (before: -, after: -)
noWineLeft.processLeft         | gnu-linux | wineLeft | check-no-wine-left | 1 | FAILED: wine processes outlived their checks in ... sleep
windowsBinary.throws           | windows | windowsProgram throws | check-windows-binary @ | 1 | FAILED: no exception machinery
windowsBinary.importsUser32    | windows | windowsProgram beeps | check-windows-binary @ | 1 | FAILED: imports only system DLLs (found: ... user32.dll
windowsBinary.noAslr           | windows | windowsProgram main -Wl,--disable-dynamicbase | check-windows-binary @ | 1 | FAILED: PE header: DYNAMIC_BASE
windowsBinary.lowEntropyAslr   | windows | windowsProgram main -Wl,--disable-high-entropy-va | check-windows-binary @ | 1 | FAILED: PE header: HIGH_ENTROPY_VA
windowsBinary.noDep            | windows | windowsProgram main -Wl,--disable-nxcompat | check-windows-binary @ | 1 | FAILED: PE header: NX_COMPAT
windowsBinary.noVersionResource | windows | windowsProgram main noResource | check-windows-binary @ | 1 | FAILED: version resource: FILEVERSION
windowsBinary.stripped         | windows | windowsProgram main -s | check-windows-binary @ | 1 | FAILED: a symbol table to read
windowsBinary.right            | windows | windowsProgram main | check-windows-binary @ | 0 | ok: version resource: a FileDescription
zip.noManualPage               | windows | zipBuild noManual | check-zip @ | 1 | FAILED: getMargin-1.0.0-windows-x86_64.zip holds:
zip.anotherFile                | windows | zipBuild extra | check-zip @ | 1 | FAILED: getMargin-1.0.0-windows-x86_64.zip holds:
zip.lineFeedLicense            | windows | zipBuild lfLicense | check-zip @ | 1 | FAILED: LICENSE: not every line ends in CR LF
zip.lineFeedInReadme           | windows | zipBuild lfInReadme | check-zip @ | 1 | FAILED: README.txt: not every line ends in CR LF
zip.untestedProgram            | windows | zipBuild otherProgram | check-zip @ | 1 | FAILED: getMargin.exe is not the tested program
zip.manualLacksSection         | windows | zipBuild noFiles | check-zip @ | 1 | FAILED: getMargin-manual.txt lacks the sections: FILES
zip.manualOfAnotherVersion     | windows | zipBuild otherVersion | check-zip @ | 1 | FAILED: getMargin-manual.txt does not name version
zip.right                      | windows | zipBuild right | check-zip @ | 0 | ok: getMargin-manual.txt holds every section, and names version
zip.rightMembers               | windows | zipBuild right | check-zip @ | 0 | ok: getMargin-1.0.0-windows-x86_64.zip's 4 members made on Unix, getMargin.exe 0755 and the rest 0644, owner and group 0, at the release time in UTC, in sorted order
zip.inLocalTime                | windows | zipBuild localTime | check-zip @ | 1 | FAILED: getMargin-1.0.0-windows-x86_64.zip: getMargin-1.0.0-windows-x86_64/LICENSE: its central directory's time is not the release time 2026-12-22 00:00:00 in UTC
zip.notAtTheReleaseTime        | windows | zipBuild timeNow | check-zip @ | 1 | FAILED: getMargin-1.0.0-windows-x86_64.zip: getMargin-1.0.0-windows-x86_64/LICENSE, local header: a Unix time
zip.ownedByTheBuilder          | windows | zipBuild ownedByBuilder | check-zip @ | 1 | FAILED: getMargin-1.0.0-windows-x86_64.zip: getMargin-1.0.0-windows-x86_64/LICENSE, central directory: its owner is
zip.groupWritable              | windows | zipBuild groupWritable | check-zip @ | 1 | FAILED: getMargin-1.0.0-windows-x86_64.zip: getMargin-1.0.0-windows-x86_64/LICENSE: mode 100664, not 100644
zip.programNotExecutable       | windows | zipBuild programNotExecutable | check-zip @ | 1 | FAILED: getMargin-1.0.0-windows-x86_64.zip: getMargin-1.0.0-windows-x86_64/getMargin.exe: mode 100644, not 100755
zip.membersOutOfOrder          | windows | zipBuild unsorted | check-zip @ | 1 | FAILED: getMargin-1.0.0-windows-x86_64.zip: its members are not in sorted order: getMargin-1.0.0-windows-x86_64/getMargin.exe
debMembers.right               | gnu-linux | debMembers right | check-deb @ | - | ok: data.tar: its 7 members owned by 0/0 (root/root), at the release time 2026-12-22 00:00:00 UTC, ./usr/bin/getMargin 0755, folders 0755, files 0644, in sorted order
debMembers.arMembers0664       | gnu-linux | debMembers arMode0664 | check-deb @ | 1 | FAILED: debian-binary, an ar member, has time, owner, group and mode ... 0 0 100664, not
debMembers.arOwnedByTheBuilder | gnu-linux | debMembers arOwnedByBuilder | check-deb @ | 1 | FAILED: data.tar.gz, an ar member, has time, owner, group and mode ... 65534 65534 100644, not
debMembers.arNotAtTheReleaseTime | gnu-linux | debMembers arTimeNow | check-deb @ | 1 | FAILED: control.tar.gz, an ar member, has time, owner, group and mode
debMembers.arOutOfOrder        | gnu-linux | debMembers arOrder | check-deb @ | 1 | FAILED: the ar members are control.tar.gz debian-binary data.tar.gz, not debian-binary, control.tar, data.tar in that order
debMembers.all0664             | gnu-linux | debMembers files0664 | check-deb @ | 1 | FAILED: data.tar: ./usr/bin/getMargin has the mode -rw-rw-r--, not -rwxr-xr-x
debMembers.folder0700          | gnu-linux | debMembers folder0700 | check-deb @ | 1 | FAILED: data.tar: ./usr/share/ has the mode drwx------, not drwxr-xr-x
debMembers.controlFile0600     | gnu-linux | debMembers control0600 | check-deb @ | 1 | FAILED: control.tar: ./control has the mode -rw-------, not -rw-r--r--
debMembers.ownedByTheBuilder   | gnu-linux | debMembers ownedByBuilder | check-deb @ | 1 | FAILED: data.tar: ./usr/bin/getMargin is owned by 65534/65534 (nobody/nogroup), not 0/0 (root/root)
debMembers.notAtTheReleaseTime | gnu-linux | debMembers timeNow | check-deb @ | 1 | FAILED: data.tar: ./usr/share/doc/getmargin/copyright has the time ... not the release time 2026-12-22 00:00:00
debMembers.outOfOrder          | gnu-linux | debMembers unsorted | check-deb @ | 1 | FAILED: data.tar: its members are not in sorted order: ./usr/share/doc/getmargin/copyright
EOF
)

if [ "${1:-}" = --help ]; then
  usage
  exit 0
fi
if [ "${1:-}" = --list ]; then
  (($# == 3)) || usage_error "--list takes a system and a compiler id"
  system=$2 compiler=$3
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
    beeps)
      echo 'extern "C" __declspec(dllimport) int __stdcall MessageBeep(unsigned type);'
      echo 'int main(int argc, char**) { if (argc > 99) MessageBeep(0); return 0; }'
      ;;
    variable)
      echo 'const char* volatile name = "GETMARGIN_" "WRITES";'
      echo 'int main() { return name[0] == 0; }'
      ;;
    # What the program writes, as it writes it; the same, leaking or reading past an allocation's
    # end; or after a loop of a million turns.
    line | leaks | readsPast | busy)
      echo '#include <cstdlib>'
      echo '#include <unistd.h>'
      echo 'int* volatile kept;'
      echo 'int main() {'
      [ "$1" != leaks ] || echo '  kept = static_cast<int*>(std::malloc(64)); kept = nullptr;'
      [ "$1" != readsPast ] || echo '  kept = static_cast<int*>(std::malloc(16)); if (kept[4]) return 3;'
      [ "$1" != busy ] || echo '  for (volatile long i = 0; i < 1000000; i = i + 1) { }'
      printf '%s\n' '  return write(2, "+5.005000e-003\n", 15) == 15 ? 0 : 1;'
      echo '}'
      ;;
    # The two fatal reports that check-hardening reads for the canary: a buffer, and no return.
    fatal)
      echo '#include <cstdio>'
      echo '#include <unistd.h>'
      # Each with words of its own, or the compiler folds the two into one.
      for function in fatalOutOfRange fatalKeyTooLong; do
        echo "[[noreturn]] void $function(unsigned long a, unsigned long b) {"
        echo '  char report[128];'
        echo "  const int n = std::snprintf(report, sizeof report, \"$function %lu %lu\", a, b);"
        echo '  if (write(2, report, static_cast<unsigned long>(n)) < 0) _exit(3);'
        echo '  _exit(2);'
        echo '}'
      done
      echo 'int main(int argc, char**) {'
      echo '  if (argc > 8) fatalOutOfRange(static_cast<unsigned long>(argc), 8);'
      echo '  if (argc > 9) fatalKeyTooLong(static_cast<unsigned long>(argc), 9);'
      echo '}'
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
# page right | macro | rename SECTION: the build's manual page, with a macro groff does not know,
# or with a section renamed.
# shellcheck disable=SC2153 # BUILD is the build folder CTest gives, not build
page() {
  local out=$work/getMargin.1
  case $1 in
    right) cp "$BUILD/packaging/getMargin.1" "$out" ;;
    macro) { cat "$BUILD/packaging/getMargin.1"; echo .ZZ; } >"$out" ;;
    rename) sed "s/^\.SH $2\$/.SH OTHER/" "$BUILD/packaging/getMargin.1" >"$out" ;;
  esac
  made=$out
}

# bench SOURCE: a bench build whose least process writes the line, and whose program is SOURCE.
bench() {
  mkdir -p "$work/build/bench"
  program line
  cp "$made" "$work/build/bench/leastWriter"
  program "$1"
  cp "$made" "$work/build/getMargin"
  made=$work/build
}

# hardened VARIANT: a g++ release build of the fatal reports, hardened as configure hardens one,
# hardening.txt and the compile commands saying so, and wrong in one way.
# shellcheck disable=SC2054 # the linker's options hold commas
hardened() {
  local build=$work/build mode=static-pie
  local compile=(-O2 -fstack-protector-strong -D_FORTIFY_SOURCE=2 -fstack-clash-protection)
  local link=(-static-pie -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack) built=()
  local flags=("${compile[@]}" -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack) recorded=()
  mkdir -p "$build"
  case $1 in
    right) ;;
    notPie) link[0]=-static built=(-no-pie) ;;
    lazyBinding) link=("${link[@]/-Wl,-z,now/-Wl,-z,lazy}") ;;
    noRelro) link=("${link[@]/-Wl,-z,relro/-Wl,-z,norelro}") ;;
    executableStack) link=("${link[@]/-Wl,-z,noexecstack/-Wl,-z,execstack}") ;;
    noCanary) built=(-fno-stack-protector) ;;
    noClash) recorded=(-fno-stack-clash-protection) ;;
    unrecorded) flags=("${flags[@]/-Wl,-z,noexecstack/}") ;;
    dynamicAsked) mode=dynamic ;;
  esac
  source_of fatal >"$work/fatal.cpp"
  quietly "$CXX" "${compile[@]}" "${built[@]}" -fno-exceptions -c -o "$work/fatal.o" \
    "$work/fatal.cpp" || fail "$CXX could not compile the fatal reports"
  quietly "$CXX" "${link[@]}" "${built[@]}" -o "$build/getMargin" "$work/fatal.o" ||
    fail "$CXX could not link the fatal reports"
  {
    echo "link $mode"
    for flag in "${flags[@]}"; do
      [ -z "$flag" ] || [[ $flag == -O* ]] || echo "used $flag"
    done
  } >"$build/hardening.txt"
  echo "CMAKE_OBJDUMP:FILEPATH=${OBJDUMP:-objdump}" >"$build/CMakeCache.txt"
  # One command as compiled, and, but where said otherwise, another the same.
  local command="$CXX ${compile[*]} -fno-exceptions -o fatal.o -c $work/fatal.cpp"
  printf '[\n  {\n  "command": "%s",\n  },\n  {\n  "command": "%s",\n  }\n]\n' "$command" \
    "${command/-fstack-clash-protection/${recorded[*]:--fstack-clash-protection}}" \
    >"$build/compile_commands.json"
  made=$build
}

# wineLeft: a process in the project's wine prefix, as a wine process that outlived its check is,
# ended when the case ends.
wineLeft() {
  WINEPREFIX=$root/build/wine-prefix sleep 60 >/dev/null 2>&1 &
  echo $! >"$work/pid"
  # Until its environment is the one given.
  for _ in $(seq 50); do
    tr '\0' '\n' <"/proc/$(cat "$work/pid")/environ" 2>/dev/null | grep -q '^WINEPREFIX=' && break
    sleep 0.1
  done
}

# windowsProgram SOURCE [noResource] [FLAG...]: a Windows program as the build links one (statically,
# with ASLR at high entropy and DEP), with the build's version resource unless noResource.
windowsProgram() {
  local kind=$1 out=$work/$1.exe resource=("$work/resource.o")
  shift
  if [ "${1:-}" = noResource ]; then
    resource=()
    shift
  else
    quietly "$RC" -O coff -o "$work/resource.o" "$BUILD/getMargin.rc" ||
      fail "$RC could not compile the version resource"
  fi
  source_of "$kind" >"$work/$kind.cpp"
  quietly "$CXX" -O2 -static -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat "$@" \
    -o "$out" "$work/$kind.cpp" "${resource[@]}" -luser32 || fail "$CXX could not build $kind"
  made=$out
}

# zipBuild VARIANT: a Windows build folder, its program and its .zip as the build makes them: the
# program stripped, and the build's texts beside it; then wrong in one way.
zipBuild() {
  local build=$work/build folder=getMargin-$VERSION-windows-x86_64
  local in=$work/zip/$folder
  mkdir -p "$build/packages" "$in"
  program main
  cp "$made" "$build/getMargin.exe"
  SOURCE_DATE_EPOCH=0 quietly "$STRIP" -o "$in/getMargin.exe" "$build/getMargin.exe" ||
    fail "$STRIP could not strip the program"
  cp "$BUILD/packaging/LICENSE" "$BUILD/packaging/README.txt" \
    "$BUILD/packaging/getMargin-manual.txt" "$in/"
  case $1 in
    right) ;;
    noManual) rm "$in/getMargin-manual.txt" ;;
    extra) cp "$in/README.txt" "$in/NOTES.txt" ;;
    lfLicense) tr -d '\r' <"$BUILD/packaging/LICENSE" >"$in/LICENSE" ;;
    lfInReadme) sed -i '1s/\r$//' "$in/README.txt" ;;
    otherProgram)
      program throws -fexceptions
      cp "$made" "$in/getMargin.exe"
      ;;
    noFiles) sed -i 's/^FILES\r$/PATHS\r/' "$in/getMargin-manual.txt" ;;
    otherVersion) sed -i "s/^getMargin $VERSION /getMargin 0.0.1 /" "$in/getMargin-manual.txt" ;;
  esac
  zipAsBuilt "$work/zip/$folder" "$build/packages/$folder.zip" "$1"
  made=$build
}

# zipAsBuilt FOLDER ZIP VARIANT: the .zip of FOLDER as cpack's steps before and after it make it
# (cmake/GetMarginPackageTree.cmake, cmake/GetMarginPackageBytes.cmake), at the release time;
# or, for VARIANT, wrong in one way.
zipAsBuilt() {
  local staged members=() zip=$2
  staged=$(dirname "$zip")/$(basename "$1")
  cp -r "$1" "$staged"
  cmake -DCPACK_TEMPORARY_DIRECTORY="$staged" -P "$root/cmake/GetMarginPackageTree.cmake" ||
    fail "cmake/GetMarginPackageTree.cmake failed"
  case $3 in
    groupWritable) chmod 0664 "$staged/LICENSE" ;;
    programNotExecutable) chmod 0644 "$staged/getMargin.exe" ;;
  esac
  # What the post-build step does, but for what the variant makes wrong: the members in sorted
  # order, at the release time in UTC, owned by 0.
  local times=(SOURCE_DATE_EPOCH="$(release)") zone=UTC0 order=(sort)
  case $3 in
    localTime) zone=JST-9 ;;
    timeNow) times=() ;;
    unsorted) order=(sort -r) ;;
    ownedByBuilder) [ "$(id -u)" != 0 ] || chown -R 65534:65534 "$staged" ;;
  esac
  case $3 in
    localTime | timeNow | unsorted | ownedByBuilder)
      mapfile -t members < <(cd "$(dirname "$zip")" && find "$(basename "$1")" -type f | "${order[@]}")
      (cd "$(dirname "$zip")" && env "${times[@]}" TZ="$zone" cmake -E tar cf "$zip" --format=zip \
        -- "${members[@]}") || fail "cmake -E tar could not make the .zip"
      ;;
    *)
      env SOURCE_DATE_EPOCH="$(release)" cmake -DCPACK_PACKAGE_FILES="$zip" \
        -P "$root/cmake/GetMarginPackageBytes.cmake" || fail "cmake/GetMarginPackageBytes.cmake failed"
      ;;
  esac
}

# The release time, in seconds since 1970: CMakeLists.txt's.
release() {
  sed -n 's/^set(GETMARGIN_RELEASE_EPOCH \([0-9]*\))$/\1/p' "$root/CMakeLists.txt"
}

# installBuild VARIANT: a configured build that installs what the release build installs, with
# an uninstall script of its own: the program a script that writes the line; then wrong in one
# way.
installBuild() {
  local project=$work/project written=+5.005000e-003 removed="bin/getMargin share/man/man1/getMargin.1.gz"
  mkdir -p "$project"
  case $1 in
    otherLine) written=+5.005000e-002 ;;
    leavesPage) removed=bin/getMargin ;;
  esac
  printf '#!/bin/sh\necho %s >&2\n' "$written" >"$project/getMargin"
  echo page | gzip -n >"$project/getMargin.1.gz"
  {
    echo 'cmake_minimum_required(VERSION 3.25)'
    echo 'project(getMargin NONE)'
    echo 'install(PROGRAMS getMargin DESTINATION bin)'
    echo 'install(FILES getMargin.1.gz DESTINATION share/man/man1)'
    echo 'install(FILES uninstall.cmake DESTINATION share/getMargin)'
    [ "$1" != extraFile ] || echo 'install(FILES getMargin.1.gz DESTINATION share/doc/getMargin)'
  } >"$project/CMakeLists.txt"
  # shellcheck disable=SC2016 # CMake's variables, for CMake to expand
  {
    echo 'get_filename_component(prefix "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)'
    echo "foreach(file $removed share/getMargin/uninstall.cmake)"
    echo '  file(REMOVE "${prefix}/${file}")'
    echo 'endforeach()'
    echo 'foreach(dir share/getMargin share/man/man1 share/man share bin "")'
    echo '  get_filename_component(dir "${prefix}/${dir}" ABSOLUTE)'
    echo '  file(GLOB left "${dir}/*")'
    echo '  if(NOT left AND IS_DIRECTORY "${dir}")'
    echo '    file(REMOVE_RECURSE "${dir}")'
    echo '  endif()'
    echo 'endforeach()'
  } >"$project/uninstall.cmake"
  quietly cmake -G Ninja -S "$project" -B "$work/build" || fail "the install build did not configure"
  made=$work/build
}

text() {
  echo 'echo +5.005000e-003 >&2' >"$work/text"
  made=$work/text
}

# deb ARCH[:NAMED] MAKER...: a build folder whose packages/ holds a .deb of architecture ARCH,
# named for NAMED (ARCH unless given), holding the maker's program as usr/bin/getMargin.
deb() {
  need dpkg-deb
  local arch=${1%%:*} named=${1#*:} tree=$work/tree
  shift
  "$@"
  mkdir -p "$tree/DEBIAN" "$tree/usr/bin" "$work/build/packages"
  cp "$made" "$tree/usr/bin/getMargin"
  printf '%s\n' "Package: getmargin" "Version: $VERSION" "Architecture: $arch" \
    "Maintainer: the getMargin authors <getmargin@example.org>" "Description: a wrong package" \
    " made to be refused." >"$tree/DEBIAN/control"
  quietly dpkg-deb --root-owner-group --build "$tree" \
    "$work/build/packages/getmargin_${VERSION}_$named.deb" || fail "dpkg-deb could not build"
  made=$work/build
}

# debMembers VARIANT: a build folder whose packages/ holds a .deb made member by member as the
# build makes it (a text for its program): its ar members debian-binary, control.tar.gz and
# data.tar.gz, owned by 0, mode 0644, at the release time; in the tar archives, folders 0755, the
# program 0755, every other file 0644, owned by 0/0 (root/root), at the release time, in sorted
# order. Then, for VARIANT, wrong in one way.
debMembers() {
  need tar gzip
  local tree=$work/tree control=$work/control parts=$work/parts when member size
  local owner=(--owner=root:0 --group=root:0) times order=(debian-binary control.tar.gz data.tar.gz)
  local ar_owner=0 ar_mode=100644 deb=$work/build/packages/getmargin_${VERSION}_amd64.deb
  when=$(release)
  times=(--mtime="@$when")
  mkdir -p "$tree/usr/bin" "$tree/usr/share/doc/getmargin" "$control" "$parts" "$work/build/packages"
  echo 'echo +5.005000e-003 >&2' >"$tree/usr/bin/getMargin"
  echo 'a copyright' >"$tree/usr/share/doc/getmargin/copyright"
  find "$tree" -type d -exec chmod 0755 {} +
  chmod 0755 "$tree/usr/bin/getMargin"
  chmod 0644 "$tree/usr/share/doc/getmargin/copyright"
  printf '%s\n' "Package: getmargin" "Version: $VERSION" "Architecture: amd64" \
    "Maintainer: the getMargin authors <getmargin@example.org>" "Description: a wrong package" \
    " made to be refused." >"$control/control"
  (cd "$tree" && find usr -type f -exec md5sum {} +) >"$control/md5sums"
  chmod 0644 "$control/control" "$control/md5sums"
  case $1 in
    arMode0664) ar_mode=100664 ;;
    arOwnedByBuilder) ar_owner=65534 ;;
    arTimeNow) when=$(date +%s) ;;
    arOrder) order=(control.tar.gz debian-binary data.tar.gz) ;;
    files0664) find "$tree" -type f -exec chmod 0664 {} + ;;
    folder0700) chmod 0700 "$tree/usr/share" ;;
    control0600) chmod 0600 "$control/control" ;;
    ownedByBuilder) owner=(--owner=nobody:65534 --group=nogroup:65534) ;;
    timeNow) times=() ;;
  esac
  tar -cf "$parts/control.tar" --format=gnu "${owner[@]}" "${times[@]}" -C "$control" \
    ./md5sums ./control || fail "tar could not make control.tar"
  if [ "$1" = unsorted ]; then
    (cd "$tree" && find . -mindepth 1 | sort -r) |
      tar -cf "$parts/data.tar" --format=gnu "${owner[@]}" "${times[@]}" -C "$tree" \
        --no-recursion -T - || fail "tar could not make data.tar"
  else
    tar -cf "$parts/data.tar" --format=gnu --sort=name "${owner[@]}" "${times[@]}" -C "$tree" \
      ./usr || fail "tar could not make data.tar"
  fi
  gzip -n "$parts/control.tar" "$parts/data.tar"
  echo 2.0 >"$parts/debian-binary"
  {
    printf '!<arch>\n'
    for member in "${order[@]}"; do
      size=$(stat -c %s "$parts/$member")
      printf '%-16s%-12s%-6s%-6s%-8s%-10s`\n' "$member" "$when" "$ar_owner" "$ar_owner" \
        "$ar_mode" "$size"
      cat "$parts/$member"
      ((size % 2 == 0)) || printf '\n'
    done
  } >"$deb"
  made=$work/build
}

# The maker runs here, in this shell: a skip or a failure of it ends the case with its status.
made=
"${make[@]}"
artifact=$made
[ ! -e "$work/pid" ] || trap 'kill "$(cat "$work/pid")"; rm -rf "$work"' EXIT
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
