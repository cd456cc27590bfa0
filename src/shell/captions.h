// The captions of the windows by edition, language, task and user name, and
// what the version information shows. The windows mirror these texts.
#pragma once

#include <string>

namespace kv {

struct Session;

struct WindowCaptions {
  // Window titles; empty: the window keeps its designed title.
  std::string script;         // TForm2
  std::string filter_bar;     // TForm4
  std::string view_panel;     // TForm7; also this copy's marker for other copies
  std::string post_panel;     // TForm11
  std::string colour_dialog;  // TForm3
  std::string info_window;    // TForm13
  std::string param_window;   // TForm17
  std::string prepost;        // TForm18's caption (captionx)
  std::string exit_item;      // main menu item Exit1
  bool batch_label_y1_shown = true;
  // Q-Larin-Mesh edition: the script display items macro_h, macro_h2 read
  // "***", macro_h hidden and macro_h2 disabled; the web page item hidden.
  bool macro_items_starred = false;
  bool web_page_item_shown = true;
};

// The version information of the information window.
struct VersionInfo {
  std::string label2;    // the product line
  std::string edit4;     // " Ver.=" / " バージョン=" and the version number
  std::string edit_task; // "Task=" and the task number
  std::string edit26;    // " Init.=" / " 設定=" and the settings state, as the start-up read found it
  std::string l_panel;   // edition label
  std::string w_set = "0";  // face factor label: "<copy>-<factor>"
  bool lower_panel_shown = true;  // Panel4; hidden by the short form
};

namespace app {

// Rebuilds the captions from the edition, eng_mode, caption_version, task_no
// and the user name.
void caption_set(Session& s);

// Sets the view panel's title, which marks this copy for other copies.
void set_view_panel_title(Session& s, const std::string& title);

// Fills the version information; the short form also hides the lower panel.
void V_info_show(Session& s);
void Version_information_StartClick(Session& s);

}  // namespace app
}  // namespace kv
