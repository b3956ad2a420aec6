/* The least process that does getMargin's job: one write of the 15 bytes, nothing else. The
   benchmark builds it with the program's link mode and flags and measures the two side by side. */
#include <unistd.h>

int main(void) {
  static const char line[] = "+5.005000e-003\n";
  return write(STDERR_FILENO, line, sizeof line - 1) < 0;
}
