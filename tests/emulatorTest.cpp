// The emulator's command line, as the process runner takes it from the build: a CMake list.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runProgram.hpp"

namespace {

TEST(Emulator, ListWordsAreTheListsElements) {
  struct Case {
    std::string_view list;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      // clang-format off
      {"",                                               {}},
      {"qemu",                                           {"qemu"}},
      {"/usr/bin/qemu-aarch64;-L;/usr/aarch64-linux-gnu", {"/usr/bin/qemu-aarch64", "-L", "/usr/aarch64-linux-gnu"}},
      // As CMake counts them: an empty element between two separators, or after the last.
      {"a;;b",                                           {"a", "", "b"}},
      {"a;",                                             {"a", ""}},
      {";a",                                             {"", "a"}},
      // clang-format on
  };
  for (const Case& c : cases) {
    EXPECT_EQ(listWords(c.list), c.words) << '"' << c.list << '"';
  }
}

// Under an emulator its program is the first word; elsewhere there is none.
TEST(Emulator, NamesAProgramWhenThereIsOne) {
  const std::vector<std::string> command = emulatorCommand();
  EXPECT_EQ(runsUnderEmulator(), !command.empty());
  if (!command.empty()) {
    EXPECT_TRUE(std::filesystem::is_regular_file(command.front())) << command.front();
  }
}

}  // namespace
