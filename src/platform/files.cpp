/*
 * Reads whole files, replaces files atomically, sets up a private work folder and splits text into
 * lines. AtomicFile runs through open, write and commit: bytes gather in buffer_, go to a
 * temporary file beside the target, and take the target's name by a rename after the sync. The
 * folder descriptor made by open serves the later steps that work on names, so they act in one
 * folder even if its path changes meanwhile. fail records an error that blocks further writing,
 * and abandon is the shared clean-up, run after failure, after success and by the destructor.
 */
#include "platform/files.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::platform {
namespace fs = std::filesystem;

bool read_file_bytes(const fs::path& path, std::string& out, std::string* error) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    if (error) *error = std::strerror(EISDIR);
    return false;
  }
  // The size is only a hint for the reservation: the loop reads until read returns 0, so a file
  // that reports size 0 or grows meanwhile is still read to its end.
  if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = std::strerror(errno);
      ::close(fd);
      out.clear();
      return false;
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

namespace {

// "/a/b/" names the folder "/a/b"; a trailing "/" would make the kernel
// follow a link that O_NOFOLLOW is meant to refuse.
fs::path without_trailing_slash(fs::path p) {
  while (p.has_relative_path() && !p.has_filename()) p = p.parent_path();
  return p;
}

// Temporary files of a target are ".<name>.tmp<pid>-<six characters>": the
// process number tells a killed run's leftover from a running writer's.
std::string temp_prefix(const std::string& name) { return "." + name + ".tmp"; }

std::string random_tag() {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char b[6] = {};
  if (::getrandom(b, sizeof b, 0) != static_cast<ssize_t>(sizeof b)) {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    // Without random bytes the tag comes from the clock, each character taken five bits further
    // up; a clash only costs open another try.
    for (std::size_t k = 0; k < sizeof b; ++k) b[k] = static_cast<unsigned char>(t.tv_nsec >> (5 * k));
  }
  std::string r;
  for (unsigned char c : b) r += kChars[c % (sizeof kChars - 1)];
  return r;
}

// The process number of a temporary name of this target; 0 when it is none.
pid_t temp_owner(std::string_view entry, const std::string& prefix) {
  if (entry.substr(0, prefix.size()) != prefix) return 0;
  entry.remove_prefix(prefix.size());
  const std::size_t dash = entry.find('-');
  // At most nine digits are accepted, so the number fits in pid_t. For the target a.txt,
  // ".a.txt.tmp123-AbCd9z" leaves "123-AbCd9z": dash is 3, six characters follow, and 123 is
  // returned.
  if (dash == 0 || dash == std::string_view::npos || entry.size() - dash - 1 != 6 || dash > 9) return 0;
  pid_t pid = 0;
  for (char c : entry.substr(0, dash)) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

}  // namespace

AtomicFile::AtomicFile(fs::path target, bool owner_only) : target_(std::move(target)), owner_only_(owner_only) {}

AtomicFile::~AtomicFile() { abandon(); }

void AtomicFile::fail(const char* what) {
  // The first error is the one kept, as later ones tend to follow from it. errno is read here, so
  // fail must come straight after the call that failed.
  if (!failed_) error_ = std::string(what) + ": " + std::strerror(errno);
  failed_ = true;
}

void AtomicFile::remove_stale_temporaries() {
  const std::string prefix = temp_prefix(target_.filename().string());
  // closedir also closes the descriptor its stream was made from, so the stream gets a duplicate
  // and dir_fd_ stays open.
  int d = ::dup(dir_fd_);
  if (d < 0) return;
  DIR* dir = ::fdopendir(d);
  if (!dir) {
    ::close(d);
    return;
  }
  while (const dirent* e = ::readdir(dir)) {
    const pid_t pid = temp_owner(e->d_name, prefix);
    if (pid <= 0 || pid == ::getpid()) continue;
    // Signal 0 only probes. EPERM still means a live process, so ESRCH alone marks a leftover.
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // its writer still runs
    struct stat st {};
    if (::fstatat(dir_fd_, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid())
      continue;
    ::unlinkat(dir_fd_, e->d_name, 0);
  }
  ::closedir(dir);
}

bool AtomicFile::open() {
  abandon();
  failed_ = false;
  error_.clear();
  const std::string name = target_.filename().string();
  if (name.empty() || name == "." || name == "..") {
    errno = EISDIR;
    fail("cannot write");
    return false;
  }
  fs::path dir = without_trailing_slash(target_.parent_path());
  if (dir.empty()) dir = ".";
  dir_fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (owner_only_ ? O_NOFOLLOW : 0));
  if (dir_fd_ < 0) {
    fail("cannot open the folder");
    return false;
  }
  // A device, FIFO, socket or folder at the target is never renamed over:
  // the write is refused before anything is made beside it.
  struct stat present {};
  if (::fstatat(dir_fd_, name.c_str(), &present, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(present.st_mode) &&
      !S_ISLNK(present.st_mode)) {
    failed_ = true;
    error_ = "not a regular file (a device, FIFO, socket or folder stands there)";
    abandon();
    return false;
  }
  remove_stale_temporaries();
  const std::string stem = temp_prefix(name) + std::to_string(::getpid()) + "-";
  // Only a name clash is worth another tag; any other error would just repeat. The errno of the
  // last openat is still there for fail below.
  for (int tries = 0; tries < 100 && fd_ < 0; ++tries) {
    std::string t = stem + random_tag();
    fd_ = ::openat(dir_fd_, t.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ >= 0) temp_ = std::move(t);
    else if (errno != EEXIST) break;
  }
  if (fd_ < 0) {
    fail("cannot create a temporary file");
    abandon();
    return false;
  }
  // The permissions of the regular file being replaced, never of what a link
  // points to, and never its set-id bits.
  struct stat st {};
  mode_t mode;
  if (::fstatat(dir_fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
    mode = st.st_mode & 0777;
  } else if (owner_only_) {
    mode = 0600;
  } else {
    // The umask can be read only by setting it, so it is put back at once. A umask of 022 gives
    // 0644, one of 077 gives 0600.
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0644 & ~mask;
  }
  if (::fchmod(fd_, mode) != 0) {
    fail("cannot set the permissions");
    abandon();
    return false;
  }
  buffer_.reserve(1 << 16);
  return true;
}

bool AtomicFile::flush_buffer() {
  write_out(buffer_);
  buffer_.clear();
  return !failed_;
}

bool AtomicFile::write_out(std::string_view bytes) {
  // Start the disk write-back of large files as they grow, so the sync at
  // commit waits for the tail only instead of the whole file.
  constexpr long long kWriteBackChunk = 8ll << 20;
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0 && !failed_) {
    // The cap lets write-back start while one large piece is still being written. With full writes
    // to a new file, 20 MiB goes out as 8, 8 and 4: write-back starts after each 8, and the last 4
    // wait for fsync.
    const std::size_t piece = std::min<std::size_t>(left, kWriteBackChunk);
    ssize_t n = ::write(fd_, p, piece);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("write failed");
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
    written_ += n;
    if (written_ - queued_ >= kWriteBackChunk) {
      ::sync_file_range(fd_, queued_, written_ - queued_, SYNC_FILE_RANGE_WRITE);
      queued_ = written_;
    }
  }
  return !failed_;
}

bool AtomicFile::write(std::string_view bytes) {
  if (fd_ < 0 || failed_) return false;
  // Buffered bytes go out first, which keeps the order. With 60000 bytes held, a piece of 10000
  // would pass 65536, so the buffer is flushed and then holds just the 10000; a piece of 70000
  // bypasses it.
  if (buffer_.size() + bytes.size() > (1u << 16)) {
    if (!flush_buffer()) return false;
    if (bytes.size() >= (1u << 16)) return write_out(bytes);  // large pieces go out as they stand
  }
  buffer_.append(bytes);
  return true;
}

bool AtomicFile::commit() { return prepare() && place(); }

bool AtomicFile::prepare() {
  if (fd_ < 0 || failed_) {
    abandon();
    return false;
  }
  if (!flush_buffer()) {
    abandon();
    return false;
  }
  if (::fsync(fd_) != 0) fail("cannot sync");
  if (::close(fd_) != 0) fail("cannot close");
  // Cleared even when close failed, so that abandon does not close the number again. No open
  // descriptor but a name in temp_ is the prepared state that place checks for.
  fd_ = -1;
  if (failed_) {
    abandon();
    return false;
  }
  return true;
}

bool AtomicFile::place() {
  if (fd_ >= 0 || failed_ || temp_.empty()) {
    abandon();
    return false;
  }
  if (::renameat(dir_fd_, temp_.c_str(), dir_fd_, target_.filename().c_str()) != 0) {
    fail("cannot rename");
    abandon();
    return false;
  }
  // The temporary name is gone after the rename; clearing it leaves abandon only the folder
  // descriptor to close.
  temp_.clear();
  abandon();
  return true;
}

// May be called in any state and more than once, as each member is reset after use. failed_ and
// error_ stay, so the reason can still be read afterwards.
void AtomicFile::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty() && dir_fd_ >= 0) ::unlinkat(dir_fd_, temp_.c_str(), 0);
  temp_.clear();
  if (dir_fd_ >= 0) ::close(dir_fd_);
  dir_fd_ = -1;
  buffer_.clear();
}

