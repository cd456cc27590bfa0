// Whole-file reads, atomic writes and line splitting.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kv::platform {

// Reads the whole file as bytes. On failure returns false and sets *error to
// a short reason (the system's strerror text).
bool read_file_bytes(const std::filesystem::path& path, std::string& out,
                     std::string* error = nullptr);

// A file written through a temporary file in the same folder and renamed over
// the target by commit(). Until commit() succeeds the target is untouched; a
// failed or abandoned write removes the temporary file.
class AtomicFile {
 public:
  explicit AtomicFile(std::filesystem::path target);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool open();                         // creates the temporary file
  bool write(std::string_view bytes);  // buffered; false once any write failed
  bool commit();                       // flush, sync, rename; false on any failure
  void abandon();                      // drop the temporary file, keep the target

  const std::string& error() const { return error_; }
  const std::filesystem::path& target() const { return target_; }

 private:
  bool flush_buffer();
  void fail(const char* what);

  std::filesystem::path target_;
  std::filesystem::path temp_;
  int fd_ = -1;
  bool failed_ = false;
  std::string buffer_;
  std::string error_;
};

// Writes bytes to path atomically. False (with *error) leaves any old file as it was.
bool write_file_atomic(const std::filesystem::path& path, std::string_view bytes,
                       std::string* error = nullptr);

// Splits text into lines at CR LF or LF; a final line without an ending is
// kept, an ending at the very end gives no extra empty line.
std::vector<std::string_view> split_lines(std::string_view text);

}  // namespace kv::platform
