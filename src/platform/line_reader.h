// A text file read one line at a time (LF or CR LF) in large blocks, never whole.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace kv::platform {

class LineReader {
 public:
  LineReader() = default;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader();
  // False when native names nothing that opens.
  bool open(const std::filesystem::path& native);
  // The next line without its end; false at the end of the file.
  bool next(std::string& line);

 private:
  std::FILE* f_ = nullptr;
  // Bytes read ahead: [pos_, end_) of buf_ not yet returned.
  std::vector<char> buf_;
  std::size_t pos_ = 0, end_ = 0;
};

}  // namespace kv::platform
