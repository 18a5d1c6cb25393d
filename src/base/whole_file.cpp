// Files written whole or not at all: a temporary file beside the target takes the bytes and
// only then takes the target's name.
//
// Bytes we hold (WriteWholeFile): the file's size is reserved on the disk before the first
// write, so a full disk fails there, clearly, and the writes and the close that follow cannot run
// out of room; the close is checked. The export then waits for no flush to the disk. Where the
// file system cannot reserve room, the file is flushed before its close instead, as a file
// written by a library is (WriteThroughTemporary: its size is not known beforehand); a full disk
// shows at that flush or at the close. A crash of the machine right after an unflushed export
// can leave the export's name on a file whose bytes never reached the disk (read as zeros): the
// export is made again by printing again, and nothing waits for the disk meanwhile.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "base/encoding.h"
#include "base/error.h"
#include "base/paths.h"
#include "base/whole_file.h"

namespace qz {

namespace {

Error WriteError(std::string_view what, const std::string& path, int error) {
  return Error(ErrorKind::FileIo, std::string(what) + " \"" + path + "\" cannot be written: " +
                                      std::strerror(error));
}

// The start of a file name that leaves `room` bytes, cut before a character, never inside one.
std::string NameStart(const std::string& name, size_t room) {
  return name.substr(0, Utf8Cut(name, room));
}

// A new, empty file beside `path` under a name of its own (".<name>.<random>.part"), within the
// file system's limit for a name whatever the export's name: a name too long for it gives its
// start only.
std::string CreateTemporaryBeside(const std::string& path, std::string_view what) {
  namespace fs = std::filesystem;
  fs::path target(path);
  fs::path folder = target.parent_path();
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string tail = "." + std::to_string(random() % 1000000000) + ".part";
    std::string name =
        "." + NameStart(target.filename().string(), kLongestFileName - 1 - tail.size()) + tail;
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

// Closes a finished file, flushed to the disk first when `flush`; the error of the first step
// that failed.
int Close(int fd, bool flush) {
  int error = flush && ::fsync(fd) != 0 ? errno : 0;
  // EINVAL: a file system without flushing (a pipe or the like); the close still tells.
  if (error == EINVAL) error = 0;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

// Reserves `size` bytes for the open file. True when reserved; false when the file system keeps
// no reservation (the file is then flushed before its close); any other failure (a full disk, a
// file-size limit) throws.
bool Reserve(int fd, size_t size, const std::string& path, std::string_view what) {
  if (size == 0) return true;  // nothing to write, nothing to reserve
  int error;
  do error = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
  while (error == EINTR);
  if (error == 0) return true;
  if (error == EOPNOTSUPP || error == ENOSYS || error == EINVAL) return false;
  ::close(fd);
  throw WriteError(what, path, error);
}

void RemoveQuietly(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

// Makes the file in a temporary beside `path` with `write`, then gives it the name: an empty
// file is refused, and a failure leaves no temporary file.
template <class Write>
void ThroughTemporary(const std::string& path, std::string_view what, Write&& write) {
  const std::string temp = CreateTemporaryBeside(path, what);
  try {
    write(temp);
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

}  // namespace

void WriteThroughTemporary(const std::string& path, std::string_view what,
                           const std::function<void(const std::string& temporary)>& write) {
  ThroughTemporary(path, what, [&](const std::string& temp) {
    write(temp);
    int fd = ::open(temp.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) throw WriteError(what, path, errno);
    if (int error = Close(fd, true)) throw WriteError(what, path, error);
  });
}

void WriteWholeFile(const std::string& path, std::string_view bytes, std::string_view what) {
  ThroughTemporary(path, what, [&](const std::string& temp) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) throw WriteError(what, path, errno);
    const bool reserved = Reserve(fd, bytes.size(), path, what);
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
    if (int error = Close(fd, !reserved)) throw WriteError(what, path, error);
  });
}

}  // namespace qz
