// The output plan's codes in one table: each row's name, the number a plan
// entry keeps (the statements' confirmations show it as "Jun=" and
// "Process_ID="), what registering its statement runs and what the save
// runs for its entries. Beside them the
// statement words that give the codes: item 0 (the statement) and item 1
// (the format). output/registration reads the words, output/plan_run the
// runs, formats/writer_table holds the writer of each row that runs one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace kv::output {

enum class PlanCode : std::uint8_t {
  Text,               // a text line
  Node,               // node lines in the statement's layout
  NodeCard,           // node card 1
  NodeCardLine,       // node cards 2..6, written with card 1
  Digits,             // a digit setting replayed
  SwitchUtf8,         // a file switch, the new file opened at once in UTF-8
  SwitchAnsi,         // a file switch, the new file opened in ANSI when written
  Delete,             // a file deleted
  ElemCard,           // element card 1
  ElemCardLine,       // element cards 2..4, written with card 1
  Nisa,               // NISA elements
  NastranQuad4,       // NASTRAN CQUAD4
  NastranQuadr,       // NASTRAN CQUADR
  NastranHexa,        // NASTRAN CHEXA
  UnvNodes,           // universal-file node records (a node statement's "univ")
  NastranPenta,       // NASTRAN CPENTA, 6 nodes
  NastranPenta15,     // NASTRAN CPENTA, 15 nodes
  NastranTetra,       // NASTRAN CTETRA, 4 nodes
  NastranTetra10,     // NASTRAN CTETRA, 10 nodes
  Memo,               // the memo buffer's segment (a memo statement's text entry)
  Ansys,              // ANSYS elements
  Stl,                // STL facets
  Elf,                // ELF: a notice, no elements
  Abaqus,             // ABAQUS, CalculiX and FrontISTR elements
  AbaqusTemperature,  // their element temperatures
  Marc,               // Marc connectivity, fixed fields
  MarcFree,           // Marc connectivity, comma-separated
  MarcNodeCard,       // node card 1 in the Marc form
  MarcElemCard,       // element card 1 in the Marc form
  Unv,                // universal-file elements, dataset 2412
  Fluent,             // Fluent face sections
  NastranHexaQuad4,   // NASTRAN CHEXA with CQUAD4
  NastranHexaQuadr,   // NASTRAN CHEXA with CQUADR
  HeatBoundary,       // the heat boundary conditions
  DxfLine,            // DXF lines in three dimensions
  DxfLinePlane,       // DXF lines with every z 0
  Unv2412,            // dataset 2412 elements; no statement gives it, an entry of it writes them
  Unv2452,            // universal-file group members, dataset 2452
  Count,              // no code
};

// What registering a statement of the code runs; None: no statement word
// gives it (another statement sets it on its entry).
enum class PlanStatement : std::uint8_t { None, Text, NodeCard, ElemCard, Node, Elements, Listed, Marc };

// What the save runs for an entry of the code.
enum class EntryRun : std::uint8_t {
  Text,          // the next text entry as one line
  Digits,        // the next digit setting
  Switch,        // a file switch
  Delete,        // a file deletion
  NodeCard,      // the node card group
  ElemCard,      // the element card group
  Nothing,       // written with its card 1
  Memo,          // the memo buffer's segment
  Node,          // the node lines
  Writer,        // the row's writer of formats/writer_table
  HeatBoundary,  // the heat boundary conditions by solver
};

struct PlanRow {
  PlanCode name;
  int code;               // the number a plan entry keeps
  std::string_view text;  // the row's name, for tests
  PlanStatement statement;
  EntryRun run;
  bool ansi;  // the plan's own entry opens the deck in ANSI (a switch: the new file is ANSI)
};

