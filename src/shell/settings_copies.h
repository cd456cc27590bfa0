// The settings file's numbered copies and the program's reading of them at
// start-up and writing at exit. Copy 0 is the base name itself, copy k the
// base name with "_k" before ".ini"; every write makes the next copy and
// keeps the newest few.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "shell/settings_file.h"
#include "session/session.h"

namespace kv::app {

// The copy numbers present beside base, from one listing of its folder, rising.
std::vector<int> settings_copy_numbers(const std::filesystem::path& base);

std::filesystem::path settings_copy_path(const std::filesystem::path& base, int k);

// The keep count: the init file's history count when it is 3 to 10, else 5.
int settings_keep_count(int history_count);

// The name to write next and the old copies to delete once it is written.
struct NextSettingsCopy {
  std::filesystem::path path;
  std::vector<std::filesystem::path> prune;
};
NextSettingsCopy Define_Setf2_next(const std::filesystem::path& base, int keep);

// The name to read: j <= 0 steps before the newest, never below copy 0.
std::filesystem::path Define_Setf2_read(const std::filesystem::path& base, int j);

// Define_Setf2: j <= 0 the name to read (the information window's w_set
// then shows the newest number found); j >= 1 the name to write next. The
// pruning is left to the writer, which does it once the new copy exists.
std::filesystem::path Define_Setf2(Session& s, const std::filesystem::path& base, int j);

// delete_all_setf2: deletes the base and the numbered copies up to 1000;
// the "k.ini" keepsakes and later copies stay. The program then ends
// without the finish question.
void delete_all_setf2(Session& s, const std::filesystem::path& base);

// The reading context of this session and pass.
SettingsContext settings_context(const Session& s, int pass);

// Writes the settings as the next copy (and its "k.ini" keepsake), then
// prunes. False with a notice when the copy could not be written.
bool Wsetfile_F2(Session& s);

// One reading pass of a copy; false when it is missing, rejected or names
// too few start-up scripts. A rejected copy is moved aside as "<name>.bad".
bool Readfile_F2x(Session& s, const std::filesystem::path& file, int pass);

// The start-up reading: the copy before the newest, then the newest (and
// the Task-2 file), or the first-start values when none exists.
void Readfile_F2(Session& s);

// The view angles a first start gives the settings (about x and y).
void first_start_angles(Session& s);
// The windows' first start draws its first model at those angles: turned to
// them before the start-up script runs. A batch run never calls it, so its
// pictures keep the view its script sets.
void turn_to_first_start_angles(Session& s);

// Rebuilds the registered start-up scripts against the installation's own;
// returns the number of slots examined.
int Reset_kidou_file(Session& s);

// The view panel's angle fields (Edit1..Edit3) are tinted light cyan when the
// settings read found few registered start-up scripts (s.part<ViewAnglesTint>()).
struct ViewAnglesTint {
  bool on = false;
};

// 0 nothing pending, else the highest group 2..9 holding a "*"; 10 the
// model-size panel is shown, 11 the emergency panel.
int mihozon_i(const Session& s);

}  // namespace kv::app
