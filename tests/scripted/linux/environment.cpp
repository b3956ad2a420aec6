/*
 * Hands out the C library's own environ array, not a copy.
 */
#include "environment.hpp"

#include <unistd.h>

extern char** environ;

char** environment() noexcept { return environ; }
