// Mesh and deck files as the readers take them: the whole file found by its
// CP932 path (a name differing only in ASCII case is found in its folder),
// then walked line by line (CR LF or LF) with the line number kept for
// messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::import {

// Whether the file exists as a regular file.
bool mesh_file_exists(const Session& s, std::string_view path);
// What a path names, for a message that says why a file is not read.
enum class PathKind { Missing, File, Folder, Other };
PathKind mesh_path_kind(const Session& s, std::string_view path);
// The English and Japanese ends of "ERROR <what> <path> ..." for a path that
// is no regular file: "does not exist", "is a folder", "is not a file".
std::pair<std::string, std::string> not_a_file_words(PathKind kind);
// A file whose first bytes hold a NUL is a binary file (binary STL, VTK or
// Gmsh): the error saying to save it as ASCII is written and true returned.
bool refuse_binary(Session& s, std::string_view path);
// A text file none of whose lines the readers would find: UTF-16 text (a
// byte-order mark, or NUL bytes among its first bytes) or lines ended by CR
// alone. The error saying how to save it is written and true returned.
bool refuse_unreadable_text(Session& s, std::string_view path);
// A file of blanks and line ends alone (a file cut before its first
// line): the error saying no model is read is written (for script line i)
// and true returned.
bool refuse_blank_file(Session& s, int i, std::string_view path);
// The bytes of the file; false when it cannot be read.
bool read_mesh_file(const Session& s, std::string_view path, std::string& bytes);

class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}
  // The next line without its ending; false at the end of the text.
  bool next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    const std::size_t lf = text_.find('\n', pos_);
    const std::size_t end = lf == std::string_view::npos ? text_.size() : lf;
    line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = lf == std::string_view::npos ? text_.size() : lf + 1;
    ++number_;
    return true;
  }
  // 1-based number of the line last returned.
  int number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int number_ = 0;
};

// Elements of kinds a reader cannot store, counted by kind: one message per
// file names the count of each kind and the line of the first. In a batch run
// no one reads a warning, so the message is an error of the run.
class PassedOver {
 public:
  void add(std::string_view kind, int line, long long count = 1);
  bool any() const { return !kinds_.empty(); }
  // Writes the message when any were passed over; the fault the read ends
  // with (Invalid in batch mode, so nothing partial stays).
  app::ReadFault say(Session& s, std::string_view path) const;

 private:
  std::vector<std::pair<std::string, long long>> kinds_;
  int line_ = 0;
};

// The number of the file's last line when the file ends inside it (no line
// end after it) and is_data takes it for a line of a data block: the file
// was cut. 0 otherwise. Only the tail is read unless the line is counted.
int unended_data_line(const Session& s, std::string_view path, bool (*is_data)(std::string_view));
// Whether one of the lines in the last 64 KB of the file is one `is_end`
// takes; when none is, `lines` is the number of the file's last line.
bool tail_has_line(const Session& s, std::string_view path, bool (*is_end)(std::string_view), int& lines);
// Says that path ends inside its line `line` (a notice; an error in batch
// mode) and returns the fault the read ends with: Cut.
app::ReadFault report_unended_line(Session& s, std::string_view path, int line);

// "ERROR ..." / "エラー ..." for a number field that does not convert, naming
// the file and the line; the message stops a running script.
void report_bad_number(Session& s, std::string_view path, int line);

// A file that ends before the format says it may: a notice in the window;
// an error of the run in batch mode, which shows no notice. The fault the read
// ends with: Cut when the error was written, None when the notice leaves what
// was read standing.
app::ReadFault report_cut_file(Session& s, const std::string& en, const std::string& ja);

// A count of nodes or elements beyond ne_capacity: "ERROR Number of ...
// exceed limitation N" / "エラー　...数が上限を越えています N" in a message box
// (none in batch mode); `listed` also lists it as a script error.
void report_count_limit(Session& s, bool elements, bool listed);
// From the tenth node on (with any_node_count whatever the node count): the
// last two node numbers reach node_num_max - 1, or the node or element count
// reaches ne_capacity - 401. Then the last limit that applies is shown (a
// box; listed in batch mode), err_flag is set and the result is true.
bool Exceed_limitation(Session& s, bool any_node_count = false);
// The polyMesh and VTK readers' notice: "Number of Nodes Exceed Limitation N"
// / "Number of element Exceed Limitation N" (N the element capacity).
void notice_mesh_limit(Session& s, bool nodes);

}  // namespace kv::import
