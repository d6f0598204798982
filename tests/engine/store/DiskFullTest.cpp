// A full disk, simulated through AtomicFile's write gate: a save that cannot be written leaves the
// last good file as it was, says so once, and the next save after space returns puts everything in
// place. The save observer sees exactly the bytes that reach the file.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::string bytes, error;
  AtomicFile::Read(path, bytes, error);
  return bytes;
}

// A disk with `free` bytes left; writes past that fail with ENOSPC until more space is given.
// `chunk` caps each write (short writes). Counts the write calls it saw.
struct FakeDisk {
  std::size_t free = 0;
  std::size_t chunk = SIZE_MAX;
  int calls = 0;
  AtomicFile::WriteGate Gate() {
    return [this](const std::filesystem::path&, std::size_t requested) {
      ++calls;
      const std::size_t taken = std::min({requested, free, chunk});
      free -= taken;
      return taken;
    };
  }
};

class DiskFullTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir =
        std::filesystem::temp_directory_path() /
        ("salvage-diskfull-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    file = dir / "store.json";
  }
  void TearDown() override {
    AtomicFile::SetWriteGate({});
    KeyValueStore::SetSaveObserver({});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path dir;
  std::filesystem::path file;
};

TEST_F(DiskFullTest, FullDiskKeepsTheOldFileSaysSoOnceAndResumesWhenSpaceReturns) {
  // Space for nothing, for part of the file, and for all but its last byte: each save fails the same way.
  LogCapture log;
  KeyValueStore store(file);
  store.SetInt("coins", 100);
  store.SetString("name", "Ann");
  ASSERT_TRUE(store.Save());
  const std::string good = ReadAll(file);
  const std::vector<std::string> before = Names();

  FakeDisk disk;
  AtomicFile::SetWriteGate(disk.Gate());
  store.SetInt("coins", 250);
  const std::size_t size = good.size();  // the new file is as long as the old one
  for (std::size_t space : {std::size_t{0}, size / 2, size - 1}) {
    SCOPED_TRACE(space);
    disk.free = space;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadAll(file), good) << "the last good file is untouched";
    EXPECT_EQ(Names(), before) << "no temp file is left behind";
    EXPECT_TRUE(store.IsDirty());
    EXPECT_NE(store.SaveProblem().find("No space left on device"), std::string::npos) << store.SaveProblem();
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Progress will not be saved: " + file.string()));
  EXPECT_EQ(KeyValueStore(file).GetInt("coins"), 100) << "what was saved still loads";

  // Space returns: the next save writes the change made while the disk was full, once, in short writes.
  disk.free = SIZE_MAX;
  disk.chunk = 7;
  disk.calls = 0;
  store.SetInt("lives", 3);
  EXPECT_TRUE(store.Save());
  EXPECT_GE(disk.calls, static_cast<int>(size / 7));
  EXPECT_TRUE(store.SaveProblem().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Progress is saved again: " + file.string()));
  KeyValueStore reloaded(file);
  EXPECT_EQ(reloaded.LastLoadResult(), KeyValueStore::LoadResult::Loaded);
  EXPECT_EQ(reloaded.GetInt("coins"), 250);
  EXPECT_EQ(reloaded.GetInt("lives"), 3);
  EXPECT_EQ(KeyValueStore(AtomicFile::BackupPath(file)).GetInt("coins"), 100)
      << "the old file became the backup";
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(DiskFullTest, FirstSaveOnAFullDiskLeavesNoFile) {
  FakeDisk disk;
  AtomicFile::SetWriteGate(disk.Gate());
  LogCapture log;
  KeyValueStore store(file);
  store.SetInt("coins", 5);
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(AtomicFile::Exists(file));
  EXPECT_FALSE(AtomicFile::Exists(AtomicFile::TempPath(file)));
  // A fresh start on that folder is an empty store, not a damaged one.
  AtomicFile::SetWriteGate({});
  EXPECT_EQ(KeyValueStore(file).LastLoadResult(), KeyValueStore::LoadResult::NoFile);
}

TEST_F(DiskFullTest, ObserverSeesTheBytesOfEachSaveAndOnlyFinishedOnesAsDone) {
  struct Seen {
    std::string bytes;
    bool done;
  };
  std::vector<Seen> seen;
  KeyValueStore::SetSaveObserver([&](const std::filesystem::path& path, std::string_view bytes, bool done) {
    EXPECT_EQ(path, file);
    seen.push_back({std::string(bytes), done});
  });
  LogCapture log;
  KeyValueStore store(file);
  store.SetInt("coins", 1);
  ASSERT_TRUE(store.Save());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].done);
  EXPECT_TRUE(seen[1].done);
  EXPECT_EQ(seen[1].bytes, ReadAll(file));
  EXPECT_TRUE(store.Save()) << "nothing changed";
  EXPECT_EQ(seen.size(), 2u) << "a save that writes nothing is not seen";

  FakeDisk disk;
  AtomicFile::SetWriteGate(disk.Gate());
  store.SetInt("coins", 2);
  EXPECT_FALSE(store.Save());
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FALSE(seen[2].done) << "a failed save never reports done";
}

}  // namespace
}  // namespace engine
