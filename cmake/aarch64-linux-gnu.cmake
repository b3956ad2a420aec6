# Cross-building for arm64 Linux with Debian's aarch64-linux-gnu g++; the programs run here under
# qemu-aarch64.
set(crossTriple aarch64-linux-gnu)
set(crossProcessor aarch64)
set(crossQemu qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/GetMarginCrossToolchain.cmake)
