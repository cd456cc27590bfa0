// The main window's text panel (e_panel, Memo_macro_2): line numbers like
// the script window's, saving back to the file it shows, and the switch to
// the list of a continuous run.
#pragma once

#include <string>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::app {

// The file is the init file (".ini", any case): never numbered, saved as shown.
bool is_init_file(const std::string& path);

// The bytes written for the memo: lines up to the last one holding text (at
// least 11 lines), each with CR LF; with numbers shown the prefixes are left
// out unless the file is the init file.
std::string main_memo_bytes(const std::vector<std::string>& lines, bool numbers_shown, bool init_file);

// auto_num_2: numbers or strips the display's lines by the script window's
// mode while the panel shows and its file is no init file; the caret line
// (Edit17) when it holds a line 0..last, else -1.
int auto_num_2(Session& s);

// Save_macro_2: writes the display to memo_file_path atomically; on failure
// the file is left as it was, script_modified is kept and the user is told.
bool Save_macro_2(Session& s);

// List_renzoku_show: the continuous-run list (true) or the memo (false).
void List_renzoku_show(Session& s, bool show);

// read_mac_2Click: with the list shown, reads item Edit17 as a double click
// does; otherwise a file chosen in the open dialog is shown in the memo.
void read_mac_2Click(Session& s);

}  // namespace kv::app
