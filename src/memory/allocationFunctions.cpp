// The program's global allocation functions. Nothing in the program throws: running out of memory
// is fatal wherever it happens, with a report and exit status 2 from inside the failed
// allocation. So the program is built without exceptions and carries none of their machinery,
// which would cost relocations at every start.

#include <cstdlib>
#include <new>

#include "memory/obtainMemory.hpp"
#include "output/fatal.hpp"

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
