# The toolchain file of every Linux cross build with one of Debian's cross compilers. It is given
# the compiler's triple (g++-TRIPLE's), GETMARGIN_TRIPLE, by the target's preset or by -D, and
# takes the rest from that triple's line of cmake/linux-targets: the qemu that runs its programs
# here, if any. The processor is the triple's first field. The emulator is given the cross C
# library's folder, for a dynamically linked program's loader.
# Configure's test projects read this file again: they are given the triple too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GETMARGIN_TRIPLE)
set(crossList ${CMAKE_CURRENT_LIST_DIR}/linux-targets)
if(NOT GETMARGIN_TRIPLE)
  message(FATAL_ERROR "GETMARGIN_TRIPLE is not set: this toolchain file builds for the triple of "
    "a line of cmake/linux-targets (a cross preset gives it, or -DGETMARGIN_TRIPLE=TRIPLE)")
endif()

# The triple's line: NAME TRIPLE QEMU ..., QEMU "-" where the programs run here natively.
file(STRINGS ${crossList} crossLines)
unset(crossQemu)
foreach(line IN LISTS crossLines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  if(line MATCHES "^[ \t]*[^ \t]+[ \t]+([^ \t]+)[ \t]+([^ \t]+)" AND
      CMAKE_MATCH_1 STREQUAL GETMARGIN_TRIPLE)
    set(crossQemu ${CMAKE_MATCH_2})
    break()
  endif()
endforeach()
if(NOT DEFINED crossQemu)
  message(FATAL_ERROR "GETMARGIN_TRIPLE: ${GETMARGIN_TRIPLE} is no target's triple in "
    "cmake/linux-targets")
endif()

string(REGEX REPLACE "-.*" "" crossProcessor ${GETMARGIN_TRIPLE})
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${crossProcessor})
set(CMAKE_C_COMPILER ${GETMARGIN_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${GETMARGIN_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${GETMARGIN_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(NOT crossQemu STREQUAL "-")
  # Found where it is installed, not assumed at a path.
  find_program(crossQemuProgram ${crossQemu} NO_CACHE)
  if(NOT crossQemuProgram)
    message(FATAL_ERROR "${crossQemu}, which runs this target's programs here, is not on PATH: "
      "install Debian's package qemu-user (scripts/install-deps cross)")
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${crossQemuProgram};-L;/usr/${GETMARGIN_TRIPLE})
endif()
