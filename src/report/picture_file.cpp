// Picture files of layouts: read only when they are regular files of a sane size, so that a path
// naming a FIFO, a device or a folder can never block or flood a job.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cerrno>
#include <cstring>

#include "report/internal.h"

namespace qz::report {

namespace {

// Opens a picture file for reading, or gives why it is refused (the descriptor is then -1).
int OpenPicture(const std::string& path, struct stat& st, std::string& problem) {
  // Not blocking: opening a FIFO for reading would otherwise wait for a writer for ever.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    problem = std::strerror(errno);
    return -1;
  }
  if (::fstat(fd, &st) != 0) {
    problem = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    problem = "not a regular file";
  } else if (static_cast<unsigned long long>(st.st_size) > kPictureFileLimit) {
    problem = "larger than " + std::to_string(kPictureFileLimit) + " bytes";
  }
  if (problem.empty()) return fd;
  ::close(fd);
  return -1;
}

}  // namespace

std::string PictureProblem(const std::string& path) {
  std::string bytes;
  if (std::string problem = ReadPictureFile(path, bytes); !problem.empty()) return problem;
  if (bytes.empty()) return "an empty file";
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  if (!reader.canRead()) return "not a picture of a format that can be read";
  // A picture whose header promises more pixels than a picture may take in memory (a
  // decompression bomb) is never decoded.
  const QSize size = reader.size();
  const qint64 limit = static_cast<qint64>(QImageReader::allocationLimit()) * 1024 * 1024;
  if (size.isValid() && limit > 0 && static_cast<qint64>(size.width()) * size.height() * 4 > limit)
    return "a picture of " + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
           " pixels, more than the " + std::to_string(QImageReader::allocationLimit()) +
           " MB a picture may take";
  if (reader.read().isNull()) return "a picture that cannot be read whole (damaged or cut short)";
  return "";
}

std::string ReadPictureFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  struct stat st {};
  std::string problem;
  int fd = OpenPicture(path, st, problem);
  if (fd < 0) return problem;
  bytes.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  ::close(fd);
  return "";
}

QImage LoadPicture(const std::string& path) {
  std::string bytes;
  if (!ReadPictureFile(path, bytes).empty() || bytes.empty()) return QImage();
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
}

}  // namespace qz::report
