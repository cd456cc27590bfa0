#include "formats/nastran/nastran_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/constraint_marks.h"
#include "import/deck_lines.h"
#include "import/deck_state.h"
#include "import/import_guard.h"
#include "import/import_sets.h"
#include "import/line_file.h"
#include "formats/nastran/nastran_cards.h"
#include "formats/nastran/nastran_systems.h"
#include "import/text_lines.h"
#include "model/attr_ranges.h"
#include "model/constraint_table.h"
#include "model/coords.h"
#include "model/model_store.h"
#include "model/numbers.h"
#include "model/text.h"
#include "script/output_plan.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "platform/paths.h"
#include "common/graph_state.h"
#include "script/messages.h"
#include "script/title_line.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::import {
namespace {

using std::size_t;
using std::string_view;

// The first letter is tested alone first: most lines are tried against
// every card name, and almost all fail there.
bool at(string_view t, size_t col, string_view name) {
  return t.size() >= col + name.size() && t[col] == name[0] && t.compare(col, name.size(), name) == 0;
}

// The name starting at one of the columns 1..cols.
bool named(string_view t, size_t cols, string_view name) {
  for (size_t c = 0; c < cols; ++c)
    if (at(t, c, name)) return true;
  return false;
}

bool blank_nastran_reader(string_view f) { return f.find_first_not_of(" \t") == string_view::npos; }

// The field without the blanks around it; empty when it is all blanks.
string_view trimmed(string_view f) {
  const size_t b = f.find_first_not_of(" \t");
  if (b == string_view::npos) return {};
  return f.substr(b, f.find_last_not_of(" \t") - b + 1);
}

// Non-empty and digits only, blanks around it aside.
bool digits(string_view f) { return model::Intcheck_s1(model::buf_shortef_view(f)); }

// Element families: the count of the form test, the accepted free-form
// counts and the refusal message.
enum Family { kTri, kRbar, kBar, kQuad, kTri6, kPenta, kHexa, kTetra, kQuad8, kFamilies };

struct FamilyRule {
  int n;              // count of the form test
  const char* shape;  // the refusal message's shape; nullptr for the short forms
  int elem_kind;      // element kind given to the property (0 none)
};

constexpr std::array<FamilyRule, kFamilies> kRules{{
    {3, nullptr, 0},
    {1, nullptr, 0},
    {2, "BAR", 2},
    {4, "QUAD", 4},
    {6, "TRIANGLE", 0},
    {6, "PENTA", 0},
    {6, "HEXA", 8},
    {6, nullptr, 0},
    {6, "QUAD8", 4},
}};

bool accepted(Family f, int r) {
  switch (f) {
    case kTri: return r >= 3;
    case kRbar: case kBar: return r >= 2;
    case kQuad: return r >= 4;
    case kTetra: return r == 4 || r == 6;
    default: return r == 6;
  }
}

// Which element card the line is (order 7 on of the recognition), or -1.
int element_family(string_view t) {
  if (named(t, 3, "ctria3") || named(t, 3, "ctriar")) return kTri;
  if (named(t, 4, "rbar")) return kRbar;
  if (named(t, 4, "crod") || named(t, 4, "cbar") || named(t, 4, "cbeam")) return kBar;
  if (named(t, 3, "cquad4") || named(t, 3, "cquadr")) return kQuad;
  if (named(t, 3, "ctriax6") || named(t, 3, "ctria6")) return kTri6;
  if (named(t, 3, "cpenta")) return kPenta;
  if (named(t, 4, "chexa")) return kHexa;
  if (named(t, 3, "ctetra")) return kTetra;
  // A nine-node quadrilateral is kept as the eight-node one, as the other
  // readers keep it.
  if (named(t, 3, "cquad8") || named(t, 3, "cquad9")) return kQuad8;
  return -1;
}

// The name of an element card the store holds no row for (upper case), or
// "" for any other line.
std::string element_not_read(string_view t) {
  static constexpr string_view kCards[] = {"cpyram", "cquad",  "cquadx", "cquadx4", "cquadx8", "ctriax", "ctrax3",
                                           "ctrax6", "cshear", "ctube",  "conrod", "cbush",   "cbush1d", "cgap",   "celas1",
                                           "celas2", "celas3", "celas4", "cdamp1", "cdamp2",  "cdamp3",  "cdamp4", "cvisc",
                                           "cbend",  "cmass1", "cmass2", "cmass3", "cmass4",  "cconeax", "cweld",  "cfast"};
  size_t e = 0;
  while (e < t.size() && e < 8 && ((t[e] >= 'a' && t[e] <= 'z') || (t[e] >= '0' && t[e] <= '9'))) ++e;
  const string_view name = t.substr(0, e);
  for (string_view c : kCards)
    if (name == c) {
      std::string u(name);
      for (char& ch : u) ch = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
      return u;
    }
  return {};
}

// The fields of a constraint or load line: the line with a comma appended,
// field k closed by comma k (field 1 the card name).
struct Fields {
  std::vector<string_view> f;  // f[k] for k = 1..count
  void split(string_view t) {
    f.assign(1, string_view());
    size_t from = 0;
    for (size_t p = 0; p < t.size(); ++p)
      if (t[p] == ',') {
        f.push_back(t.substr(from, p - from));
        from = p + 1;
      }
  }
  int count() const { return static_cast<int>(f.size()) - 1; }
  string_view operator[](int k) const { return k >= 1 && k <= count() ? f[static_cast<size_t>(k)] : string_view(); }
};

struct Reader {
  Session& s;
  model::ModelStore& m;
  NastranCards& cards;
  bool node_only;
  const app::ReadShow& show;
  bool prop_only = false;
  LineFile file;
  std::string line, cont, work;
  int line_no = 0;
  int card_no = 0;  // the number of the card's first line
  bool failed = false;  // an error message ended the read

