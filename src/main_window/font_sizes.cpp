#include "main_window/font_sizes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/editor_state.h"
#include "common/settings_record.h"
#include "common/view_fit.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "results/contour_state.h"
#include "session/session.h"

namespace kv::app {

int caption_box_height(int size) {
  return static_cast<int>(std::lround(std::sqrt(size / 9.0) * 20.0));
}

int help_tab_button_size(int size) { return std::min(std::max(size - 1, 9), 11); }

void font_size_set(Session& s, int size) {
  const bool modified = s.script.script_modified;
  auto& c = s.contour;
  c.fname_box.height = c.maxmin_box.height = caption_box_height(size);
  c.font_size = size;
  s.editor.font_size = size;
  s.app.settings.font_size = size;
  MainForm& form = s.win.form;
  // The script window follows editor.font_size (its memo, lists and menu).
  for (Ctl n : {Ctl::Memo_macro_2, Ctl::Edit11, Ctl::list_renzoku, Ctl::Form6_ListBox_NXYZ, Ctl::Form6_ListBox_Elem, Ctl::Form6_Memo_NList, Ctl::Form6_Memo_Elist, Ctl::HELP_list_top, Ctl::HELP_ListBox1, Ctl::HELP_ListBox2, Ctl::HELP_ListBox3, Ctl::HELP_ListBox4, Ctl::HELP_ListBox5, Ctl::HELP_ListBox6})
    font_of(form, n) = size;
  // The parameter window's grids keep their small size.
  for (Ctl n : {Ctl::Form17_StringGrid1, Ctl::Form17_StringGrid2, Ctl::Form17_StringGrid3, Ctl::Form17_StringGrid4, Ctl::Form17_StringGrid5, Ctl::Form17_StringGridk})
    font_of(form, n) = 9;
  font_of(form, Ctl::HELP_TabControl1) = std::min(size, 12);
  font_of(form, Ctl::Form17_koumoku) = std::min(size, 11);
  const int bp = help_tab_button_size(size);
  for (Ctl n : {Ctl::HELP_BP_1, Ctl::HELP_BP_2, Ctl::HELP_BP_3, Ctl::HELP_BP_4, Ctl::HELP_BP_5, Ctl::HELP_BP_6, Ctl::HELP_BP_R})
    font_of(form, n) = bp;
  for (int k = 9; k <= 14; ++k) sw(s, fsize(k)).checked = k == size;
  s.script.script_modified = modified;
}

void font_size_set_b(Session& s, int size) {
  font_size_set(s, size);
  app::kakudai_Idou(s);
}

}  // namespace kv::app
