/*
 * Fills the node and element lists with text lines for the selected rows of the model. Each fill
 * gathers the rows whose flag is set, writes their keys to the model's shared sort_key and
 * sort_index, sorts them and formats as many as the limit allows. jyouhou_list_2 runs the node
 * fill before the element fill, and the order matters: the second starts from the node list's
 * colour and adds to the caption. Unfit digit boxes are corrected in place, and a refused
 * separator ends a fill early.
 */
#include "selection/info_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "model/faces.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/sort.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/clock.h"
#include "platform/gcc12.h"
#include "platform/parallel.h"
#include "script/literals.h"
#include "script/output_plan.h"
#include "selection/bar_layout.h"
#include "selection/bar_state.h"
#include "selection/info_export.h"
#include "session/session.h"

namespace kv::selection {
namespace {

constexpr int kPartGrey = 210 + 256 * 210 + 65536 * 210;

// A digit box: its value when the text passes `valid`, else the fallback;
// the value used is written back.
int digit_box(std::string& box, bool signed_ok, int fallback) {
  int v = fallback;
  const bool valid = signed_ok ? script::Intcheck(box) : model::Intcheck_s1(box);
  // The fallback is set again whatever a failed read left in v. A box refused with fallback 8 ends
  // up showing 8.
  if (!valid || !read_int(box, v)) v = fallback;
  box = std::to_string(v);
  return v;
}

// The separator, or a refusal (message box) when it is longer than 10 bytes.
bool separator_info_list(Session& s, std::string& sep) {
  sep = set_tab(s);
  if (sep.size() <= 10) return true;
  s.ui.notice(sep + " not acceptable");
  return false;
}

// Listed rows must fit the sort arrays.
int sort_room(const model::ModelStore& m) {
  // Rows count from 1 and slot 0 stays unused, so arrays of 1001 entries take 1000 rows. Empty
  // arrays give -1, and the gathering loops then do not run.
  return static_cast<int>(std::min(m.sort_key.size(), m.sort_index.size())) - 1;
}

// The node's coordinates as the list shows them: r, angle, axial in a
// cylindrical system (the angle raised by 360 in the 0～360 range). Reads the
// model only, so long lists can be made on several threads.
struct ListCoords {
  ListCoords(const Session& s, bool cylindrical)
      : m(s.model),
        frame(s.model.csys),
        cyl(cylindrical),
        convert(cylindrical && s.model.csys[0] == 11.0),  // as the conversion routine decides
        raise(s.bar.info.combo_180360 == 1) {}
  std::array<double, 3> operator()(int j) const {
    const auto& p = m.node_xyz[z(j)];
    std::array<double, 3> c{p[1], p[2], p[3]};
    if (!cyl) return c;
    if (convert) frame.to_local(p[1], p[2], p[3], c.data());
    if (raise && c[1] < 0) c[1] += 360.0;
    return c;
  }
  const model::ModelStore& m;
  model::CylFrame frame;
  bool cyl, convert, raise;
};

}  // namespace

// Gives 1 to 3 for a coordinate, 4 for the number and 5 for the result value, negative for
// descending order; 0 leaves the rows in model order.
int nxyz_set(Session& s) {
  std::string& t = s.bar.info.combo_nxyz;
  if (!s.model.post_panel_shown && model::bufcheck_buf(t, "data")) t = "Node";
  int key = 0;
  // A match at the second character counts as descending and replaces one at the first, so X gives
  // 1 and -X gives -1. Setting bit 0x20 folds capital letters to small ones.
  for (std::size_t p = 0; p < 2 && p < t.size(); ++p) {
    int k = 0;
    switch (t[p] | 0x20) {
      case 'x': k = 1; break;
      case 'y': k = 2; break;
      case 'z': k = 3; break;
      case 'n': k = 4; break;
      case 'd': k = 5; break;
      default: break;
    }
    const std::string_view two = std::string_view(t).substr(p, 2);
    if (two == "節") k = 4;
    if (two == "解") k = 5;
    if (k != 0) key = p == 1 ? -k : k;
  }
  // Without a key so far, a number from the fifth character on is taken as the key. One above 5
  // matches no column in the node fill, which then keeps the row order.
  if (key == 0 && t.size() > 4) {
    int v = 0;
    const std::string_view rest = std::string_view(t).substr(4);
    if (model::Intcheck_s1(rest) && read_int(rest, v)) key = v;
  }
  return key;
}

int hyouji_set(const Session& s) {
  const std::string& t = s.bar.info.edit8;
  if (t.starts_with("制")) return 100000000;
  int v = 0;
  return read_int(t, v) ? v : 10000;
}

// The words for tab and comma become their characters; other text is the separator itself, within
// the 10 bytes separator_info_list accepts.
std::string set_tab(const Session& s) {
  const std::string& t = s.bar.info.edit7;
  if (model::equal_ignoring_case(t, "tab")) return "\t";
  if (model::bufcheck_buf(t, "mma")) return ",";
  return t;
}

// Puts back the font and the re-display button that a fill greys and hides, and closes the copy
// panes. The column toggles and the pane texts are kept.
void Form6_reset(Session& s) {
  auto& info = s.bar.info;
  auto& w = s.part<InfoWindow>();
  w.node_pane_shown = w.elem_pane_shown = false;
  w.look_n = w.look_ncsv = w.look_e = InfoWindow::Look::plain;
  info.list_font = 0;
  info.panel10_shown = true;
}

void jyouhou_list(Session& s) {
  auto& info = s.bar.info;
  if (!info.shown) return;
  info.combo_180360_enabled = model::csys_kind(s.model) == 11;
  jyouhou_list_2(s);
  // The fills leave the font grey and the re-display button hidden, also when the separator is
  // refused, so both are put back after them. A direct call of jyouhou_list_2 leaves that to its
  // caller.
  info.list_font = 0;
  info.panel10_shown = true;
  const bool en = s.app.eng_mode;
  info.status = en ? "　　　       　selected Nodes=" + info.edit_n + "　Elements=" + info.edit_e
                   : "　　　       　選択節点数=" + info.edit_n + "　選択要素数=" + info.edit_e;
  if (info.node_list_color != kWhite) info.status += en ? "( show part of selected Nodes and Elem)" : " （一部のみ表示）";
}

void jyouhou_list_2(Session& s) {
  if (!s.bar.info.shown) return;
  jyouhou_list_2n(s);
  jyouhou_list_2e(s);
}

void jyouhou_list_2n(Session& s) {
  auto& info = s.bar.info;
  auto& m = s.model;
  info.list_font = kGreyFont;
  info.panel10_shown = false;
  info.progress_shown = false;
  if (!info.shown) return;
  info.status.clear();
  info.panel_jn = false;
  // Lines are rewritten in place: a refill of a long list then allocates nothing.
  std::size_t used = 0;
  const int nd = digit_box(info.edit5, true, s.output.int_digits);
  // The exponent digits are held to 3 and the capped value goes back into the box, so an entered 5
  // shows as 3.
  const int ed = std::min(digit_box(info.edit3, false, s.output.exp_digits), 3);
  info.edit3 = std::to_string(ed);
  const int rw = digit_box(info.edit2, false, s.output.real_digits);
  const int limit = hyouji_set(s);
  const int cs = model::csys_kind(m);
  std::string sep;
  const int key = nxyz_set(s);
  if (!separator_info_list(s, sep)) {
    info.node_lines.clear();
    return;
  }
  // One sort call serves both directions: negated keys reverse the order, as 2 and 7 become -2 and
  // -7.
  const double dir = key < 0 ? -1.0 : 1.0;
  const int k = std::abs(key);
  const int nn = std::min(model::node_rows_in_use(m), sort_room(m));
  info.progress_shown = true;
  s.ui.progress(1, nn, {});
  const ListCoords coords(s, cs == 11);
  platform::PumpThrottle pump;
  int i = 0;
  // i counts all selected rows, also those beyond the limit, and cannot pass j, so the sort slots
  // stay within nn.
  for (int j = 1; j <= nn; ++j) {
    if (!m.node_flag[z(j)][1]) continue;
    ++i;
    m.sort_index[z(i)] = j;
    double v = i;  // no key: row order
    if (k >= 1 && k <= 3) v = coords(j)[z(k - 1)];
    else if (k == 4) v = m.node_num[z(j)];
    else if (k == 5) v = m.plot_value[z(j)];
    m.sort_key[z(i)] = dir * v;
    if ((i & 63) == 0 && pump.due()) s.ui.pump();
  }
  const int lim = std::min(i, limit);
  if (i == 0) {
    KV_GCC12_FALSE_RESTRICT(info.edit_n = "0";)
  } else {
    // All i rows are sorted, not just the lim to be shown, so a shortened list holds the first
    // rows of the whole order.
    model::MergeSort_Perfect(m, 1, i);
    s.ui.progress(1, lim, {});
    const bool en = s.app.eng_mode;
    if (cs == 0 || cs == 11) {
      const bool cyl = cs == 11;
      const double scale = s.sel.dim_scale;
      auto& lines = info.node_lines;
      // Grown before the workers start: each call of make writes its own slot, and a resize
      // meanwhile would move the strings under them.
      if (lines.size() < z(lim)) lines.resize(z(lim));
      // Long lists are made by all cores in rounds, the window let through between.
      const bool with_value = m.post_panel_shown;
      auto make = [&](int r) {
        const int j = m.sort_index[z(r)];
        const auto c = coords(j);
        std::string& line = lines[z(r - 1)];
        line.clear();
        model::append_Num_keta(line, m.node_num[z(j)], nd);
        for (int a = 0; a < 3; ++a) {
          line += sep;
          // The angle is no length and skips the division: with a scale of 1000 a radius of 2500
          // becomes 2.5 while an angle of 90 stays 90.
          model::append_henkan_xxx_keta_e2(line, cyl && a == 1 ? c[1] : c[z(a)] / scale, rw, ed);
        }
        if (with_value) {
          line += sep;
          model::append_henkan_xxx_keta_e2(line, m.plot_value[z(j)], rw, ed);
        }
      };
      const auto rounds = platform::rounds_for(lim, 100);
      // r0 is the first row of a round, counted from 1, and the last round takes the remainder:
      // 250 rows in rounds of 100 go as 100, 100 and 50.
      for (int r0 = 1; r0 <= lim; r0 += rounds.size) {
        const int n = std::min(rounds.size, lim - r0 + 1);
        s.ui.progress(r0, lim, {});
        if (pump.due()) s.ui.pump();
        platform::run_parts(rounds.workers, n, [&](int, long long b, long long e) {
          for (long long k = b; k < e; ++k) make(r0 + static_cast<int>(k));
        });
      }
      used = z(lim);
      info.zahyou_font = cyl ? model::RColor(0, 0, 255) : 0;
      info.axis_caption = cyl ? std::array<std::string, 3>{"R", "Th", "Z"} : std::array<std::string, 3>{"X", "Y", "Z"};
      info.zahyou_caption = cyl ? (en ? "Cylind." : "円筒系") : (en ? "Global" : "全体系");
    }
    m.resort_faces = true;
  }
  // Cuts off lines left from a longer earlier fill. used is still 0 when nothing is selected or
  // the coordinate system is neither 0 nor 11, which empties the list.
  info.node_lines.resize(used);
  const bool en = s.app.eng_mode;
  info.pk_shown = m.post_panel_shown;
  // Written anew on each node fill, so the suffixes of earlier fills do not pile up.
  info.caption = en ? "Selected Nodes and Elements Data List " : "選択節点・選択要素  リスト表示 ";
  if (m.post_panel_shown) {
    const std::string& pk = s.sel.post.result_name;
    if (pk != "解" && model::lower_copy(pk) != "result") info.caption += "-" + s.sel.post.post_item;
    else info.caption += en ? "-Not Set" : "-未設定";
  }
  // With 12000 nodes selected and a limit of 10000, the list holds 10000 lines while edit_n shows
  // 12000.
  const bool part = i > limit;
  info.panel_jn = part;
  info.edit_n_color = part ? model::RColor(225, 225, 255) : kWhite;
  info.node_list_color = part ? kPartGrey : kWhite;
  if (part) info.caption += en ? " Part of Node Data" : " 一部節点のみ";
  s.status.status_bar1_panel0 = "  " + std::to_string(i);
  info.edit_n = std::to_string(i);
  info.panel_jn2 = !en && info.panel_jn;
  info.progress_shown = false;
  s.ui.progress(0, 0, {});
}

void jyouhou_list_2e(Session& s) {
  auto& info = s.bar.info;
  auto& m = s.model;
  info.progress_shown = false;
  if (!info.shown) return;
  info.list_font = kGreyFont;
  info.panel10_shown = false;
  info.status.clear();
  info.panel_je = false;
  info.elem_lines.clear();
  const int ed = digit_box(info.edit4, false, s.output.int_digits);
  const int limit = hyouji_set(s);
  std::string sep;
  if (!separator_info_list(s, sep)) return;
  info.elem_list_color = info.node_list_color;
  nxyz_set(s);  // read for its reset of a "data" order; elements go by number
  const int ne = std::min(m.elem_count, sort_room(m));
  platform::PumpThrottle pump;
  int i = 0;
  for (int j = 1; j <= ne; ++j) {
    if (!m.elem_flag[z(j)][1]) continue;
    ++i;
    m.sort_index[z(i)] = j;
    m.sort_key[z(i)] = m.elem_attr[z(j)][4];
  }
  const int lim = std::min(i, limit);
  if (i == 0) {
    KV_GCC12_FALSE_RESTRICT(info.edit_e = "0";)
    info.panel_je = info.panel_je2 = false;
    // Leaves before the progress bar is switched on and before the status panel is written, which
    // therefore keeps the node count. The list also keeps the node list's colour.
    return;
  }
  // The view depths are taken before the sort, which may borrow the depth
  // column of the node rows as its key buffer; a row outside the store has none.
  const std::size_t dc = model::depth_column(m);
  std::vector<double> depth;
  if (info.panel10_red) {
    depth.assign(z(ne) + 1, 0.0);
    for (int j = 1; j <= ne; ++j) {
      // The rows after the nodes belong to the elements: with 100 nodes, element 3 reads row 103.
      const std::size_t row = z(m.node_count + j);
      if (row < m.node_xyz.size()) depth[z(j)] = m.node_xyz[row][dc];
    }
  }
  model::MergeSort_Perfect(m, 1, i);
  info.elem_lines.clear();
  info.progress_shown = true;
  s.ui.progress(1, lim, {});
  for (int r = 1; r <= lim; ++r) {
    const int j = m.sort_index[z(r)];
    const auto& a = m.elem_attr[z(j)];
    const auto& en = m.elem_node[z(j)];
    std::string line;
    for (int f : {4, 1, 2, 3}) {  // number, property, material, type
      model::append_Num_keta(line, a[z(f)], ed);
      line += sep;
    }
    // A wedge is held as a hexahedron with slots 3 and 4 equal.
    static constexpr std::array<int, 6> kWedge{1, 2, 3, 5, 6, 7};
    // With the script window shown all 10 slots are written, without the wedge's reordering.
    // Otherwise the element's own count decides, held within 0 to 10 to stay inside its node
    // slots.
    const int slots = std::clamp(s.script.script_window_shown ? 10 : a[0], 0, 10);
    for (int q = 1; q <= slots; ++q) {
      model::append_Num_keta(line, en[z(slots == 6 ? kWedge[z(q - 1)] : q)], ed);
      line += sep;
    }
    if (info.panel10_red && z(m.node_count + j) < m.node_xyz.size()) {
      line += ' ';
      model::append_number_text(line, depth[z(j)]);
    }
    info.elem_lines.push_back(std::move(line));
    if (r % 100 == 1) s.ui.progress(r, lim, {});
    if (pump.due()) s.ui.pump();
  }
  const bool en = s.app.eng_mode;
  const bool part = i > limit;
  info.panel_je = part;
  info.edit_e_color = part ? model::RColor(225, 255, 225) : kWhite;
  info.elem_list_color = part ? kPartGrey : kWhite;
  if (part) info.caption += en ? " Part of Elem. Data" : " 一部要素のみ";
  info.panel_je2 = info.panel_je;
  s.status.status_bar1_panel0 = "  " + std::to_string(i);
  info.edit_e = std::to_string(i);
  info.progress_shown = false;
  s.ui.progress(0, 0, {});
}

}  // namespace kv::selection
