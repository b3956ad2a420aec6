# Cross-building for riscv64 (64-bit RISC-V) Linux with Debian's riscv64-linux-gnu g++; the
# programs run here under qemu-riscv64.
set(crossTriple riscv64-linux-gnu)
set(crossProcessor riscv64)
set(crossQemu qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/GetMarginCrossToolchain.cmake)
