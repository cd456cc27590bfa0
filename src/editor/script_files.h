// The script window's slots and files: registering, switching and removing
// slots, saving the memo, new-script templates and the processing-result list.
// The window runs the dialogs and passes their answers in.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/script_paths.h"

namespace kv {
struct Session;
}

namespace kv::editor {

// A memo line shown with numbers: digits followed by "| ". The length of the
// prefix, 0 when the line carries none.
std::size_t number_prefix_length(std::string_view line);

// The bytes a save writes for these memo lines (CP932), with the line ends
// and the end of the file's form (a new file's: CR LF, an empty line after
// a last line "end").
std::string script_file_bytes(const std::vector<std::string>& memo, bool numbers_shown,
                              const script::ScriptFileForm& form = {});

// Writes the memo to cur_script. False, with a notice naming the file and the
// reason, when it may not or cannot be written; the old file stays as it was.
bool Save_macro(Session& s);
// SaveBtn: the guarded overwrite of cur_script.
bool Macro_Save_Keikoku(Session& s);
// Save2: overwrite after a question.
bool Save_overwrite(Session& s);
// Save1 before its dialog: the slot that will receive the file (6 or 4);
// choosing 6 switches to the slot-6 mode at once.
int save_as_target(Session& s);
// Save1 after its dialog (nullopt: cancelled).
bool save_as(Session& s, int target, const std::optional<std::string>& chosen);

// A template in the memo and a free name proposed: kx 1 model script, else
// PrePost routine script.
void Make_new_script(Session& s, int kx);

// The number ranges of the filter bar's node-number and element-number
// columns (1..5) back to "0", so a new script's numbers are not cut by the last.
void Edit_max_set(Session& s);

// Registers the chosen file into slot k (1..6); nullopt: the dialog was cancelled.
void touroku_macro(Session& s, int k, const std::optional<std::string>& chosen);
// Makes slot |k| current; negative k leaves script_dir as it was.
void Kirikae_macro_f2(Session& s, int k);
void Sakujyo_macro(Session& s, int k);
void Sakujyo_macro_all(Session& s);
// List_file: the user picked row (0..5).
void pick_list_file(Session& s, int row);
// List_Shori_File: the user picked row; the file the run read there is loaded.
void pick_shori_file(Session& s, int row);
// Full_path_Panel shows a full path whose name is none of the processing results.
bool list_shori_check(const Session& s);
// The run-mode guard of the parameter readers: false, with a notice, for a memo of 4 lines or fewer.
bool keikoku_jikkou_read_para(Session& s);

// Rebuilds the rows of List_file and the run-mode panels from the slot table.
void refresh_slot_views(Session& s);

}  // namespace kv::editor
