// What the main window's handlers run in the rooms above it: the reads,
// saves and set-ups of the flows, the start-up scripts and settings of the
// shell. Set where the program is put together (shell/main_menu_asks.cpp);
// unset, the item does nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "editor/memo_lines.h"

namespace kv {
struct Session;
}

namespace kv::app {

struct MainMenuAsks {
  // The flows: result and parameter-file reads, imports, saves, the solver
  // and OpenFOAM set-ups.
  std::function<void(Session&)> DreadClick, Dread_2Click, read_para_RN_NomiClick, Read_Para_And_RVClick,
      Read_para_KestoClick, Read_para_4Click, Read_Rhvetch_GUIClick, RhVetch1Click, Read_ParaClick, s_setClick,
      y_solveClick, SVTKClick, Output_1Click, Output_2Click;
  std::function<void(Session&, int picked)> Combo_staticClick;
  std::function<void(Session&, std::string_view item)> import_item;
  // The shell: settings, the information window, the run history, the
  // start-up scripts, the PrePost panel.
  std::function<void(Session&)> size_set_2Click, size_set_3Click, Version_information_StartClick, V_info_show,
      rireki_set_yesClick, rireki_set_noClick, ReadClick;
  std::function<void(Session&, int j)> kidou_touroku, k_sakujyo, Pset_FMClick;
  std::function<void(Session&, const std::string& script)> set_post_button_form18_all;
  std::function<editor::LineSelection(Session&, bool shown)> Macro_hClick;
};

}  // namespace kv::app
