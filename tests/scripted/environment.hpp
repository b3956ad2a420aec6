#pragma once
// The process's environment as the C runtime holds it: NAME=value entries, ended by null. One
// implementation per system, in linux/ and windows/.

[[nodiscard]] char** environment() noexcept;
