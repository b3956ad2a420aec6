# Cross-building for mips64el (64-bit little-endian MIPS) Linux with Debian's mips64el-linux-
# gnuabi64 g++; the programs run here under qemu-mips64el.
set(crossTriple mips64el-linux-gnuabi64)
set(crossProcessor mips64)
set(crossQemu qemu-mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/GetMarginCrossToolchain.cmake)
