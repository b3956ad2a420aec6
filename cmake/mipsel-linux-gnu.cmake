# Cross-building for mipsel (32-bit little-endian MIPS) Linux with Debian's mipsel-linux-gnu g++;
# the programs run here under qemu-mipsel.
set(crossTriple mipsel-linux-gnu)
set(crossProcessor mips)
set(crossQemu qemu-mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/GetMarginCrossToolchain.cmake)
