# The toolchain of the tests of configure's probes (CMakeLists.txt here): stand-in-g++, which is
# this machine's g++ but for what the test's environment makes it.
set(CMAKE_CXX_COMPILER ${CMAKE_CURRENT_LIST_DIR}/stand-in-g++)
