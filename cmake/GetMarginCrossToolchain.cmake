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
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/${crossQemu};-L;/usr/${crossTriple})
endif()
