#include "output/deck_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <set>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace kv::output {

namespace {

// The journal of a set being put in place: ".kestrovan-save-<process>" in the
// folder of its first file; "F", the temporary path and the target path on
// three lines for a rename, "D" and the path for a deletion, "END" last.
constexpr std::string_view kJournalPrefix = ".kestrovan-save-";

// The process number of a journal's name (of its own temporary file when
// temp), 0 when entry is none.
pid_t journal_owner(std::string_view entry, bool& temp) {
  // The journal's temporary file while it is written is "." + its name + ".tmp...".
  const bool dotted = entry.starts_with(".") && entry.substr(1).starts_with(kJournalPrefix);
  if (dotted) entry.remove_prefix(1);
  if (!entry.starts_with(kJournalPrefix)) return 0;
  entry.remove_prefix(kJournalPrefix.size());
  pid_t pid = 0;
  std::size_t k = 0;
  for (; k < entry.size() && k < 9 && entry[k] >= '0' && entry[k] <= '9'; ++k) pid = pid * 10 + (entry[k] - '0');
  if (k == 0) return 0;
  temp = k < entry.size();
  if (dotted && !temp) return 0;
  if (temp && !entry.substr(k).starts_with(".tmp")) return 0;
  return pid;
}

bool regular_and_mine(const char* path) {
  struct stat st {};
  return ::lstat(path, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

// Carries out the renames and deletions a whole journal lists; false when
// the journal is not whole (it is then left out).
bool replay(const std::string& text) {
  std::vector<std::string_view> l;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t end = text.find('\n', from);
    if (end == std::string::npos) return false;
    l.emplace_back(std::string_view(text).substr(from, end - from));
    from = end + 1;
  }
  if (l.empty() || l.back() != "END") return false;
  for (std::size_t k = 0; k + 1 < l.size();) {
    if (l[k] == "F" && k + 3 < l.size()) {
      const std::string temp(l[k + 1]), target(l[k + 2]);
      if (regular_and_mine(temp.c_str())) ::rename(temp.c_str(), target.c_str());
      k += 3;
    } else if (l[k] == "D" && k + 2 < l.size()) {
      const std::string gone(l[k + 1]);
      if (regular_and_mine(gone.c_str())) ::unlink(gone.c_str());
      k += 2;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int finish_interrupted_saves(const std::filesystem::path& folder) {
  const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  std::vector<std::pair<std::string, bool>> found;
  while (const dirent* e = ::readdir(d)) {
    bool temp = false;
    const pid_t pid = journal_owner(e->d_name, temp);
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // its save still runs
    found.emplace_back(e->d_name, temp);
  }
  ::closedir(d);
  int finished = 0;
  for (const auto& [name, temp] : found) {
    const std::filesystem::path path = dir / name;
    if (!regular_and_mine(path.c_str())) continue;
    std::string text;
    // A journal is renamed into place whole; its temporary file never is.
    if (!temp && platform::read_file_bytes(path, text) && replay(text)) ++finished;
    ::unlink(path.c_str());
  }
  return finished;
}

void DeckFiles::finish_before_writing(const std::filesystem::path& target) {
  const std::string folder = target.parent_path().string();
  if (std::find(finished_folders_.begin(), finished_folders_.end(), folder) != finished_folders_.end()) return;
  finished_folders_.push_back(folder);
  finish_interrupted_saves(target.parent_path());
}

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
  finish_before_writing(*native);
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
  finish_before_writing(*native);
  auto f = std::make_unique<platform::AtomicFile>(*native, owner_only);
  if (!f->open() || !f->write(bytes)) {
    fail(name, f->error());
    f->abandon();
    return false;
  }
  pending_.push_back({std::move(f), {}, name});
  return true;
}

std::vector<std::string> DeckFiles::names() const {
  std::vector<std::string> out;
  for (const Pending& p : pending_)
    if (p.file) out.push_back(p.name);
  if (current_) out.push_back(current_name_);
  return out;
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
  // Every file is on the disk before the first target changes, so the set
  // changes within the renames alone.
  for (Pending& p : pending_)
    if (p.file && !p.file->prepare()) {
      fail(p.name, p.file->error());
      abandon_all();
      return false;
    }
  const std::optional<std::filesystem::path> journal = write_journal();
  if (failed_) {
    abandon_all();
    return false;
  }
  for (Pending& p : pending_) {
    if (p.file) {
      if (!p.file->place()) {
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
  if (journal) ::unlink(journal->c_str());
  abandon_all();
  return !failed_;
}

std::optional<std::filesystem::path> DeckFiles::write_journal() {
  // One rename is atomic by itself.
  if (pending_.size() < 2) return std::nullopt;
  std::string text;
  auto path_line = [&](const std::filesystem::path& p) {
    std::error_code ec;
    const std::string a = std::filesystem::absolute(p, ec).string();
    if (ec || a.find('\n') != std::string::npos) return false;
    text += a;
    text += '\n';
    return true;
  };
  std::filesystem::path folder;
  for (const Pending& p : pending_) {
    const std::filesystem::path& target = p.file ? p.file->target() : p.remove;
    if (folder.empty()) folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    text += p.file ? "F\n" : "D\n";
    bool ok = true;
    if (p.file) ok = path_line((target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path()) / p.file->temp_name());
    if (!ok || !path_line(target)) {
      fail(p.name, "a path no journal can hold");
      return std::nullopt;
    }
  }
  text += "END\n";
  const std::filesystem::path journal = folder / (std::string(kJournalPrefix) + std::to_string(::getpid()));
  std::string why;
  if (!platform::write_file_atomic(journal, text, &why, true)) {
    fail(pending_.front().name, "cannot write the journal of the save: " + why);
    return std::nullopt;
  }
  return journal;
}

void DeckFiles::abandon_all() {
  if (current_) current_->abandon();
  current_.reset();
  for (Pending& p : pending_)
    if (p.file) p.file->abandon();
  pending_.clear();
}

}  // namespace kv::output
