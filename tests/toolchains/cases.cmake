# The cases of configure's probes (cmake/GetMarginTarget.cmake, and the packages' architectures in
# cmake/GetMarginPackage.cmake), one a toolchain that stand-in-g++ plays as its environment says:
# getMarginStandIn(NAME
#   [NEEDS program...]   the tools it needs, beside stand-in-g++ and readelf
#   [ENV VAR=VALUE...]   stand-in-g++'s environment (its opening comment says what each does)
#   [OPTIONS -D...]      the configure's own options
#   [REFUSED]            configure refuses the target; without, it configures
#   [OUTPUT regex...]    each in what configure says
#   [REPORT regex...]    each in BUILD/hardening.txt, one line
#   [USES flag...]       each on the build's compile or link commands
#   [LACKS flag...]      none of these there
#   [ARCH arch]          the .deb's architecture
#   [RPMARCH arch])      the .rpm's architecture
# CMakeLists.txt here makes each a test, toolchain.NAME; configureCase.cmake runs one.

set(notRun "what it links does not run")
set(excess "its floating-point arithmetic is evaluated with excess precision, in long double or wider")
set(indeterminate "its floating-point arithmetic is evaluated in ranges the compiler does not determine")

# g++ as it is: static-pie, every hardening flag.
getMarginStandIn(asItIs
  OUTPUT "-- Link mode: static-pie\n"
  REPORT "link static-pie" "used -fstack-protector-strong" "used -D_FORTIFY_SOURCE=2"
    "used -fstack-clash-protection" "used -Wl,-z,relro" "used -Wl,-z,now" "used -Wl,-z,noexecstack"
  USES -static-pie -fstack-protector-strong -fstack-clash-protection -Wl,-z,now
  LACKS -msse2)

# Excess precision: taken away by SSE2, or refused with the values given.
getMarginStandIn(excessPrecisionUntilSse2
  ENV GETMARGIN_STAND_IN_FLT_EVAL_METHOD=2 GETMARGIN_STAND_IN_SSE2_FLT_EVAL_METHOD=0
  OUTPUT "FLT_EVAL_METHOD is 2 for [^ ]+, 0 with -msse2 -mfpmath=sse: built with them"
  USES -msse2 -mfpmath=sse)
getMarginStandIn(excessPrecisionEvenWithSse2 REFUSED
  ENV GETMARGIN_STAND_IN_FLT_EVAL_METHOD=2
  OUTPUT "is not a target of getMargin: FLT_EVAL_METHOD is 2 \\(${excess}\\), and 2 with -msse2 -mfpmath=sse \\(${excess}\\)")
getMarginStandIn(indeterminateEvenWithSse2 REFUSED
  ENV GETMARGIN_STAND_IN_FLT_EVAL_METHOD=-1
  OUTPUT "is not a target of getMargin: FLT_EVAL_METHOD is -1 \\(${indeterminate}\\), and -1 with -msse2 -mfpmath=sse \\(${indeterminate}\\)")
getMarginStandIn(indeterminateWithSse2 REFUSED
  ENV GETMARGIN_STAND_IN_FLT_EVAL_METHOD=2 GETMARGIN_STAND_IN_SSE2_FLT_EVAL_METHOD=-1
  OUTPUT "FLT_EVAL_METHOD is 2 \\(${excess}\\), and -1 with -msse2 -mfpmath=sse \\(${indeterminate}\\)")
getMarginStandIn(doublePrecision REFUSED
  ENV GETMARGIN_STAND_IN_FLT_EVAL_METHOD=1
  OUTPUT "FLT_EVAL_METHOD is 1 \\(its floating-point arithmetic is evaluated in double precision, floats too\\), and 1 with")
getMarginStandIn(evaluationUndefined REFUSED
  ENV GETMARGIN_STAND_IN_FLT_EVAL_METHOD=undefined
  OUTPUT "FLT_EVAL_METHOD is undefined \\(the compiler does not say how floating point is evaluated\\)")
getMarginStandIn(evaluationUnreadable REFUSED
  ENV GETMARGIN_STAND_IN_FLT_EVAL_METHOD=soon
  OUTPUT "The trial of FLT_EVAL_METHOD under -ffp-contract=off compiled, but gives no value: \"getMargin FLT_EVAL_METHOD=soon\"")