  // GRID cards keep the form of the first GRID card of the file.
  int grid_form = -1;  // -1 undecided, 0 free, 1 fixed

  // Element runs: cards of one family with no card of another family stored between.
  std::array<int, kFamilies> run{};
  std::array<bool, kFamilies> run_fixed{};
  std::array<int, kFamilies> run_r{};
  std::vector<unsigned char> elem_kind;  // per property: 2, 4, 8 of the last bar, quadrilateral, hexahedron

  // Sets of this read (0 until the first card that needs one).
  int spc_set = 0, force_set = 0, pload2_set = 0, pload4e_set = 0, pload4n_set = 0;
  ElemLookup elems;
  std::vector<signed char> load_sign;  // per element row: the sign of its last PLOAD2 pressure
  double pmin = 1e50, pmax = -1e50;
  bool pressures = false;

  Fields fields;
  std::vector<string_view> words;
  // The model-generator edition decodes the first parameter title line.
  bool title_pending = false;
  std::string path_;

  Reader(Session& session, bool only_nodes, const app::ReadShow& shown)
      : s(session), m(session.model), cards(session.deck.nastran), node_only(only_nodes), show(shown) {}

  // Ends the read with the line's error.
  // The card that ends the read, and why.
  bool bad_line(std::string_view why = "a field is blank or holds no number",
                std::string_view why_ja = "空欄か数値でない欄があります") {
    const std::string head = "ERROR Line " + std::to_string(card_no) + "  " + line;
    script::Write_Message(s, 0, head + "  (" + std::string(why) + ")", head + "  (" + std::string(why_ja) + ")");
    failed = true;
    return false;
  }

  // The store's limits (element cards: whatever the node count).
  bool limit_reached(bool elements) {
    if (!Exceed_limitation(s, elements)) return false;
    failed = true;
    return true;
  }

  bool next_line(std::string& into) {
    if (!file.next(into)) return false;
    ++line_no;
    // Its letter codes are case-sensitive: read before the lower-casing.
    if (title_pending && !into.empty() && into[0] == '$' && at(into, 7, "Ks,")) {
      title_pending = false;
      if (script::Read_title(s, into) == script::TitleRead::BadField) {
        report_bad_number(s, path_, line_no);
        failed = true;
      }
    }
    lower_letters(into);
    return true;
  }

  // Letters A to Z only; a double-byte character is kept as written. Almost
  // every line is single-byte text, lowered in one pass without the lead
  // byte test.
  static void lower_letters(std::string& t) {
    char* const p = t.data();
    const size_t n = t.size();
    unsigned char high = 0;
    for (size_t i = 0; i < n; ++i) high |= static_cast<unsigned char>(p[i]);
    if (high < 0x80) {
      for (size_t i = 0; i < n; ++i) p[i] = model::lower_ascii(p[i]);
      return;
    }
    for (size_t i = 0; i < n; ++i) {
      if (platform::is_cp932_lead(static_cast<unsigned char>(p[i]))) ++i;
      else p[i] = model::lower_ascii(p[i]);
    }
  }

  int make_set(const char* name, int kind) {
    model::SetStore& st = s.sets;
    const int cap = m.caps.set_capacity;
    if (st.set_count >= cap || st.set_count >= st.set_capacity) {
      const std::string c = std::to_string(cap);
      script::Write_Message(s, 0, "ERROR EXCEED LIMITATION LIMITATIO=" + c,
                            kind == 2 ? "エラー　要素セットが　上限を超えています  上限 =" + c
                                      : "エラー　節点セットが　上限を超えています  上限=" + c);
      failed = true;
      return 0;
    }
    // The node sets' members are found through the lookup: current from here on.
    if (kind == 1 || std::string_view(name) == "PLOAD4E") model::rebuild_node_index(m);
    return st.add(name, kind);
  }

  // The row of a node number; GRID cards keep node_index current, so a
  // number without a row is looked up without rebuilding the lookup.
  int node_of(long long number) const {
    if (number < 1 || number > m.caps.node_num_max || static_cast<size_t>(number) >= m.node_index.size()) return 0;
    const int r = m.node_index[static_cast<size_t>(number)];
    return r >= 1 && r <= m.node_count && m.node_num[static_cast<size_t>(r)] == number ? r : 0;
  }

  void add_node_to(int j, long long number) {
    const int r = node_of(number);
    if (j >= 1 && r >= 1) s.sets.set_member(j, static_cast<size_t>(r), true);
  }

  int elem_row(long long number) {
    if (elems.built_for() != m.elem_count) elems.build(m);
    return elems.row(number);
  }

  void add_elem_to(int j, long long number, double p) {
    const int r = elem_row(number);
    if (j < 1 || r < 1) return;
    s.sets.set_member(j, static_cast<size_t>(r), true);
    if (load_sign.size() <= static_cast<size_t>(r)) load_sign.resize(static_cast<size_t>(m.elem_count) + 1, 0);
    load_sign[static_cast<size_t>(r)] = p >= 0 ? 1 : -1;
  }

  // The line with its comma; comma form when the line has two commas of its own.
  bool split_card() {
    work.assign(line);
    work += ',';
    const bool comma_form = std::count(line.begin(), line.end(), ',') >= 2;
    if (comma_form) fields.split(work);
    else split_words(line, words);
    return comma_form;
  }
  string_view word(int k) const { return k >= 1 && static_cast<size_t>(k) <= words.size() ? words[static_cast<size_t>(k) - 1] : string_view(); }

