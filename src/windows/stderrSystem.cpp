#include "output/stderrSystem.hpp"

#include <windows.h>

#include <cstdint>

#include "windows/oneWrite.hpp"

namespace {

SRWLOCK outputLock = SRWLOCK_INIT;

}  // namespace

void lockOutput() noexcept { AcquireSRWLockExclusive(&outputLock); }
void unlockOutput() noexcept { ReleaseSRWLockExclusive(&outputLock); }

// Windows raises no signal for a refused write: the write fails.
void ignoreRefusalSignals() noexcept {}

// WriteFile on the handle writes the bytes as given; the C runtime's own writes would turn the
// line feed into a carriage return and a line feed. A pipe whose reader has gone, and a process
// started without standard error, fail the write. A full pipe in non-blocking mode takes no byte
// and reports success.
WriteResult systemWrite(const char* data, std::size_t size) noexcept {
  static_assert(mostPerCall == MAXDWORD);
  return oneWrite(
      [](const char* bytes, std::uint32_t most, std::uint32_t& taken) {
        DWORD wrote = 0;
        const bool succeeded =
            WriteFile(GetStdHandle(STD_ERROR_HANDLE), bytes, most, &wrote, nullptr) != FALSE;
        taken = wrote;
        return succeeded;
      },
      data, size);
}

// Nothing waits for room in a pipe: the writer pauses and tries again, and a reader gone shows
// in the next write.
Room waitForRoom() noexcept { return Room::unknown; }

void pauseFor(int milliseconds) noexcept { Sleep(static_cast<DWORD>(milliseconds)); }

// The performance counter runs at a fixed frequency from start-up, and never goes back.
long long monotonicMicroseconds() noexcept {
  LARGE_INTEGER frequency{};
  LARGE_INTEGER count{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&count);
  const long long perSecond = frequency.QuadPart;
  return count.QuadPart / perSecond * 1000000 + count.QuadPart % perSecond * 1000000 / perSecond;
}
