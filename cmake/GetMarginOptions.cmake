# What every target of the project is built with, carried by INTERFACE targets that each target
# links PRIVATE:
#   getMarginOptions      every target: C++20, exact floating point, warnings, hardening
#   getMarginHardening    the hardening alone, for the benchmark's C yardstick too
#   getMarginProgramCode  code that goes into the program: no exceptions, sections to drop
#   getMarginProgramLink  an executable linked as the program is: GETMARGIN_LINK's mode
# Each set of flags follows the target platform, so any build for it gets the same lists.

add_library(getMarginHardening INTERFACE)
set_target_properties(getMarginHardening PROPERTIES INTERFACE_POSITION_INDEPENDENT_CODE ON)
# What the target takes of it (GetMarginTarget.cmake). _FORTIFY_SOURCE needs an optimizing build;
# glibc warns about it otherwise.
foreach(flag IN LISTS GETMARGIN_HARDEN_COMPILE)
  if(flag MATCHES "^-D_FORTIFY_SOURCE")
    target_compile_options(getMarginHardening INTERFACE
      $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE ${flag}>)
  else()
    target_compile_options(getMarginHardening INTERFACE ${flag})
  endif()
endforeach()
target_link_options(getMarginHardening INTERFACE ${GETMARGIN_HARDEN_LINK})
if(CMAKE_SYSTEM_NAME STREQUAL "Windows" AND "-fstack-protector-strong" IN_LIST
    GETMARGIN_HARDEN_COMPILE)
  # The stack protector's and fortified calls' checks come from libssp, which only the link
  # driver's flag brings in.
  target_link_options(getMarginHardening INTERFACE -fstack-protector-strong)
endif()

add_library(getMarginOptions INTERFACE)
target_link_libraries(getMarginOptions INTERFACE getMarginHardening)
target_compile_features(getMarginOptions INTERFACE cxx_std_20)

# Floating point is part of the output: no fused multiply-add, no value-changing optimizations.
target_compile_options(getMarginOptions INTERFACE -ffp-contract=off)
# Double arithmetic without excess precision, which the number text needs: on 32-bit x86, whose
# x87 unit evaluates in long double, SSE2's (GetMarginTarget.cmake).
target_compile_options(getMarginOptions INTERFACE ${GETMARGIN_FP_FLAGS})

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

# The link mode's flags (GetMarginTarget.cmake): on Linux a static PIE, a static program (not a
# PIE: the objects are position-independent, but the program is loaded at the address it was
# linked for) or a dynamic PIE; on Windows static, as every Windows executable is.
add_library(getMarginProgramLink INTERFACE)
target_link_options(getMarginProgramLink INTERFACE -Wl,--gc-sections ${GETMARGIN_LINK_FLAGS})
