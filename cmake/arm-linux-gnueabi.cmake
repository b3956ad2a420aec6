# Cross-building for armel (32-bit ARM, soft-float) Linux with Debian's arm-linux-gnueabi g++; the
# programs run here under qemu-arm.
set(crossTriple arm-linux-gnueabi)
set(crossProcessor armv5tel)
set(crossQemu qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/GetMarginCrossToolchain.cmake)
