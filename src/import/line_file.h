// A text file read one line at a time (LF or CR LF), never whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_reader.h"

namespace kv {
struct Session;
}

namespace kv::import {

class LineFile {
 public:
  // path is CP932 (names found regardless of ASCII case); false when it
  // names nothing that opens.
  bool open(const Session& s, const std::string& path);
  // The next line without its end; false at the end of the file.
  bool next(std::string& line) { return reader_.next(line); }
  // Where the next line starts, going there, and the file for reads at an
  // offset (see LineReader).
  std::uint64_t offset() const { return reader_.offset(); }
  bool seek(std::uint64_t offset) { return reader_.seek(offset); }
  int descriptor() const { return reader_.descriptor(); }

 private:
  platform::LineReader reader_;
};

// The words of a line: runs of characters other than the blank.
void split_words(std::string_view line, std::vector<std::string_view>& out);

}  // namespace kv::import
