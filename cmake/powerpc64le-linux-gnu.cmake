# Cross-building for ppc64el (64-bit little-endian POWER) Linux with Debian's powerpc64le-linux-gnu
# g++; the programs run here under qemu-ppc64le.
set(crossTriple powerpc64le-linux-gnu)
set(crossProcessor ppc64le)
set(crossQemu qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/GetMarginCrossToolchain.cmake)
