/*
 * Turns the client size, the element list's top and the session's state into rectangles, captions
 * and button colours, without touching the window itself. info_view gathers the state into an
 * InfoView and info_geometry computes the places from it, so places are out of date until both run
 * again after a resize, a drag or a pane change. The drag functions write InfoLayout::elem_top,
 * which reaches the places through info_view. info_look reads the session directly.
 */
#include "selection/info_layout.h"

#include <algorithm>

#include "session/session.h"
#include "model/waits.h"  // RColor
#include "selection/info_export.h"

namespace kv::selection {
namespace {

constexpr int kRow = 18;  // button rows
constexpr int kStatus = 20;
// The strip is wide enough for its captions and its list box's
// "-180 to 180" at 8 points in either language.
constexpr int kStripLeft = 2, kStrip = kInfoListLeft - 4;
// In the strip: a caption across it, a short caption with its box beside it.
constexpr int kLine = kStrip - 6, kShort = 40, kBoxLeft = kStripLeft + kShort + 2, kBox = kStrip - kShort - 5;

const int kWhiteText = model::RColor(255, 255, 255);
const int kNodeChosen = model::RColor(0, 0, 115), kElemChosen = model::RColor(0, 95, 0);
const int kNodePlain = model::RColor(200, 230, 255), kElemPlain = model::RColor(200, 255, 200);
const int kGrey = model::RColor(128, 128, 128);

ButtonLook chosen(bool node) { return {node ? kNodeChosen : kElemChosen, kWhiteText, true}; }
ButtonLook plain(bool node) { return {node ? kNodePlain : kElemPlain, 0, false}; }
ButtonLook toggle(bool on, bool node) { return on ? chosen(node) : plain(node); }

// Busy takes the node side's dark blue for both sides. Done goes back to the side's own pale
// background, raised again, with red text.
ButtonLook export_look(InfoWindow::Look l, bool node) {
  switch (l) {
    case InfoWindow::Look::busy: return {kNodeChosen, model::RColor(0, 255, 255), true};
    case InfoWindow::Look::working: return {model::RColor(50, 0, 0), kWhiteText, true};
    case InfoWindow::Look::done: return {plain(node).back, model::RColor(255, 0, 0), false};
    case InfoWindow::Look::plain: break;
  }
  return plain(node);
}

// The position in these tables is the state index: entry k goes with node_on[k] or elem_on[k], and
// a header stands chosen when header_n or header_e is k + 1. Reordering a table moves both looks
// and places to other controls.
const char* const kNodeToggles[] = {"pnode", "px", "py", "pz", "pk"};
const char* const kElemToggles[] = {"pe", "pr", "pm", "pt", "pne"};
const char* const kNodeHeads[] = {"Panel16", "Panel17", "Panel18", "Panel19", "Panel20"};
const char* const kElemHeads[] = {"Panel21", "Panel22", "Panel23", "Panel24", "Panel25"};

}  // namespace

Rect InfoGeometry::at(std::string_view name) const {
  for (const auto& [n, r] : places)
    if (n == name) return r;
  return {};
}

std::array<int, 2> resize_client(int width, int height) { return {std::clamp(width, 500, 1200), std::max(height, 390)}; }

// The lower bound is applied last, so it wins in a client less than 140 high. At 460 high, y 10
// gives 70, y 200 gives 201 and y 450 gives 390.
int drag_elem_top(int y, int client_height) { return std::max(70, std::min(y + 1, client_height - 70)); }

InfoGeometry info_geometry(const InfoView& v) {
  InfoGeometry g;
  // Records a place and hands back the rectangle with negative sizes raised to 0, so that later
  // places can be chained to it. At width 500 the pane width is 500 - 1 - 514 = -15 and becomes 0.
  auto put = [&g](const char* name, Rect r) {
    r.width = std::max(r.width, 0);
    r.height = std::max(r.height, 0);
    g.places.emplace_back(name, r);
    return r;
  };
  const int cw = v.client_width, ch = v.client_height, et = v.elem_top;
  const Rect status = put("StatusBar1", {0, ch - kStatus, cw, kStatus});
  const int full = cw - 1 - kInfoListLeft, pane_w = cw - 1 - kInfoPaneLeft;
  // The list areas: the node side ends 2 px above the element list; the
  // element side reaches down to the status bar. Along the foot of each area
  // runs its button row, 1 px above the area's bottom; the lists and panes
  // end 1 px above their row, so that no row of a list stands under a button
  // (what reaches over the node copy buttons also ends above the CSV button,
  // which stands on top of the row).
  const int nr = et - 2 - kRow - 1, er = status.top - kRow - 1;
  // Has to equal the top pcopy_ncsv gets further down, 16 px above the copy button at nr + 2. With
  // a client 460 high and et 240, the status bar starts at 440, nr is 219, er is 421 and csv_top
  // is 205.
  const int csv_top = nr + 2 - 16;
  // An open pane narrows the list to 514 - 92 = 422 px and lets it run down to the button row,
  // because the CSV button then stands over the pane. At full width the list passes under that
  // button and has to end above it.
  put("ListBox_NXYZ", {kInfoListLeft, 0, v.node_pane ? kInfoPaneLeft - kInfoListLeft : full, (v.node_pane ? nr : csv_top) - 1});
  put("Memo_NList", {kInfoPaneLeft, 0, pane_w, csv_top - 1});
  put("ListBox_Elem", {kInfoListLeft, et, v.elem_pane ? kInfoPaneLeft - kInfoListLeft : full, er - 1 - et});
  put("Memo_Elist", {kInfoPaneLeft, et, pane_w, er - 1 - et});
  const int head_w[] = {54, 30, 30, 36, 46};
  int x = kInfoListLeft;
  for (int k = 0; k < 5; ++k) {
    put(kElemHeads[k], {x, er, head_w[k], kRow});
    x += head_w[k];
  }
  const int heads_right = x;
  x = kInfoListLeft;
  for (int k = 0; k < 4; ++k) {
    const int w = k == 0 ? 54 : 24;
    put(kNodeHeads[k], {x, nr, w, kRow});
    x += w;
  }
  // The result header takes the width left over, so both header rows end at 288: the four before
  // it end at 92 + 54 + 3 * 24 = 218, which leaves 70.
  put("Panel20", {x, nr, heads_right - x, kRow});
  // A larger pk_need pushes the copy buttons, the order box and the item box to the right and
  // widens panel_keikokun. At the designed 30 the toggles end at 514 + 40 + 3 * 24 + 30 = 656.
  const int node_w[] = {40, 24, 24, 24, std::max(30, v.pk_need)};
  x = kInfoPaneLeft;
  for (int k = 0; k < 5; ++k) {
    put(kNodeToggles[k], {x, nr, node_w[k], kRow});
    x += node_w[k];
  }
  const int pk_right = x;
  const Rect copy_n = put("pcopy_n", {x + 4, nr + kRow - 16, 44, 16});
  put("pcopy_ncsv", {copy_n.left, copy_n.top - 16, 44, 16});
  x = copy_n.right() + 4;
  put("Pnarabi", {x, nr, 40, kRow});
  put("Combo_nxyz", {x + 40, nr, 70, kRow});
  put("post_koumoku_combo", {x + 114, nr, std::max(76, v.item_need), kRow});
  const int elem_w[] = {52, 30, 30, 34, 34};
  x = kInfoPaneLeft;
  for (int k = 0; k < 5; ++k) {
    put(kElemToggles[k], {x, er, elem_w[k], kRow});
    x += elem_w[k];
  }
  put("pcopy_e", {x + 4, er + kRow - 16, 44, 16});
  // Partial captions bottom-aligned with px and with the element row.
  const int pw = 120;
  put("Panel_jn", {heads_right + 10, nr + kRow - 30, pw, 30});
  put("Panel_jn2", {heads_right + 14 + pw, nr + kRow - 30, pw, 30});
  put("Panel_JE", {heads_right + 10, er + kRow - 30, pw, 30});
  put("Panel_je2", {heads_right + 14 + pw, er + kRow - 30, pw, 30});
  const int warn_h = 20;
  put("panel_keikokun", {kInfoPaneLeft, nr - 3 * warn_h, pk_right - kInfoPaneLeft, warn_h});

  // Left strip, node side from the top.
  auto strip = [&put](const char* name, int top, int h) { return put(name, {kStripLeft, top, kStrip, h}); };
  // Most frames start from the bottom of the one before, so a changed height moves what follows.
  // Panel6 runs from 52 to 88, PaneL_KetaD from 90 to 146, Panel11 from 150 to 224, Panel_180360
  // from 228 to 266 and Panel10 from 289 to 311.
  strip("Label4", 0, 14);
  strip("Edit_n", 14, 18);
  strip("label2", 34, 16);
  const Rect p6 = strip("Panel6", 52, 36);
  put("Label14", {kStripLeft + 1, p6.top + 1, kLine, 14});
  put("Label15", {kStripLeft + 1, p6.top + 17, kShort, 17});
  put("Edit5", {kBoxLeft, p6.top + 17, kBox, 18});
  const Rect kd = strip("PaneL_KetaD", p6.bottom() + 2, 56);
  put("Label9", {kStripLeft + 1, kd.top + 1, kLine, 14});
  put("Label10", {kStripLeft + 1, kd.top + 17, kShort, 17});
  put("Edit3", {kBoxLeft, kd.top + 17, kBox, 18});
  put("Label8", {kStripLeft + 1, kd.top + 37, kShort, 17});
  put("Edit2", {kBoxLeft, kd.top + 37, kBox, 18});
  const Rect p11 = strip("Panel11", kd.bottom() + 4, 74);
  put("Label7", {kStripLeft + 1, p11.top + 1, kLine, 14});
  put("Edit7", {kStripLeft + 1, p11.top + 16, kLine, 20});
  put("Label13", {kStripLeft + 1, p11.top + 37, kLine, 14});
  put("edit8", {kStripLeft + 1, p11.top + 52, kLine, 20});
  const Rect th = strip("Panel_180360", p11.bottom() + 4, 38);
  put("Label_180360", {kStripLeft + 1, th.top + 1, kLine, 14});
  put("Combo_180360", {kStripLeft + 1, th.top + 16, kStrip - 2, 20});
  const Rect zp = strip("zahyou_p", th.bottom() + 5, 16);
  const Rect p10 = strip("Panel10", zp.bottom() + 2, 22);
  // The offset is the gap under Panel10: 3 puts this button at 314, and a smaller one lifts it.
  strip("pcopy_graphr", p10.bottom() + v.graphr_offset, 20);
  // Element side stacked upwards from the status bar.
  const Rect p5 = strip("Panel5", status.top - 2 - 38, 38);
  put("Label11", {kStripLeft + 1, p5.top + 1, kLine, 14});
  put("Label12", {kStripLeft + 1, p5.top + 18, kShort, 17});
  put("Edit4", {kBoxLeft, p5.top + 18, kBox, 18});
  // This group hangs on the status bar and not on the boundary between the lists. At 460 high
  // Panel5 starts at 400, label1 at 382, Edit_e at 362 and Label16 at 348.
  const Rect l1 = strip("label1", p5.top - 18, 16);
  const Rect ee = strip("Edit_e", l1.top - 20, 18);
  strip("Label16", ee.top - 14, 14);

  // Stop button and progress bar; the request panel by the node pane.
  const int teisi_top = v.teisi_at == 2 ? et + (status.top - et) / 2 - 8 : 120;
  // By the element pane the button is set near the middle of that area, 240 + 200 / 2 - 8 = 332 at
  // the default size. A hidden button (teisi_at 0) still gets a place, at 120.
  put("teisi", {196, teisi_top, 60, 22});
  put("ProgressBar1", {260, teisi_top, 340, 22});
  put("sentaku_sitei", v.prompt_elem ? Rect{kInfoPaneLeft - 55, 350, 420, 60} : Rect{kInfoPaneLeft - 25, 100, 420, 60});
  return g;
}

// pk_need and item_need stay 0 here, which gives the widths 30 and 76 unless the caller fills them
// in before info_geometry.
InfoView info_view(Session& s, int client_width, int client_height) {
  const auto& w = s.part<InfoWindow>();
  const auto& l = s.part<InfoLayout>();
  InfoView v;
  v.client_width = client_width;
  v.client_height = client_height;
  v.elem_top = l.elem_top;
  v.node_pane = w.node_pane_shown;
  v.elem_pane = w.elem_pane_shown;
  v.graphr_offset = w.graphr_offset;
  v.teisi_at = w.teisi_at;
  v.prompt_elem = w.prompt_elem;
  return v;
}

// A press in the strip leaves the anchor as it was. A press above 70 is stored too, but
// info_mouse_move does not act on it.
void info_mouse_down(InfoLayout& l, int x, int y) {
  if (x >= kInfoListLeft) l.my_cent = y;
}

// The anchor works as a switch and is not moved along, so a drag begun at 240 goes on when the
// pointer passes above 70. The list's top follows the pointer itself, not its distance from the
// anchor.
bool info_mouse_move(InfoLayout& l, int y, int client_height) {
  if (l.my_cent < 70) return false;
  l.elem_top = drag_elem_top(y, client_height);
  return true;
}

void info_mouse_up(InfoLayout& l) { l.my_cent = 0; }

// Both languages give the same names in the same order, and an entry added to one belongs in the
// other. px, py, pz, pk, pt and pcopy_ncsv have no caption here.
std::vector<std::pair<std::string, std::string>> info_captions(bool eng) {
  if (eng)
    return {{"Form6", "Selected Nodes and Elements Information"},
            {"label2", "Nodes"},
            {"label1", "Elem."},
            {"Pnarabi", "Order"},
            {"pnode", "Node"},
            {"Panel16", "Node"},
            {"pne", "Node"},
            {"Panel25", "Node"},
            {"pcopy_n", "Copy"},
            {"pcopy_e", "Copy"},
            {"pe", "Element"},
            {"Panel21", "Element"},
            {"pr", "Real"},
            {"Panel22", "Real"},
            {"pm", "Mat."},
            {"Panel23", "Mat"},
            {"Label4", "Selected Nodes"},
            {"Label16", "Selected Elem."},
            {"Label14", "Node Num."},
            {"Label11", "Elem. Num."},
            {"Label15", "Int."},
            {"Label12", "Int."},
            {"Label9", "Double"},
            {"Label10", "Index"},
            {"Label8", "Num."},
            {"Label7", "Comma"},
            {"Label13", "limit of list"},
            {"Panel_jn", "Showing Part of Data"},
            {"Panel_JE", "Showing Part of Data"},
            {"Panel_jn2", "Showing Part of Data"},
            {"Panel_je2", "Showing Part of Data"},
            {"Panel10", "Re Display"}};
  return {{"Form6", "選択節点・選択要素  リスト表示 "},
          {"label2", "節点情報"},
          {"label1", "要素情報"},
          {"Pnarabi", "並び順"},
          {"pnode", "節点"},
          {"Panel16", "節点"},
          {"pne", "節点"},
          {"Panel25", "節点"},
          {"pcopy_n", "コピー"},
          {"pcopy_e", "コピー"},
          {"pe", "要素"},
          {"Panel21", "要素"},
          {"pr", "属性"},
          {"Panel22", "属性"},
          {"pm", "材料"},
          {"Panel23", "材料"},
          {"Label4", "選択節点数"},
          {"Label16", "選択要素数"},
          {"Label14", "節点番号"},
          {"Label11", "要素番号"},
          {"Label15", "整数"},
          {"Label12", "整数"},
          {"Label9", "座標・結果"},
          {"Label10", "指数"},
          {"Label8", "全体"},
          {"Label7", "区切り"},
          {"Label13", "リスト上限"},
          {"Panel_jn", "一部表示"},
          {"Panel_JE", "一部表示"},
          {"Panel_jn2", "一部表示"},
          {"Panel_je2", "一部表示"},
          {"Panel10", "再表示"}};
}

// Built on the first call and kept, so the reference stays valid. A control given a look in
// info_look needs its name here as well.
const std::vector<std::string>& info_look_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto* a : {kNodeToggles, kElemToggles, kNodeHeads, kElemHeads})
      for (int k = 0; k < 5; ++k) n.emplace_back(a[k]);
    for (const char* c : {"pcopy_n", "pcopy_ncsv", "pcopy_e", "pcopy_graphr", "Panel10", "panel_keikokun", "Panel_jn",
                          "Panel_JE", "Panel_jn2", "Panel_je2"})
      n.emplace_back(c);
    return n;
  }();
  return names;
}

