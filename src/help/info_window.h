// The script and model information window's own operations: the colour of
// the script path, the parameter-file check, the saved-data name and its
// extension, the data file just read, the window-size text, the batch rows
// and closing. Its boxes live in Session::info.
#pragma once

#include <string_view>

#include "common/save_name.h"

namespace kv {
struct Session;
}

namespace kv::help {

// Yellow script path (and slot box) for a script the program is not to
// save over (its folder under the install prefix, or not writable); true then.
bool Script_E_color(Session& s);
// Double click on the script path: for such a script, offers to reset the
// start-up slots to the installed examples, then shows the slot's script.
void Script_Path_EDblClick(Session& s);
// Whether a readable parameter file (".txt" or ".csv") is shown.
bool param_1_check(const Session& s);
// The saved-data name takes the extension kaku (model/save_name).
using app::edit_save_set;
// The data file just read and the model's size.
void show_info_Predata(Session& s, std::string_view data);
// Parses the window-size text; the width when yokox, else the height (0: none).
int haba_takasa(Session& s, bool yokox);
// The start and end batch rows share one place; a click switches them.
void Panel17Click(Session& s);
void Panel18Click(Session& s);
// The close button; the access code at the start of the version line shows
// the hidden ".txt" import item.
void Panel3Click(Session& s);
void info_FormClose(Session& s);

}  // namespace kv::help
