/*
 * Lookups here all go through resolved, which turns the stored path text into a native path and
 * hands it to the case-blind resolver with the session's folder listings. The tests for files,
 * folders and programs then ask the file system about that result, and the reader and the writer
 * start from it too. Failure shows as an empty optional, false or an empty vector; the type tests
 * take an error code, so a missing path doesn't make them throw.
 */
#include "solver/solver_files.h"

#include <system_error>
#include <unistd.h>

#include "model/text.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "session/session.h"

#include <cctype>

namespace kv::solver {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> resolved(const Session& s, std::string_view path) {
  if (path.empty()) return std::nullopt;
  auto native = platform::to_native_path(path, s.app.drive_root);
  if (!native || native->empty()) return std::nullopt;
  return platform::resolve_case_insensitive(*native, s.app.folder_listings);
}

}  // namespace

std::optional<fs::path> existing_file(const Session& s, std::string_view path) {
  auto p = resolved(s, path);
  std::error_code ec;
  if (!p || !fs::is_regular_file(*p, ec)) return std::nullopt;
  return p;
}

bool file_exists(const Session& s, std::string_view path) { return existing_file(s, path).has_value(); }

bool folder_exists(const Session& s, std::string_view path) {
  auto p = resolved(s, path);
  std::error_code ec;
  return p && fs::is_directory(*p, ec);
}

bool program_file_exists(const Session& s, std::string_view path) {
  auto f = existing_file(s, path);
  if (!f) return false;
  // Only the path is lowered, so the ending passed in must itself be lower case.
  auto ends = [&](std::string_view e) {
    if (path.size() < e.size()) return false;
    for (std::size_t i = 0; i < e.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(path[path.size() - e.size() + i])) != e[i]) return false;
    return true;
  };
  // The name alone is enough for ".exe" and ".bat"; a file without execute permission passes here
  // but fails in executable_file.
  return ends(".exe") || ends(".bat") || ::access(f->c_str(), X_OK) == 0;
}

std::optional<fs::path> executable_file(const Session& s, std::string_view path) {
  const auto runnable = [&](std::string_view p) -> std::optional<fs::path> {
    auto f = existing_file(s, p);
    if (f && ::access(f->c_str(), X_OK) == 0) return f;
    return std::nullopt;
  };
  if (auto f = runnable(path)) return f;
  // "ccx.exe" (7 characters) is retried as its first 3, "ccx". The length must exceed 4 so that a
  // bare ".exe" isn't cut to an empty path.
  if (path.size() > 4 && model::equal_ignoring_case(path.substr(path.size() - 4), ".exe")) return runnable(path.substr(0, path.size() - 4));
  return std::nullopt;
}

bool is_drive_path(std::string_view text) { return !text.empty() && (text[0] == '/' || (text.size() >= 2 && text[1] == ':')); }

std::optional<fs::path> native_path(const Session& s, std::string_view path) { return resolved(s, path); }

bool write_crlf_lines(const Session& s, std::string_view path, const std::vector<std::string>& lines, std::string* why) {
  auto p = resolved(s, path);
  if (!p) {
    if (why) *why = "no such place";
    return false;
  }
  std::string text;
  // The last line gets its CR LF too; an empty list gives an empty text, which is still written.
  for (const std::string& l : lines) text += l + "\r\n";
  return platform::write_file_atomic(*p, text, why);
}

std::vector<std::string> read_lines(const Session& s, std::string_view path) {
  std::vector<std::string> out;
  auto p = existing_file(s, path);
  std::string bytes;
  if (!p || !platform::read_file_bytes(*p, bytes)) return out;
  // The lines are copied into strings of their own, since bytes ends with this function.
  for (std::string_view l : platform::split_lines(bytes)) out.emplace_back(l);
  return out;
}

}  // namespace kv::solver
