#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One fuzz target: a function that takes any bytes and must neither crash, hang, leak nor break
// the checks it makes with FUZZ_CHECK. The same function is built twice: into a libFuzzer program
// of its own (the fuzz preset, FuzzMain.cpp), and into the replay test of the dev build, which runs
// every kept input of fuzz/regressions/<name>/ through it.
//
//   FUZZ_TARGET(rich_text) {
//     const std::string_view text(reinterpret_cast<const char*>(data), size);
//     ...
//     FUZZ_CHECK(run.text.find('\n') == std::string::npos, "a run holds a line break");
//   }
namespace fuzz {

using TargetFunction = void (*)(const std::uint8_t* data, std::size_t size);

struct Target {
  const char* name;
  TargetFunction run;
};

// Every target linked into this program, in registration order.
const std::vector<Target>& Targets();
bool Register(const char* name, TargetFunction run);

// What a broken check does: the fuzzing program prints the message and aborts (libFuzzer keeps the
// input as a crash); the replay test records it as a failure of the input being replayed.
using FailureHandler = void (*)(const std::string& message);
void SetFailureHandler(FailureHandler handler);
[[noreturn]] void AbortOnFailure(const std::string& message);
void Fail(const std::string& message);

// Silences the engine's log on stderr (damaged input is logged on every run) once per program.
void QuietLog();

// Reads the fuzzer's bytes piece by piece: small numbers first, the rest as text.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
  std::size_t remaining() const { return _size - _pos; }
  std::uint8_t Byte() { return _pos < _size ? _data[_pos++] : 0; }
  std::uint64_t Bits64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | Byte();
    return v;
  }
  // The bytes up to the next NUL (or the end), without it.
  std::string_view Piece();
  std::string_view Rest();

 private:
  const std::uint8_t* _data;
  std::size_t _size;
  std::size_t _pos = 0;
};

}  // namespace fuzz

#define FUZZ_TARGET(name)                                                                                 \
  static void FuzzTarget_##name(const std::uint8_t* data, std::size_t size);                              \
  [[maybe_unused]] static const bool fuzzRegistered_##name = ::fuzz::Register(#name, &FuzzTarget_##name); \
  static void FuzzTarget_##name([[maybe_unused]] const std::uint8_t* data, [[maybe_unused]] std::size_t size)

// A property the code under test promises; `message` says what broke.
#define FUZZ_CHECK(condition, message)                    \
  do {                                                    \
    if (!(condition)) ::fuzz::Fail(std::string(message)); \
  } while (0)
