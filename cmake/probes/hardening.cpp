// Configure's trial of a hardening flag: code each flag acts on, a buffer on the stack filled
// by a libc call.
#include <cstring>

namespace {
int firstOf(const char* text, std::size_t size) {
  char buffer[64];
  std::memcpy(buffer, text, size < sizeof buffer ? size : sizeof buffer);
  return buffer[0];
}
}  // namespace

int main(int argc, char** argv) { return argc > 1 ? firstOf(argv[1], std::strlen(argv[1])) : 0; }
