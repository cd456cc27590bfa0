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
#include "shell/session.h"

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
  auto& f = s.win.form.font_size;
  // The script window follows editor.font_size (its memo, lists and menu).
  for (const char* n : {"Memo_macro_2", "Edit11", "list_renzoku", "Form7.ListBox_NXYZ", "Form7.ListBox_Elem", "Form7.Memo_NList", "Form7.Memo_Elist",
                        "HELP.list_top", "HELP.ListBox1", "HELP.ListBox2", "HELP.ListBox3", "HELP.ListBox4",
                        "HELP.ListBox5", "HELP.ListBox6"})
    f[n] = size;
  // The parameter window's grids keep their small size.
  for (const char* n : {"Form17.StringGrid1", "Form17.StringGrid2", "Form17.StringGrid3", "Form17.StringGrid4",
                        "Form17.StringGrid5", "Form17.StringGridk"})
    f[n] = 9;
  f["HELP.TabControl1"] = std::min(size, 12);
  f["Form17.koumoku"] = std::min(size, 11);
  const int bp = help_tab_button_size(size);
  for (const char* n : {"HELP.BP_1", "HELP.BP_2", "HELP.BP_3", "HELP.BP_4", "HELP.BP_5", "HELP.BP_6", "HELP.BP_R"})
    f[n] = bp;
  for (int k = 9; k <= 14; ++k) sw(s, "fsize_" + std::to_string(k)).checked = k == size;
  s.script.script_modified = modified;
}

void font_size_set_b(Session& s, int size) {
  font_size_set(s, size);
  app::kakudai_Idou(s);
}

}  // namespace kv::app
