#include "formats/openfoam/foam_common.h"

#include <algorithm>
#include <system_error>

#include "model/numbers.h"
#include "model/path_names.h"
#include "platform/paths.h"
#include "session/session.h"

namespace kv::import {

std::string case_path_text(std::string_view p) {
  std::string out(p);
  // A leading "/" keeps the path native and absolute.
  for (std::size_t i = 1; i < out.size(); ++i)
    if (platform::is_separator_at(p, i)) out[i] = '\\';
  return out;
}

// The cuts of model/path_names, which pass over the second byte of a
// double-byte character; the folder's separators then written as "\".
std::string folder_of(std::string_view path) { return case_path_text(model::Dname_path_yn_view(path)); }

std::string name_of(std::string_view path) { return model::Aname_A(path); }

std::filesystem::path case_native(const Session& s, std::string_view path) {
  const auto p = platform::to_native_path(path, s.app.drive_root);
  if (!p || p->empty()) return {};
  return platform::resolve_case_insensitive(*p, s.app.folder_listings);
}

bool case_file_exists(const Session& s, std::string_view path) {
  const auto p = case_native(s, path);
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

bool case_folder_exists(const Session& s, std::string_view path) {
  const auto p = case_native(s, path);
  std::error_code ec;
  return !p.empty() && std::filesystem::is_directory(p, ec);
}

std::string time_text(double t) {
  char b[model::kNumTextMax];
  return std::string(b, model::write_number_text(b, t));
}

}  // namespace kv::import
