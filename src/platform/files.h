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
// failed or abandoned write removes the temporary file, and one left by a
// killed run is removed at the next write to the same target. A target that
// exists and is neither a regular file nor a link is refused by open(). Links are never
// followed at the target or the temporary file: a link at the target is
// replaced, its file left alone. The new file keeps the permissions of the
// regular file it replaces (never its set-id bits); a new one gets 0600 when
// owner_only, else 0644 less the umask. owner_only is for files in the
// private work folder: that folder is then never reached through a link.
class AtomicFile {
 public:
  explicit AtomicFile(std::filesystem::path target, bool owner_only = false);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool open();                         // creates the temporary file
  bool write(std::string_view bytes);  // buffered; false once any write failed
  bool commit();                       // flush, sync, rename; false on any failure
  // commit() in two halves, for a set of files put in place together: all
  // are flushed and synced first, then renamed one after the other.
  bool prepare();                      // flush, sync, close; the target untouched
  bool place();                        // rename a prepared file over the target
  // The temporary file's name in the target's folder (empty when none).
  const std::string& temp_name() const { return temp_; }
  void abandon();                      // drop the temporary file, keep the target

  const std::string& error() const { return error_; }
  const std::filesystem::path& target() const { return target_; }

 private:
  bool flush_buffer();
  bool write_out(std::string_view bytes);
  void fail(const char* what);
  void remove_stale_temporaries();

  std::filesystem::path target_;
  bool owner_only_ = false;
  int dir_fd_ = -1;    // the target's folder, opened once
  std::string temp_;   // name of the temporary file in that folder
  int fd_ = -1;
  bool failed_ = false;
  std::string buffer_;
  std::string error_;
  long long written_ = 0;  // bytes handed to the kernel
  long long queued_ = 0;   // bytes whose write-back has been started
};

// Writes bytes to path atomically. False (with *error) leaves any old file as it was.
bool write_file_atomic(const std::filesystem::path& path, std::string_view bytes,
                       std::string* error = nullptr, bool owner_only = false);

// The private work folder: created 0700 when missing (its parents as usual);
// one of the user's own open to others is narrowed to 0700 with *notice set.
// False with *error when it is a link, no folder, another user's, or cannot be
// made. Both texts are English, naming the folder.
bool ensure_private_folder(const std::filesystem::path& folder, std::string* notice, std::string* error);

// Splits text into lines at CR LF or LF; a final line without an ending is
// kept, an ending at the very end gives no extra empty line.
std::vector<std::string_view> split_lines(std::string_view text);

}  // namespace kv::platform