// The tables' rows name their codes and kinds shortly in a namespace of their own.
namespace plan_rows {
using enum PlanCode;
using PS = PlanStatement;
using PR = EntryRun;

// In the order of their codes.
inline constexpr PlanRow kPlanRows[] = {
    {Text, 0, "text", PS::Text, PR::Text, false},
    {Node, 1, "node", PS::Node, PR::Node, false},
    {NodeCard, 2, "node card", PS::NodeCard, PR::NodeCard, false},
    {NodeCardLine, 3, "node card line", PS::None, PR::Nothing, false},
    {Digits, 5, "digits", PS::None, PR::Digits, false},
    {SwitchUtf8, 6, "switch UTF-8", PS::None, PR::Switch, false},
    {SwitchAnsi, 7, "switch ANSI", PS::None, PR::Switch, true},
    {Delete, 8, "delete", PS::None, PR::Delete, false},
    {ElemCard, 12, "element card", PS::ElemCard, PR::ElemCard, false},
    {ElemCardLine, 13, "element card line", PS::None, PR::Nothing, false},
    {Nisa, 14, "NISA", PS::Listed, PR::Writer, false},
    {NastranQuad4, 17, "NASTRAN CQUAD4", PS::Elements, PR::Writer, false},
    {NastranQuadr, 18, "NASTRAN CQUADR", PS::Elements, PR::Writer, false},
    {NastranHexa, 19, "NASTRAN CHEXA", PS::Elements, PR::Writer, false},
    {UnvNodes, 20, "universal nodes", PS::None, PR::Writer, false},
    {NastranPenta, 23, "NASTRAN CPENTA", PS::Elements, PR::Writer, false},
    {NastranPenta15, 24, "NASTRAN CPENTA15", PS::Elements, PR::Writer, false},
    {NastranTetra, 28, "NASTRAN CTETRA", PS::Elements, PR::Writer, false},
    {NastranTetra10, 29, "NASTRAN CTETRA10", PS::Elements, PR::Writer, false},
    {Memo, 30, "memo", PS::None, PR::Memo, true},
    {Ansys, 50, "ANSYS", PS::Listed, PR::Writer, false},
    {Stl, 51, "STL", PS::Listed, PR::Writer, false},
    {Elf, 52, "ELF", PS::Elements, PR::Writer, false},
    {Abaqus, 55, "ABAQUS", PS::Elements, PR::Writer, false},
    {AbaqusTemperature, 56, "ABAQUS temperature", PS::Elements, PR::Writer, false},
    {Marc, 60, "Marc", PS::Marc, PR::Writer, false},
    {MarcFree, 61, "Marc free", PS::Marc, PR::Writer, false},
    {MarcNodeCard, 62, "Marc node card", PS::None, PR::NodeCard, true},
    {MarcElemCard, 63, "Marc element card", PS::None, PR::ElemCard, true},
    {Unv, 70, "universal elements", PS::Elements, PR::Writer, false},
    {Fluent, 72, "Fluent", PS::Elements, PR::Writer, false},
    {NastranHexaQuad4, 90, "NASTRAN CHEXA-CQUAD4", PS::Elements, PR::Writer, false},
    {NastranHexaQuadr, 91, "NASTRAN CHEXA-CQUADR", PS::Elements, PR::Writer, false},
    {HeatBoundary, 121, "heat boundary", PS::None, PR::HeatBoundary, false},
    {DxfLine, 1001, "DXF lines", PS::Elements, PR::Writer, false},
    {DxfLinePlane, 1002, "DXF lines 2D", PS::Elements, PR::Writer, false},
    {Unv2412, 2412, "universal 2412", PS::None, PR::Writer, false},
    {Unv2452, 2452, "universal 2452", PS::Elements, PR::Writer, false},
};
}  // namespace plan_rows
using plan_rows::kPlanRows;

constexpr const PlanRow& plan_row(PlanCode c) { return kPlanRows[static_cast<std::size_t>(c)]; }

// The number a plan entry of the code keeps.
constexpr int code_of(PlanCode c) { return plan_row(c).code; }

