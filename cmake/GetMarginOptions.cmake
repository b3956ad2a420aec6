# What every target of the project is built with, carried by INTERFACE targets that each target
# links PRIVATE:
#   getMarginOptions      every target: C++20, exact floating point, warnings, hardening
#   getMarginHardening    the hardening alone, for the benchmark's C yardstick too
#   getMarginProgramCode  code that goes into the program: no exceptions, sections to drop
#   getMarginProgramLink  an executable linked as the program is: GETMARGIN_LINK's mode

add_library(getMarginHardening INTERFACE)
set_target_properties(getMarginHardening PROPERTIES INTERFACE_POSITION_INDEPENDENT_CODE ON)
if(GETMARGIN_HARDEN)
  # _FORTIFY_SOURCE needs an optimizing build; glibc warns about it otherwise.
  target_compile_options(getMarginHardening INTERFACE -fstack-protector-strong
    -fstack-clash-protection $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
  target_link_options(getMarginHardening INTERFACE -Wl,-z,relro,-z,now -Wl,-z,noexecstack)
endif()

add_library(getMarginOptions INTERFACE)
target_link_libraries(getMarginOptions INTERFACE getMarginHardening)
target_compile_features(getMarginOptions INTERFACE cxx_std_20)

# Floating point is part of the output: no fused multiply-add, no value-changing optimizations.
target_compile_options(getMarginOptions INTERFACE -ffp-contract=off)

target_compile_options(getMarginOptions INTERFACE -Wall -Wextra -Wpedantic -Wconversion
  -Wsign-conversion -Wdouble-promotion -Wshadow -Wold-style-cast
  $<$<BOOL:${GETMARGIN_WERROR}>:-Werror>)

# No build folder is written into what is built, so two builds of one commit are identical.
target_compile_options(getMarginOptions INTERFACE -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
  -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)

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
target_link_options(getMarginProgramLink INTERFACE -Wl,--gc-sections
  $<IF:$<STREQUAL:${GETMARGIN_LINK},static-pie>,-static-pie,-pie>)
