// Compiled only by the test that expects it not to compile: where the compiler evaluates floating
// point with excess precision, the number text must refuse to build.
#include "numberText.hpp"
