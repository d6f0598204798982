/*
 * Reads and replaces whole files through POSIX calls, reporting failures as text instead of
 * throwing. Write fills the temp file through WriteAllAndSync and GatedWrite, then KeepBackup may
 * save the old content, and only then does a rename put the new content in place. MoveAside and
 * CopyAside both take their target name from FreeAsidePath, and CopyAside hands its bytes to
 * Write. The only state shared between calls is the process-wide write gate.
 */
#include "engine/store/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

// A function-local static is built on first use, so the gate can be set or tested from other
// static initializers without depending on their order.
AtomicFile::WriteGate& Gate() {
  static AtomicFile::WriteGate gate;
  return gate;
}

// write(2), through the fault gate when one is set.
ssize_t GatedWrite(int fd, const std::filesystem::path& file, const char* data, std::size_t size) {
  if (Gate()) {
    // The min keeps a gate that answers more than it was offered from making write() read past the
    // buffer.
    const std::size_t allowed = std::min(size, Gate()(file, size));
    if (allowed == 0) {
      errno = ENOSPC;
      return -1;
    }
    size = allowed;
  }
  return ::write(fd, data, size);
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += std::string(suffix);
  return result;
}

// Loops because write() may take fewer bytes than asked. With 100 bytes and a gate that allows 40,
// the first pass writes 40, then data moves on and 60 are offered again. The gate sees the final
// file name, although fd belongs to the temp file.
bool WriteAllAndSync(int fd, const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  const char* data = bytes.data();
  std::size_t remaining = bytes.size();
  while (remaining > 0) {
    const ssize_t written = GatedWrite(fd, file, data, remaining);
    if (written < 0) {
      if (errno == EINTR) continue;
      error = "write failed: " + ErrnoText(errno);
      return false;
    }
    data += written;
    remaining -= static_cast<std::size_t>(written);
  }
#if !defined(__EMSCRIPTEN__)
  // Without this flush the later rename could reach the disk before the bytes do, and a crash
  // would leave a truncated file under the real name.
  if (::fsync(fd) != 0) {
    error = "fsync failed: " + ErrnoText(errno);
    return false;
  }
#endif
  return true;
}

// Makes a finished rename durable; failure only weakens durability, so it is not reported.
void SyncFolder([[maybe_unused]] const std::filesystem::path& folder) {
#if !defined(__EMSCRIPTEN__)
  // A bare file name has an empty parent path, which open() rejects, so the current folder is
  // named explicitly.
  const std::filesystem::path target = folder.empty() ? std::filesystem::path(".") : folder;
  const int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
#endif
}

// Keeps the current file as the backup. Returns an empty string or a note on what went wrong.
std::string KeepBackup(const std::filesystem::path& file) {
  const std::filesystem::path backup = AtomicFile::BackupPath(file);
  // link() fails if its target exists, so the old backup has to go first. ENOENT only means there
  // was none yet.
  if (::unlink(backup.c_str()) != 0 && errno != ENOENT) {
    return "could not remove the old backup " + backup.string() + ": " + ErrnoText(errno);
  }
  if (::link(file.c_str(), backup.c_str()) == 0) return {};
  // Saved now because the rename below overwrites errno, and the note reports both causes.
  const int linkError = errno;
  if (::rename(file.c_str(), backup.c_str()) == 0) return {};
  return "could not keep a backup " + backup.string() + ": link: " + ErrnoText(linkError) +
         ", rename: " + ErrnoText(errno);
}

}  // namespace

std::filesystem::path AtomicFile::TempPath(const std::filesystem::path& file) {
  // The suffix is appended, not swapped for the extension: "a.json" becomes "a.json.tmp". That
  // keeps it in the same folder, where a rename can replace the file in one step.
  return WithSuffix(file, ".tmp");
}

std::filesystem::path AtomicFile::BackupPath(const std::filesystem::path& file) {
  return WithSuffix(file, ".bak");
}

