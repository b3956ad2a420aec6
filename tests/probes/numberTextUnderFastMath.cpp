// Compiled only by the test that expects it not to compile: under -ffast-math the number text
// must refuse to build.
#include "numberText.hpp"
