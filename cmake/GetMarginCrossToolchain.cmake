# What every Linux cross build with one of Debian's cross compilers shares: its toolchain file
# sets crossTriple (the compiler's prefix, g++-<triple>'s), crossProcessor and, for a target whose
# programs run here under qemu-user, crossQemu, then includes this. The emulator is given the cross
# C library's folder, for a dynamically linked program's loader.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${crossProcessor})
set(CMAKE_C_COMPILER ${crossTriple}-gcc)
set(CMAKE_CXX_COMPILER ${crossTriple}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${crossTriple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(crossQemu)
  # Found where it is installed, not assumed at a path.
  find_program(crossQemuProgram ${crossQemu} NO_CACHE)
  if(NOT crossQemuProgram)
    message(FATAL_ERROR "${crossQemu}, which runs this target's programs here, is not on PATH: "
      "install Debian's package qemu-user (scripts/install-deps cross)")
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${crossQemuProgram};-L;/usr/${crossTriple})
endif()