void AtomicFile::SetWriteGate(WriteGate gate) { Gate() = std::move(gate); }

bool AtomicFile::Exists(const std::filesystem::path& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link still counts as something that
  // exists. A failed lookup counts as nothing there.
  const auto status = std::filesystem::symlink_status(path, ec);
  return !ec && status.type() != std::filesystem::file_type::not_found;
}

AtomicFile::ReadStatus AtomicFile::Read(const std::filesystem::path& file, std::string& bytes,
                                        std::string& error) {
  // Cleared up front and again on a read error, so a caller is not left with part of a file.
  // Missing leaves error untouched.
  bytes.clear();
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR: a component of the path is a file, so this file cannot exist.
    if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
    error = "cannot open: " + ErrnoText(errno);
    return ReadStatus::Failed;
  }
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      error = "read failed: " + ErrnoText(errno);
      ::close(fd);
      bytes.clear();
      return ReadStatus::Failed;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return ReadStatus::Ok;
}

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view bytes, Backup backup,
                       std::string& error, std::string& warning) {
  error.clear();
  warning.clear();
  const std::filesystem::path folder = file.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      error = "cannot create folder " + folder.string() + ": " + ec.message();
      return false;
    }
  }

  const std::filesystem::path temp = TempPath(file);
  // O_TRUNC lets a stale temp file from an interrupted save be reused.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + temp.string() + ": " + ErrnoText(errno);
    return false;
  }
  std::string writeError;
  bool ok = WriteAllAndSync(fd, file, bytes, writeError);
  // close() stands first in the condition so that the descriptor is released even after a failed
  // write; its own error counts only if nothing failed before it.
  if (::close(fd) != 0 && ok) {
    writeError = "close failed: " + ErrnoText(errno);
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    error = temp.string() + ": " + writeError;
    return false;
  }

  // Done only once the temp file is complete, so a full disk costs neither the current file nor
  // the previous backup.
  if (backup == Backup::KeepPrevious && Exists(file)) warning = KeepBackup(file);

  if (::rename(temp.c_str(), file.c_str()) != 0) {
    error = "cannot rename " + temp.string() + ": " + ErrnoText(errno);
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

namespace {

// "<file>.<tag>-<n>" with the smallest n >= 1 at which nothing exists; empty when all are taken.
std::filesystem::path FreeAsidePath(const std::filesystem::path& file, std::string_view tag) {
  // Bounds the search. If "a.json.corrupt-1" is taken, the next candidate is "a.json.corrupt-2".
  constexpr int maxAttempts = 10'000;
  for (int n = 1; n <= maxAttempts; ++n) {
    std::string suffix(1, '.');
    suffix.append(tag);
    suffix += '-';
    suffix += std::to_string(n);
    std::filesystem::path target = WithSuffix(file, suffix);
    if (!AtomicFile::Exists(target)) return target;
  }
  return {};
}

}  // namespace

std::filesystem::path AtomicFile::MoveAside(const std::filesystem::path& file, std::string_view tag,
                                            std::string& error) {
  std::filesystem::path target = FreeAsidePath(file, tag);
  if (target.empty()) {
    error = "too many files already set aside";
    return {};
  }
  if (::rename(file.c_str(), target.c_str()) != 0) {
    error = "cannot rename to " + target.string() + ": " + ErrnoText(errno);
    return {};
  }
  return target;
}

std::filesystem::path AtomicFile::CopyAside(const std::filesystem::path& file, std::string_view bytes,
                                            std::string_view tag, std::string& error) {
  std::filesystem::path target = FreeAsidePath(file, tag);
  if (target.empty()) {
    error = "too many files already set aside";
    return {};
  }
  std::string warning;
  // The target name is free, so there is nothing to back up and warning stays empty.
  if (!Write(target, bytes, Backup::None, error, warning)) return {};
  return target;
}

}  // namespace engine
