#pragma once
// The test build of the program, getMarginScripted: the program with a swap-in for each of its
// seams, each doing nothing unless its variable is set, when it follows that variable's script:
//   GETMARGIN_FAIL_AT=N     allocation N, counted from 1, fails; the others succeed
//   GETMARGIN_HOTEL2=none   before main, the record comes to refer to no table
//   GETMARGIN_HOTEL2=missing  ... to a table without "hotel0000002"
//   GETMARGIN_HOTEL2=N      ... "hotel0000002" keeps only its first N days
//   GETMARGIN_WRITES=WORDS  one word per write, in order, then writes as the system makes them:
//                             N       a short write: at most N bytes of the call's, N >= 1, go out
//                             eintr   fails as an interrupted write
//                             eagain  fails as a full non-blocking stream
//                             refuse  fails as a stream that takes no more
//   GETMARGIN_WAITS=WORDS   one word per wait for room in a full stream, then waits as the
//                           system makes them:
//                             room    the wait ends at once, reporting room
//                             eintr   the wait ends at once, cut short by a signal
//                             late-eintr  the wait blocks for firstPause, then a signal cuts it
//                                     short
//                             cannot  the system can't wait on the stream, so the program pauses
//   GETMARGIN_PAUSES=WORDS  one word per pause, then pauses as the system makes them:
//                             none    returns at once, without sleeping
//                             short   sleeps firstPause, whatever was asked, as if cut short
//                             N       must be asked for N ms, N >= 1, and sleeps as the system
//                                     does; a pause of another length ends the run as a script
//                                     refused, naming both
//   In each, a last word ending in "*" holds for every call after it.
// Any other GETMARGIN_ variable, or a value not of its form, is refused: the build names what it
// did not understand on standard error and exits with scriptRefusedStatus, so that a typo in a
// test fails the test instead of quietly testing something else.

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr int scriptRefusedStatus = 64;

struct Scripts {
  enum class Hotel2 : std::uint8_t { asBuilt, none, missing, firstDays };

  std::size_t failAt = 0;  // 0: no allocation fails
  Hotel2 hotel2 = Hotel2::asBuilt;
  std::size_t hotel2Days = 0;
  std::string_view writes;  // every word checked
  std::string_view waits;   // every word checked
  std::string_view pauses;  // every word checked
};

// Read from the environment and checked at the first call, which may come before main and from
// inside an allocation: nothing here allocates.
const Scripts& scripts() noexcept;

// Ends the run as a script refused: names the variable, what happened, and the word of the script
// it went against.
[[noreturn]] void scriptBroken(std::string_view variable, std::string_view what,
                               std::string_view value, std::string_view word) noexcept;

// The next word of a write, wait or pause script, from `at` on, and where the word after it starts;
// a last word ending in "*" is given without its star, and again at every call. Empty when the
// script has run out.
std::string_view nextWord(std::string_view script, std::size_t& at) noexcept;
