#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and crash-safe whole-file writes (POSIX calls; no exceptions escape).
//
// Write() puts the bytes into <file>.tmp in the same folder, flushes and fsyncs it (not under
// emscripten, whose file systems have no fsync), optionally keeps the current file as <file>.bak, then
// renames the temp file over <file> and fsyncs the folder. A crash at any point leaves <file> holding
// either the old or the new content in full, plus possibly a stale <file>.tmp.
//
// The backup is a hard link to the old file, so <file> never goes missing. Where hard links are not
// supported (e.g. emscripten) the old file is renamed to <file>.bak instead; a crash between that
// rename and the final one leaves only <file>.bak and <file>.tmp, which readers must be ready for.
class AtomicFile {
 public:
  enum class ReadStatus { Ok, Missing, Failed };
  enum class Backup { None, KeepPrevious };

  static std::filesystem::path TempPath(const std::filesystem::path& file);
  static std::filesystem::path BackupPath(const std::filesystem::path& file);

  // On Failed, error says why.
  static ReadStatus Read(const std::filesystem::path& file, std::string& bytes, std::string& error);
  // Creates missing folders. Returns false with error set when the new content could not be put in
  // place (the old file is then untouched). Failing to keep the backup only adds a note to warning.
  static bool Write(const std::filesystem::path& file, std::string_view bytes, Backup backup,
                    std::string& error, std::string& warning);
  // Renames file to "<file>.<tag>-<n>" with the smallest n >= 1 not in use; returns the new path, or an
  // empty path with error set.
  static std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view tag,
                                         std::string& error);
  // Writes bytes (a copy of file, read before) to "<file>.<tag>-<n>" with the smallest free n, crash-safe
  // like Write; the file itself is left alone. Returns the new path, or an empty path with error set.
  static std::filesystem::path CopyAside(const std::filesystem::path& file, std::string_view bytes,
                                         std::string_view tag, std::string& error);
  // True if something (of any type) exists at the path.
  static bool Exists(const std::filesystem::path& path);

  // A fault seam in front of every write(2) of Write and CopyAside, for tests and crash tooling
  // only: given the file and the number of bytes about to be written, it returns how many the
  // "disk" takes. Fewer is a short write (the rest is offered again); 0 fails the write with ENOSPC,
  // as a full disk does. An empty gate (the default) lets the real disk decide.
  using WriteGate = std::function<std::size_t(const std::filesystem::path& file, std::size_t requested)>;
  static void SetWriteGate(WriteGate gate);
};

}  // namespace engine