// The row of a plan entry's number; null for none.
constexpr const PlanRow* plan_row_of_code(int code) {
  for (const PlanRow& r : kPlanRows)
    if (r.code == code) return &r;
  return nullptr;
}

// Whether a plan entry's number is the code's.
constexpr bool is_code(int code, PlanCode c) { return code == code_of(c); }

// How a statement word is matched (lower-cased for the English words).
enum class WordMatch : std::uint8_t { Is, Starts, Ends };

// Item 0: the statement that gives its code whatever item 1 says.
struct StatementWord {
  std::string_view word;
  WordMatch match;
  bool english;
  PlanCode code;
};

namespace plan_rows {
inline constexpr StatementWord kStatementWords[] = {
    {"出力", WordMatch::Is, false, Text},
    {"節点出力", WordMatch::Is, false, Node},
    {"要素出力カード", WordMatch::Is, false, ElemCard},
    {"節点出力カード", WordMatch::Is, false, NodeCard},
    {"node", WordMatch::Ends, true, Node},
    {"output", WordMatch::Is, true, Text},
    {"elem_card", WordMatch::Ends, true, ElemCard},
    {"elemcard", WordMatch::Ends, true, ElemCard},
    {"node_card", WordMatch::Ends, true, NodeCard},
    {"nodecard", WordMatch::Ends, true, NodeCard},
};
}  // namespace plan_rows
using plan_rows::kStatementWords;

// How item 1's word chooses between its row's code and the other one.
enum class WordPick : std::uint8_t {
  One,          // always the code
  Temperature,  // the other when item 2 begins "ondo" or "temp"
  Plane,        // the other when item 2 is "2"
  Group,        // the other when item 2 or 3 is "2452"
  MarcForm,     // the code with no item 3, the other with item 3 a comma form; item 2 the unit number
  Fluid,        // the code when the main window writes fluid output, else refused
};

// Item 1 (lower-cased): the format of an element statement.
struct FormatWord {
  std::string_view word;
  WordMatch match;
  PlanCode code;
  WordPick pick = WordPick::One;
  PlanCode other = PlanCode::Count;
};

namespace plan_rows {
inline constexpr FormatWord kFormatWords[] = {
    {"cquad4", WordMatch::Is, NastranQuad4},
    {"quad4", WordMatch::Is, NastranQuad4},
    {"cquadr", WordMatch::Is, NastranQuadr},
    {"quadr", WordMatch::Is, NastranQuadr},
    {"chexa", WordMatch::Is, NastranHexa},
    {"hexa", WordMatch::Is, NastranHexa},
    {"cpenta", WordMatch::Is, NastranPenta},
    {"penta", WordMatch::Is, NastranPenta},
    {"cpenta15", WordMatch::Is, NastranPenta15},
    {"penta15", WordMatch::Is, NastranPenta15},
    {"ctetra", WordMatch::Is, NastranTetra},
    {"tetra", WordMatch::Is, NastranTetra},
    {"ctetra2", WordMatch::Is, NastranTetra10},
    {"tetra2", WordMatch::Is, NastranTetra10},
    {"ctetra10", WordMatch::Is, NastranTetra10},
    {"tetra10", WordMatch::Is, NastranTetra10},
    {"chexa-cquad4", WordMatch::Is, NastranHexaQuad4},
    {"chexa_cquad4", WordMatch::Is, NastranHexaQuad4},
    {"hexa-quad4", WordMatch::Is, NastranHexaQuad4},
    {"quad4-hexa", WordMatch::Is, NastranHexaQuad4},
    {"chexa-cquadr", WordMatch::Is, NastranHexaQuadr},
    {"chexa_cquadr", WordMatch::Is, NastranHexaQuadr},
    {"hexa-quadr", WordMatch::Is, NastranHexaQuadr},
    {"quadr-hexa", WordMatch::Is, NastranHexaQuadr},
    {"abaq", WordMatch::Starts, Abaqus, WordPick::Temperature, AbaqusTemperature},
    {"calc", WordMatch::Starts, Abaqus, WordPick::Temperature, AbaqusTemperature},
    {"front", WordMatch::Starts, Abaqus, WordPick::Temperature, AbaqusTemperature},
    {"dxfline", WordMatch::Is, DxfLine, WordPick::Plane, DxfLinePlane},
    {"dxf_line", WordMatch::Is, DxfLine, WordPick::Plane, DxfLinePlane},
    {"unv", WordMatch::Is, Unv, WordPick::Group, Unv2452},
    {"univ", WordMatch::Is, Unv, WordPick::Group, Unv2452},
    {"elf", WordMatch::Is, Elf},
    {"nisa", WordMatch::Is, Nisa},
    {"nisa2", WordMatch::Is, Nisa},
    {"ansys", WordMatch::Is, Ansys},
    {"stl", WordMatch::Is, Stl},
    {"marc", WordMatch::Is, Marc, WordPick::MarcForm, MarcFree},
    {"fluent", WordMatch::Is, Fluent, WordPick::Fluid},
};
}  // namespace plan_rows
using plan_rows::kFormatWords;

