// A text file read one line at a time (LF or CR LF) in large blocks, never whole.
#pragma once

#include <cstddef>
#include <cstdint>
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
  // Byte offset of the next line; seek goes back or on to such an offset.
  std::uint64_t offset() const { return base_ + pos_; }
  bool seek(std::uint64_t offset);
  // The open file's descriptor, for reads at an offset (pread) that leave
  // this reader where it is; -1 when none is open.
  int descriptor() const;

 private:
  std::FILE* f_ = nullptr;
  // Bytes read ahead: [pos_, end_) of buf_ not yet returned.
  std::vector<char> buf_;
  std::size_t pos_ = 0, end_ = 0;
  std::uint64_t base_ = 0;  // file offset of buf_[0]
};

// The buffer a file of this size is read with: its own size for a small file
// (many small files are read per run), 64 KB at most.
std::size_t read_buffer_size(std::uintmax_t file_size);

}  // namespace kv::platform
