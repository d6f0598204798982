/*
 * Turns environment variables into hooks on the engine's file and store layers and into an input
 * storm. Install reads them one after another and registers a single write gate for both disk
 * tests, then a save observer that feeds the journal, and finally builds the storm. The hooks are
 * global to the process, and the destructor takes away those that this object set.
 */
#include "app/TestHooks.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "app/InputStorm.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/KeyValueStore.h"

namespace app {

namespace {

// A slow disk takes this much of the store file per write call (other files go at full speed).
constexpr std::size_t kSlowChunk = 64;
// The gate compares the file name alone, so a store.json in any folder is slowed.
constexpr const char* kStoreFileName = "store.json";

// A variable that is set but empty counts as not set.
const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// Zero padding keeps the text at 16 digits, which with the ending zero fills the 17 bytes.
std::string HexHash(std::string_view bytes) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(TestHooks::Hash(bytes)));
  return text;
}

// Writes all of bytes with write(2) (the kernel keeps them if the process is killed next).
bool WriteAll(int fd, std::string_view bytes) {
  // write may take fewer bytes than asked, so the loop drops what was taken and goes on with the
  // rest; a call interrupted by a signal is tried again.
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  WriteAll(fd, bytes);
  ::close(fd);
}

// The journal of saves; one per process.
class SaveJournal {
 public:
  explicit SaveJournal(std::filesystem::path path) : _path(std::move(path)) {
    _fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  }
  bool ok() const { return _fd >= 0; }
  void Saved(std::string_view bytes, bool done) {
    const std::string hash = HexHash(bytes);
    if (!done) {
      // The number rises only at "begin", so the "done" line of the same save carries the same
      // number.
      ++_sequence;
      Line("begin", hash);
      return;
    }
    std::filesystem::path copy = _path;
    // Two copies take turns: save 3 writes .last-1 and leaves save 2's .last-0 alone, so a kill in
    // the middle of a copy cannot damage the previous one.
    copy += ".last-" + std::to_string(_sequence % 2);
    WriteWholeFile(copy, bytes);
    Line("done", hash);
  }

 private:
  void Line(const char* what, const std::string& hash) {
    WriteAll(_fd, std::string(what) + " " + std::to_string(_sequence) + " " + hash + "\n");
  }
  std::filesystem::path _path;
  int _fd = -1;
  long long _sequence = 0;
};

// The save observer captures nothing and reaches the journal through this pointer, so it is set
// before the observer is registered.
SaveJournal* journal = nullptr;

}  // namespace

uint64_t TestHooks::Hash(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (char c : bytes) {
    // The cast keeps bytes from 0x80 up from being sign-extended, which would flip the upper bits
    // of the hash too.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// A malformed value stops the reading there. Hooks registered before it stay in place until the
// destructor removes them.
bool TestHooks::Install(double frameTime, std::string& notes, std::string& error) {
  notes.clear();
  std::filesystem::path fullFlag;
  if (const char* full = Env("SALVAGE_TEST_DISK_FULL_WHILE")) {
    fullFlag = full;
    notes += "test hook: store writes fail with ENOSPC while " + fullFlag.string() + " exists\n";
  }
  long slowMs = 0;
  if (const char* slow = Env("SALVAGE_TEST_SLOW_WRITES")) {
    char* end = nullptr;
    errno = 0;
    slowMs = std::strtol(slow, &end, 10);
    // The whole text must be a number: "50" passes, while "50ms" stops at the "m" and is refused.
    if (end == slow || *end != '\0' || errno != 0 || slowMs < 1 || slowMs > 1000) {
      error =
          "SALVAGE_TEST_SLOW_WRITES: expected milliseconds from 1 to 1000, got \"" + std::string(slow) + "\"";
      return false;
    }
    notes += "test hook: store writes go " + std::to_string(kSlowChunk) + " bytes at a time, " +
             std::to_string(slowMs) + " ms each\n";
  }
  if (!fullFlag.empty() || slowMs > 0) {
    // The gate answers how many bytes a write may take, 0 meaning a full disk. The flag file is
    // looked up on every call, so a test can fill and free the disk during a run. When slowed, 200
    // bytes go as 64, 64, 64 and 8, with four pauses.
    engine::AtomicFile::SetWriteGate(
        [fullFlag, slowMs](const std::filesystem::path& file, std::size_t requested) -> std::size_t {
          if (!fullFlag.empty() && engine::AtomicFile::Exists(fullFlag)) return 0;
          if (slowMs == 0 || file.filename() != kStoreFileName) return requested;
          ::usleep(static_cast<useconds_t>(slowMs * 1000));
          return std::min(requested, kSlowChunk);
        });
    _gate = true;
  }
  if (const char* path = Env("SALVAGE_TEST_SAVE_JOURNAL")) {
    // Being static, the journal outlives this object, and the path of the first Install that gets
    // here holds for the whole process.
    static SaveJournal instance{std::filesystem::path(path)};
    if (!instance.ok()) {
      error = "SALVAGE_TEST_SAVE_JOURNAL: cannot open " + std::string(path) + ": " + std::strerror(errno);
      return false;
    }
    journal = &instance;
    engine::KeyValueStore::SetSaveObserver(
        [](const std::filesystem::path&, std::string_view bytes, bool done) { journal->Saved(bytes, done); });
    _observer = true;
    notes += "test hook: saves are journalled to " + std::string(path) + "\n";
  }
  if (const char* storm = Env("SALVAGE_TEST_STORM")) {
    InputStorm::Options options;
    options.frameTime = frameTime;
    char* end = nullptr;
    errno = 0;
    options.seed = std::strtoull(storm, &end, 10);
    // strtoull accepts a minus sign and would turn "-1" into the largest seed, so a leading minus
    // is refused.
    bool ok = end != storm && errno == 0 && *storm != '-';
    if (ok && *end == ',') {
      const char* rate = end + 1;
      options.eventsPerSecond = std::strtod(rate, &end);
      // For "7,250" the seed ends at the comma and the rate is 250; "7," fails because no digits
      // follow. Not-a-number fails the comparisons as well.
      ok = end != rate && options.eventsPerSecond > 0.0 && options.eventsPerSecond <= 100000.0;
    }
    if (!ok || *end != '\0') {
      error =
          "SALVAGE_TEST_STORM: expected <seed>[,<events per second>] (seed 0 to 18446744073709551615, rate "
          "above 0 up to 100000), got \"" +
          std::string(storm) + "\"";
      return false;
    }
    _storm = std::make_unique<InputStorm>(options);
    notes += "test hook: input storm, seed " + std::to_string(options.seed) + ", " +
             std::to_string(options.eventsPerSecond) + " events per game second\n";
  }
  return true;
}

TestHooks::~TestHooks() {
  if (_gate) engine::AtomicFile::SetWriteGate({});
  if (_observer) engine::KeyValueStore::SetSaveObserver({});
}

// Breaks override the run's own status, even one that is already nonzero; without a storm the
// status passes through unchanged.
int TestHooks::ReportStorm(int status) const {
  if (!_storm) return status;
  std::printf("%s\n", _storm->Summary().c_str());
  for (const auto& [kind, count] : _storm->eventsByKind())
    std::printf("  %s: %lld\n", kind.c_str(), static_cast<long long>(count));
  for (const InputStorm::Break& b : _storm->firstBreaks())
    std::printf("  break at %.2f s: %s\n", b.gameTime, b.what.c_str());
  std::fflush(stdout);
  return _storm->breaks() > 0 ? 1 : status;
}

}  // namespace app
