// What the three thermal-stress writers share: a deck streamed through the
// atomic writer (an old deck stays whole when writing fails), the name
// tests and the shell / solid kinds of an element row.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kv {
struct Session;
namespace platform {
class AtomicFile;
}
namespace model {
struct ModelStore;
}
}  // namespace kv

namespace kv::heat {

class DeckOut {
 public:
  DeckOut(Session& s, std::string path);
  ~DeckOut();
  // False with the error message written when the file cannot be made.
  bool open();
  std::string& text() { return buf_; }
  DeckOut& operator<<(std::string_view t);
  DeckOut& line(std::string_view t);  // t + CR LF
  void flush_some();                  // hands the buffer on past 1 MB
  // Commits; false (message written, old file kept) on any failure.
  bool close();

 private:
  Session& s_;
  std::string path_;
  std::unique_ptr<platform::AtomicFile> file_;
  std::string buf_;
  bool failed_ = false;
  void fail(const std::string& why);
};

// Case-blind tests on a path's end and on words anywhere in it.
bool ends_with_ci(std::string_view text, std::string_view tail);
bool contains_ci(std::string_view text, std::string_view word);

// The writers' rounding of a reference-node entry (a half to even).
int round_node(double x);

// Element kinds as the selection words "shell" and "solid" take them.
bool is_shell(const model::ModelStore& m, int e);
bool is_solid(const model::ModelStore& m, int e);

}  // namespace kv::heat
