/*
 * Keeps the post-processing panel in step with the result loaded and works out the value range
 * behind the legend. Pset turns a result code into layout, item list and caption, and ends in
 * men_del, which decides the selectors the chosen item may use. The two Define_Max_Min functions
 * read plot_value, fill cont_range and rank the counted nodes, so the values must be set
 * beforehand. For element results define_e_shift_calculix picks the block of element rows that
 * belongs to the chosen surface.
 */
#include "results/post_panel.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "model/result_kinds.h"
#include "model/sort.h"
#include "model/text.h"
#include "results/contour_state.h"
#include "script/evaluator.h"
#include "script/solver_pick.h"
#include "session/session.h"

namespace kv::results {
namespace {

// One list entry with its position and its text in both languages. Positions may leave gaps; an
// entry created by lengthening the list stays empty until it is written.
struct Row {
  int pos;
  const char* ja;
  const char* en;
};

// Writes the rows at their positions, lengthening a short list first.
void write_rows(Session& s, const Row* rows, std::size_t n) {
  // The list only grows here. Entries not named in rows keep the text of the previous result, so a
  // shorter table does not remove the tail of a longer one.
  std::vector<std::string>& list = s.sel.post.post_items;
  for (std::size_t k = 0; k < n; ++k) {
    const auto p = static_cast<std::size_t>(rows[k].pos);
    if (list.size() <= p) list.resize(p + 1);
    list[p] = s.app.eng_mode ? rows[k].en : rows[k].ja;
  }
}

template <std::size_t N>
void write_rows(Session& s, const Row (&rows)[N]) {
  write_rows(s, rows, N);
}

void put(Session& s, int pos, const std::string& text) {
  // The row borrows the characters of text, which is enough because write_rows copies them into
  // the list before returning.
  const Row r{pos, text.c_str(), text.c_str()};
  write_rows(s, &r, 1);
}

// A temperature in node_vec column t4p of rows 1..5 (NaN counts).
bool temperature_probe(const Session& s) {
  const model::ModelStore& m = s.model;
  // t4p selects the column, and CalculiX_Static_set_node reads temperatures through the same
  // index, so both look at the same values.
  const auto t = static_cast<std::size_t>(s.post.t4p);
  for (std::size_t r = 1; r <= 5 && r < m.node_vec.size(); ++r)
    if (!(m.node_vec[r][t] == 0.0)) return true;
  return false;
}

// The wide form adds tuika, the room for the step panel, so Pset must set tuika before it calls
// this. The narrow form ends at the third panel and adds no such room.
int wide_width(const PostPanel& p) { return p.bpanel2_left + p.bpanel2_width + p.tuika + 4; }
int narrow_width(const PostPanel& p) { return p.bpanel3_left + p.bpanel3_width + 4; }

// Rows 8 and 9 are not written; Pset may add the temperature at row 10.
constexpr Row kNisa[] = {{0, "SX", "SX"},         {1, "SY", "SY"}, {2, "SZ", "SZ"}, {3, "ミーゼス", "Mieses"},
                         {4, "主応力１（旧）", "*"}, {5, "*", "*"},   {6, "*", "*"},   {7, "*", "*"}};

// Row 10 is a filler that Pset replaces by the temperature when one is found. The Abaqus table
// does the same with row 11.
constexpr Row kNei[] = {{0, "主応力１", "Principal-1"},   {1, "主応力２", "Principal-2"},
                        {2, "主応力３", "Principal-3"},   {3, "最大主応力", "Principal-Max"},
                        {4, "最小主応力", "Principal-Min"}, {5, "最大主応力絶対値", "Principal-Max(Abs)"},
                        {6, "SX", "SX"},                  {7, "SY", "SY"},
                        {8, "SZ", "SZ"},                  {9, "ミーゼス", "Mises"},
                        {10, "*", "*"},                   {11, "UX", "UX"},
                        {12, "UY", "UY"},                 {13, "UZ", "UZ"},
                        {14, "*", "*"},                   {15, "SX(局所)", "SX(Local)"},
                        {16, "SY(局所)", "SY(Local)"}};

constexpr Row kElf[] = {{0, "空間磁場TX", "空間磁場TX"},
                        {1, "空間磁場TY", "空間磁場TY"},
                        {2, "空間磁場TZ", "空間磁場TZ"},
                        {3, "空間磁場T", "空間磁場T"},
                        {4, "空間磁場ベクトル", "空間磁場ベクトル"},
                        {5, "*", "*"},
                        {6, "要素応力-X", "要素応力-X"},
                        {7, "要素応力-Y", "要素応力-Y"},
                        {8, "要素応力-Z", "要素応力-Z"},
                        {9, "*", "*"},
                        {10, "要素応力ベｸﾄﾙ", "要素応力ベｸﾄﾙ"},
                        {11, "要素応力ベｸﾄﾙ-Z", "要素応力ベｸﾄﾙ-Z"},
                        {12, "要素応力ベｸﾄﾙ-XY", "要素応力ベｸﾄﾙ-XY"},
                        {13, "*", "*"}};

constexpr Row kAbaqus[] = {{0, "主応力１", "主応力１"}, {1, "主応力２", "主応力２"}, {2, "主応力３", "主応力３"},
                           {3, "SX", "SX"},             {4, "SY", "SY"},             {5, "SZ", "SZ"},
                           {6, "ミーゼス", "ミーゼス"}, {7, "*", "*"},               {8, "UX", "UX"},
                           {9, "UY", "UY"},             {10, "UZ", "UZ"},            {11, "*", "*"},
                           {12, "SX(局所)", "SX(局所)"}, {13, "SY(局所)", "SY(局所)"}};

// The sibling suite's list, rebuilt whole.
std::vector<std::string> qlarin_list(bool en) {
  // CalculiX_Static_set_node parses these texts: the closing digit of the first six picks the
  // tensor component, and that of the principal items picks the root. Changing the wording or the
  // half-width digits breaks that choice.
  std::vector<std::string> l;
  const char* comp[] = {"SXX", "SYY", "SZZ", "SXY", "SYZ", "SZX"};
  for (int k = 1; k <= 6; ++k) l.push_back(std::string(comp[k - 1]) + (en ? " " : "応力 ") + std::to_string(k));
  l.emplace_back("*");
  l.emplace_back(en ? "MISES" : "ミーゼス");
  for (int k = 1; k <= 3; ++k) l.push_back((en ? "Principal-" : "主応力 ") + std::to_string(k));
  for (const char* t : {"最大主応力", "最小主応力", "*", "UX", "UY", "UZ", "UXYZ(ALL)", "UR", "*", "TOTAL FORCE-1",
                        "TOTAL FORCE-2", "TOTAL FORCE-3", "INTERNAL F-1", "INTERNAL F-2", "INTERNAL F-3",
                        "UNEQUILIBRATED 1", "UNEQUILIBRATED 2", "UNEQUILIBRATED 3", "*", "TEMPERATURE",
                        "FICTIVE-TEMP", "HEATFLUX-1", "HEATFLUX-2", "HEATFLUX-3", "HEATFLUX-ALL"})
    l.emplace_back(t);
  return l;
}

}  // namespace

// The three flags have different readers: the element shift looks at the model's, Bunpu_button at
// panel_shown and iter_ok at post_mode. Setting them here together keeps those readers in
// agreement.
void show_post_panel(Session& s, bool shown) {
  s.model.post_panel_shown = shown;
  s.contour.panel_shown = shown;
  // Shown, post-processing is the mode; closed, it is not.
  s.contour.post_mode = shown;
}

void set_post_item(Session& s, const std::string& text) {
  // The item is held in two places; assigning one alone would let the selection and the contour
  // disagree.
  s.sel.post.post_item = text;
  s.contour.item = text;
}

// Works in a fixed order: widths and defaults that every kind shares, the settings of the kind,
// the choice of item, the place of the step panel, and men_del last because it reads the final
// item and may hide what was shown before.
void Pset(Session& s, int i) {
  using R = model::ResultKind;
  PostPanel& p = s.post;
  const bool en = s.app.eng_mode;
  auto& items = s.sel.post.post_items;

  // The panel as the kind of the stored code i sets it; a code of no kind
  // sets only what every kind shares.
  const model::ResultKindRow* row = model::result_kind_of_code(i);
  const R kind = row ? row->kind : R::Count;

  // Common preparation.
  p.r_panel_shown = kind == R::Unv || kind == R::Calculix;
  if (p.r_panel_shown) {
    p.bpanel4_width = p.e_step_left + p.e_step_width + 2;
    p.panel5_width = p.r_panel_left - p.panel5_left;
  } else {
    p.bpanel4_width = p.iter_left + p.iter_width + 2;
    p.panel5_width = p.iter_width;
  }
  // A result with several steps offers them all, as one with a single step does.
  p.bpanel4_shown = p.iter_text == "1" || p.iter_entries > 1;
  // Must be known before the switch, since wide_width adds it. With the step panel 50 wide tuika
  // is 54, and the panel later lands 4 to the right of panel 2.
  p.tuika = p.bpanel4_shown ? p.bpanel4_width + 4 : 0;
  p.b_button_stop_colour = true;
  p.bpanel3_shown = true;
  p.teisi_shown = false;
  p.teisi_raised = true;
  p.items_enabled = true;
  s.contour.side_shown = p.layer_red;

  // Three kinds offer a new list and then try to stay on the item chosen before. The other kinds
  // set their own item or leave it alone.
  const std::string kept = s.sel.post.post_item;
  const bool keep_choice = kind == R::NisaStatic || kind == R::NeiStatic || kind == R::Abaqus;

  switch (kind) {
    case R::NisaStatic:
      s.view_panel.deform_panel_shown = true;
      p.client_width = wide_width(p);
      write_rows(s, kNisa);
      if (temperature_probe(s)) put(s, 10, "温度");
      p.caption = en ? "Post Process　 NISA2   - Stress and Dsiplacement -" : "ポスト処理　 NISA2   - 応力 - 変位 -";
      s.contour.side_shown = true;
      break;
    case R::NisaSteadyHeat: case R::NisaHeat: case R::NeiHeat: case R::CalculixHeat:
    case R::FrontistrLettered: case R::FrontistrPsf: case R::FrontistrHeat: {
      s.view_panel.deform_panel_shown = false;
      p.client_width = narrow_width(p);
      // The size is taken before the temperature is written, so only entries that already exist
      // are blanked, up to row 6. A list of three gets blanks in rows 1 and 2 and does not grow.
      const int n = static_cast<int>(items.size());
      set_post_item(s, "温度");
      put(s, 0, "温度");
      for (int k = 1; k <= std::min(n - 1, 6); ++k) put(s, k, " ");
      p.items_enabled = false;
      if (kind == R::NisaSteadyHeat || kind == R::CalculixHeat) p.b_button_stop_colour = true;
      if (kind == R::NisaSteadyHeat || kind == R::NeiHeat) p.caption = "ポスト処理　  HEAT    - 温度 -";
      if (kind == R::NisaHeat) p.caption = "ポスト処理    HEAT3    - 温度 -";
      if (kind == R::CalculixHeat) p.caption = "ポスト処理　  Calculix    - 温度 -";
      // Comes last so that it replaces a caption set above for the same code.
      if (model::is_frontistr(i)) p.caption = "ポスト処理　  HEAT FrontISTR  - 温度 -";
      break;
    }
    case R::NeiStatic:
      s.view_panel.deform_panel_shown = true;
      p.client_width = wide_width(p);
      s.contour.side_shown = true;
      write_rows(s, kNei);
      if (temperature_probe(s)) put(s, 10, "温度");
      if (s.app.edition == Edition::RNVetch)
        p.caption = "ポスト処理　 NEi Nastran  - 応力 - 変位 -";
      else
        p.caption = en ? "Post Process　AutoDesk(NEi)Nastran   - Stress - Diaplacement -"
                       : "ポスト処理　 AutoDesk(NEi)Nastran   - 応力 - 変位 -";
      break;
    case R::Marc:
      s.view_panel.deform_panel_shown = true;
      p.client_width = wide_width(p);
      break;
    case R::Calculix:
      s.view_panel.deform_panel_shown = true;
      p.client_width = wide_width(p);
      s.contour.side_shown = true;
      p.caption = en ? "Post Process CalculiX" : "ポスト処理　CalculiX";
      break;
    case R::Elf:
      p.client_width = wide_width(p);
      write_rows(s, kElf);
      // The index and the text must name the same entry, so both use row 3, which write_rows has
      // just filled.
      p.item_index = 3;
      set_post_item(s, items[3]);
      break;
    case R::Abaqus:
      s.view_panel.deform_panel_shown = true;
      p.client_width = wide_width(p);
      s.contour.side_shown = true;
      write_rows(s, kAbaqus);
      if (temperature_probe(s)) put(s, 11, "温度");
      p.caption = "ポスト処理　 ABAQUS   - 応力 - 変位 -";
      break;
    case R::Unv:
      // Assigning the whole list drops the entries of the previous result, which write_rows would
      // have kept.
      items = qlarin_list(en);
      p.item_index = 0;
      set_post_item(s, items[0]);
      s.view_panel.deform_panel_shown = false;
      break;
    default:
      break;
  }

  if (keep_choice) {
    bool found = false;
    // Only the first seven rows are searched. For NEi results SX in row 6 is kept, while SY in row
    // 7 gives way to 主応力１; a NISA result leaves the item unchanged when it is not found.
    for (std::size_t k = 0; k <= 6 && k < items.size(); ++k) found = found || items[k] == kept;
    if (found) set_post_item(s, kept);
    else if (kind != R::NisaStatic) set_post_item(s, "主応力１");
  }

  // Final steps.
  if (p.bpanel4_shown) p.bpanel4_left = p.client_width - p.bpanel4_width - 4;
  // This kind always has the step panel, set where panel 2 begins, and the window ends just behind
  // it. These lines therefore override the common values worked out above.
  if (kind == R::Unv) {
    s.view_panel.deform_panel_shown = false;
    p.bpanel4_shown = true;
    p.tuika = p.bpanel4_width + 6;
    p.bpanel4_left = p.bpanel2_left;
    p.client_width = p.bpanel4_left + p.bpanel4_width + 4;
  }
  men_del(s);
}

// The later tests win: the solver and edition give a first answer, then the item, then the lack of
// layer results. Where no test applies, side_shown keeps what the caller set.
void men_del(Session& s) {
  PostPanel& p = s.post;
  results::ContourState& c = s.contour;
  if (s.solver_pick.qlarin_chosen) {
    c.side_shown = false;
    c.node_elem_shown = true;
  } else {
    c.node_elem_shown = true;
    if (p.layer_red || s.app.edition == Edition::RNVetch) c.side_shown = true;
  }
  const std::string& item = s.sel.post.post_item;
  // Temperatures and displacements have neither a side nor an element form. The test on the first
  // letter also covers UR, UXYZ and the UNEQUILIBRATED items.
  if (item == "温度" || (!item.empty() && item[0] == 'U')) c.side_shown = c.node_elem_shown = false;
  if (p.layer_result == 0) c.side_shown = false;
}

// Element rows come in three blocks of elem_count: the base rows, then the bottom surface, then
// the top. With 100 elements, element 7 is row 7, 107 or 207. The layer index decides first, and
// for other index values the side text does. Without layer results the call also hides the side
// selector, so it is more than a query.
int define_e_shift_calculix(Session& s) {
  const PostPanel& p = s.post;
  const int ec = s.model.elem_count;
  if (s.model.post_panel_shown && s.contour.side_shown && p.layer_red) {
    if (p.layer_index == 0) return 2 * ec;
    if (p.layer_index == 1) return ec;
    if (p.layer_index == 2) return 0;
    const std::string t = model::lower_copy(s.contour.side);
    if (s.contour.side == "表" || t.starts_with("top")) return 2 * ec;
    if (s.contour.side == "裏" || t.starts_with("bot")) return ec;
    return 0;
  }
  if (p.layer_result == 0) s.contour.side_shown = false;
  return 0;
}

namespace {

// Steps 2 to 6 of the range: counted and overall extremes, the order.
void range_and_order(Session& s, int mm, bool element_range) {
  // Finds two ranges in one pass, one over the nodes flagged in column mm and one over all rows,
  // and gathers the flagged rows for ranking. cont_range[0] must already hold the band count,
  // because the steps divide by it; both callers run bands first.
  model::ModelStore& m = s.model;
  auto& cr = s.contour.cont_range;
  const auto col = static_cast<std::size_t>(mm);
  const int n = std::min<int>(m.node_count, static_cast<int>(m.plot_value.size()) - 1);
  double hi = -1e10, lo = 1e10, all_hi = -1e10, all_lo = 1e10;
  int count = 0;
  for (int i = 1; i <= n; ++i) {
    const auto I = static_cast<std::size_t>(i);
    const double v = m.plot_value[I];
    if (m.node_flag[I][col]) {
      hi = std::max(hi, v);
      lo = std::min(lo, v);
      ++count;
      m.sort_index[static_cast<std::size_t>(count)] = i;
      // The negated value makes an ascending sort put the largest value first.
      m.sort_key[static_cast<std::size_t>(count)] = 0 - v;
    }
    all_hi = std::max(all_hi, v);
    all_lo = std::min(all_lo, v);
  }
  s.sel.sel_rec.sel_count = count;
  // With all nodes shown but none flagged in this column, the overall extremes stand in, so the
  // legend still gets a usable range.
  if (s.sel.sel_rec.shown_nodes == m.node_count && count == 0) hi = all_hi, lo = all_lo;
  cr[3] = hi;
  cr[1] = lo;
  // For values from 20 to 120 and 10 bands the step is 10. Entries 1 to 3 hold minimum, step and
  // maximum of the flagged nodes, and 7 to 9 the same for all nodes.
  cr[2] = (hi - lo) / cr[0];
  cr[9] = all_hi;
  cr[7] = all_lo;
  cr[8] = (all_hi - all_lo) / cr[0];
  cr[10] = element_range ? all_hi - all_lo : hi - lo;
  // With nothing flagged there is nothing to sort; sel_count is already 0, so the old contents of
  // value_order must not be read.
  if (count < 1) return;
  model::MergeSort(m, 1, count);
  for (int k = 1; k <= count; ++k) m.value_order[static_cast<std::size_t>(k)] = m.sort_index[static_cast<std::size_t>(k)];
}

void bands(Session& s, int i) {
  const int b = script::Buf_to_Int(s, i, s.post.band_text);
  // A count below 1 becomes 1, which keeps the divisions in range_and_order away from zero.
  s.contour.cont_range[0] = b < 1 ? 1 : b;
}

}  // namespace

void Define_Max_Min_nn(Session& s, int i, int mm) {
  // mm is a column of the flag tables; outside 1 to 4 nothing changes, not even the band count.
  if (mm < 1 || mm > 4) return;
  bands(s, i);
  range_and_order(s, mm, false);
}

void Define_Max_Min_ecalculix(Session& s, int i, int mm) {
  if (mm < 1 || mm > 4) return;
  model::ModelStore& m = s.model;
  // Chooses the surface once for the whole pass: the element's flag is read from its base row e,
  // its nodes from row e + shift.
  const int shift = define_e_shift_calculix(s);
  bands(s, i);
  const auto col = static_cast<std::size_t>(mm);
  // The node flags of this column are rebuilt from the flagged elements, so marks set earlier are
  // lost. Without the clearing, nodes of elements no longer flagged would still count in the
  // range.
  for (int r = 1; r <= m.node_count; ++r) m.node_flag[static_cast<std::size_t>(r)][col] = false;
  for (int e = 1; e <= m.elem_count; ++e) {
    if (!m.elem_flag[static_cast<std::size_t>(e)][col]) continue;
    const auto E = static_cast<std::size_t>(e + shift);
    if (E >= m.elem_node.size()) continue;
    // Every slot: readers leave no count in the row (slot 0 is the kind
    // code) and zero the slots they do not use.
    for (int slot = 1; slot <= 10; ++slot) {
      const int num = m.elem_node[E][static_cast<std::size_t>(slot)];
      // Passes over unused slots, which hold 0, and node numbers beyond the index.
      if (num <= 0 || static_cast<std::size_t>(num) >= m.node_index.size()) continue;
      const int r = m.node_index[static_cast<std::size_t>(num)];
      if (r >= 1 && r <= m.node_count) m.node_flag[static_cast<std::size_t>(r)][col] = true;
    }
  }
  range_and_order(s, mm, true);
}

}  // namespace kv::results
