#include "platform/paths.h"

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "platform/codepage.h"

namespace kv::platform {
namespace fs = std::filesystem;

fs::path drive_root_from_env() {
  for (const char* name : {"KESTROVAN_DRIVE", "HOME"}) {
    const char* v = std::getenv(name);
    if (v && *v) return fs::path(v);
  }
  return fs::path("/");
}

bool has_drive_prefix(std::string_view p) {
  if (p.size() < 2 || p[1] != ':') return false;
  unsigned char c = static_cast<unsigned char>(p[0]);
  bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  return letter && (p.size() == 2 || is_path_separator(p[2]));
}

bool is_absolute_path(std::string_view p) {
  return (!p.empty() && is_path_separator(p[0])) || has_drive_prefix(p);
}

bool is_separator_at(std::string_view p, std::size_t pos) {
  if (pos >= p.size() || !is_path_separator(p[pos])) return false;
  for (std::size_t i = 0; i < pos; ++i) {
    if (is_cp932_lead(static_cast<unsigned char>(p[i]))) {
      if (i + 1 == pos) return false;
      ++i;
    }
  }
  return true;
}

std::optional<fs::path> to_native_path(std::string_view p, const fs::path& drive_root) {
  // A NUL would cut the name short and other control bytes name nothing a
  // user meant; neither is ever the second byte of a double-byte character.
  for (unsigned char c : p)
    if (c < 0x20 || c == 0x7F) return std::nullopt;
  std::string_view rest = p;
  bool on_drive = has_drive_prefix(p);
  if (on_drive) {
    rest.remove_prefix(2);
  } else if (!p.empty() && p[0] == '\\') {
    if (p.size() >= 2 && is_path_separator(p[1])) return std::nullopt;  // a network share
    on_drive = true;  // the root of the current drive
  }
  Conversion c = cp932_to_utf8(rest);
  if (!c.ok) return std::nullopt;
  // After decoding, a 0x5C byte can only be a real backslash.
  std::string s = std::move(c.text);
  for (char& ch : s)
    if (ch == '\\') ch = '/';
  if (!on_drive) return fs::path(s);
  while (!s.empty() && s.front() == '/') s.erase(0, 1);
  return s.empty() ? drive_root : drive_root / s;
}

std::optional<std::string> from_native_path(const fs::path& native) {
  const std::string& utf8 = native.native();
  Conversion c = utf8_to_cp932(utf8);
  if (!c.ok) return std::nullopt;
  // Some characters convert one way only (U+301C becomes the 0x8160 that
  // reads back as U+FF5E); such a name would open a different file.
  Conversion back = cp932_to_utf8(c.text);
  if (!back.ok || back.text != utf8) return std::nullopt;
  return std::move(c.text);
}

namespace {
bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// Whether a listing taken at `listed` can stand for the folder as long as
// its modification time stays `mtime`. File systems stamp changes with the
// kernel's coarse clock: a change in the same tick as the listing, before or
// after it, could leave the time as it was, so a listing is kept only when
// the folder's last change lies in an earlier tick. Drives whose clocks are
// coarser (FAT keeps 2 s) or not this machine's (network, user-space file
// systems) need their last change to be older than that.
bool listing_holds(const fs::path& folder, const timespec& mtime, const timespec& listed) {
  long margin_ns = 0;
  struct statfs sf {};
  if (::statfs(folder.c_str(), &sf) != 0) return false;
  switch (static_cast<unsigned long>(sf.f_type)) {
    case 0x4d44:       // FAT
    case 0x2011BAB0:   // exFAT
    case 0xFF534D42:   // CIFS
    case 0xFE534D42:   // SMB2
    case 0x517B:       // SMB
    case 0x6969:       // NFS
    case 0x65735546:   // FUSE
    case 0x01021997:   // 9P
      margin_ns = 2'000'000'000L;
      break;
    default:
      break;
  }
  const long long m = mtime.tv_sec * 1'000'000'000LL + mtime.tv_nsec;
  const long long l = listed.tv_sec * 1'000'000'000LL + listed.tv_nsec;
  return m + margin_ns < l;
}

std::string match_ignoring_case(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names)
    if (equal_ignoring_ascii_case(n, name)) return n;
  return {};
}

bool same_time(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

template <class Use>
auto FolderListings::with_listing(const fs::path& folder, Use use) const {
  struct stat st {};
  const fs::path& at = folder.empty() ? fs::path(".") : folder;
  if (::stat(at.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return use(std::vector<std::string>{});
  // A relative folder names another one when the working folder changes.
  const bool keep = folder.is_absolute();
  std::lock_guard<std::mutex> lock(mutex_);
  if (keep) {
    auto it = kept_.find(folder.native());
    if (it != kept_.end() && same_time(it->second.mtime, st.st_mtim)) return use(it->second.names);
  }
  timespec listed{};
  clock_gettime(CLOCK_REALTIME_COARSE, &listed);
  Listing l{st.st_mtim, {}};
  std::error_code ec;
  fs::directory_iterator it(at, ec), end;
  for (; !ec && it != end; it.increment(ec)) l.names.push_back(it->path().filename().string());
  auto found = use(l.names);
  if (keep && !ec && listing_holds(at, st.st_mtim, listed)) {
    if (kept_.size() >= kMaxFolders) kept_.clear();  // a long window session browsing far and wide
    kept_[folder.native()] = std::move(l);
  }
  else if (keep)
    kept_.erase(folder.native());
  return found;
}

std::string FolderListings::find(const fs::path& folder, const std::string& name) const {
  return with_listing(folder, [&](const std::vector<std::string>& names) { return match_ignoring_case(names, name); });
}

std::vector<std::string> FolderListings::names(const fs::path& folder) const {
  return with_listing(folder, [](const std::vector<std::string>& names) { return names; });
}

fs::path resolve_case_insensitive(const fs::path& native, const FolderListings& listings) {
  std::error_code ec;
  if (fs::exists(native, ec)) return native;
  // Up to the deepest folder that exists as written, then down again, each
  // component looked up exactly first and else in its folder's listing: a
  // probe for a file that is not there costs a few calls, not one a level.
  std::vector<fs::path> below;
  fs::path out = native;
  while (out.has_relative_path()) {
    below.push_back(out.filename());
    out = out.parent_path();
    if (out.empty() || fs::exists(out, ec)) break;
  }
  for (auto it = below.rbegin(); it != below.rend(); ++it) {
    const fs::path& part = *it;
    if (part.empty() || part == "." || part == "..") {
      out /= part;
      continue;
    }
    // The first component below the existing folder is known not to exist
    // as written.
    if (it != below.rbegin() && fs::exists(out / part, ec)) {
      out /= part;
      continue;
    }
    const std::string name = listings.find(out, part.string());
    if (name.empty()) return native;
    out /= name;
  }
  return out;
}

std::optional<fs::path> native_folder_path(std::string_view cp932, const fs::path& drive_root,
                                           const FolderListings& listings) {
  auto native = to_native_path(cp932, drive_root);
  if (!native) return std::nullopt;
  fs::path p = *native;
  if (!p.has_filename()) p = p.parent_path();
  return resolve_case_insensitive(p, listings);
}

std::optional<fs::path> native_file_path(std::string_view cp932, const fs::path& drive_root,
                                         const FolderListings& listings) {
  std::size_t cut = cp932.size();
  while (cut > 0 && !is_separator_at(cp932, cut - 1)) --cut;
  if (cut == 0 || cut == cp932.size()) return std::nullopt;
  auto folder = native_folder_path(cp932.substr(0, cut), drive_root, listings);
  auto name = to_native_path(cp932.substr(cut), drive_root);
  if (!folder || !name) return std::nullopt;
  return *folder / *name;
}

}  // namespace kv::platform
