// The main window's controls by processing state: menus, run controls, stop
// buttons and the close command while a long operation runs; the parameter
// controls hidden meanwhile; the count texts of the status bar; the
// showcase run and small menu handlers.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kv {
struct Session;
}

namespace kv::app {

// k = 1 idle; 2 processing with the stop buttons; 3 processing without.
void pal_visi(Session& s, int k);
// k = 1 idle; 2 reading results or meshes.
void bpal_visi(Session& s, int k);
// The controls a lengthy redraw must not be used with: enabled (on) or not;
// the zoom buttons show as the pan-right button does.
void batch_panel_true(Session& s, bool on);
// Text colours of the thirty start-up buttons: enabled (true) or greyed.
void bpanel_bw(Session& s, bool bw);

void Button_shoukyo(Session& s);
void Button_shoukyo_x(Session& s);
void Button_Draw(Session& s);
void all_button_del(Session& s);
void bpanel_gray(Session& s);

// Panel 1 of StatusBar1: the node and element counts.
void show_en(Session& s);
void show_en_elf(Session& s);
std::string count_text(Session& s, bool elf);

// Runs every registered start-up script again and again until a stop;
// run_slot runs one slot (the start-up script runner).
// Chosen again while it runs, it ends the run as the stop button does.
void script_demo_all(Session& s, const std::function<void(Session&, int slot)>& run_slot);
// Ends the showcase run of script_demo_all, if one runs: the stop button, the
// emergency buttons and the emergency stop call it.
void stop_showcase(Session& s);

// The program's own documentation that the web page item opens; a notice
// and nothing when it is missing.
std::optional<std::filesystem::path> web_page_file(Session& s);

void N38Click(Session& s);
// 保存 of the view registration panel: the settings written now.
void zah_set_hozonClick(Session& s);

}  // namespace kv::app
