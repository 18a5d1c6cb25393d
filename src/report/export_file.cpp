// Export files written whole or not at all: a temporary file beside the target takes the bytes,
// is flushed to the disk and closed (each step checked: a full disk often shows only at the
// flush or the close), and only then takes the target's name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "base/error.h"
#include "report/internal.h"

namespace qz::report {

namespace {

Error WriteError(std::string_view what, const std::string& path, int error) {
  return Error(ErrorKind::FileIo, std::string(what) + " \"" + path + "\" cannot be written: " +
                                      std::strerror(error));
}

// A new, empty file beside `path` under a name of its own (".<name>.<random>.part").
std::string CreateTemporaryBeside(const std::string& path, std::string_view what) {
  namespace fs = std::filesystem;
  fs::path target(path);
  fs::path folder = target.parent_path();
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string name = "." + target.filename().string() + "." + std::to_string(random() % 1000000000) + ".part";
    std::string temp = (folder / name).string();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return temp;
    }
    if (errno != EEXIST) throw WriteError(what, path, errno);
  }
  throw WriteError(what, path, EEXIST);
}

// Flushes a finished file to the disk and closes it; the error of the first step that failed.
int SyncAndClose(int fd) {
  int error = ::fsync(fd) == 0 ? 0 : errno;
  // EINVAL: a file system without flushing (a pipe or the like); the close still tells.
  if (error == EINVAL) error = 0;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

void RemoveQuietly(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

}  // namespace

void RemoveFailedExport(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_directory(path, ec)) RemoveQuietly(path);
}

void WriteThroughTemporary(const std::string& path, std::string_view what,
                           const std::function<void(const std::string& temporary)>& write) {
  const std::string temp = CreateTemporaryBeside(path, what);
  try {
    write(temp);
    int fd = ::open(temp.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) throw WriteError(what, path, errno);
    if (int error = SyncAndClose(fd)) throw WriteError(what, path, error);
    struct stat st {};
    if (::stat(temp.c_str(), &st) != 0) throw WriteError(what, path, errno);
    if (st.st_size == 0)
      throw Error(ErrorKind::FileIo, std::string(what) + " \"" + path + "\" came out empty");
    if (::rename(temp.c_str(), path.c_str()) != 0) throw WriteError(what, path, errno);
  } catch (...) {
    RemoveQuietly(temp);
    throw;
  }
}

void WriteWholeFile(const std::string& path, std::string_view bytes, std::string_view what) {
  WriteThroughTemporary(path, what, [&](const std::string& temp) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) throw WriteError(what, path, errno);
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        int error = n < 0 ? errno : ENOSPC;
        ::close(fd);
        throw WriteError(what, path, error);
      }
      done += static_cast<size_t>(n);
    }
    if (int error = SyncAndClose(fd)) throw WriteError(what, path, error);
  });
}

}  // namespace qz::report
