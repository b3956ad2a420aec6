// Configure's trial of a link mode: a program that, like getMargin, needs the C++ runtime.
#include <new>

int main() {
  int* const value = new int(0);
  const int result = *value;
  delete value;
  return result;
}
