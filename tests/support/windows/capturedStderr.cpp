/*
 * Swaps the process's standard error handle for a pipe while a thread drains it into text_; the
 * first call of text() puts the old handle back and ends the capture.
 */
#include "capturedStderr.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <array>

struct CapturedStderr::Saved {
  HANDLE stderrHandle;
  HANDLE pipe;
};

// The program writes to the process's standard error handle, so that is what is swapped.
CapturedStderr::CapturedStderr() {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  EXPECT_NE(CreatePipe(&read, &write, nullptr, 0), FALSE);
  saved_ = std::make_unique<Saved>(Saved{GetStdHandle(STD_ERROR_HANDLE), write});
  SetStdHandle(STD_ERROR_HANDLE, write);
  reader_ = std::thread([this, read] {
    std::array<char, 4096> buffer{};
    DWORD got = 0;
    while (ReadFile(read, buffer.data(), buffer.size(), &got, nullptr) != FALSE && got > 0) {
      text_.append(buffer.data(), got);
    }
    CloseHandle(read);
  });
}

CapturedStderr::~CapturedStderr() { (void)text(); }

const std::string& CapturedStderr::text() {
  if (saved_) {
    SetStdHandle(STD_ERROR_HANDLE, saved_->stderrHandle);
    // Closing the write end is what ends the reader's loop, so it has to come before the join,
    // which would otherwise wait forever.
    CloseHandle(saved_->pipe);
    saved_.reset();
    reader_.join();
  }
  return text_;
}