  bool constraint(long long node, int code) {
    if (model::add_constraint(s.model, script::message_channel(s), 0, static_cast<int>(node), code)) return true;
    failed = true;
    return false;
  }

  // SPC and the cards named so: node and component from fields or words 3
  // and 4; SPC1 by its own layout (SID, C, G1 ... G6 or G1 THRU G2).
  bool spc() {
    if (spc_set == 0 && (spc_set = make_set("SPC", 1)) == 0) return false;
    const bool comma_form = split_card();
    auto item = [&](int k) { return comma_form ? fields[k] : word(k); };
    const long long off = s.deck.import_node_offset;
    if (at(line, 0, "spc1")) {
      int code = 0;
      if (!field_to_int(item(3), code)) return bad_line();
      if (model::bufcheck_buf(item(5), "thru")) {
        int g1 = 0, g2 = 0;
        if (!field_to_int(item(4), g1) || !field_to_int(item(6), g2)) return bad_line();
        const long long last = std::min<long long>(g2 + off, m.caps.node_num_max);
        for (long long g = g1 + off; g <= last; ++g) {
          if (node_of(g) < 1) continue;
          add_node_to(spc_set, g);
          if (!constraint(g, code)) return false;
        }
        return true;
      }
      for (int k = 4; k <= 9; ++k) {
        if (blank_nastran_reader(item(k))) continue;
        int g = 0;
        if (!field_to_int(item(k), g)) return bad_line();
        add_node_to(spc_set, g + off);
        if (!constraint(g + off, code)) return false;
      }
      return true;
    }
    int g = 0;
    if (!field_to_int(item(3), g)) return bad_line();
    add_node_to(spc_set, g + off);
    int code = 1;
    if (!blank_nastran_reader(item(4))) {
      double c = 0;
      if (!field_to_real(item(4), c) || std::fabs(c) > 2e9) return bad_line();
      code = static_cast<int>(model::round_half_even(c));
    }
    if (!constraint(g + off, code)) return false;
    if (comma_form && digits(fields[6])) {
      int g2 = 0;
      if (field_to_int(fields[6], g2)) add_node_to(spc_set, g2 + off);
    }
    return true;
  }

  // FORCE: a load record per line with components (fields 6..11 times F).
  bool force() {
    if (force_set == 0 && (force_set = make_set("Force", 1)) == 0) return false;
    const bool comma_form = split_card();
    const long long off = s.deck.import_node_offset;
    int g = 0;
    if (!field_to_int(comma_form ? fields[3] : word(3), g)) return bad_line();
    add_node_to(force_set, g + off);
    if (!comma_form) return true;
    double F = 1, v[7] = {};
    bool any = false;
    if (!blank_nastran_reader(fields[5]) && !field_to_real(fields[5], F)) return bad_line();
    for (int i = 6; i <= 11; ++i) {
      if (blank_nastran_reader(fields[i])) continue;
      if (!field_to_real(fields[i], v[i - 5])) return bad_line();
      any = true;
    }
    if (!any) return true;
    return force_record(g + off, F, v);
  }

  // FORCE1 (G, F, G1, G2) and FORCE2 (G, F, G1 .. G4): F along the unit
  // vector from G1 to G2, or along the cross product of G1->G2 and G3->G4.
  // The grid points may come later in the deck, so the direction is taken
  // once the whole file is read.
  struct DirectedForce {
    int record;
    double F;
    std::array<long long, 4> g;
    int points;
    int card_no;
    std::string line;
  };
  std::vector<DirectedForce> directed;

  bool directed_force(int points) {
    if (force_set == 0 && (force_set = make_set("Force", 1)) == 0) return false;
    const bool comma_form = split_card();
    const long long off = s.deck.import_node_offset;
    int g = 0;
    if (!field_to_int(comma_form ? fields[3] : word(3), g)) return bad_line();
    add_node_to(force_set, g + off);
    if (!comma_form) return true;
    DirectedForce d{0, 0, {}, points, card_no, line};
    if (blank_nastran_reader(fields[4]) || !field_to_real(fields[4], d.F)) return bad_line();
    for (int i = 0; i < points; ++i) {
      int gi = 0;
      if (!field_to_int(fields[5 + i], gi)) return bad_line();
      d.g[static_cast<size_t>(i)] = gi + off;
    }
    const double none[7] = {};
    if (!force_record(g + off, 1, none)) return false;
    d.record = s.output.load_count;
    directed.push_back(std::move(d));
    return true;
  }

