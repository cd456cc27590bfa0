/*
 * Marks a running copy by a shared lock on a file named after the marker, and probes for such
 * locks. hold() keeps the locked descriptor in fd_ and its name in held_, while held_elsewhere()
 * asks the kernel and keeps nothing. The lock alone carries the state, so a file left on disk
 * without one counts as not held.
 */
#include "platform/instance_lock.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "platform/files.h"

namespace kv::platform {
namespace fs = std::filesystem;

namespace {

// A whole-file lock request of the given type.
struct flock whole_file(short type) {
  // The zeroed fields matter: l_len 0 reaches to the end of the file however long it is, and
  // open-file-description locks require l_pid 0.
  struct flock l {};
  l.l_type = type;
  l.l_whence = SEEK_SET;
  return l;
}

}  // namespace

InstanceMarkers::InstanceMarkers(fs::path folder) : folder_(std::move(folder)) {}

InstanceMarkers::~InstanceMarkers() { release(); }

fs::path InstanceMarkers::default_folder() {
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run == '/') {
    std::error_code ec;
    if (fs::is_directory(run, ec)) return fs::path(run) / "kestrovan";
  }
  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  if (ec) tmp = "/tmp";
  return tmp / ("kestrovan-" + std::to_string(::getuid()));
}

fs::path InstanceMarkers::file_of(std::string_view name) const {
  // The name's bytes in hexadecimal: any title gives a plain file name.
  static const char* const kHex = "0123456789abcdef";
  // The name "ab" gives view-6162.lock.
  std::string file = "view-";
  for (unsigned char c : name) {
    file += kHex[c >> 4];
    file += kHex[c & 15];
  }
  return folder_ / (file + ".lock");
}

bool InstanceMarkers::held_elsewhere(std::string_view name) const {
  if (name.empty()) return false;
  const int fd = ::open(file_of(name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;  // never held since the folder was made
  // A write lock conflicts with shared holders too; the kernel sets l_type to F_UNLCK when nothing
  // conflicts.
  struct flock l = whole_file(F_WRLCK);
  const bool held = ::fcntl(fd, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
  ::close(fd);
  return held;
}

bool InstanceMarkers::hold(std::string_view name) {
  if (name == held_ && (fd_ >= 0 || name.empty())) return true;
  // The old marker goes first, so a failure below leaves none held.
  release();
  if (name.empty()) return true;
  std::string notice, error;
  if (!ensure_private_folder(folder_, &notice, &error)) return false;
  // Close-on-exec: a started batch must not keep the marker alive.
  const int fd = ::open(file_of(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  struct flock l = whole_file(F_RDLCK);
  if (::fcntl(fd, F_OFD_SETLK, &l) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  held_ = name;
  return true;
}

void InstanceMarkers::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  held_.clear();
}

}  // namespace kv::platform
