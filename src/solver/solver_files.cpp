#include "solver/solver_files.h"

#include <system_error>

#include "app/session.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace kv::solver {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> resolved(const Session& s, std::string_view path) {
  if (path.empty()) return std::nullopt;
  auto native = platform::to_native_path(path, s.app.drive_root);
  if (!native || native->empty()) return std::nullopt;
  return platform::resolve_case_insensitive(*native);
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

std::vector<std::string> read_lines(const Session& s, std::string_view path) {
  std::vector<std::string> out;
  auto p = existing_file(s, path);
  std::string bytes;
  if (!p || !platform::read_file_bytes(*p, bytes)) return out;
  for (std::string_view l : platform::split_lines(bytes)) out.emplace_back(l);
  return out;
}

}  // namespace kv::solver