  // The components of the FORCE1 and FORCE2 records; a grid point the file
  // does not define, or points that give no direction, end the read.
  bool direct_forces() {
    for (const DirectedForce& d : directed) {
      std::array<std::array<double, 3>, 4> p{};
      bool known = true;
      for (int i = 0; i < d.points; ++i) {
        const int r = node_of(d.g[static_cast<size_t>(i)]);
        if (r < 1) {
          known = false;
          break;
        }
        const auto& x = m.node_xyz[static_cast<size_t>(r)];
        p[static_cast<size_t>(i)] = {x[1], x[2], x[3]};
      }
      std::array<double, 3> v{};
      if (known) {
        const std::array<double, 3> a{p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
        if (d.points == 2) {
          v = a;
        } else {
          const std::array<double, 3> b{p[3][0] - p[2][0], p[3][1] - p[2][1], p[3][2] - p[2][2]};
          v = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        }
      }
      const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
      if (!known || !(len > 0) || !std::isfinite(len)) {
        card_no = d.card_no;
        line = d.line;
        return bad_line();
      }
      for (int c = 1; c <= 3; ++c) m.res_layer.at(static_cast<size_t>(d.record), c, 1) = d.F * v[static_cast<size_t>(c - 1)] / len;
    }
    directed.clear();
    return true;
  }

  // Force record k = load_count + 1: the node and components 1 to 6 times F.
  bool force_record(long long node, double F, const double (&v)[7]) {
    auto& lr = m.res_layer;
    const int k = s.output.load_count + 1;
    if (lr.layers() < 2 || static_cast<size_t>(k) >= lr.rows()) {
      const std::string c = std::to_string(lr.rows() > 0 ? lr.rows() - 1 : 0);
      script::Write_Message(s, 0, "ERROR Number of Forces Exceed Limitation " + c, "エラー　荷重の数が上限 " + c + " を超えます");
      failed = true;
      return false;
    }
    s.output.load_count = k;
    lr.at(static_cast<size_t>(k), 0, 1) = static_cast<double>(node);
    for (int c = 1; c <= 6; ++c) lr.at(static_cast<size_t>(k), c, 1) = F * v[c];
    s.graph.grid_t.resize(static_cast<size_t>(k));
    s.graph.grid_t[static_cast<size_t>(k) - 1] = model::buf_short(work);
    return true;
  }

  bool pressure(string_view text, double& p) {
    if (!field_to_real(text, p)) return bad_line();
    pressures = true;
    pmin = std::min(pmin, p);
    pmax = std::max(pmax, p);
    return true;
  }

  bool pload2() {
    if (pload2_set == 0 && (pload2_set = make_set("PLOAD2", 2)) == 0) return false;
    const bool comma_form = split_card();
    auto item = [&](int k) { return comma_form ? fields[k] : word(k); };
    if (comma_form && fields.count() < 4) return true;
    double p = 0;
    if (!pressure(item(3), p)) return false;
    int e1 = 0;
    if (item(4).empty()) return true;
    if (!field_to_int(item(4), e1)) return bad_line();
    add_elem_to(pload2_set, e1, p);
    int e2 = 0;
    if (!digits(item(6)) || !field_to_int(item(6), e2) || elem_row(e2) < 1) return true;
    add_elem_to(pload2_set, e2, p);
    if (model::bufcheck_buf(item(5), "thru") && e1 <= e2)
      for (long long e = e1; e <= e2 && e < static_cast<long long>(elems.span()); ++e) add_elem_to(pload2_set, e, p);
    return true;
  }

  bool pload4() {
    if (pload4e_set == 0 && (pload4e_set = make_set("PLOAD4E", 2)) == 0) return false;
    const bool comma_form = split_card();
    int e = 0;
    if (!field_to_int(comma_form ? fields[3] : word(3), e)) return bad_line();
    const int r = elem_row(e);
    if (r >= 1) s.sets.set_member(pload4e_set, static_cast<size_t>(r), true);
    if (!comma_form || fields.count() < 8) return true;
    if (pload4n_set == 0 && (pload4n_set = make_set("PLOAD4N", 1)) == 0) return false;
    for (int k = 8; k <= 9; ++k) {
      int g = 0;
      if (digits(fields[k]) && field_to_int(fields[k], g)) add_node_to(pload4n_set, g + s.deck.import_node_offset);
    }
    return true;
  }

  // --- Coordinate systems ---

  CoordSystems systems;
  struct GridInSystem {
    int row, cp, line;
  };
  std::vector<GridInSystem> in_systems;  // GRID points given in a system of the deck

  // The data fields of a free-form line after its name or continuation
  // marker, blank fields kept; a closing comma opens no field.
  static void free_fields(string_view t, std::vector<std::string>& out) {
    size_t from = t.find(',');
    while (from != string_view::npos && from + 1 <= t.size()) {
      const size_t c = t.find(',', from + 1);
      const string_view f = t.substr(from + 1, c == string_view::npos ? string_view::npos : c - from - 1);
      if (c != string_view::npos || !f.empty()) out.emplace_back(trimmed(f));
      from = c;
    }
  }

  // CORD2R, CORD2C, CORD2S in free, fixed or large fields: CID, RID, A1..A3,
  // B1..B3 and, on the continuation, C1..C3.
  bool cord2() {
    CoordCard card;
    card.kind = line[5];
    card.line = card_no;
    const bool large = line.size() > 6 && line[6] == '*';
    const bool commas = line.find(',') != std::string::npos;
    const size_t width = large ? 16 : 8, per_line = large ? 4 : 8;
    auto fixed_fields = [&](const std::string& t, size_t count, std::vector<std::string>& out) {
      for (size_t k = 0; k < count; ++k) {
        const size_t at = 8 + width * k;
        out.emplace_back(trimmed(at < t.size() ? string_view(t).substr(at, width) : string_view()));
      }
    };
    auto number_or_blank = [](const std::string& f) {
      double v = 0;
      return f.empty() || field_to_real(f, v);
    };
    std::vector<std::string> f;
    bool words = false;
    if (commas) {
      free_fields(line, f);
    } else {
      fixed_fields(line, per_line, f);
      // Blank-separated values that do not keep to the columns.
      if (!std::all_of(f.begin(), f.end(), number_or_blank)) {
        f.clear();
        words = true;
        split_words(line, this->words);
        for (size_t k = 1; k < this->words.size(); ++k) f.emplace_back(this->words[k]);
      }
    }
    // Continuation markers are no values.
    std::erase_if(f, [](const std::string& x) { return !x.empty() && (x[0] == '+' || x[0] == '*'); });
    while (f.size() < 11) {
      cont.clear();
      if (!next_line(cont) ||
          // A line that begins with a letter is the next card, not the rest of this one.
          (!cont.empty() && ((cont[0] >= 'a' && cont[0] <= 'z') || (cont[0] >= 'A' && cont[0] <= 'Z'))))
        return bad_line("the card ends before its fields", "カードの欄が足りません");
      if (commas) {
        free_fields(cont, f);
      } else if (words) {
        split_words(cont, this->words);
        for (size_t k = 1; k < this->words.size(); ++k) f.emplace_back(this->words[k]);
      } else {
        fixed_fields(cont, per_line, f);
      }
      std::erase_if(f, [](const std::string& x) { return !x.empty() && (x[0] == '+' || x[0] == '*'); });
    }
    double v[11] = {};
    for (size_t k = 2; k < 11; ++k)
      if (!f[k].empty() && !field_to_real(f[k], v[k])) return bad_line();
    if (!field_to_int(f[0], card.cid) || card.cid < 1 || !(f[1].empty() || field_to_int(f[1], card.rid)) || card.rid < 0)
      return bad_line();
    card.a = {v[2], v[3], v[4]};
    card.b = {v[5], v[6], v[7]};
    card.c = {v[8], v[9], v[10]};
    if (!systems.add(card)) {
      const std::string C = std::to_string(card.cid), L = std::to_string(card_no);
      script::Write_Message(s, 0, "ERROR Line " + L + "  coordinate system " + C + " is defined twice. File " + path_,
                            "エラー " + L + " 行目 座標系 " + C + " が二度定義されています。ファイル " + path_);
      failed = true;
      return false;
    }
    return true;
  }

  // The CP field of the GRID card just stored (0 the basic system).
  bool grid_cp(bool large, bool fixed_form, int& cp) {
    cp = 0;
    std::string_view f;
    std::vector<std::string> fs;
    if (fixed_form) {
      f = line.size() > 16 ? string_view(line).substr(16, 8) : string_view();
    } else {
      // The comma form the card parser read: the large card's, the line's,
      // or the line with its blanks turned into commas.
      std::string t = large ? work : line;
      std::string c;
      compress_to(c, t);
      free_fields(c, fs);
      if (fs.size() < 4 && !large) {
        compress_to(c, set_buf_B2(line));
        fs.clear();
        free_fields(c, fs);
      }
      if (fs.size() >= 2) f = fs[1];
    }
    f = trimmed(f);
    return f.empty() || (field_to_int(f, cp) && cp >= 0);
  }

  // The points given in a system of the deck, into basic coordinates.
  void apply_systems() {
    if (failed || in_systems.empty()) return;
    std::string en, ja;
    if (!systems.resolve(en, ja)) {
      script::Write_Message(s, 0, "ERROR " + en + ". File " + path_, "エラー " + ja + "。ファイル " + path_);
      failed = true;
      return;
    }
    for (const GridInSystem& g : in_systems) {
      auto& row = m.node_xyz[static_cast<size_t>(g.row)];
      Vec3 p{row[1], row[2], row[3]};
      if (!systems.to_basic(g.cp, p)) {
        const std::string N = std::to_string(m.node_num[static_cast<size_t>(g.row)] - s.deck.import_node_offset);
        const std::string C = std::to_string(g.cp), L = std::to_string(g.line);
        script::Write_Message(s, 0,
                              "ERROR Line " + L + "  GRID " + N + " is given in coordinate system " + C +
                                  ", which the file does not define (CORD2R, CORD2C and CORD2S are read). File " + path_,
                              "エラー " + L + " 行目 GRID " + N + " の座標系 " + C + " がファイルに定義されていません (読めるのは CORD2R, CORD2C, CORD2S)。ファイル " + path_);
        failed = true;
        return;
      }
      row[1] = p[0];
      row[2] = p[1];
      row[3] = p[2];
    }
  }

  bool property() {
    const int before = cards.prop_card_count;
    const CardRead r = set_shell_solid_pmatx(s, line_no, line);
    if (r == CardRead::BadNumber) return bad_line();
    if (r == CardRead::NotRead && cards.prop_card_count > before) {
      // A property number outside the table: reported by the card, the read ends.
      s.app.stop_flag = true;
      failed = true;
      return false;
    }
    return true;
  }

  bool grid() {
    ++m.node_count;
    CardRead r;
    const bool large = at(line, 0, "grid*");
    if (large) {
      r = large_grid();
    } else {
      // Fixed and free GRID cards may be mixed: each card has its own form.
      grid_form = node_fixcheck_nas(line) ? 1 : 0;
      r = grid_form == 1 ? set_node_grid_Fix(s, line) : set_node_grid_comma(s, line);
    }
    if (r != CardRead::Ok) {
      --m.node_count;
      if (r == CardRead::BadNumber) return bad_line();
      // A refused number or a full store was reported and stops the read.
      if (s.app.stop_flag) {
        failed = true;
        return false;
      }
      return true;
    }
    s.deck.deck_node_count = m.node_count;
    int cp = 0;
    if (!grid_cp(large, grid_form == 1 && !large, cp)) {
      --m.node_count;
      return bad_line();
    }
    if (cp != 0) in_systems.push_back({m.node_count, cp, card_no});
    return true;
  }

  // GRID* in large fields: 8 columns of name, then ID, CP, X1, X2 in 16
  // columns each; the continuation after its 8-column marker holds X3. Read
  // as the free form of the same card.
  CardRead large_grid() {
    if (line.find(',') != std::string::npos) {
      // Free large field: "grid*,id,cp,x1,x2" and "*,x3".
      cont.clear();
      if (!next_line(cont)) return CardRead::BadNumber;
      const size_t c = cont.find(',');
      work = "grid," + line.substr(line.find(',') + 1);
      while (!work.empty() && (work.back() == ' ' || work.back() == ',')) work.pop_back();
      std::string x3 = c == std::string::npos ? std::string() : cont.substr(c + 1);
      x3 = x3.substr(0, x3.find(','));
      work += "," + x3;
      return set_node_grid_comma(s, work);
    }
    auto field16 = [](const std::string& t, size_t k) {
      const size_t at = 8 + 16 * k;
      return at < t.size() ? t.substr(at, 16) : std::string();
    };
    cont.clear();
    if (!next_line(cont)) return CardRead::BadNumber;
    work = "grid," + field16(line, 0) + "," + field16(line, 1) + "," + field16(line, 2) + "," + field16(line, 3) + "," +
           field16(cont, 0);
    return set_node_grid_C(s, work);
  }

  void give_back_element() {
    const auto e = static_cast<size_t>(m.elem_count);
    m.elem_node[e] = {};
    m.elem_attr[e] = {1, 1, 1, 1, 1};
    --m.elem_count;
  }

  // The first field of a fixed element card (nee nodes; an RBAR's two
  // without a property) that holds no whole number, in the order the card is
  // read: which field, its columns, and what it should hold.
  bool bad_fixed_element(int nee) {
    struct Field {
      bool on_cont;
      int at;  // field 1..9 after the name or the continuation marker
      std::string name;
      const char* en;
      const char* ja;
    };
    // Built by appending: GCC 12 at -O3 warns falsely on "G" + std::to_string(k).
    const auto node_field = [](int k) {
      std::string n = "G";
      n += std::to_string(k);
      return n;
    };
    std::vector<Field> order{{false, 1, "EID", "an element number", "要素番号"}};
    const int m6 = std::min(nee, 6);
    if (nee == 1) {
      order.push_back({false, 2, "GA", "a node number", "節点番号"});
      order.push_back({false, 3, "GB", "a node number", "節点番号"});
    } else {
      order.push_back({false, 2, "PID", "a property number", "プロパティ番号"});
      for (int k = 1; k <= m6; ++k) order.push_back({false, 2 + k, node_field(k), "a node number", "節点番号"});
      if (nee - m6 >= 2)
        for (int k = 1; k <= nee - m6 && m6 + k <= 10; ++k)
          order.push_back({true, k, node_field(m6 + k), "a node number", "節点番号"});
    }
    for (const Field& fd : order) {
      const std::string& t = fd.on_cont ? cont : line;
      const size_t from = 8 * static_cast<size_t>(fd.at);
      const string_view text = trimmed(from < t.size() ? string_view(t).substr(from, 8) : string_view());
      int v = 0;
      if (!text.empty() && field_to_int(text, v)) continue;
      const std::string cols = std::to_string(from + 1) + "-" + std::to_string(from + 8);
      const std::string where = fd.on_cont ? "the " + fd.name + " field of the continuation line, columns " + cols
                                           : "the " + fd.name + " field, columns " + cols;
      const std::string where_ja = (fd.on_cont ? "継続行の " : "") + fd.name + " 欄 (" + cols + " 桁目)";
      if (text.empty())
        return bad_line(where + ", is blank: " + fd.en + " is expected", where_ja + "が空欄です。" + fd.ja + "の欄です");
      const std::string held(text);
      return bad_line(where + ", holds \"" + held + "\": " + fd.en + " is expected",
                      where_ja + "の \"" + held + "\" は" + fd.ja + "ではありません");
    }
    return bad_line();
  }

  bool refuse(Family f, int r) {
    const FamilyRule& rule = kRules[f];
    if (rule.shape != nullptr)
      s.ui.notice(
          platform::worded(s.app.eng_mode, "データ形式(%1)に問題があります Line=%2  %3", {rule.shape, std::to_string(line_no), line}));
    else if (f == kTetra)
      s.ui.notice(platform::worded(s.app.eng_mode, "データ形式に問題があります%1", {line}));
    else
      s.ui.notice(platform::worded(s.app.eng_mode, "データ形式に問題があります fixi=%1 %2%3",
                                   {std::to_string(r), line, (f == kRbar ? " No_fix" : "")}));
    give_back_element();
    failed = true;  // the read ends here
    return false;
  }

  bool element(Family f) {
    const FamilyRule& rule = kRules[f];
    // Every family, also while the model holds fewer than ten nodes.
    if (limit_reached(true)) return false;
    ++m.elem_count;
    const auto E = static_cast<size_t>(m.elem_count);
    // The row as an emptied store holds it: what the card leaves out stays so.
    m.elem_node[E] = {};
    m.elem_attr[E] = {1, 1, 1, 1, 1};
    const bool first = ++run[f] == 1;
    if (first) {
      const int r = elem_fixcheck_nas(rule.n, line);
      run_fixed[f] = f == kTetra ? (r == 4 || r == 6) : r == rule.n;
      if (run_fixed[f]) {
        run_r[f] = r;
      } else {
        const int fr = f == kRbar ? set_elem_comma_11(s, line) : set_elem_comma_1(s, line);
        if (fr == kBadNumberResult) {
          give_back_element();
          return bad_line();
        }
        run_r[f] = fr;
        if (!accepted(f, fr)) return refuse(f, fr);
      }
    }
    const int r = run_r[f];
    const bool continued = f == kHexa || f == kQuad8 || (f == kTetra && r == 6);
    cont.clear();
    if (continued) next_line(cont);
    bool ok;
    const int mm = f == kHexa || f == kQuad8 ? 8 : f == kTetra ? (r == 6 ? 10 : 4) : rule.n;
    if (run_fixed[f]) {
      ok = set_elem_Fix(s, mm, line, cont) == CardRead::Ok;
    } else if (continued) {
      ok = set_elem_comma_2(s, line, cont) != kBadNumberResult;
    } else {
      ok = (f == kRbar ? set_elem_comma_11(s, line) : set_elem_comma_1(s, line)) != kBadNumberResult;
    }
    if (!ok) {
      give_back_element();
      return run_fixed[f] ? bad_fixed_element(mm) : bad_line();
    }
    model::TElemNodeRow& n = m.elem_node[E];
    model::TElemAttrRow& a = m.elem_attr[E];
    // Numbers below 1 name no element a deck can be written with.
    if (a[4] < 1) {
      give_back_element();
      return bad_line("an element number below 1", "要素番号が 1 未満です");
    }
    // The card's own nodes only: an orientation node (CBAR G0) or a material
    // system (MCID) after them is no node, and a twenty-node CHEXA keeps its
    // corners G1 to G8. A node field that was lost ends the read.
    const int own = f == kTetra ? (r == 6 ? 10 : 4) : f == kHexa || f == kQuad8 ? 8 : f == kBar || f == kRbar ? 2 : f == kQuad ? 4 : f == kTri ? 3 : 6;
    for (int k = own + 1; k <= 10; ++k) n[static_cast<size_t>(k)] = 0;
    if (f == kHexa || f == kTetra || f == kQuad8)
      for (int k = 1; k <= own; ++k)
        if (n[static_cast<size_t>(k)] == 0) {
          give_back_element();
          return bad_line("a node field is blank", "節点の欄が空欄です");
        }
    // A node number below 0 names no node (0 is a field left blank).
    for (int k = 1; k <= own; ++k)
      if (n[static_cast<size_t>(k)] < 0) {
        give_back_element();
        return bad_line("a node number below 1", "節点番号が 1 未満です");
      }
    switch (f) {
      case kTri: n[4] = n[3]; break;
      case kTri6:
        // Stored as every reader stores a six-node triangle: corners and
        // midside nodes each closed by their last, a quadratic shell.
        if (named(line, 3, "ctriax6")) n = {n[0], n[1], n[3], n[5], n[5], n[2], n[4], n[6], n[6], 0, 0};
        else n = {n[0], n[1], n[2], n[3], n[3], n[4], n[5], n[6], n[6], 0, 0};
        a[3] = -1;
        break;
      case kPenta: n = {n[0], n[1], n[2], n[3], n[3], n[4], n[5], n[6], n[6], 0, 0}; break;
      case kTetra: a[1] = -std::abs(a[1]); break;
      case kQuad8: a[3] = -1; break;
      default: break;
    }
    if (rule.elem_kind != 0 && a[1] >= 1 && a[1] <= NastranCards::kMaxProperty)
      elem_kind[static_cast<size_t>(a[1])] = static_cast<unsigned char>(rule.elem_kind);
    for (int g = 0; g < kFamilies; ++g)
      if (g != f) run[static_cast<size_t>(g)] = 0;
    return true;
  }

  // One line; false ends the read.
  bool card() {
    card_no = line_no;
    if (line.empty() || line[0] == '$') return true;
    if (at(line, 0, "pshell") || at(line, 0, "psolid") || at(line, 0, "pbar")) return property();
    if (prop_only) return true;
    // The cards of a large mesh first: a GRID or CHEXA name at the line's
    // start is no other card the tests below would find.
    if (at(line, 0, "grid")) return grid();
    if (at(line, 0, "chexa")) return !node_only && element(kHexa);
    if (at(line, 0, "cord2r") || at(line, 0, "cord2c") || at(line, 0, "cord2s")) return cord2();
    // "SPC = 1", "FORCE = ALL": case control, not cards.
    // SPCADD is the union of SPC sets; their nodes are in the one SPC set already.
    if (at(line, 0, "spcadd")) return true;
    const bool spc_card = at(line, 0, "spc"), force_card = at(line, 0, "force");
    if (force_card && line.find('=') == std::string::npos) {
      if (at(line, 0, "force1")) return directed_force(2);
      if (at(line, 0, "force2")) return directed_force(4);
    }
    if ((spc_card || force_card) && line.find('=') == std::string::npos) return spc_card ? spc() : force();
    if (at(line, 0, "pload2")) return pload2();
    if (at(line, 0, "pload4")) return pload4();
    if (named(line, 5, "grid")) return grid();
    const int f = element_family(line);
    if (f < 0) {
      if (const std::string k = element_not_read(line); !k.empty()) passed.add(k, card_no);
      return true;
    }
    if (node_only) return false;
    return element(static_cast<Family>(f));
  }

  // Materials from the property cards, and the elements whose property has
  // no card or a card of another kind.
  void property_check() {
    if (cards.prop_card_count < 1) return;
    const auto& tab = cards.prop_tab;
    int undefined = 0, incorrect = 0;
    std::string undefined_list, incorrect_list;
    for (int e = 1; e <= m.elem_count; ++e) {
      auto& a = m.elem_attr[static_cast<size_t>(e)];
      const long long p = std::llabs(static_cast<long long>(a[1]));
      if (p >= 1 && p <= NastranCards::kMaxProperty && static_cast<size_t>(p) < tab.size() &&
          tab[static_cast<size_t>(p)].material >= 1) {
        a[2] = tab[static_cast<size_t>(p)].material;
      } else if (++undefined <= 20) {
        KV_GCC12_FALSE_RESTRICT(undefined_list += " " + std::to_string(p);)
      }
    }
    for (size_t p = 1; p < elem_kind.size(); ++p) {
      if (elem_kind[p] < 2) continue;
      const int declared = p < tab.size() ? tab[p].kind : 0;
      KV_GCC12_FALSE_RESTRICT(if (declared != elem_kind[p] && ++incorrect <= 16)
        incorrect_list += " " + std::to_string(p) + "_" + std::to_string(elem_kind[p]);)
    }
    if (undefined >= 1)
      s.ui.notice("Property " + undefined_list + " not Defined. (NUM_OF_BAD_PROPERTY=" + std::to_string(undefined) + ")");
    if (incorrect >= 1)
      s.ui.notice("Property " + incorrect_list + " not Correct. (NUM_OF_BAD_PROPERTY=" + std::to_string(incorrect) + ")");
  }

  // The elements of the last PLOAD2 pressure below zero, and of zero or above.
  void pressure_sets() {
    if (!pressures) return;
    std::string suffix;
    KV_GCC12_FALSE_RESTRICT(if (std::fabs(std::fabs(pmin) - std::fabs(pmax)) < 1e-10) suffix = "_" + model::number_text(pmax);)
    auto sign_set = [&](const std::string& name, signed char sign) {
      const int j = make_set(name.c_str(), 2);
      if (j == 0) return;
      const int rows = std::min<int>(m.elem_count, static_cast<int>(load_sign.size()) - 1);
      for (int r = 1; r <= rows; ++r)
        if (load_sign[static_cast<size_t>(r)] == sign) s.sets.set_member(j, static_cast<size_t>(r), true);
    };
    if (pmin < 0) sign_set("PLOAD2_Minus" + suffix, -1);
    if (pmax > 0) sign_set("PLOAD2_Plus" + suffix, 1);
  }

  std::optional<ImportGuard> guard;
  PassedOver passed;

  void open_steps(string_view path) {
    guard.emplace(s);
    std::error_code ec;
    const auto native = platform::to_native_path(path, s.app.drive_root);
    const auto bytes = native ? std::filesystem::file_size(platform::resolve_case_insensitive(*native, s.app.folder_listings), ec) : 0;
    const long long i = std::max<long long>(1, static_cast<long long>(model::round_half_even(ec ? 0.0 : bytes / 1e7)));
    progress_max = static_cast<int>(std::min<long long>(64000 * i, 2000000000));
    progress_step = std::max(1, progress_max / 8);
    clear_nastran_cards(cards);
    elem_kind.assign(static_cast<size_t>(NastranCards::kMaxProperty) + 1, 0);
    show.busy(true);
    s.ui.progress(1, progress_max, "");
    s.output.load_count = 0;
    s.graph.grid_b_rows = 0;
    s.graph.grid_t.clear();
    s.graph.menu_checked = false;
    s.graph.bound_menu_checked = false;
    s.deck.deck_node_count = 0;
  }

  void closing_steps() {
    // While the rows are still those the GRID cards filled.
    apply_systems();
    // Before the element numbers may be replaced by the rows below.
    if (guard) guard->keep_last_definitions(0);
    if (!failed) direct_forces();
    property_check();
    std::string status;
    model::Define_EPmax(s.model, status);
    show.put(app::ShowLine::Main, status);
    pressure_sets();
    show.busy(false);
    m.csys[0] = 0;
    app::set_kousoku_max(s);
  }

  int progress_max = 64000, progress_step = 8000;

  bool read(string_view given) {
    prop_only = given.starts_with("***");
    const std::string path(prop_only ? given.substr(3) : given);
    open_steps(path);
    path_ = path;
    title_pending = s.app.edition == Edition::RNVetch;
    if (!file.open(s, path)) {
      show.busy(false);
      script::Write_Message(s, 0, "ERROR File " + path + " cannot be read", "エラー　ファイル " + path + " を読めません");
      return false;
    }
    // A deck that ends inside a card line was cut: its last field may be a
    // part of one.
    const auto card_line = [](std::string_view l) {
      const std::size_t b = l.find_first_not_of(" \t");
      return b != std::string_view::npos && l[b] != '$' && !model::equal_ignoring_case(l.substr(b, 7), "enddata");
    };
    if (refuse_unreadable_text(s, path)) {
      show.busy(false);
      return false;
    }
    if (const int cut = unended_data_line(s, path, card_line)) {
      show.busy(false);
      report_unended_line(s, path, cut);
      return false;
    }
    platform::PumpThrottle pump;
    line.reserve(256);
    while (next_line(line)) {
      if (line_no % progress_step == 1) s.ui.progress(line_no % progress_max, progress_max, "");
      // The clock is asked every 256 lines (some microseconds of reading).
      if ((line_no & 255) == 0 && pump.due()) s.ui.pump();
      if (failed || s.app.stop_flag || limit_reached(false)) break;
      if (!card()) break;
    }
    closing_steps();
    if (!failed && passed.say(s, path_) != app::ReadFault::None) failed = true;
    return !failed;
  }
};

}  // namespace

int nastran_without_enddata(const Session& s, std::string_view path) {
  int last = 0;
  const auto enddata = [](std::string_view l) {
    const std::size_t b = l.find_first_not_of(" \t");
    return b != std::string_view::npos && model::equal_ignoring_case(l.substr(b, 7), "enddata");
  };
  if (tail_has_line(s, path, enddata, last)) return 0;
  return last;
}

bool refuse_nastran_without_enddata(Session& s, int i, const std::string& path) {
  const int last = nastran_without_enddata(s, path);
  if (last == 0) return false;
  const std::string L = std::to_string(last);
  script::Write_Message(s, i, "ERROR " + path + " ends without its ENDDATA line (line " + L + "): the file is cut and is not read.",
                        "エラー " + path + " が ENDDATA 行なしで終わっています (" + L + " 行目)。切れたファイルのため読込みません。");
  return true;
}

bool Read_NEi_file(Session& s, std::string_view path, bool node_only, const app::ReadShow& show) {
  Reader r(s, node_only, show);
  return r.read(path);
}

}  // namespace kv::import
