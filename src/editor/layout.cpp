#include "editor/layout.h"

#include <algorithm>

namespace kv::editor {

void clamp_sizes(EditorState& ed, int client_w, int client_h, int least_list) {
  int& list = ed.ihaba[1];
  list = std::max(std::min(list, 270), std::max(least_list, 120));
  const int w = client_w - 3;
  ed.ihaba[0] = std::min(std::max(ed.ihaba[0], 200), w - list - 200);
  if (ed.style_t) ed.jhaba = std::max(std::min(ed.jhaba, client_h - 160), 130);
  else ed.jhaba = std::max(std::min(ed.jhaba, client_h - 60), 230);
}

int file_list_height(int list_top, int message_list_top, const std::array<bool, 7>& macrok_enabled) {
  int h = std::max(std::min((message_list_top - list_top) / 2 - 20, 50), 30);
  for (int k = 2; k <= 6; ++k)
    if (macrok_enabled[static_cast<std::size_t>(k)]) h = std::max(h, 54 + 9 * (k - 2));
  return h;
}

Rgb Close_color(int i) {
  if (i <= 2) return {255, 255, 225};
  if (i == 3) return {235, 235, 235};
  if (i <= 5) return {215, 235, 255};
  if (i <= 7) return {255, 235, 225};
  if (i <= 10) return {235, 235, 255};
  if (i <= 12) return {225, 255, 225};
  return {255, 235, 205};
}

SolverPanelGeometry apanel2_set(int screen_width) {
  SolverPanelGeometry g;
  g.a_panel.width = std::min(screen_width / 10 + 550, 750);
  g.a_panelM = {3, 3, g.a_panel.width - 6, 0};
  g.check_left = g.a_panelM.width - 30;
  g.row_top = {3, 3, 24, 45, 66, 87, 108, 129, 150, 171, 192, 213};
  constexpr int kRowHeight = 21;  // the name boxes of the main window's design
  const int other_bottom = g.row_top[11] + kRowHeight;
  constexpr int kWorkHeight = 2 + 2 * kRowHeight + 1 + 3;  // two rows of boxes
  g.SWork_panel = {21, other_bottom + 2, g.a_panelM.width - 135, kWorkHeight};
  g.a_panelM.height = g.SWork_panel.bottom() + 2;
  g.a_panel.height = g.a_panelM.bottom() + 3;
  return g;
}

WindowLayout F2_layout(const EditorState& ed, int client_w, int client_h, bool eng, bool guide_row, int guide_h,
                       int rows_extra) {
  WindowLayout L;
  const int W = client_w - 3, H = client_h - 37;
  const int g = guide_row ? 1 : 0;
  const int list_w = ed.ihaba[1];
  const int gap = ed.style_t ? 6 : 4;
  L.memo.left = 3;
  L.memo.top = (eng ? 47 : 48) + rows_extra;
  if (ed.style_t) {
    L.memo.height = ed.jhaba;
    L.message_list.top = L.memo.bottom() + g * guide_h + 2;
    L.message_list.height = H - L.message_list.top;
    L.message_list.left = L.memo.left;
    L.message_list.width = W - L.message_list.left;
    L.memo.width = W - list_w - L.memo.left;
  } else {
    L.memo.height = H - L.memo.top - g * guide_h;
    L.memo.width = ed.ihaba[0];
    L.message_list.top = L.memo.top;
    L.message_list.height = L.memo.height;
    L.message_list.left = L.memo.right() + 4;
    L.message_list.width = W - L.message_list.left - list_w;
  }
  const int col_left = W - list_w + gap, col_w = W - col_left;
  L.top_migi = {col_left, L.memo.top, col_w, top_migi_height(eng)};
  L.list_file = {col_left, L.top_migi.bottom() + 1, col_w, 0};
  L.list_file.height = file_list_height(L.list_file.top, L.message_list.top, ed.macrok_enabled);
  constexpr int kFileNowH = 21, kCaptionH = 17;
  L.shori_list.height = L.memo.height - L.list_file.height - kCaptionH - kFileNowH - L.top_migi.height;
  L.shori_list.left = col_left;
  L.shori_list.width = col_w;
  if (ed.style_t) {
    L.shori_list.top = L.memo.bottom() - L.shori_list.height - kFileNowH;
    L.file_now = {col_left, L.shori_list.bottom(), col_w, kFileNowH};
  } else {
    L.shori_list.height += guide_h;
    L.shori_list.top = L.memo.bottom() + g * guide_h - L.shori_list.height - kFileNowH;
    L.file_now = {col_left, L.shori_list.bottom() + 1, col_w, kFileNowH};
  }
  L.shori_caption = {col_left, L.shori_list.top - kCaptionH, col_w, kCaptionH};
  return L;
}

}  // namespace kv::editor
