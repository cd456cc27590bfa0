/*
 * Fills the view panel's captions, labels and menu texts in the interface language and resets two
 * of its flags. The six button captions are written first, because the menu items and the pn_yz
 * names are copied from them.
 */
#include "run/view_captions.h"

#include "common/params_state.h"
#include "common/view_panel_state.h"
#include "platform/english_words.h"
#include "session/session.h"

namespace kv::script {

const char* standard_view_caption(int b, bool english) {
  static const char* const kJa[7] = {"", "正面", "背面", "左側", "右側", "上面", "下面"};
  static const char* const kEn[7] = {"", "Front", "Back", "Left", "Righy", "Top", "Buttom"};
  // A b outside 1..6 gives an empty string instead of reading past the tables. The pointer refers
  // to static text, so the caller must not free it.
  return b >= 1 && b <= 6 ? (english ? kEn[b] : kJa[b]) : "";
}

void set_y_shoki(Session& s) {
  ViewPanelState& v = s.view_panel;
  const bool en = s.app.eng_mode;
  auto& b = v.button_caption;  // 1 front, 2 back, 3 left, 4 right, 5 top, 6 bottom
  for (int k = 1; k <= 6; ++k) b[static_cast<std::size_t>(k)] = standard_view_caption(k, en);
  v.axis_label = en ? "XRot  YRot  ZRot" : "Ｘ軸  Ｙ軸  Ｚ軸";
  v.coord_label = en ? "   X           Y" : "X座標 Y座標";
  s.params.out_kinkyuu_caption = en ? std::string("  Save Parameter for emergenecy")
                                 : "  緊急用パラメ-タ保存 保存先 " + platform::shown_path(s.app.work_folder, s.app.drive_root);

  // The menu items press the front, right and bottom buttons.
  v.menu_front = b[1] + "&";
  v.menu_side = b[4] + "&";
  v.menu_top = b[6] + "&";

  auto& n = v.pn_yz;
  n[0] = n[9] = b[1];
  n[1] = n[8] = b[5];
  n[2] = n[11] = b[2];
  n[3] = n[10] = b[6];
  n[4] = n[5] = b[3];
  n[6] = n[7] = b[4];

  v.edit5_blue = false;
  v.z_vertical = false;
}

}  // namespace kv::script
