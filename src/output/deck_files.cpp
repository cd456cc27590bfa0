#include "output/deck_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "platform/codepage.h"
#include "platform/paths.h"

namespace kv::output {

void DeckFiles::fail(const std::string& name, const std::string& why) {
  if (!failed_) error_ = name + ": " + why;
  failed_ = true;
}

std::optional<std::filesystem::path> DeckFiles::native_or_fail(const std::string& name) {
  auto native = platform::to_native_path(name, drive_root_);
  if (!native) fail(name, "no usable path");
  return native;
}

bool DeckFiles::open(const std::string& name, bool utf8) {
  close();
  if (failed_) return false;
  auto native = native_or_fail(name);
  if (!native) return false;
  auto f = std::make_unique<platform::AtomicFile>(*native);
  if (!f->open()) {
    fail(name, f->error());
    return false;
  }
  current_ = std::move(f);
  current_name_ = name;
  utf8_ = utf8;
  return true;
}

bool DeckFiles::line(std::string_view text) {
  if (!current_ || failed_) return false;
  buffer_.clear();
  if (utf8_ && !platform::is_ascii(text)) {
    platform::Conversion c = platform::cp932_to_utf8(text);
    if (!c.ok) {
      fail(current_name_, "a line holds bytes that are no CP932 text");
      return false;
    }
    buffer_ = std::move(c.text);
  } else {
    buffer_.assign(text);
  }
  buffer_ += "\r\n";
  if (!current_->write(buffer_)) {
    fail(current_name_, current_->error());
    return false;
  }
  return true;
}

bool DeckFiles::line_from(std::string& text) {
  if (utf8_ && !platform::is_ascii(text)) return line(text);
  if (!current_ || failed_) return false;
  text += "\r\n";
  if (!current_->write(text)) {
    fail(current_name_, current_->error());
    return false;
  }
  return true;
}

bool DeckFiles::lines(std::string_view text) {
  if (!current_ || failed_) return false;
  if (utf8_ && !platform::is_ascii(text)) {
    // CR is never the second byte of a CP932 character: the line ends split
    // the text where line() would.
    for (std::size_t from = 0; from < text.size();) {
      const std::size_t end = text.find("\r\n", from);
      const std::size_t stop = end == std::string_view::npos ? text.size() : end;
      if (!line(text.substr(from, stop - from))) return false;
      from = end == std::string_view::npos ? text.size() : end + 2;
    }
    return true;
  }
  if (!current_->write(text)) {
    fail(current_name_, current_->error());
    return false;
  }
  return true;
}

void DeckFiles::close() {
  if (!current_) return;
  pending_.push_back({std::move(current_), {}, current_name_});
  current_name_.clear();
}

void DeckFiles::remove(const std::string& name) {
  close();
  auto native = platform::to_native_path(name, drive_root_);
  if (!native) return;  // names no file
  pending_.push_back({nullptr, *native, name});
}

bool DeckFiles::add(const std::string& name, std::string_view bytes, bool owner_only) {
  close();
  if (failed_) return false;
  auto native = native_or_fail(name);
  if (!native) return false;
  auto f = std::make_unique<platform::AtomicFile>(*native, owner_only);
  if (!f->open() || !f->write(bytes)) {
    fail(name, f->error());
    f->abandon();
    return false;
  }
  pending_.push_back({std::move(f), {}, name});
  return true;
}

namespace {

// Exclusive locks on folders, taken in name order (so two holders never wait
// on each other) and let go at the end of the scope. A folder that cannot be
// locked is passed over: the renames stay atomic one by one.
class FolderLocks {
 public:
  explicit FolderLocks(const std::set<std::string>& folders) {
    for (const std::string& f : folders) {
      const int fd = ::open(f.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (fd < 0) continue;
      while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
      }
      fds_.push_back(fd);
    }
  }
  ~FolderLocks() {
    for (int fd : fds_) ::close(fd);  // closing lets the lock go
  }
  FolderLocks(const FolderLocks&) = delete;
  FolderLocks& operator=(const FolderLocks&) = delete;

 private:
  std::vector<int> fds_;
};

}  // namespace

bool DeckFiles::commit_all() {
  close();
  if (failed_) {
    abandon_all();
    return false;
  }
  std::set<std::string> folders;
  for (const Pending& p : pending_) {
    const std::filesystem::path& target = p.file ? p.file->target() : p.remove;
    folders.insert(target.parent_path().empty() ? std::string(".") : target.parent_path().string());
  }
  const FolderLocks locks(folders);
  for (Pending& p : pending_) {
    if (p.file) {
      if (!p.file->commit()) {
        fail(p.name, p.file->error());
        break;
      }
      continue;
    }
    struct stat st {};
    if (::lstat(p.remove.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(p.remove.c_str()) != 0) {
      fail(p.name, std::string("cannot delete: ") + std::strerror(errno));
      break;
    }
  }
  abandon_all();
  return !failed_;
}

void DeckFiles::abandon_all() {
  if (current_) current_->abandon();
  current_.reset();
  for (Pending& p : pending_)
    if (p.file) p.file->abandon();
  pending_.clear();
}

}  // namespace kv::output