getMarginStandIn(evaluationTrialFails REFUSED
  ENV GETMARGIN_STAND_IN_REFUSES=-ffp-contract=off
  OUTPUT "is not a target of getMargin: the test compile that reads its FLT_EVAL_METHOD failed \\(stand-in-g\\+\\+: this compiler does not take -ffp-contract=off\\)")

# The link modes: each linked, read back and run; the default the first of static-pie, static
# that works.
set(crashingStaticPie "GETMARGIN_STAND_IN_TURNS=-static-pie=-static-pie -Wl,-e,0")
getMarginStandIn(staticPieDoesNotRun
  ENV ${crashingStaticPie}
  OUTPUT "Link mode static-pie does not work for [^ ]+: ${notRun}: " "-- Link mode: static\n"
  USES -static LACKS -static-pie)
getMarginStandIn(staticPieAskedDoesNotRun REFUSED
  ENV ${crashingStaticPie} OPTIONS -DGETMARGIN_LINK=static-pie
  OUTPUT "GETMARGIN_LINK: static-pie does not work for [^ ]+ \\(${notRun}: [^)]+\\); modes that work for it: static, dynamic")
getMarginStandIn(noStaticPie
  ENV GETMARGIN_STAND_IN_REFUSES=-static-pie
  OUTPUT "Link mode static-pie does not work for [^ ]+: stand-in-g\\+\\+: this compiler does not take -static-pie" "-- Link mode: static\n"
  USES -static LACKS -static-pie)
getMarginStandIn(staticPieLinksDynamic
  ENV GETMARGIN_STAND_IN_TURNS=-static-pie=-pie
  OUTPUT "Link mode static-pie does not work for [^ ]+: it links a dynamic program \\(ELF type DYN\\) instead" "-- Link mode: static\n")
getMarginStandIn(noStaticLink REFUSED
  ENV GETMARGIN_STAND_IN_TURNS=-static-pie=-pie|-static=
  OUTPUT "GETMARGIN_LINK: static does not work for [^ ]+ \\(it links a dynamic program \\(ELF type DYN\\) instead\\), nor does static-pie \\(it links a dynamic program \\(ELF type DYN\\) instead\\); modes that work for it: dynamic")
getMarginStandIn(dynamicLinksStatic REFUSED
  ENV GETMARGIN_STAND_IN_TURNS=-pie=-static-pie OPTIONS -DGETMARGIN_LINK=dynamic
  OUTPUT "GETMARGIN_LINK: dynamic does not work for [^ ]+ \\(it links a static program \\(ELF type DYN\\) instead\\); modes that work for it: static-pie, static")
# A cross toolchain: what it links runs under its emulator, or, where it has none, is not run.
set(cross -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=stand-in)
getMarginStandIn(emulatorRunsNothing REFUSED
  OPTIONS ${cross} -DCMAKE_CROSSCOMPILING_EMULATOR=/bin/false
  OUTPUT "GETMARGIN_LINK: static does not work for [^ ]+ \\(${notRun} under /bin/false: 1\\), nor does static-pie \\(${notRun} under /bin/false: 1\\); no mode works for it")
getMarginStandIn(crossWithoutEmulator
  ENV ${crashingStaticPie} OPTIONS ${cross}
  OUTPUT "-- Link mode: static-pie\n")

# Hardening: a flag the toolchain refuses, or takes with a warning, is left out.
getMarginStandIn(hardeningFlagRefused
  ENV GETMARGIN_STAND_IN_REFUSES=-fstack-clash-protection
  OUTPUT "Hardening: -fstack-clash-protection left out, as [^ ]+ lacks it: stand-in-g\\+\\+: this compiler does not take -fstack-clash-protection"
  REPORT "left-out -fstack-clash-protection" "used -fstack-protector-strong"
  USES -fstack-protector-strong LACKS -fstack-clash-protection)
getMarginStandIn(hardeningFlagWarned
  ENV GETMARGIN_STAND_IN_WARNS=-fstack-protector-strong
  OUTPUT "Hardening: -fstack-protector-strong left out, as [^ ]+ lacks it: stand-in-g\\+\\+: -fstack-protector-strong is ignored for this target"
  REPORT "left-out -fstack-protector-strong" "used -fstack-clash-protection"
  USES -fstack-clash-protection LACKS -fstack-protector-strong)
