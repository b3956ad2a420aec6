# Cross-building for 32-bit x86 Linux with Debian's i686-linux-gnu g++. An x86-64 kernel runs the
# programs as they are, so the tests run here natively; linked dynamically, they load Debian's
# 32-bit libraries for x86-64 (lib32stdc++6 and what it needs).
set(crossTriple i686-linux-gnu)
set(crossProcessor i686)
include(${CMAKE_CURRENT_LIST_DIR}/GetMarginCrossToolchain.cmake)