bool write_file_atomic(const fs::path& path, std::string_view bytes, std::string* error, bool owner_only) {
  AtomicFile f(path, owner_only);
  bool ok = f.open() && f.write(bytes) && f.commit();
  if (!ok && error) *error = f.error();
  return ok;
}

bool ensure_private_folder(const fs::path& folder, std::string* notice, std::string* error) {
  const fs::path dir = without_trailing_slash(folder);
  const std::string shown = dir.string();
  auto refuse = [&](const std::string& why) {
    if (error) *error = "the work folder " + shown + " " + why;
    return false;
  };
  const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(dir.c_str(), flags);
  bool created = false;
  if (fd < 0 && errno == ENOENT) {
    std::error_code ec;
    if (dir.has_relative_path() && !dir.parent_path().empty()) fs::create_directories(dir.parent_path(), ec);
    // EEXIST means that something took the name since the first open; the second open and the
    // checks below then judge it like any folder found there.
    if (::mkdir(dir.c_str(), 0700) == 0) created = true;
    else if (errno != EEXIST) return refuse(std::string("cannot be created: ") + std::strerror(errno));
    fd = ::open(dir.c_str(), flags);
  }
  if (fd < 0) {
    // Saved because lstat may change errno. The lstat only picks the wording; the folder is
    // refused either way.
    const int e = errno;
    struct stat ls {};
    if (::lstat(dir.c_str(), &ls) == 0 && S_ISLNK(ls.st_mode))
      return refuse("is a symbolic link; it is not used, so that nothing is written where it points");
    if (e == ENOTDIR) return refuse("is not a folder");
    return refuse(std::string("cannot be opened: ") + std::strerror(e));
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    refuse(std::string("cannot be read: ") + std::strerror(errno));
  } else if (st.st_uid != ::geteuid()) {
    ok = refuse("belongs to another user; it is not used");
  } else if ((st.st_mode & 07777) != 0700 && (created || (st.st_mode & 07077) != 0)) {
    // Reached for a folder just made whose mode the umask altered, or an older one with bits
    // beyond the owner's. 0755 & 07077 is 0055, so it is narrowed; an older 0500 gives 0 and is
    // left alone.
    if (::fchmod(fd, 0700) != 0) {
      ok = refuse(std::string("cannot be made private: ") + std::strerror(errno));
    } else if (!created && notice) {
      char old[8];
      std::snprintf(old, sizeof old, "%04o", static_cast<unsigned>(st.st_mode & 07777));
      *notice = "the work folder " + shown + " was open to others (" + old + "); it is now 0700, the user's own";
    }
  }
  ::close(fd);
  return ok;
}

// The lines are views into text, so its bytes must outlive them. "a\r\n\nb" gives "a", an empty
// line and "b"; empty text gives no lines. A CR is dropped only before LF, so a last line "b\r"
// keeps it.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    std::size_t end = nl;
    if (end > start && text[end - 1] == '\r') --end;
    lines.push_back(text.substr(start, end - start));
    start = nl + 1;
  }
  return lines;
}

}  // namespace kv::platform
