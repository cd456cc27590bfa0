// The main window as its layout, language and processing state leave it:
// control places, text overrides, visible and enabled switches, the status
// bars. The windows mirror it; every rule here runs without Qt.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <utility>
#include <vector>
#include <optional>
#include <string>
#include <string_view>

#include "common/params_state.h"
#include "main_window/main_controls.h"
#include "main_window/size_settings.h"

namespace kv {
struct Session;
}

namespace kv::app {

using Place = params::RowControl;  // left, top, width, height, visible

// The texts a control shows instead of its designed ones.
struct TextOverride {
  std::optional<std::string> caption;  // caption or text
  std::map<int, std::string> items;    // list item k (0-based)
  int index = -1;                      // selected item; -1 leaves it
  bool hidden = false;
};

// Visible and enabled of a control or menu item, by name; a control of
// another window is named "Form2.SaveBtn". Unlisted controls keep theirs.
struct Switch {
  bool visible = true;
  bool enabled = true;
  bool checked = false;
};

// What the file-open dialog OpenDialog1 is asked to show: its filter (VCL
// form "caption|pattern|..."), the filter chosen first (from 1) and the
// folder it starts in ("" the dialog's own).
struct OpenRequest {
  std::string filter;
  int filter_index = 1;
  std::string initial_folder;
};

struct MainForm {
  MainForm();  // the form's designed places
  // Outer and client size of the main window.
  int width = 1000, height = 700;
  int client_width = 992, client_height = 653;
  // The client's top in the window's picture (under the menu bar).
  int client_top = 0;
  // Controls placed by code, in the coordinates of their parent panel.
  // The parameter row's controls live in ParamRow and are reached through
  // place().
  std::map<std::string, Place, std::less<>> places;
  std::map<std::string, TextOverride, std::less<>> texts;
  std::map<std::string, Switch, std::less<>> switches;
  std::map<std::string, int, std::less<>> font_size;  // point sizes set by code
  // StatusBar1 panel widths and texts; StatusBar3 shown.
  int status_width0 = 355, status_width1 = 285;
  std::string status_text1;  // panel 1: node and element counts
  std::string status_text2;  // panel 2: the kind and name of the mesh file read last
  bool statusbar3_shown = false;
  // Choices read by the layout.
  bool rsol_elf = false;               // solver panel: the ELF choice
  std::string front_adv_text = "250";  // Front_Adv_Keikoku's text
  bool post_window_shown = false;      // Form11
  bool help_shown = false;
  // The parameter controls' visibility before a long operation (vis_saved):
  // para_combo, Edit1 .. Edit10, Button1.
  std::array<bool, 12> vis_saved{};
  bool script_demo_running = false;    // menu item Script_Demo checked
  bool script_demo_stop = false;       // its stop was asked for
  // Text colours of the start-up buttons e_mac_1 .. e_mac_30 ([1..30]).
  std::array<int, 31> e_mac_font{};
  bool nyuryoku_pressed = false;       // nyuryoku_but's bevel lowered
  // Whether a parameter file is registered in the information window; unset: yes.
  std::function<bool(Session&)> param_1_check;
  bool para_edit_white = false;        // para_edit turned white when the panel was opened
  bool busy = false;                   // an operation is running
  // The view picture's size (BakBMP) as the re-layout sets it.
  int bak_width = 1000, bak_height = 653;
  // A fixed window size asked for by the information window's size box
  // ("900-600"); every resize snaps to it. Unset: none.
  std::optional<std::pair<int, int>> fixed_size;
  // Runs start-up slot k (the start-up script runner); unset: nothing runs.
  std::function<void(Session&, int)> run_start_slot;
  // Layouts of panels owned elsewhere; unset, they do nothing.
  std::function<void(Session&)> bzset_x;               // the batch panel
  std::function<void(Session&)> macro_panel_size_set;  // the start-up buttons on growing
  // The file-open dialog: the chosen path (CP932), none when cancelled.
  // Unset: every dialog is cancelled.
  std::function<std::optional<std::string>(Session&, const OpenRequest&)> open_dialog;
  // The text panel's continuous-run list list_renzoku: the decks a run wrote,
  // the selected item (-1 none) and the item-number box Edit17.
  std::vector<std::string> renzoku_items;
  int renzoku_index = -1;
  std::string edit17_text;
  // The registered views' first six values, kept while a run series reads decks.
  std::array<std::array<int, 6>, 31> series_views{};
  // The size and style settings panel's boxes (Set_Whole_Style).
  SizeBoxes size_boxes;
  // The digit panel PaneL_KetaD: raised (bevel 2) while the typed digits
  // differ from the ones in force; its colour (-1 the scheme's).
  bool keta_raised = false;
  int keta_colour = -1;
  // The six model-building run buttons' idle colour (-1 the scheme's).
  int run_button_colour = -1;
  // Counter of re-layouts that changed something, for tests of the widgets.
  int relayouts = 0;
};

// A control's place: the parameter row's controls from ParamRow, the others
// from MainForm::places (made at first use).
Place& place(Session& s, Ctl c);
Switch& sw(Session& s, Ctl c);
bool shown(Session& s, Ctl c);
TextOverride& text_of(MainForm& f, Ctl c);
int& font_of(MainForm& f, Ctl c);

// The same by a widget's object name, for the windows that walk their
// widgets; core code names its controls by their entries.
Place& place_named(Session& s, std::string_view name);
Switch& sw_named(Session& s, std::string_view name);

}  // namespace kv::app