ButtonLook info_look(Session& s, std::string_view name) {
  const auto& w = s.part<InfoWindow>();
  for (std::size_t k = 0; k < 5; ++k) {
    if (name == kNodeToggles[k]) return toggle(w.node_on[k], true);
    if (name == kElemToggles[k]) return toggle(w.elem_on[k], false);
    if (name == kNodeHeads[k]) {
      ButtonLook l = toggle(w.header_n == static_cast<int>(k) + 1, true);
      // The result header greys while no result item can be shown or is set.
      if (k == 4 && !l.lowered && (!s.model.post_panel_shown || w.warning_shown)) l.text = kGrey;
      return l;
    }
    if (name == kElemHeads[k]) return toggle(w.header_e == static_cast<int>(k) + 1, false);
  }
  if (name == "pcopy_n") return export_look(w.look_n, true);
  if (name == "pcopy_ncsv") return export_look(w.look_ncsv, true);
  if (name == "pcopy_e") return export_look(w.look_e, false);
  if (name == "pcopy_graphr") return w.graphr_pressed ? chosen(true) : ButtonLook{kNodePlain, kGrey, false};
  if (name == "Panel10")
    return w.panel10_working ? ButtonLook{model::RColor(105, 50, 50), kWhiteText, true}
                                                : ButtonLook{model::RColor(255, 220, 220), 0, false};
  if (name == "panel_keikokun") return {model::RColor(155, 10, 10), kWhiteText, false};
  // The prefix test minds the case of letters: it takes in Panel_jn, Panel_jn2 and Panel_je2,
  // while Panel_JE needs its own test.
  if (name.starts_with("Panel_j") || name == "Panel_JE") return {0, kWhiteText, false};
  // Colours made of r, g and b are 0 or more, so -1 tells a name without a look from black.
  return {-1, -1, false};
}

}  // namespace kv::selection
