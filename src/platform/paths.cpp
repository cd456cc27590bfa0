#include "platform/paths.h"

#include <cstdlib>
#include <system_error>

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
}  // namespace

fs::path resolve_case_insensitive(const fs::path& native) {
  std::error_code ec;
  if (fs::exists(native, ec)) return native;
  fs::path out = native.root_path();
  for (const fs::path& part : native.relative_path()) {
    fs::path exact = out / part;
    if (fs::exists(exact, ec) || part == "." || part == "..") {
      out = exact;
      continue;
    }
    bool found = false;
    fs::directory_iterator it(out.empty() ? fs::path(".") : out, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      std::string name = it->path().filename().string();
      if (equal_ignoring_ascii_case(name, part.string())) {
        out /= name;
        found = true;
        break;
      }
    }
    if (!found) return native;
  }
  return out;
}

std::optional<fs::path> native_folder_path(std::string_view cp932, const fs::path& drive_root) {
  auto native = to_native_path(cp932, drive_root);
  if (!native) return std::nullopt;
  fs::path p = *native;
  if (!p.has_filename()) p = p.parent_path();
  return resolve_case_insensitive(p);
}

std::optional<fs::path> native_file_path(std::string_view cp932, const fs::path& drive_root) {
  std::size_t cut = cp932.size();
  while (cut > 0 && !is_separator_at(cp932, cut - 1)) --cut;
  if (cut == 0 || cut == cp932.size()) return std::nullopt;
  auto folder = native_folder_path(cp932.substr(0, cut), drive_root);
  auto name = to_native_path(cp932.substr(cut), drive_root);
  if (!folder || !name) return std::nullopt;
  return *folder / *name;
}

}  // namespace kv::platform
