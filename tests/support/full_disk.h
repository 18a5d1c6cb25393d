// A folder with little room, for tests of what a full disk does to a writer.
//
// Where this process may mount one (root, in a container that allows it), the folder is a tmpfs
// of `bytes`: a write past it fails with ENOSPC, as on a full disk. Elsewhere the process gets a
// file-size limit of `bytes` instead (SIGXFSZ ignored, so a write past it fails with EFBIG);
// children started meanwhile inherit it. Either is undone when the object goes.
#pragma once

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace qz::test {

class FullDisk {
 public:
  enum class Kind { Tmpfs, SizeLimit };
  // `kind` Tmpfs mounts one where it can (else falls back to the limit); SizeLimit always uses
  // the limit.
  FullDisk(std::string folder, size_t bytes, Kind kind = Kind::Tmpfs) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    std::string options = "size=" + std::to_string(bytes);
    if (kind == Kind::Tmpfs && ::geteuid() == 0 && ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0) {
      mounted_ = true;
      return;
    }
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    if (mounted_) {
      ::umount2(folder_.c_str(), MNT_DETACH);
    } else {
      ::setrlimit(RLIMIT_FSIZE, &saved_);
      ::signal(SIGXFSZ, oldHandler_);
    }
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  const std::string& folder() const { return folder_; }
  std::string file(const std::string& name) const { return folder_ + "/" + name; }
  // The reason a write past the room gives.
  std::string reason() const { return mounted_ ? "No space left on device" : "File too large"; }

 private:
  std::string folder_;
  bool mounted_ = false;
  rlimit saved_{};
  sighandler_t oldHandler_ = SIG_DFL;
};

}  // namespace qz::test
