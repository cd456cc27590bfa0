/*
 * Turns a deck into model rows in one pass. Read_Marc_file clears the counts and hands each line
 * to MarcReader::handle, where a keyword line sets the mode and the lines after it go to the node,
 * element or set parser of that mode. Field columns are not fixed: they are worked out from the
 * first data line and applied to those after it. Set and material lines find elements through a
 * lookup built once, so the elements must stand before them in the deck. A fault sets ended, which
 * stops the loop and leaves the rows stored so far. Only then are the elements checked for
 * undefined nodes, since their coordinates may come later in the deck.
 */
#include "formats/marc/marc_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include "import/deck_lines.h"
#include "import/face_sets.h"
#include "import/import_sets.h"
#include "import/line_file.h"
#include "formats/marc/marc_sets.h"
#include "import/text_lines.h"
#include "model/coords.h"
#include "model/model_store.h"
#include "model/text.h"
#include "platform/clock.h"
#include "script/messages.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::import {
namespace {

using model::ModelStore;

// A plain comparison, so a byte above 127 (negative where char is signed) simply is no digit;
// std::isdigit is undefined for such a value.
bool digit(char c) { return c >= '0' && c <= '9'; }
bool starts_ci(std::string_view line, std::string_view w) {
  return line.size() >= w.size() && model::equal_ignoring_case(line.substr(0, w.size()), w);
}
// Characters from..from+n-1 (0-based) of line, cut at its end.
std::string_view cut(std::string_view line, long long from, long long n) {
  // A start beyond the end gives an empty field, where substr would throw; a length beyond the end
  // is clipped by substr itself. A short line therefore yields short or empty fields.
  if (from < 0 || n <= 0 || from >= static_cast<long long>(line.size())) return {};
  return line.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(n));
}
// An empty field counts as blank too, so nothing between two commas is treated like a field of
// spaces.
bool blank(std::string_view f) {
  return std::all_of(f.begin(), f.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Where the fields of node lines stand, from the first node line.
struct NodeLayout {
  bool known = false;
  int end = 0;     // end column (1-based) of the node number
  int width = 0;   // field width of a coordinate
  int coords = 0;  // coordinates a line holds (at most three are read)
  bool commas = false;
  int comma1 = 0;  // 0-based place of the first comma
};

// Where the fields of element lines stand, from the first line of a
// connectivity block: each line then has as many fields as it holds.
struct ElemLayout {
  bool known = false;
  int width = 0;  // end column of the element number: the field width
  bool commas = false;
};

// What a line without a keyword is read as. In None such lines are passed over.
enum class Mode { None, Node, Elem, NodeSet, ElemSet, FaceSet };

// The state of one read. Parsers return nothing; they report through fault and ended, and the loop
// in Read_Marc_file looks at ended before it takes another line.
struct MarcReader {
  MarcReader(Session& session, std::string_view file, const app::ReadShow& shown)
      : s(session), m(session.model), path(file), show(shown) {}
  Session& s;
  ModelStore& m;
  std::string path;
  // Held by reference, so the caller's object must outlive the reader.
  const app::ReadShow& show;
  app::ReadFault fault = app::ReadFault::None;
  LineFile file;
  int line_no = 0;
  std::string line;
  // Views into line, valid only until next() overwrites it.
  std::vector<std::string_view> parts;
  Mode mode = Mode::None;
  bool ended = false;
  bool mentat = false;
  bool cond_shown = false;
  // Fill position in the face list, taken at a face set header and replaced by the result of each
  // set line.
  int fill = 0;
  ElemLookup lookup;
  bool lookup_built = false;
  NodeLayout nl;
  ElemLayout el;
  platform::PumpThrottle pump;

  // The next line that is no "$" comment; false at the end of the file.
  bool next() {
    // Comment lines are counted as well, so the line number in a message matches the file.
    while (file.next(line)) {
      ++line_no;
      if (line.empty() || line[0] != '$') return true;
    }
    return false;
  }
  void bad_number() {
    report_bad_number(s, path, line_no);
    fault = app::ReadFault::BadNumber;
    ended = true;
  }
  void error(const std::string& en, const std::string& ja) {
    script::Write_Message(s, 0, en, ja);
    // The first fault is kept; a later one does not replace it.
    if (fault == app::ReadFault::None) fault = app::ReadFault::Limit;
    ended = true;
  }
  void count_limit(bool elements) {
    report_count_limit(s, elements, true);
    if (fault == app::ReadFault::None) fault = app::ReadFault::Limit;
    ended = true;
  }
  // Built from the element rows present at the first set or material line and then kept. Rows
  // added after that are not in it, so call it only once the connectivity has been read.
  const ElemLookup& current_lookup() {
    if (!lookup_built) {
      lookup.build(m);
      lookup_built = true;
    }
    return lookup;
  }

  // Face is tested before node, and edge sets are stored as face sets. What is neither face nor
  // node becomes an element set. The mode stays None until the name is stored, so a refused header
  // takes no set lines.
  void set_header() {
    mode = Mode::None;
    const std::string_view L = line;
    if (model::bufcheck_buf(L, " face") || model::bufcheck_buf(L, "edgemt")) {
      if (model::bufcheck_buf(L, "facemt")) mentat = true;
      fill = faceset_fill_start(m);
      show.put(app::ShowLine::Detail, "　要素面　データセット　読み込み中");
      if (!set_facename_set_marc(s, L))
        return error("ERROR EXCEED LIMITATION LIMITATION=" + std::to_string(m.caps.set_capacity),
                     "エラー　要素面セット　総数が　上限を超えています  上限=" + std::to_string(m.caps.set_capacity));
      // The count goes up only after the name was accepted, so a header over the limit leaves no
      // nameless set.
      ++m.face_set_count;
      mode = Mode::FaceSet;
      return;
    }
    const bool nodes = model::bufcheck_buf(L, " node") || model::bufcheck_buf(L, " ndsq");
    if (nodes) {
      show.put(app::ShowLine::Detail, "　節点　データセット　読み込み中");
      model::rebuild_node_index(m);
    } else {
      show.put(app::ShowLine::Detail, "　要素　データセット　読み込み中");
    }
    if (!set_Nename_set_marc(s, L)) {
      const std::string cap = std::to_string(m.caps.set_capacity);
      return error("ERROR EXCEED LIMITATION LIMITATIO=" + cap,
                   nodes ? "エラー　節点セットが　上限を超えています  上限=" + cap
                         : "エラー　要素セットが　上限を超えています  上限 =" + cap);
    }
    // As with face sets, counted only once the name is in.
    ++s.sets.set_count;
    mode = nodes ? Mode::NodeSet : Mode::ElemSet;
  }

  void set_line() {
    const ElemLookup& look = current_lookup();
    if (!cond_shown && model::bufcheck_buf(line, "cond")) {
      cond_shown = true;
      s.ui.notice(line);
    }
    if (mode == Mode::FaceSet) {
      // The result is either one of two fault codes or the new fill position, so both codes must
      // be ruled out before it is stored in fill.
      const int r = set_faceset_marc(s, mentat, fill, line, look);
      if (r == kBadNumberResult) return bad_number();
      if (r == kFaceListFull)
        return error("ERROR EXCEED LIMITATION LIMITATION of Surface Set   Max total Num. =" + std::to_string(m.caps.ne_capacity),
                     "要素表面セットが　上限を超えています  上限総数=" + std::to_string(m.caps.ne_capacity));
      fill = r;
      return;
    }
    if (set_Neset_marc(s, mode == Mode::NodeSet ? 1 : 2, line, look) == LineRead::BadNumber) bad_number();
  }

  // The element numbers of one list line get material mat; "a to b" with b
  // the second, fourth, ... number gives a..b.
  bool material_list(int mat, const ElemLookup& look) {
    const std::string_view L = line;
    auto give = [&](long long n) {
      // A number without an element row is ignored, so a range may have gaps.
      const int r = look.row(n);
      if (r >= 1 && r <= m.elem_count) m.elem_attr[static_cast<std::size_t>(r)][2] = mat;
    };
    long long prev = 0;
    std::size_t prev_at = 0;
    int count = 0;
    for (std::size_t i = 0; i < L.size();) {
      if (!digit(L[i])) {
        ++i;
        continue;
      }
      const std::size_t at = i;
      while (i < L.size() && digit(L[i])) ++i;
      long long n = 0;
      const auto r = std::from_chars(L.data() + at, L.data() + i, n);
      // The text holds digits only, so this fails just for a number too large for long long.
      if (r.ec != std::errc()) return false;
      give(n);
      // Looks for "to" between the two numbers, from two characters after the start of the first
      // to two before the second. In "1 to 5" the starts are 0 and 5, so two characters from place
      // 2 are compared. Both ends already have the material, and the loop adds 2, 3 and 4. It is
      // capped at the lookup's span, so a huge end number does not keep it running.
      if (++count % 2 == 0 && at >= prev_at + 4 &&
          model::bufcheck_buf(L.substr(prev_at + 2, at - 2 - (prev_at + 2) + 1), "to"))
        for (long long v = prev + 1; v < std::min<long long>(n, static_cast<long long>(look.span())); ++v) give(v);
      prev = n;
      prev_at = at;
    }
    return true;
  }

  // Reads its whole block itself instead of through a mode, and leaves the last list line as the
  // current one. A deck that ends inside the block just ends the read here.
  void material() {
    mode = Mode::None;
    const ElemLookup& look = current_lookup();
    if (!next() || !next()) return;
    // The material number: the integer in columns 1..k for the first k
    // from 5 on that ends a number.
    int mat = 0;
    // With 12 in columns 5 and 6, k = 5 gives 1, but no blank follows, so k = 6 replaces it with
    // 12 and the blank in column 7 ends the search.
    bool found = false;
    for (std::size_t k = 5; k <= 10; ++k) {
      if (k <= line.size() && !digit(line[k - 1])) continue;
      int v = 0;
      if (field_to_int(cut(line, 0, static_cast<long long>(k)), v)) {
        mat = v;
        found = true;
      }
      if (k < line.size() && line[k] == ' ') break;
    }
    if (!next() || !next() || !next()) return;
    // A decimal point marks a line of values rather than the element list, which then stands two
    // lines further on.
    if (line.find('.') != std::string::npos && (!next() || !next())) return;
    while (true) {
      if (found && !material_list(mat, look)) return bad_number();
      // A last non-blank "c" of either case carries the list on to the next line. Without a
      // material number the list lines are walked but change nothing.
      std::string_view t = line;
      while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
      if (t.empty() || model::lower_ascii(t.back()) != 'c' || !next()) return;
    }
  }

  // Works out the columns from the decimal points or commas of one line; false when no end of the
  // node number is found.
  bool node_layout() {
    const std::string_view L = line;
    std::vector<int> dots, commas;
    for (std::size_t i = 0; i < L.size(); ++i) {
      if (L[i] == '.') dots.push_back(static_cast<int>(i));
      if (L[i] == ',') commas.push_back(static_cast<int>(i));
    }
    nl.coords = std::min<int>(static_cast<int>(dots.size()), 3);
    const int Ln = static_cast<int>(L.size());
    int end = 0, w = 0;
    if (commas.empty()) {
      if (dots.size() >= 2) {
        // The distance between decimal points is the field width. If the middle number has its
        // point one column off, the distances differ by two, and the mean is right: 11 and 9, or 9
        // and 11, both give 10.
        const int a = dots[1] - dots[0];
        w = a;
        if (dots.size() >= 3) {
          const int b = dots[2] - dots[1];
          if (a - b == 2) w = a - 1;
          if (b - a == 2) w = a + 1;
        }
        // Counted back from the end of the line: 35 characters with three fields of 10 leave
        // columns 1 to 5 for the node number.
        end = Ln - w * static_cast<int>(dots.size());
      }
    } else {
      nl.commas = true;
      nl.comma1 = commas[0];
      // This width includes the comma, so node_line reads one character less for each field.
      if (commas.size() >= 2) w = commas[1] - commas[0];
      for (std::size_t i = 0; i + 1 < L.size(); ++i)
        if (digit(L[i]) && L[i + 1] == ',') {
          end = static_cast<int>(i) + 1;
          break;
        }
    }
    // Last resort: the number ends at the first digit before a blank or minus sign, and the rest
    // is split into three equal fields.
    if (end <= 0) {
      for (std::size_t i = 0; i < 20 && i + 1 < L.size(); ++i)
        if (digit(L[i]) && (L[i + 1] == ' ' || L[i + 1] == '-')) {
          end = static_cast<int>(i) + 1;
          w = (Ln - end) / 3;
          break;
        }
    }
    nl.end = end;
    nl.width = w;
    nl.known = end > 0;
    return nl.known;
  }

  void node_line() {
    // Once the layout is known, a line without a digit in the number's last column is no node line
    // and closes the block. A number ending before column 5 is not tested this way.
    if (nl.known && nl.end >= 5 &&
        (static_cast<std::size_t>(nl.end) > line.size() || !digit(line[static_cast<std::size_t>(nl.end) - 1]))) {
      mode = Mode::None;
      return;
    }
    // Short lines are skipped without leaving the block.
    if (line.size() <= 30) return;
    if (!nl.known && !node_layout()) return bad_number();
    if ((m.node_count + 1) % 1000 == 1) {
      show.put(app::ShowLine::Main, " 節点データ　読み込み中　　節点数＝" + std::to_string(m.node_count));
      if (pump.due()) {
        s.ui.progress(m.node_count % 10000, 10000, "");
        s.ui.pump();
      }
    }
    int number = 0;
    if (!field_to_int(cut(line, 0, nl.end), number)) return bad_number();
    // The next row must fit both the stated capacity and the array itself; row 0 is not used.
    if (m.node_count >= m.caps.ne_capacity - 1 || static_cast<std::size_t>(m.node_count) + 1 >= m.node_num.size()) {
      return count_limit(false);
    }
    // The number itself is an index into node_index, so it is checked before anything is stored.
    if (number < 1 || number >= m.caps.node_num_max || static_cast<std::size_t>(number) >= m.node_index.size())
      return error("ERROR Node Number Exceed Limitation " + std::to_string(m.caps.node_num_max),
                   "エラー　節点番号が上限を越えています " + std::to_string(m.caps.node_num_max));
    // Filled completely before a row is taken, so a bad field leaves no half-read node.
    // Coordinates the layout does not have stay 0.
    std::array<double, 3> xyz{};
    for (int k = 0; k < nl.coords; ++k) {
      const std::string_view f = nl.commas ? cut(line, nl.comma1 + 1 + static_cast<long long>(k) * nl.width, nl.width - 1)
                                           : cut(line, nl.end + static_cast<long long>(k) * nl.width, nl.width);
      // A blank field is 0, as in the fixed columns of the deck.
      if (!blank(f) && !field_to_real(f, xyz[static_cast<std::size_t>(k)])) return bad_number();
    }
    const int r = ++m.node_count;
    const auto R = static_cast<std::size_t>(r);
    m.node_num[R] = number;
    model::set_node_index(m, number, r);
    for (int k = 0; k < 3; ++k) m.node_xyz[R][static_cast<std::size_t>(k) + 1] = xyz[static_cast<std::size_t>(k)];
  }

  void elem_layout() {
    const std::string_view L = line;
    el.commas = L.find(',') != std::string_view::npos;
    el.width = 0;
    // Numbers are right-aligned, so the column where the first one ends is also the field width: a
    // number ending in column 5 means fields of five characters.
    for (std::size_t i = 0; i + 1 < L.size() && el.width == 0; ++i)
      if (digit(L[i]) && (L[i + 1] == ' ' || L[i + 1] == ',')) el.width = static_cast<int>(i) + 1;
    el.known = el.width > 0;
  }

  void elem_line() {
    if (line.size() <= 22) return;
    if (!el.known) elem_layout();
    if (!el.known) return;
    // A line of fewer than four numbers is no element line.
    int numbers = 0;
    for (std::size_t i = 0; i < line.size(); ++i)
      numbers += digit(line[i]) && (i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == ',');
    if (numbers < 4) return;
    // Fields: comma-separated, or of the element number's width.
    parts.clear();
    const std::string_view L = line;
    if (el.commas) {
      std::size_t from = 0;
      while (from <= L.size()) {
        const std::size_t c = L.find(',', from);
        parts.push_back(L.substr(from, c == std::string_view::npos ? std::string_view::npos : c - from));
        if (c == std::string_view::npos) break;
        from = c + 1;
      }
      while (!parts.empty() && blank(parts.back())) parts.pop_back();
    } else {
      for (long long at = 0; at < static_cast<long long>(L.size()); at += el.width) parts.push_back(cut(L, at, el.width));
    }
    if (parts.size() < 4) return;
    int number = 0, type = 0;
    if (!field_to_int(parts[0], number) || !field_to_int(parts[1], type)) return bad_number();
    model::TElemNodeRow nodes{};
    // Nodes beyond the tenth, or beyond the slots of the model, are dropped.
    const int slots = std::min(m.node_slots, 10);
    for (std::size_t k = 2; k < parts.size() && static_cast<int>(k) - 1 <= slots; ++k) {
      const std::string_view f = parts[k];
      // A fixed field ending in a blank holds no right-aligned number; its slot stays 0, which
      // means no node.
      if (blank(f) || (!el.commas && f.back() == ' ')) continue;
      if (!field_to_int(f, nodes[k - 1])) return bad_number();
    }
    if (m.elem_count >= m.caps.ne_capacity - 1 || static_cast<std::size_t>(m.elem_count) + 1 >= m.elem_node.size()) {
      return count_limit(true);
    }
    const int e = ++m.elem_count;
    const auto E = static_cast<std::size_t>(e);
    model::TElemNodeRow& row = m.elem_node[E];
    for (std::size_t k = 1; k <= 10; ++k) row[k] = nodes[k];
    model::TElemAttrRow& attr = m.elem_attr[E];
    attr[1] = 1;
    attr[2] = 1;
    attr[3] = type;
    attr[4] = number;
    switch (type) {
      case 134: case 135: case 164: case 127: case 130: case 133:
        // A negative first attribute marks a tetrahedron, as the Gmsh reader does for its types 4
        // and 11.
        attr[1] = -std::abs(attr[1]);
        break;
      case 136: case 137: {
        // A six-node prism is stored as a hexahedron with repeated corners: nodes 11 to 16 become
        // 11 12 13 13 14 15 16 16. The copy is needed because the row is overwritten while it is
        // being expanded.
        const std::array<int, 6> six{row[1], row[2], row[3], row[4], row[5], row[6]};
        constexpr std::array<int, 8> at{0, 1, 2, 2, 3, 4, 5, 5};
        for (std::size_t k = 0; k < 8; ++k) row[k + 1] = six[static_cast<std::size_t>(at[k])];
        break;
      }
      default: break;
    }
    if (e % 100 == 1 && pump.due()) {
      s.ui.progress(e % 10000, 10000, "");
      s.ui.pump();
    }
    if (e % 10000 == 1) show.put(app::ShowLine::Main, " 要素データ　読み込み中　　要素数＝" + std::to_string(e));
  }

  // Keywords are tested before the mode, so a new header closes the block before it without an end
  // line.
  void handle() {
    const std::string_view L = line;
    if (model::bufcheck_buf(L, "define") && model::bufcheck_buf(L, " set") &&
        (model::bufcheck_buf(L, "edgemt") || model::bufcheck_buf(L, " face") || model::bufcheck_buf(L, " node") ||
         model::bufcheck_buf(L, " ndsq") || model::bufcheck_buf(L, " elem")))
      return set_header();
    if (starts_ci(L, "coordinat")) {
      mode = Mode::Node;
      show.put(app::ShowLine::Detail, "　節点データ　読み込み中");
      // Passes over the line after the header, which holds no node.
      next();
      return;
    }
    if (starts_ci(L, "connect")) {
      mode = Mode::Elem;
      // Each connectivity block may have its own field width, so the layout is worked out anew.
      el = ElemLayout{};
      show.put(app::ShowLine::Detail, "　要素データ　読み込み中");
      next();
      return;
    }
    if (starts_ci(L, "initial") || starts_ci(L, "parameter")) {
      mode = Mode::None;
      // Nothing after this keyword is read.
      ended = true;
      return;
    }
    if (starts_ci(L, "isotropic")) return material();
    switch (mode) {
      case Mode::Node: return node_line();
      case Mode::Elem: return elem_line();
      case Mode::NodeSet:
      case Mode::ElemSet:
      case Mode::FaceSet: return set_line();
      case Mode::None: return;
    }
  }
};

// Elements come before the coordinates in a Marc deck, so a deck cut among
// its coordinates leaves elements on nodes it never defined: say so, naming
// the first, rather than show a model that looks whole.
bool report_missing_nodes(Session& s) {
  ModelStore& m = s.model;
  // Bounded by the array as well as by the count.
  const int rows = std::min<int>(m.elem_count, static_cast<int>(m.elem_node.size()) - 1);
  for (int e = 1; e <= rows; ++e) {
    const auto& slots = m.elem_node[static_cast<std::size_t>(e)];
    for (std::size_t k = 1; k < slots.size(); ++k) {
      const int n = slots[k];
      // Slots of 0 are unused. node_row goes through the node index, so the index must be up to
      // date before this check.
      if (n <= 0 || model::node_row(m, n) >= 1) continue;
      const std::string el = std::to_string(m.elem_attr[static_cast<std::size_t>(e)][4]), nd = std::to_string(n);
      script::Write_Message(s, 0, "ERROR.  Element " + el + ": Node " + nd + " is not defined.",
                            "エラー 要素 " + el + " の節点 " + nd + " 未設定です");
      return true;
    }
  }
  return false;
}

}  // namespace

app::ReadFault Read_Marc_file(Session& s, std::string_view MarcFile, const app::ReadShow& show) {
  ModelStore& m = s.model;
  show.busy(true);
  m.node_count = 0;
  m.elem_count = 0;
  app::ReadFault fault = app::ReadFault::None;
  {
    MarcReader r(s, MarcFile, show);
    if (r.file.open(s, r.path))
      while (!r.ended && r.next()) r.handle();
    fault = r.fault;
  }
  // Must come before the check for missing nodes, which finds nodes through this index.
  model::rebuild_node_index(m);
  // The check stands first in the condition, so its message is given even after another fault,
  // while that earlier fault is the one returned.
  if (report_missing_nodes(s) && fault == app::ReadFault::None) fault = app::ReadFault::Invalid;
  // Tells the model that faces are numbered in the Fluent convention; left untouched when no
  // element was read.
  if (m.elem_count >= 1) m.face_conv = true;
  show.busy(false);
  return fault;
}

}  // namespace kv::import
