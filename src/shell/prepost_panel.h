// The PrePost tool panel's operations: routine files and the looks of the
// fifteen buttons, a routine run from a button, the caption line and the
// selection buttons, the layout of buttons and items, the button colours and
// docking. The window TForm18 only mirrors PrepostPanel and forwards clicks.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "common/prepost_state.h"

namespace kv {
struct Session;
}

namespace kv::app {

// Button number 1..15 of a routine file name, 0 for none: without its last
// four bytes the name (ASCII case ignored) ends in "prepost_" and the number.
int define_k(std::string_view mname);
// The regular files of a folder from one listing: the name with ASCII
// letters lower-cased -> the name as the file system holds it (CP932).
std::map<std::string, std::string> folder_names(const Session& s, std::string_view folder);
// "prepost_" k ".kva", the lower-cased leaf of routine file k.
std::string routine_leaf(int k);
// The routine file of button k beside the main script path.
std::string Define_Post_Name_k(std::string_view main_script, int k);
// False when button jk is on the excluded-button list.
bool riyou_jk(const Session& s, int jk);

// Availability refresh for the main script of slot 1 (nothing when that file
// does not exist) or for the path buf; true when a button is usable.
void panel_init_temp(Session& s);
bool panel_init_temp_buf(Session& s, std::string_view buf);
// Full reset: captions, items hidden, then the availability refresh.
void panel_init_comp(Session& s);
// The script window switched to slot 6 holding mname.
void prepost_edit1_set(Session& s, std::string_view mname);
void panel_set(Session& s, int j);
void panel_cansel_k(Session& s, int j);
void button_ena(Session& s, bool okk);
// A click on button j: runs its routine on the current model.
void PrePost_jikkou(Session& s, int j);

// --- items and selection buttons ---

// The caption line of button j, written into the panel's caption and into
// panel 1 of StatusBar3; returned for the caller.
std::string item_show_A(Session& s, int j);
// An item picked in list 1 or 2 of button j; a click into a text box.
void item_pick(Session& s, int list, int j, int index);
void text_box_click(Session& s);
void list_hyouji(Session& s);
// The four selection buttons: draw modes 1, 2 (nodes), 11, 12 (elements).
void selection_click(Session& s, int draw_mode);
void label_check(Session& s);
void i_panel_draw(Session& s);
void Checkbox10Click(Session& s);
void label10Click(Session& s);

// --- layout ---

// The panel-width setting Edit42 as an Integer; 152 when it is empty, holds
// anything but digits or does not fit.
int panel_width_setting(const Session& s);
void post_set(Session& s, int k);
int Bsize_set(Session& s, int i);

// --- colours and docking ---

void form18color(Session& s);
// Switches the docking choice when the panel stands at the other place.
int mouse_set_idou(const PrepostDockInput& in);
// The place of the current choice; moves is false for any other choice.
PrepostDock form18_idou(const PrepostDockInput& in);
// The strip and selection box tops and the window width after docking.
void apply_dock(Session& s, const PrepostDock& d);
// The filter bar's right edge is brought up to date, then the window asked to dock.
void form18_idou(Session& s);

// The size settings' PrePost steps.
void teikei_setpClick(Session& s);
// The main menu's four tool-window position presets (0..3): the one chosen
// is checked, the others not, and the panel docks again.
void Pset_FMClick(Session& s, int preset);
void Location_TeikeiClick(Session& s);
// Panel35Click's: the buttons sized, availability refreshed, the panel docked.
void panel35_prepost_steps(Session& s);

}  // namespace kv::app
