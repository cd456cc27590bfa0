#include "import/line_file.h"

#include "platform/paths.h"
#include "session/session.h"

namespace kv::import {

bool LineFile::open(const Session& s, const std::string& path) {
  const auto native = platform::to_native_path(path, s.app.drive_root);
  if (!native || native->empty()) return false;
  // A name differing only in ASCII case is found in its folder, as the mesh
  // files of text_lines are.
  return reader_.open(platform::resolve_case_insensitive(*native, s.app.folder_listings));
}

void split_words(std::string_view line, std::vector<std::string_view>& out) {
  out.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t b = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > b) out.push_back(line.substr(b, i - b));
  }
}

}  // namespace kv::import
