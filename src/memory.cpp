// The program's global allocation functions. Running out of memory is fatal wherever it happens:
// a report and exit status 2 from inside the failed allocation. Nothing is thrown, so the program
// carries no exception machinery, which would cost relocations at every start.

#include "memory.hpp"

#include <cstdlib>
#include <new>

#include "fatal.hpp"

void* operator new(std::size_t size) {
  void* const storage = obtainMemory(size == 0 ? 1 : size);
  if (storage == nullptr) {
    fatalOutOfMemory();
  }
  return storage;
}

void* operator new[](std::size_t size) { return ::operator new(size); }

void operator delete(void* storage) noexcept { std::free(storage); }
void operator delete[](void* storage) noexcept { std::free(storage); }
void operator delete(void* storage, std::size_t /*size*/) noexcept { std::free(storage); }
void operator delete[](void* storage, std::size_t /*size*/) noexcept { std::free(storage); }
