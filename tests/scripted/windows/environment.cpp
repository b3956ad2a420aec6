/*
 * Hands out the Microsoft C runtime's own _environ array, not a copy.
 */
#include "environment.hpp"

#include <cstdlib>

char** environment() noexcept { return _environ; }
