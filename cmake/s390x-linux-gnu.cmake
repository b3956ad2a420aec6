# Cross-building for s390x Linux with Debian's s390x-linux-gnu g++; the programs run here under
# qemu-s390x.
set(crossTriple s390x-linux-gnu)
set(crossProcessor s390x)
set(crossQemu qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/GetMarginCrossToolchain.cmake)
