// A text file read one line at a time (LF or CR LF), never whole.
#pragma once

#include <cstdio>
#include <string>

namespace kv {
struct Session;
}

namespace kv::import {

class LineFile {
 public:
  // path is CP932 (names found regardless of ASCII case); false when it
  // names nothing that opens.
  bool open(const Session& s, const std::string& path);
  ~LineFile();
  // The next line without its end; false at the end of the file.
  bool next(std::string& line);

 private:
  std::FILE* f_ = nullptr;
};

}  // namespace kv::import
