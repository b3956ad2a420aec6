# Cross-building for armhf (32-bit ARM, hard-float) Linux with Debian's arm-linux-gnueabihf g++; the
# programs run here under qemu-arm.
set(crossTriple arm-linux-gnueabihf)
set(crossProcessor armv7l)
set(crossQemu qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/GetMarginCrossToolchain.cmake)
