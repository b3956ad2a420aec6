# The tarball's name from a compiler's predefined macros (cmake/GetMarginTarball.cmake), for each
# case of a table: the macros a compiler for that target defines, and the name's words, or "-"
# where the target has no name. Each byte order, word size and float ABI has a name of its own.
# Run: cmake -P tests/configure/tarballNames.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/GetMarginTarball.cmake)
set(cases
  "x86_64-linux|__linux__ __x86_64__ __LP64__ __BYTE_ORDER__=__ORDER_LITTLE_ENDIAN__"
  "x86_64-linux-x32|__linux__ __x86_64__ __ILP32__ __BYTE_ORDER__=__ORDER_LITTLE_ENDIAN__"
  "i686-linux|__linux__ __i386__ __i686__ __ILP32__"
  "i386-linux|__linux__ __i386__ __ILP32__"
  "aarch64-linux|__linux__ __aarch64__ __LP64__ __BYTE_ORDER__=__ORDER_LITTLE_ENDIAN__"
  "aarch64_be-linux|__linux__ __aarch64__ __AARCH64EB__ __BYTE_ORDER__=__ORDER_BIG_ENDIAN__"
  "-|__linux__ __aarch64__ __ILP32__ __BYTE_ORDER__=__ORDER_LITTLE_ENDIAN__"
  "armv7-linux-eabihf|__linux__ __arm__ __ARM_EABI__ __ARM_PCS_VFP __ARM_ARCH=7 __BYTE_ORDER__=__ORDER_LITTLE_ENDIAN__"
  "armv5-linux-eabi|__linux__ __arm__ __ARM_EABI__ __ARM_ARCH=5 __BYTE_ORDER__=__ORDER_LITTLE_ENDIAN__"
  "armv7eb-linux-eabihf|__linux__ __arm__ __ARMEB__ __ARM_EABI__ __ARM_PCS_VFP __ARM_ARCH=7 __BYTE_ORDER__=__ORDER_BIG_ENDIAN__"
  "-|__linux__ __arm__ __ARM_ARCH=4 __BYTE_ORDER__=__ORDER_LITTLE_ENDIAN__"
  "mips64el-linux-abi64|__linux__ __mips__ __MIPSEL__ __mips_hard_float _MIPS_SIM=_ABI64 __BYTE_ORDER__=__ORDER_LITTLE_ENDIAN__"
  "mips64-linux-abi64|__linux__ __mips__ __MIPSEB__ __mips_hard_float _MIPS_SIM=_ABI64 __BYTE_ORDER__=__ORDER_BIG_ENDIAN__"
  "mips64el-linux-abin32|__linux__ __mips__ __MIPSEL__ __mips_hard_float _MIPS_SIM=_ABIN32"
  "mipsel-linux|__linux__ __mips__ __MIPSEL__ __mips_hard_float _MIPS_SIM=_ABIO32"
  "mips-linux|__linux__ __mips__ __MIPSEB__ __mips_hard_float _MIPS_SIM=_ABIO32"
  "-|__linux__ __mips__ __MIPSEL__ _MIPS_SIM=_ABIO32"
  "ppc64le-linux|__linux__ __powerpc64__ _CALL_ELF=2 __BYTE_ORDER__=__ORDER_LITTLE_ENDIAN__"
  "ppc64-linux|__linux__ __powerpc64__ _CALL_ELF=1 __BYTE_ORDER__=__ORDER_BIG_ENDIAN__"
  "-|__linux__ __powerpc64__ _CALL_ELF=2 __BYTE_ORDER__=__ORDER_BIG_ENDIAN__"
  "s390x-linux|__linux__ __s390x__ __BYTE_ORDER__=__ORDER_BIG_ENDIAN__"
  "riscv64-linux|__linux__ __riscv __riscv_xlen=64 __riscv_float_abi_double"
  "-|__linux__ __riscv __riscv_xlen=64 __riscv_float_abi_soft"
  "-|__linux__ __sparc__ __arch64__"
  "-|__x86_64__ __LP64__")
set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 want)
  list(GET case 1 defined)
  separate_arguments(defined UNIX_COMMAND "${defined}")
  set(macros "")
  foreach(macro IN LISTS defined)
    string(REPLACE "=" " " macro "${macro}")
    if(NOT macro MATCHES " ")
      string(APPEND macro " 1")
    endif()
    string(APPEND macros "#define ${macro}\n")
  endforeach()
  getMarginTarballName(words reason "${macros}")
  if(NOT words)
    set(words -)
  endif()
  if(NOT words STREQUAL want OR (words STREQUAL "-" AND NOT reason))
    message(SEND_ERROR "${defined}: named \"${words}\" (${reason}), not \"${want}\"")
    math(EXPR failures "${failures} + 1")
  else()
    message(STATUS "${want}: ${defined} ${reason}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} of the tarball's names are wrong")
endif()