constexpr bool word_matches(std::string_view text, std::string_view word, WordMatch m) {
  switch (m) {
    case WordMatch::Is: return text == word;
    case WordMatch::Starts: return text.substr(0, word.size()) == word;
    case WordMatch::Ends: return text.size() >= word.size() && text.substr(text.size() - word.size()) == word;
  }
  return false;
}

// Whether some text is matched by both words: then the table's order would
// choose, which it must not.
constexpr bool words_overlap(std::string_view a, WordMatch ma, std::string_view b, WordMatch mb) {
  if (ma == WordMatch::Is) return word_matches(a, b, mb);
  if (mb == WordMatch::Is) return word_matches(b, a, ma);
  if (ma != mb) return true;
  return word_matches(a, b, ma) || word_matches(b, a, ma);
}

// The rows: each at its own place, codes rising (so none twice). The
// words: no text matched by two of one table, each naming a row that a
// statement word gives, and every such row named by a word.
namespace plan_rows {
constexpr bool plan_codes_in_step() {
  if (std::size(kPlanRows) != static_cast<std::size_t>(PlanCode::Count)) return false;
  for (std::size_t i = 0; i < std::size(kPlanRows); ++i) {
    const PlanRow& r = kPlanRows[i];
    if (static_cast<std::size_t>(r.name) != i || (i > 0 && r.code <= kPlanRows[i - 1].code)) return false;
    if (r.statement != PS::None && r.run == PR::Nothing) return false;
  }
  for (std::size_t i = 0; i < std::size(kStatementWords); ++i) {
    const StatementWord& w = kStatementWords[i];
    if (plan_row(w.code).statement == PS::None) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (kStatementWords[j].english == w.english &&
          words_overlap(w.word, w.match, kStatementWords[j].word, kStatementWords[j].match))
        return false;
  }
  for (std::size_t i = 0; i < std::size(kFormatWords); ++i) {
    const FormatWord& w = kFormatWords[i];
    if (plan_row(w.code).statement == PS::None) return false;
    if ((w.other == Count) != (w.pick == WordPick::One || w.pick == WordPick::Fluid)) return false;
    if (w.other != Count && plan_row(w.other).statement != plan_row(w.code).statement) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (words_overlap(w.word, w.match, kFormatWords[j].word, kFormatWords[j].match)) return false;
  }
  for (const PlanRow& r : kPlanRows) {
    if (r.statement == PS::None) continue;
    bool named = false;
    for (const StatementWord& w : kStatementWords) named = named || w.code == r.name;
    for (const FormatWord& w : kFormatWords) named = named || w.code == r.name || w.other == r.name;
    if (!named) return false;
  }
  return true;
}
}  // namespace plan_rows
static_assert(plan_rows::plan_codes_in_step());

}  // namespace kv::output
