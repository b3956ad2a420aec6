# What every target of the project is built with, carried by INTERFACE targets that each target
# links PRIVATE:
#   getMarginOptions      every target: C++20, exact floating point, warnings, hardening
#   getMarginHardening    the hardening alone, for the benchmark's C yardstick too
#   getMarginProgramCode  code that goes into the program: no exceptions, sections to drop
#   getMarginProgramLink  an executable linked as the program is: GETMARGIN_LINK's mode
# Each set of flags follows the target platform, so any build for it gets the same lists.

add_library(getMarginHardening INTERFACE)
set_target_properties(getMarginHardening PROPERTIES INTERFACE_POSITION_INDEPENDENT_CODE ON)
if(GETMARGIN_HARDEN)
  # _FORTIFY_SOURCE needs an optimizing build; glibc warns about it otherwise.
  target_compile_options(getMarginHardening INTERFACE -fstack-protector-strong
    $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
  if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    # The stack protector's and fortified calls' checks come from libssp, which only the link
    # driver's flag brings in. Windows probes large stack frames itself, and mingw-w64's g++
    # fails on -fstack-clash-protection. Address-space randomization, at high entropy, and a
    # non-executable data segment are marked in the PE header.
    target_link_options(getMarginHardening INTERFACE -fstack-protector-strong
      -Wl,--dynamicbase,--high-entropy-va,--nxcompat)
  elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_compile_options(getMarginHardening INTERFACE -fstack-clash-protection)
    target_link_options(getMarginHardening INTERFACE -Wl,-z,relro,-z,now -Wl,-z,noexecstack)
  endif()
endif()

add_library(getMarginOptions INTERFACE)
target_link_libraries(getMarginOptions INTERFACE getMarginHardening)
target_compile_features(getMarginOptions INTERFACE cxx_std_20)

# Floating point is part of the output: no fused multiply-add, no value-changing optimizations.
target_compile_options(getMarginOptions INTERFACE -ffp-contract=off)
# 32-bit x86 computes on the x87 unit by default, with excess precision (FLT_EVAL_METHOD 2), which
# the number text refuses; on SSE2 floats and doubles round as IEEE says. So such a build needs a
# processor with SSE2.
if(GETMARGIN_X86_32)
  target_compile_options(getMarginOptions INTERFACE -msse2 -mfpmath=sse)
endif()

target_compile_options(getMarginOptions INTERFACE -Wall -Wextra -Wpedantic -Wconversion
  -Wsign-conversion -Wdouble-promotion -Wshadow -Wold-style-cast
  $<$<BOOL:${GETMARGIN_WERROR}>:-Werror>)

# No build folder is written into what is built, so two builds of one commit are identical.
target_compile_options(getMarginOptions INTERFACE -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
  -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  # Every Windows executable, the tests too, carries its C++ runtime and needs no DLL of the
  # toolchain; and a PE header holds the link time unless told not to.
  target_link_options(getMarginOptions INTERFACE -static -Wl,--no-insert-timestamp)
endif()

if(GETMARGIN_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(getMarginOptions INTERFACE ${sanitizers})
  target_link_options(getMarginOptions INTERFACE ${sanitizers})
endif()

# No exceptions, so the exception machinery and its relocations stay out of the program, and a
# section per function and object, so that what the program does not use is dropped.
add_library(getMarginProgramCode INTERFACE)
target_compile_options(getMarginProgramCode INTERFACE -fno-exceptions -ffunction-sections
  -fdata-sections)

add_library(getMarginProgramLink INTERFACE)
if(GETMARGIN_LINK STREQUAL "static-pie")
  target_link_options(getMarginProgramLink INTERFACE -Wl,--gc-sections -static-pie)
elseif(GETMARGIN_LINK STREQUAL "dynamic")
  target_link_options(getMarginProgramLink INTERFACE -Wl,--gc-sections -pie)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  # Linked statically, as every Windows executable is (getMarginOptions).
  target_link_options(getMarginProgramLink INTERFACE -Wl,--gc-sections)
elseif(GETMARGIN_LINK STREQUAL "static")
  # Not a PIE on Linux: the objects are position-independent, but the program is loaded at the
  # address it was linked for.
  target_link_options(getMarginProgramLink INTERFACE -Wl,--gc-sections -static)
else()
  message(FATAL_ERROR "GETMARGIN_LINK: no link mode ${GETMARGIN_LINK}")
endif()
