#include "import/line_file.h"

#include <cstring>

#include "app/session.h"
#include "platform/paths.h"

namespace kv::import {

bool LineFile::open(const Session& s, const std::string& path) {
  const auto native = platform::to_native_path(path, s.app.drive_root);
  if (!native || native->empty()) return false;
  // A name differing only in ASCII case is found in its folder, as the mesh
  // files of text_lines are.
  f_ = std::fopen(platform::resolve_case_insensitive(*native).c_str(), "rb");
  if (f_ == nullptr) return false;
  // The lines are cut from our own buffer, so stdio keeps none.
  static_cast<void>(std::setvbuf(f_, nullptr, _IONBF, 0));
  buf_.resize(1 << 16);
  pos_ = end_ = 0;
  return true;
}

LineFile::~LineFile() {
  if (f_ != nullptr) std::fclose(f_);
}

bool LineFile::next(std::string& line) {
  line.clear();
  if (f_ == nullptr) return false;
  bool any = false;
  for (;;) {
    if (pos_ == end_) {
      pos_ = 0;
      end_ = std::fread(buf_.data(), 1, buf_.size(), f_);
      if (end_ == 0) break;
    }
    const char* from = buf_.data() + pos_;
    const auto* nl = static_cast<const char*>(std::memchr(from, '\n', end_ - pos_));
    any = true;
    if (nl != nullptr) {
      line.append(from, static_cast<std::size_t>(nl - from));
      pos_ += static_cast<std::size_t>(nl - from) + 1;
      break;
    }
    line.append(from, end_ - pos_);
    pos_ = end_;
  }
  if (!any) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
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
