/*
 * Fills the model store from a universal (UNV) file: nodes, elements, groups, restraints and
 * results. read() resets the counts and hands one line after another to line(), which opens a
 * dataset or passes the line to the handler of the open one; a handler fetches the further lines
 * of its record itself. Early ends come as exceptions: EndRead, with fault set first where there
 * is one, and BadField for a field that is no number. Elements must stand before the groups naming
 * them, since groups look labels up among the elements read so far. finish() runs after any of
 * these ends.
 */
#include "formats/unv/universal_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "script/info_state.h"
#include "script/messages.h"
#include "model/coords.h"
#include "model/element_geometry.h"
#include "model/text.h"
#include "import/text_lines.h"
#include "results/listing_lines.h"
#include "results/quarter_cut.h"
#include "model/set_store.h"
#include "common/window_asks.h"
#include "session/session.h"
#include "script/solver_pick.h"

namespace kv::results {
namespace {

using std::size_t;
using std::string_view;

size_t z_universal_file(long long r) { return static_cast<size_t>(r); }

using EndRead = ListingStop;

// Positions (1-based) where a field ends: a non-blank followed by a blank.
std::vector<int> field_ends(string_view l) {
  std::vector<int> e;
  // Only a blank behind a field closes it, so callers add one to the line first. For "  12 7 " the
  // ends are 4 and 6: each is the 1-based place of the field's last character and the index of the
  // blank after it.
  for (size_t j = 1; j < l.size(); ++j)
    if (l[j - 1] != ' ' && l[j] == ' ') e.push_back(static_cast<int>(j));
  return e;
}

// Field k (1-based) of l by the ends given, blanks removed.
std::string field(string_view l, const std::vector<int>& ends, size_t k) {
  if (k < 1 || k > ends.size()) return {};
  const size_t from = k == 1 ? 0 : z_universal_file(ends[k - 2]), to = z_universal_file(ends[k - 1]);
  if (from >= l.size()) return {};
  return model::buf_short(l.substr(from, to - from));
}

// from_chars takes no leading plus, so it is stepped over. Empty text, anything left behind the
// digits or a value beyond long long throws BadField, which read() reports with the line number.
long long whole(const std::string& t) {
  long long v = 0;
  const char* b = t.data() + (t.starts_with("+") ? 1 : 0);
  const auto [end, ec] = std::from_chars(b, t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) throw BadField{t};
  return v;
}

double real(const std::string& t) { return real_field(t, 1, static_cast<int>(t.size())); }

// The first fields of l (split by blanks) as whole numbers into v; how many
// there were. Fields l lacks read 0.
template <size_t K>
size_t leading_numbers(string_view l, std::array<long long, K>& v) {
  // Zeroed first, so a caller may use a field the line lacks; only the returned count tells a
  // missing field from a written 0. Fields beyond K are not looked at.
  v.fill(0);
  size_t i = 0, k = 0;
  for (; k < K; ++k) {
    while (i < l.size() && l[i] == ' ') ++i;
    if (i >= l.size()) break;
    const size_t from = i;
    while (i < l.size() && l[i] != ' ') ++i;
    const char* b = l.data() + from + (l[from] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(b, l.data() + i, v[k]);
    if (ec != std::errc() || end != l.data() + i) throw BadField{std::string(l.substr(from, i - from))};
  }
  return k;
}

// A coordinate field, with a Fortran "D" exponent read as "E" when repair is on.
double coordinate(string_view f, bool repair) {
  // The usual field is parsed in a stack buffer without making a string; whatever fails there goes
  // through real() on the full text. With repair on, "1.5D+01" becomes "1.5E+01" and reads as 15.
  char b[64];
  size_t n = 0;
  for (char c : f) {
    if (c == ' ') continue;
    if (n == sizeof b) break;
    b[n++] = repair && (c == 'D' || c == 'd') ? 'E' : c;
  }
  double v = 0;
  const char* from = b + (n > 0 && b[0] == '+' ? 1 : 0);
  const auto [end, ec] = std::from_chars(from, b + n, v);
  if (n > 0 && ec == std::errc() && end == b + n && std::isfinite(v)) return v;
  std::string t(f);
  return real(repair ? model::buf_to_bufed(t) : t);
}

// What is being read; None between datasets, where a line that opens nothing is passed over.
enum class Open { None, Nodes, Elements, Groups, Restraint, Scalar, Vector, Stress };
enum class Dest { Temperature, Fictive, HeatFlux, Displacement, TotalForce, InternalForce, Unbalanced, Stress };

// A result block is known by its title line: it must start with head, and its length without
// trailing blanks must be len1 or len2.
struct Block {
  const char* head;
  size_t len1, len2;
  Open kind;
  Dest dest;
};

// The greatest length here, 29, is also the limit line() tests before it calls header(); a longer
// title needs that limit raised too.
constexpr Block kBlocks[] = {
    {"TEMPERATURE DA", 19, 19, Open::Scalar, Dest::Temperature},
    {"FICTIVE-TEMP D", 20, 20, Open::Scalar, Dest::Fictive},
    {"HEATFLUX DATAS", 16, 16, Open::Scalar, Dest::HeatFlux},
    {"DISPLACEMENT D", 21, 21, Open::Vector, Dest::Displacement},
    {"TOTAL FORCE DA", 20, 20, Open::Vector, Dest::TotalForce},
    {"INTERNAL FORCE", 23, 23, Open::Vector, Dest::InternalForce},
    {"UNEQUILIBRATED", 29, 29, Open::Vector, Dest::Unbalanced},
    {"STRESS DATA SE", 16, 17, Open::Stress, Dest::Stress},
};

// File nodes stored in slots 1, 2, ... of an element of each descriptor id
// and node count. Gmsh writes a nine-node quadrilateral, an 18-node wedge and
// a 27-node brick under the linear ids, their nodes in its own order
// (corners first); the parabolic ids list corners and mid-sides in turn.
struct ElementKind {
  int fe;
  int nodes;
  std::vector<int> file_nodes;  // empty: all, in order
};

// An entry may name file nodes past its own count, which read as 0 from the zeroed list: ids 42
// and 92 get slots 4 and 8 empty this way, and element_record() fills them from slots 3 and 7. A
// repeated number, as in {1, 2, 3, 3, 4, 5, 6, 6}, folds a wedge into an eight-slot row.
const ElementKind kKinds[] = {
    {116, 20, {1, 3, 5, 7, 13, 15, 17, 19}}, {111, 4, {1, 2, 3, 4}},  {118, 10, {1, 3, 5, 10}},
    {45, 8, {1, 3, 5, 7, 2, 4, 6, 8}},       {95, 8, {1, 3, 5, 7, 2, 4, 6, 8}},
    {42, 6, {1, 3, 5, 7, 2, 4, 6, 8}},       {92, 6, {1, 3, 5, 7, 2, 4, 6, 8}},
    {44, 4, {}},                             {94, 4, {}},           {94, 9, {1, 2, 3, 4, 5, 6, 7, 8}},
    {115, 8, {}},                            {115, 27, {1, 2, 3, 4, 5, 6, 7, 8}},
    {112, 6, {1, 2, 3, 3, 4, 5, 6, 6}},      {112, 18, {1, 2, 3, 3, 4, 5, 6, 6}},
    {113, 15, {1, 3, 5, 5, 10, 12, 14, 14}}, {41, 3, {1, 2, 3}},    {91, 3, {1, 2, 3}},
    {11, 2, {1, 2}},                         {21, 2, {1, 2}},       {24, 3, {1, 3, 2}},
};

// Both id and count must match, since one id can occur with two counts (94 with 4 and 9, 115 with
// 8 and 27). Null makes the caller pass the element over.
const ElementKind* kind_of(int fe, long long nodes) {
  for (const ElementKind& k : kKinds)
    if (k.fe == fe && k.nodes == nodes) return &k;
  return nullptr;
}

// Beam descriptors carry an orientation record before their nodes.
bool beam(int fe) { return fe >= 11 && fe <= 32; }

bool dataset_end(string_view l) {
  const size_t b = l.find_first_not_of(' ');
  return b != string_view::npos && l.substr(b, l.find_last_not_of(' ') + 1 - b) == "-1";
}

// Whether l's last characters, or those before its last one, spell t.
bool number_at_end(string_view l, string_view t) {
  return l.ends_with(t) || (l.size() > t.size() && l.substr(l.size() - t.size() - 1, t.size()) == t);
}

// One object reads one file, as its flags and counts are not reset. The held line l is replaced by
// each fetch, so a handler must take what it needs from a line before it asks for the next.
struct UnvRead : ListingWalk {
  model::ModelStore& m;
  model::SetStore& sets;
  std::string path;
  bool named_sets = true;
  const bool series;
  const app::ReadShow& show;
  app::ReadFault fault = app::ReadFault::None;

  Open open = Open::None;
  // result_ended keeps later dataset numbers from opening anything, material_zero asks finish() to
  // shift the materials, and d_seen turns on the exponent repair in coordinate().
  bool result_ended = false, material_zero = false, d_seen = false;
  int nodes_read = 0;
  int element_kind = 0;
  // Groups: the field ends of the first entity line of a group, its length,
  // the set the group fills (0 none).
  std::vector<int> group_ends;
  size_t L1 = 0;
  bool group_fields = false;
  int group_set = 0;
  // Restraints: the set before the working columns, the name.
  int rbase = 0;
  std::string rname;
  const Block* block = nullptr;
  // Notices shown once per file.
  import::PassedOver passed;
  bool set_limit_shown = false, node_label_shown = false, elem_label_shown = false, face_label_shown = false;

  UnvRead(Session& session, const std::string& data, const app::ReadShow& shown)
      : ListingWalk(session, 500, 20000, 1), m(session.model), sets(session.sets), path(data), series(session.solver_pick.run_open), show(shown) {
    // A leading "*" is no part of the file name: it asks for a read without named restraint sets,
    // which a series gets as well.
    if (path.starts_with("*")) {
      path.erase(0, 1);
      named_sets = false;
    }
    if (series) named_sets = false;
  }

  // The file ended (read to its last line, or while a dataset wanted more).
  bool at_end = false;
  void need_next() {
    if (!next()) {
      // Set before the throw, because read() judges by at_end together with open whether the file
      // was cut.
      at_end = true;
      throw EndRead{};
    }
  }
  void skip(int n) {
    for (int k = 0; k < n; ++k) need_next();
  }
  // Said once the read is over, naming the file and its last line.
  void cut_file() {
    const std::string n = std::to_string(in.number());
    s.ui.notice(s.app.eng_mode ? "ERROR The file " + path + " ends inside a dataset (line " + n + "): the model read is incomplete."
                               : "エラー　ファイル " + path + " がデータセットの途中で終わっています（" + n +
                                     " 行目）。読み込んだモデルは不完全です。");
    s.script.err_flag = true;
    fault = app::ReadFault::Cut;
  }

  void once(bool& shown, const std::string& en, const std::string& jp) {
    // The flag is shared by all labels of one sort, so a file with many bad ones shows a single
    // notice naming the first.
    if (!shown) s.ui.notice(s.app.eng_mode ? en : jp);
    shown = true;
  }
  void bad_node_label(long long label) {
    once(node_label_shown, "Node Number " + std::to_string(label) + " not acceptable. The record is skipped.",
         "節点番号 " + std::to_string(label) + " は不適切です。そのデータを読み飛ばします");
  }
  // A bad label in a node record skips that record; here it ends the read. The fault is set before
  // the throw, since the catch of EndRead sets none.
  [[noreturn]] void bad_element_node(long long element, long long node) {
    const std::string E = std::to_string(element), N = std::to_string(node), L = std::to_string(in.number());
    script::Write_Message(s, 0, "ERROR Element " + E + " names node " + N + ", which no file can hold (node labels start at 1). File " + path + " line " + L,
                          "エラー　要素 " + E + " の節点番号 " + N + " は不適切です (節点番号は 1 以上)。ファイル " + path + " の " + L + " 行目");
    s.script.err_flag = true;
    fault = app::ReadFault::Invalid;
    throw EndRead{};
  }
  void capacity(bool nodes) {
    s.ui.notice(nodes ? (s.app.eng_mode ? "Number of Nodes    Exceed Limitation." : "節点数が　  上限オーバーです")
                      : (s.app.eng_mode ? "Number of Elements Exceed Limitation." : "要素数が  　上限オーバーです"));
    s.script.err_flag = true;
    fault = app::ReadFault::Limit;
    throw EndRead{};
  }

  // Dataset numbers.
  bool dataset_number() {
    if (l.ends_with("791")) {
      restraint_open();
      return true;
    }
    if (number_at_end(l, "2411") || number_at_end(l, "781")) {
      open = Open::Nodes;
      return true;
    }
    if (number_at_end(l, "2412") || number_at_end(l, "780")) {
      element_kind = number_at_end(l, "2412") ? 2412 : 780;
      open = Open::Elements;
      return true;
    }
    if (number_at_end(l, "2467") || number_at_end(l, "2452")) {
      group_open();
      return true;
    }
    return false;
  }

  void node_record() {
    if (dataset_end(l)) {
      open = Open::None;
      return;
    }
    std::array<long long, 1> first;
    leading_numbers(l, first);
    const long long label = first[0];
    // The label is taken before this fetch replaces the line. Fetching the coordinates before the
    // label is judged also leaves the reader at the next record when this one is skipped.
    need_next();
    if (label < 1 || label >= m.caps.node_num_max) return bad_node_label(label);
    // Row 0 is not used and the last row given is ne_capacity - 1: with a capacity of 1000 the
    // 1000th node ends the read.
    if (m.node_count + 1 >= m.caps.ne_capacity) capacity(true);
    const int r = ++m.node_count;
    m.node_num[z_universal_file(r)] = static_cast<int>(label);
    model::set_node_index(m, static_cast<int>(label), r);
    // The coordinate line is searched for a "D" only in the first ten nodes of the file; once one
    // is found, the repair holds for all later nodes.
    if (++nodes_read <= 10 && !d_seen) d_seen = l.find_first_of("dD") != std::string::npos;
    int w = 0;
    // Three columns of 25 fill 75 characters. Width 24 is taken only for a line of exactly 72
    // whose characters 24 and 48 end a number with a blank behind each, which right-aligned
    // columns of 25 would not show.
    if (l.size() >= 75) w = 25;
    else if (l.size() == 72 && l[23] != ' ' && l[47] != ' ' && l[24] == ' ' && l[48] == ' ') w = 24;
    if (w == 0) return;
    for (int k = 0; k < 3; ++k) m.node_xyz[z_universal_file(r)][z_universal_file(k + 1)] = coordinate(l.substr(z_universal_file(k * w), z_universal_file(w)), d_seen);
  }

  // One element record: its first line is held; its node lines (eight
  // nodes each, as many as the record's count needs) are read here.
  void element_record() {
    if (dataset_end(l)) {
      open = Open::None;
      // A series stops after its first element dataset; at_end stays false, so this does not count
      // as a cut file.
      if (series) throw EndRead{};
      return;
    }
    const int record_line = static_cast<int>(in.number());
    std::array<long long, 8> f;
    const size_t got = leading_numbers(l, f);
    // Dataset 780 holds the material in field 6 and the node count in field 8, dataset 2412 in
    // fields 4 and 6; hence the least number of fields asked for below.
    const bool old = element_kind == 780;
    if (got < (old ? 8u : 6u)) throw BadField{std::string(l)};
    const long long label = f[0], nn = f[old ? 7 : 5];
    const int fe = static_cast<int>(f[1]), prop = static_cast<int>(f[2]);
    const int mat = static_cast<int>(f[old ? 5 : 3]);
    // 64 is the size of the list file below, so this bound keeps the node loop inside it.
    if (nn < 1 || nn > 64) throw BadField{std::to_string(nn)};
    // Left unread, the orientation line would be taken for node labels.
    if (beam(fe)) need_next();
    std::array<int, 64> file{};
    long long count = 0;
    while (count < nn) {
      need_next();
      std::array<long long, 8> v;
      const size_t n = leading_numbers(l, v);
      // Lines are taken until the count is met: 20 nodes may come as 8, 8 and 4. An empty line, or
      // more labels than are still due, means the record and its count disagree.
      if (n == 0 || count + static_cast<long long>(n) > nn) throw BadField{std::string(l)};
      for (size_t j = 0; j < n; ++j) {
        // Node labels start at 1: 0 or less names no node.
        if (v[j] < 1) bad_element_node(label, v[j]);
        file[z_universal_file(count++)] = static_cast<int>(v[j]);
      }
    }
    // Looked up only after the node lines are consumed, so an unknown kind is passed over whole
    // and the next line starts a new record.
    const ElementKind* kind = kind_of(fe, nn);
    if (!kind) {
      passed.add("FE descriptor " + std::to_string(fe) + " of " + std::to_string(nn) + " nodes", record_line);
      return;
    }
    if (mat == 0) material_zero = true;
    if (m.elem_count + 1 >= m.caps.ne_capacity) capacity(false);
    const int e = m.elem_count + 1;
    auto& at = m.elem_attr[z_universal_file(e)];
    // Slot 1 is the material, 2 the property (the material where that is below 1), 3 the
    // descriptor id and 4 the label, by which groups find the element. The switch below overwrites
    // slot 1, and in part slot 3, for some ids.
    at = {0, mat, prop >= 1 ? prop : mat, fe, static_cast<int>(label)};
    model::TElemNodeRow row{};
    if (kind->file_nodes.empty())
      for (size_t k = 1; k <= z_universal_file(nn) && k <= 10; ++k) row[k] = file[k - 1];
    else
      for (size_t k = 1; k <= kind->file_nodes.size(); ++k) row[k] = file[z_universal_file(kind->file_nodes[k - 1] - 1)];
    switch (fe) {
      case 111: at[1] = -111; break;
      case 118: at[1] = -118; break;
      case 45: case 95: at[1] = fe, at[3] = -fe; break;
      case 94: if (nn == 9) at[1] = fe, at[3] = -fe; break;
      // Six-node triangles fill an eight-slot row with the last corner and last mid-side doubled:
      // file nodes 11 to 16 give 11, 13, 15, 15, 12, 14, 16, 16.
      case 42: case 92: row[4] = row[3], row[8] = row[7], at[1] = fe, at[3] = -fe; break;
      case 41: case 91: row[4] = row[3]; break;
      default: break;
    }
    m.elem_node[z_universal_file(e)] = row;
    m.elem_count = e;
  }

  void group_open() {
    // Column 1 of face_tab serves as the lookup from element label to element row. It is cleared
    // up to the highest label or the table's last row, then filled; of two elements with one label
    // the later row stands.
    int top = 0;
    for (int e = 1; e <= m.elem_count; ++e) top = std::max(top, m.elem_attr[z_universal_file(e)][4]);
    const int rows = static_cast<int>(m.face_tab.size()) - 1;
    for (int L = 1; L <= std::min(top, rows); ++L) m.face_tab[z_universal_file(L)][1] = 0;
    for (int e = 1; e <= m.elem_count; ++e) {
      const int L = m.elem_attr[z_universal_file(e)][4];
      if (L >= 1 && L <= rows) m.face_tab[z_universal_file(L)][1] = e;
      else
        once(face_label_shown, "Element Number " + std::to_string(L) + " exceeds the face rows. It is left out of the groups.",
             "要素番号 " + std::to_string(L) + " は面データ数を超えるため、グループから除きます");
    }
    open = Open::Groups;
    group_fields = false;
    group_set = 0;
    need_next();
    group_line();
  }

  void group_pair(const std::string& t, size_t a) {
    const std::string type = field(t, group_ends, a);
    // Only entity types ending in 8 are taken, as elements. group_set is 0 before the first name
    // and once the set limit is met, so pairs read then go nowhere.
    if (type.empty() || type.back() != '8' || group_set < 1) return;
    const long long tag = whole(field(t, group_ends, a + 1));
    if (tag < 1 || tag >= static_cast<long long>(m.face_tab.size())) return;
    const int e = m.face_tab[z_universal_file(tag)][1];
    if (e >= 1 && e <= m.elem_count) sets.set_member(group_set, z_universal_file(e), true);
  }

  void group_line() {
    // Length tells the lines apart: 40 characters or more are entity pairs, 20 or fewer a group
    // name or the closing -1, and anything between is passed over.
    const size_t n = l.size();
    if (n >= 40) {
      const std::string t = std::string(l) + ' ';
      if (!group_fields) {
        // The field ends are measured on the first long line after a name and used for the rest of
        // that group, so its columns must stay in place.
        L1 = n;
        group_ends = field_ends(t);
        group_fields = true;
      }
      group_pair(t, 1);
      // A line as long as the first can hold a second pair in fields 5 and 6; a shorter last one,
      // say 40 characters after lines of 80, holds one. If the first line had a single pair, field
      // 5 comes back empty and is ignored.
      if (n == L1) group_pair(t, 5);
    } else if (n <= 20) {
      if (model::buf_short(l) == "-1") {
        open = Open::None;
        // The end of the groups ends the whole read: nothing behind them in the file is looked at.
        throw EndRead{};
      }
      group_fields = false;
      group_set = 0;
      if (sets.set_count >= sets.set_capacity) {
        set_limit();
        return;
      }
      // Group sets are made with 2 and hold element rows; the restraint sets below have kind 1 and
      // hold node rows.
      group_set = sets.add(model::buf_shortef(l), 2);
    }
  }

  void set_limit() {
    once(set_limit_shown, "Error Exceed Limitation od set number. Limit=" + std::to_string(sets.set_capacity),
         "エラー　セット数が上限を超えています。上限=" + std::to_string(sets.set_capacity));
  }

  void restraint_open() {
    // The nine columns past set_count serve as working space and must exist; otherwise the dataset
    // is not opened.
    if (sets.set_count >= sets.set_capacity - 9) return set_limit();
    skip(2);
    rname = l;
    open = Open::Restraint;
    model::rebuild_node_index(m);
    rbase = sets.set_count;
    for (int k = 1; k <= 9; ++k) sets.clear_members(rbase + k, 0, sets.rows());
  }

  void restraint_line() {
    static const char* const kSuffix[] = {"", "_111", "_110", "_011", "_101", "_100", "_010", "_001"};
    if (l.size() >= 20) {
      const std::string t = std::string(l) + ' ';
      const auto ends = field_ends(t);
      const long long label = whole(field(t, ends, 1));
      // The three flags join to a text such as "110", compared with each suffix less its
      // underscore. Such a node goes into column 1, which takes every node found, and into column
      // 3, later named with "_110".
      const std::string flags = field(t, ends, 3) + field(t, ends, 4) + field(t, ends, 5);
      const int r = node_row_of(m, label);
      if (r < 1) bad_node_label(label);
      else {
        sets.set_member(rbase + 1, z_universal_file(r), true);
        for (int w = 2; w <= 8; ++w)
          if (flags == kSuffix[w - 1] + 1) sets.set_member(rbase + w, z_universal_file(r), true);
      }
      // A restraint record has three more lines, of which nothing is used.
      skip(3);
      return;
    }
    open = Open::None;
    if (!named_sets) return;
    for (int w = 1; w <= 8; ++w) {
      const int from = rbase + w;
      if (sets.last_member(from) < 1) continue;
      // Empty columns are closed up. set_count grows by at most one for each column, so j never
      // passes from and no column still to be read is overwritten. With only columns 1 and 4
      // filled, 1 stays and 4 moves to 2.
      const int j = ++sets.set_count;
      sets.set_name[z_universal_file(j)] = rname + kSuffix[w - 1];
      sets.set_kind[z_universal_file(j)] = 1;
      sets.set_mark[z_universal_file(j)] = 0;
      if (j != from) {
        sets.clear_members(j, 0, sets.rows());
        for (int r : sets.members(from, 0, static_cast<int>(sets.rows()) - 1)) sets.set_member(j, z_universal_file(r), true);
      }
    }
    // Columns behind the last named set still hold their members after a move.
    for (int k = sets.set_count + 1; k <= rbase + 8; ++k) sets.clear_members(k, 0, sets.rows());
  }

  bool header() {
    for (const Block& b : kBlocks) {
      if ((l.size() != b.len1 && l.size() != b.len2) || !l.starts_with(b.head)) continue;
      block = &b;
      open = b.kind;
      if (b.kind == Open::Stress)
        for (int i = 1; i <= m.node_count; ++i) {
          // Stresses are summed over the elements at a node, so sums and counts must start at 0
          // for each block.
          m.sort_tmp_index[z_universal_file(i)] = 0;
          for (int c = 1; c <= 6; ++c) m.res_layer.at(z_universal_file(i), c, 1) = 0;
        }
      skip(7);
      return true;
    }
    return false;
  }

  // A value written without its "E" before a negative three-digit exponent.
  static std::string single_value(std::string t) {
    if (t.size() >= 4 && t[t.size() - 4] == '-') t = t.substr(0, t.size() - 4) + "E" + t.substr(t.size() - 4);
    return t;
  }

  void put(int i, const double v[3]) {
    auto& nv = m.node_vec[z_universal_file(i)];
    auto& rv = m.res_val[z_universal_file(i)];
    switch (block->dest) {
      case Dest::Temperature: nv[4] = v[0]; break;
      case Dest::Fictive: rv[4] = v[0]; break;
      case Dest::HeatFlux: rv[5] = v[0], rv[6] = v[1], rv[7] = v[2]; break;
      case Dest::Displacement: nv[1] = v[0], nv[2] = v[1], nv[3] = v[2]; break;
      case Dest::TotalForce:
        for (int c = 1; c <= 3; ++c) m.res_layer.at(z_universal_file(i), c, 2) = v[c - 1];
        break;
      case Dest::InternalForce:
        for (int c = 1; c <= 3; ++c) m.res_layer.at(z_universal_file(i), c + 3, 2) = v[c - 1];
        break;
      case Dest::Unbalanced:
        rv[1] = v[0], rv[2] = v[1], rv[3] = v[2];
        // The second copy goes to row i + node_count, at most 2 * node_count, so this test keeps
        // it inside res_layer. Without the room it is left out, and res_val still has the values.
        if (2 * static_cast<long long>(m.node_count) < static_cast<long long>(m.res_layer.rows()))
          for (int c = 1; c <= 3; ++c) m.res_layer.at(z_universal_file(i + m.node_count), c, 2) = v[c - 1];
        break;
      case Dest::Stress: break;
    }
  }

  void node_value_record() {
    const bool scalar = open == Open::Scalar;
    if (scalar && l.size() < 10) return;
    const long long k = whole(model::buf_short(l));
    const int i = node_row_of(m, k);
    need_next();
    double v[3] = {0, 0, 0};
    const bool three = block->dest != Dest::Temperature && block->dest != Dest::Fictive;
    if (three)
      for (int c = 0; c < 3; ++c) v[c] = real_field(l, 13 * c + 1, 13 * c + 13);
    else
      v[0] = real(single_value(std::string(l)));
    if (i >= 1) put(i, v);
    else bad_node_label(k);
    // The record whose label equals node_count closes the block, so the results must end with that
    // label, as they do for nodes numbered 1 to node_count in order.
    if (k != m.node_count) return;
    open = Open::None;
    result_ended = true;
    if (scalar) app::ask_main_window(s, &app::WindowAsks::set_post_mode, true);
    else skip(3);
  }

  void stress_record() {
    // Value c of the line goes to column kComponent[c - 1]: the second to 4, the third to 2, the
    // sixth to 3.
    static const int kComponent[] = {1, 4, 2, 6, 5, 3};
    const long long k = whole(model::buf_short(cols(l, 3, 10)));
    if (l.size() < 30 || l[29] != '8') {
      s.ui.notice("Acceptable Element Type is 8-Node HEXA element. ");
      fault = app::ReadFault::Refused;
      throw EndRead{};
    }
    // k is used as an element row, not looked up as a label. When it is out of range its eight
    // lines are still fetched, or the next record would start in the wrong place.
    const bool row_ok = k >= 1 && k <= m.elem_count;
    if (!row_ok)
      once(elem_label_shown, "Element Number " + std::to_string(k) + " not acceptable. The record is skipped.",
           "要素番号 " + std::to_string(k) + " は不適切です。そのデータを読み飛ばします");
    for (int n = 1; n <= 8; ++n) {
      need_next();
      app::ask_main_window(s, &app::WindowAsks::set_post_mode, true);
      if (!row_ok) continue;
      const int i = node_row_of(m, m.elem_node[z_universal_file(k)][z_universal_file(n)]);
      if (i < 1) continue;
      ++m.sort_tmp_index[z_universal_file(i)];
      // Each value has 13 columns and the first of them is left out: value 1 is read from columns
      // 2 to 13, value 2 from 15 to 26.
      for (int c = 1; c <= 6; ++c) m.res_layer.at(z_universal_file(i), kComponent[c - 1], 1) += real_field(l, 13 * c - 11, 13 * c);
    }
    if (k != m.elem_count) return;
    // Nodes without a contribution keep 0.
    for (int i = 1; i <= m.node_count; ++i) {
      // The sums become means: a node with 10, 12, 14 and 16 from four elements gets 13.
      const int count = m.sort_tmp_index[z_universal_file(i)];
      if (count < 1) continue;
      for (int c = 1; c <= 6; ++c) m.res_layer.at(z_universal_file(i), c, 1) /= count;
    }
    open = Open::None;
    result_ended = true;
  }

  void line() {
    // Blanks a writer left after the last field mean nothing.
    while (!l.empty() && (l.back() == ' ' || l.back() == '\t')) l.remove_suffix(1);
    const size_t n = l.size();
    // Titles and dataset numbers are tried only while nothing is open, so a data line cannot open
    // another block. After a finished result the numbers are ignored, but further titles still
    // open.
    if (n <= 29 && open == Open::None && header()) return;
    if (n <= 12 && open == Open::None && !result_ended && dataset_number()) return;
    switch (open) {
      case Open::Scalar: case Open::Vector: return node_value_record();
      case Open::Stress: return stress_record();
      case Open::Restraint: return restraint_line();
      case Open::Groups: return group_line();
      case Open::Elements: return element_record();
      case Open::Nodes: return node_record();
      case Open::None: return;
    }
  }

  void finish() {
    // read() turned post mode off at its start, and scalar and stress results turn it on; while it
    // is off the file is kept as predata_deck.
    if (!app::ask_main_window(s, &app::WindowAsks::post_mode)) s.info.predata_deck = path;
    // One element of material 0 shifts slot 1 of all elements, so materials 0, 1 and 2 become 100,
    // 101 and 102 and stay distinct.
    if (material_zero)
      for (int e = 1; e <= m.elem_count; ++e) m.elem_attr[z_universal_file(e)][1] += 100;
    if (s.solver_pick.radio == solver::SolverRadio::Qlarin) quarter_check();
    s.ui.progress(0, 0, "");
    show.busy(false);
  }

  void quarter_check() {
    int negative = 0;
    for (int e = 1; e <= m.elem_count; ++e) {
      // Only the signs matter, so sums serve in place of the centre's coordinates. Nodes without a
      // row are left out.
      double sx = 0, sy = 0;
      for (int k = 1, nm = model::define_nm(m, e); k <= nm; ++k) {
        const int r = node_row_of(m, std::abs(m.elem_node[z_universal_file(e)][z_universal_file(k)]));
        if (r < 1) continue;
        sx += m.node_xyz[z_universal_file(r)][1], sy += m.node_xyz[z_universal_file(r)][2];
      }
      if (sx < 0 && sy < 0) ++negative;
    }
    const bool watched = series || (app::ask_main_window(s, &app::WindowAsks::script_window_shown) && s.info.shown);
    // More than a fifth of the elements must lie at negative x and y: of 100 elements, 20 leave
    // the model whole and 21 lead to Delete_Quarter().
    if (!watched || negative <= 0.2 * m.elem_count) return;
    const std::string tail = model::lower_copy(path.size() >= 6 ? path.substr(path.size() - 6) : path);
    if ((tail == "00.unv" || tail == "01.unv") && z_universal_file(m.elem_count + 1) < m.elem_node.size()) m.elem_node[z_universal_file(m.elem_count + 1)][0] = 0;
    Delete_Quarter(s);
  }

  app::ReadFault read() {
    m.node_count = m.elem_count = 0;
    m.csys[0] = 0;
    app::ask_main_window(s, &app::WindowAsks::set_post_mode, false);
    show.busy(true);
    s.ui.progress(1, 20000, "");
    try {
      if (import::refuse_unreadable_text(s, path)) {
        fault = app::ReadFault::Refused;
      } else if (in.open(s, path)) {
        while (next()) line();
        at_end = true;
      }
    } catch (const BadField& bad) {
      report_bad_field(s, path, in.number(), bad.text);
      fault = app::ReadFault::BadNumber;
    } catch (const EndRead&) {
    }
    // A result block whose numbers never reach the count stays open; a
    // mesh dataset left open is a cut file.
    if (at_end && (open == Open::Nodes || open == Open::Elements || open == Open::Groups || open == Open::Restraint)) cut_file();
    // Kinds passed over can set the fault only when nothing else did; an earlier one stands.
    if (fault == app::ReadFault::None) fault = passed.say(s, path);
    finish();
    return fault;
  }
};

}  // namespace

app::ReadFault Read_Univ_file(Session& s, const std::string& data, const app::ReadShow& show) {
  return UnvRead(s, data, show).read();
}

}  // namespace kv::results
