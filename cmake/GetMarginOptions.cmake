# Options every target of the project gets, set PRIVATE per target.

# Floating point is part of the output: no fused multiply-add, no value-changing optimizations.
set(GETMARGIN_FP_OPTIONS -ffp-contract=off)

set(GETMARGIN_WARNINGS -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wdouble-promotion
  -Wshadow -Wold-style-cast)

# No build folder is written into what is built, so two builds of one commit are identical.
set(GETMARGIN_REPRODUCIBLE -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
  -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)

# _FORTIFY_SOURCE needs an optimizing build; glibc warns about it otherwise.
set(GETMARGIN_HARDENING -fstack-protector-strong -fstack-clash-protection
  $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
set(GETMARGIN_HARDENING_LINK -Wl,-z,relro,-z,now -Wl,-z,noexecstack)

set(GETMARGIN_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all
  -fno-omit-frame-pointer)

# Code that goes into the program: no exceptions, so the exception machinery and its relocations
# stay out of the binary, and unused sections are dropped at link time.
set(GETMARGIN_PROGRAM_CODE -fno-exceptions -ffunction-sections -fdata-sections)

function(getmargin_harden target)
  if(GETMARGIN_HARDEN)
    target_compile_options(${target} PRIVATE ${GETMARGIN_HARDENING})
    target_link_options(${target} PRIVATE ${GETMARGIN_HARDENING_LINK})
  endif()
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

# Links an executable as the program is linked: GETMARGIN_LINK's mode, unused sections dropped.
function(getmargin_link_as_program target)
  target_link_options(${target} PRIVATE -Wl,--gc-sections)
  if(GETMARGIN_LINK STREQUAL "static-pie")
    target_link_options(${target} PRIVATE -static-pie)
  else()
    target_link_options(${target} PRIVATE -pie)
  endif()
endfunction()

function(getmargin_target_options target)
  target_compile_options(${target} PRIVATE ${GETMARGIN_FP_OPTIONS} ${GETMARGIN_WARNINGS}
    ${GETMARGIN_REPRODUCIBLE})
  if(GETMARGIN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  getmargin_harden(${target})
  if(GETMARGIN_SANITIZE)
    target_compile_options(${target} PRIVATE ${GETMARGIN_SANITIZERS})
    target_link_options(${target} PRIVATE ${GETMARGIN_SANITIZERS})
  endif()
endfunction()

# An executable of the program: main, the program's allocation functions over the obtainMemory
# that memory_source defines, and the core library. Test-only builds of the program pass their
# own memory_source or add sources.
function(getmargin_program target memory_source)
  add_executable(${target} ${PROJECT_SOURCE_DIR}/src/getMargin.cpp
    ${PROJECT_SOURCE_DIR}/src/memory.cpp ${memory_source} ${ARGN})
  target_link_libraries(${target} PRIVATE getMarginCore)
  getmargin_target_options(${target})
  target_compile_options(${target} PRIVATE ${GETMARGIN_PROGRAM_CODE})
  getmargin_link_as_program(${target})
endfunction()
