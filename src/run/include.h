// Reading another script file in the middle of a run: the include line
// ("ファイル入力,name", optionally under an if condition with an else file),
// loading the named file in place of the running one, and the return to the
// including file at the included file's "end".
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// What the run loop keeps about the include of its current call.
struct IncludeFrame {
  int return_line = -100;     // the include line; -100 before the first include of a call, -10 after a return
  std::string return_script;  // the including file
  int node_high = 0, elem_high = 0;  // largest node and element counts seen at an include
  bool pending() const { return return_line >= 0; }
};

// Whether an item is the include command's word, in either language.
bool is_include_word(std::string_view item);

// The form of line i (items in line_tok): 0 "ファイル入力,name", 1..3 an if
// line with that many conditions; -1 when it is no include line. Writes the
// errors of a bad else part and of a second "then".
int file_input_line_check(Session& s, int i);
// Whether the file of include line i (form kx) is to be read now; a false
// condition with an else file puts the else file's name into the name item.
bool fread_hantei(Session& s, int i, int kx);

enum class IncludeStep {
  LineDone,    // nothing read; the next line follows
  FileLoaded,  // the memo holds the included file; it starts from its first line
  Exit,        // an error ended the run
};

// The include line L of form `form`. line_bound and result are the run
// loop's line bound and its count of lines read from distinct files.
IncludeStep include_script(Session& s, int L, int form, IncludeFrame& f, int& line_bound, long long& result);

// Loads the including file again at the end of an included one; L becomes
// the include line, so reading goes on after it. False after an error.
bool return_from_include(Session& s, IncludeFrame& f, int& L);

}  // namespace kv::script