getMarginStandIn(linkerFlagWarned
  ENV GETMARGIN_STAND_IN_WARNS=-Wl,-z,now
  OUTPUT "Hardening: -Wl,-z,now left out, as [^ ]+ lacks it: stand-in-g\\+\\+'s linker: -Wl,-z,now is ignored for this target"
  REPORT "left-out -Wl,-z,now" "used -Wl,-z,relro"
  USES -Wl,-z,relro LACKS -Wl,-z,now)

# The package's architecture: the target's, from its multiarch tuple (which, for x86-64's g++
# under -m32, is not the machine it names), else the machine it names; one dpkg-architecture can't
# name is no architecture at all. Each needs dpkg-architecture (dpkg-dev), without which a build
# for this machine is given this machine's.
getMarginStandIn(packageArchitectureFromMultiarch NEEDS dpkg-architecture
  ENV GETMARGIN_STAND_IN_MACHINE=x86_64-linux-gnu GETMARGIN_STAND_IN_MULTIARCH=i386-linux-gnu
  ARCH i386)
getMarginStandIn(packageArchitectureFromMachine NEEDS dpkg-architecture
  ENV GETMARGIN_STAND_IN_MACHINE=i686-linux-gnu GETMARGIN_STAND_IN_MULTIARCH= ARCH i386)
getMarginStandIn(packageArchitectureUnnamed NEEDS dpkg-architecture
  ENV GETMARGIN_STAND_IN_MACHINE=stand-in-unknown GETMARGIN_STAND_IN_MULTIARCH= ARCH unnamed)

# The .rpm's architecture: rpm's name for the processor and ABI of the macros the compiler
# predefines, where rpm's table has one; none for a target it has no name for, which configure
# says. Each needs rpm, whose table holds the names.
set(noRpm "No .rpm for this target: rpm has no name for the processor and ABI the compiler builds for")
getMarginStandIn(rpmArchitectureAsItIs NEEDS rpm RPMARCH x86_64)
getMarginStandIn(rpmArchitectureI686 NEEDS rpm
  ENV "GETMARGIN_STAND_IN_MACROS=__i386__=1|__i486__=1|__i586__=1|__i686__=1" RPMARCH i686)
getMarginStandIn(rpmArchitectureArmHardFloat NEEDS rpm
  ENV "GETMARGIN_STAND_IN_MACROS=__arm__=1|__ARM_ARCH=7|__ARM_PCS_VFP=1" RPMARCH armv7hl)
getMarginStandIn(rpmArchitectureArmSoftFloat NEEDS rpm
  ENV "GETMARGIN_STAND_IN_MACROS=__arm__=1|__ARM_ARCH=5|__ARM_ARCH_5TE__=1" RPMARCH armv5tel)
getMarginStandIn(rpmArchitectureMips64el NEEDS rpm
  ENV "GETMARGIN_STAND_IN_MACROS=__mips__=1|__MIPSEL__=1|_MIPS_SIM=_ABI64|__mips_isa_rev=2"
  RPMARCH mips64el)
getMarginStandIn(rpmArchitecturePpc64le NEEDS rpm
  ENV "GETMARGIN_STAND_IN_MACROS=__powerpc__=1|__powerpc64__=1|__LITTLE_ENDIAN__=1"
  RPMARCH ppc64le)
getMarginStandIn(rpmArchitectureX32 NEEDS rpm
  ENV "GETMARGIN_STAND_IN_MACROS=__x86_64__=1|__ILP32__=1" OUTPUT "${noRpm}" RPMARCH unnamed)
getMarginStandIn(rpmArchitectureMipsN32 NEEDS rpm
  ENV "GETMARGIN_STAND_IN_MACROS=__mips__=1|__MIPSEL__=1|_MIPS_SIM=_ABIN32" OUTPUT "${noRpm}"
  RPMARCH unnamed)
getMarginStandIn(rpmArchitectureRiscv32 NEEDS rpm
  ENV "GETMARGIN_STAND_IN_MACROS=__riscv=1|__riscv_xlen=32" OUTPUT "${noRpm}" RPMARCH unnamed)

# The release time is given to the package's dates alone: after them, a configure whose
# environment had no SOURCE_DATE_EPOCH has none, as a compiler may refuse an empty one.
getMarginStandIn(noEmptySourceDateEpoch
  ENV GETMARGIN_STAND_IN_EMPTY_EPOCH=1
  OUTPUT "-- The tarball: getMargin-[0-9.]+-x86_64-linux.tar.gz\n")
