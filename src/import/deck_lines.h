// Single lines of ABAQUS and CalculiX decks and of FrontISTR meshes into the
// model store: the file an "input=" names, the element kind a block header
// names, and one node, element or continuation line. The readers read the
// lines, decide what each is and stop when stop_flag is set.
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::import {

// The line without blanks and tabs, ASCII letters lower-cased.
std::string compressx(std::string_view buf);
// The same into out, whose storage is reused line after line.
void compress_to(std::string& out, std::string_view buf);

// The path that the last "input=" of the line names, in the folder of the
// deck buf_file (blanks removed, lower case), an absolute one as it is; "*"
// when there is none.
std::string Input_file_front_check(std::string_view buf_file, std::string_view buf_line);

// The node count of the element kind an element header names ("*" ABAQUS
// and CalculiX type names, "!" FrontISTR type numbers, else "d" + digits);
// 0 when no rule finds one.
int youso_setten_checkx(std::string_view buf);
// Whether an ABAQUS/CalculiX header names a solid kind; "3d20" also sets
// DeckState::c3d20.
bool solid_check_cal(Session& s, std::string_view buf);
// Whether a FrontISTR header names a solid kind (as written: "solid", 341,
// 342, 361, 362).
bool solid_check_adv(std::string_view buf);

// How a data line went: stored or passed over, or a number field that does
// not convert (the reader then ends with an error naming file and line), or
// a limit reached and written to the run's messages (a batch run; a window
// shows a notice and the line is Ok). A limit sets stop_flag either way.
enum class LineRead { Ok, BadNumber, Limit };
// What the parsers that return a count return for such a field.
inline constexpr int kBadNumberResult = -2;

// Node number, x, y and optionally z: appends a node row, or reports the
// node-number or node-count limit and sets stop_flag. A line with fewer
// than two coordinates is passed over.
LineRead set_nodex(Session& s, std::string_view buf);
// Element number and node numbers: appends an element row (the first
// node_slots nodes, property, material and type 1) or reports a limit.
// `fields` receives the number of node fields, also when nothing was stored.
LineRead set_elemx(Session& s, std::string_view buf, int& fields);

// The same in two steps, so that the numbers of many lines can be converted
// on several cores and stored in file order: what a line's fields hold
// (depends on the line alone), then the store (depends on the model).
struct NodeLineFields {
  bool empty = true;        // no text: nothing is stored
  bool number_ok = false;   // the node number converts
  bool coords_ok = true;    // every coordinate given converts
  int number = 0;
  double xyz[3] = {0, 0, 0};
};
NodeLineFields read_node_fields(std::string_view buf);
LineRead store_node_fields(Session& s, const NodeLineFields& f);

struct ElemLineFields {
  static constexpr int kKept = 11;  // the element number and ten nodes
  int count = 0;                    // fields: the element number, then the nodes
  int first_bad = 0;                // the first field that is no integer; count when all are
  int value[kKept] = {};
};
ElemLineFields read_elem_fields(std::string_view buf);
LineRead store_elem_fields(Session& s, const ElemLineFields& f, int& fields);
// Further node numbers of the last element row after kx2 already given;
// `fields` receives the number of fields of the line.
LineRead set_elem2x(Session& s, std::string_view buf, int kx2, int& fields);

// One field as an integer or a real number, blanks and tabs around it
// skipped; false when it does not convert (a real field gets an "E" put in
// before a bare exponent sign: 1.5-3 is 1.5E-3).
bool field_to_int(std::string_view f, int& out);
bool field_to_real(std::string_view f, double& out);

}  // namespace kv::import
