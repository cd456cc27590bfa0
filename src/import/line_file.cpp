#include "import/line_file.h"

#include "app/session.h"
#include "platform/paths.h"

namespace kv::import {

bool LineFile::open(const Session& s, const std::string& path) {
  const auto native = platform::to_native_path(path, s.app.drive_root);
  if (!native || native->empty()) return false;
  // A name differing only in ASCII case is found in its folder, as the mesh
  // files of text_lines are.
  f_ = std::fopen(platform::resolve_case_insensitive(*native).c_str(), "rb");
  if (f_ != nullptr) static_cast<void>(std::setvbuf(f_, nullptr, _IOFBF, 1 << 16));
  return f_ != nullptr;
}

LineFile::~LineFile() {
  if (f_ != nullptr) std::fclose(f_);
}

bool LineFile::next(std::string& line) {
  line.clear();
  if (f_ == nullptr) return false;
  int c = 0;
  bool any = false;
  while ((c = getc_unlocked(f_)) != EOF) {
    any = true;
    if (c == '\n') break;
    line += static_cast<char>(c);
  }
  if (!any) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace kv::import
