// The settings file: the user-interface state carried from one run of the
// program to the next, a positional CP932 text of 157 + n CR LF lines. One
// record (common/settings_record.h) holds every field; the writer forms the
// whole text from it, the reader checks a text and applies it to a copy of the struct, which the
// caller takes only when the text was accepted. The windows copy their state
// into the struct before a write and out of it after a read.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings_record.h"

namespace kv::app {

struct SizeBoxes;

// What the writer and reader need besides the struct: the screen, the
// edition, the windows' item counts and looks, and the file system (CP932 paths).
struct SettingsContext {
  int sw = 1920, sh = 1080;              // the screen in pixels
  int main_client_width = 1024;
  SettingsEdition edition = SettingsEdition::Main;
  int pass = 3;                          // reading: 2 the copy before the newest, 3 the newest, -3 Task-2
  bool t_cal_black = true;               // line 18 fields 1 to 8 only while set
  bool face_combo_black = true;
  int face_items = 6, d_cal_items = 8, bch_wait_items = 6, c_spooles_items = 4, data_edit_items = 6,
      con_bar_max = 100, front_adv_items = 6;
  std::function<bool(const std::string&)> file_exists;    // unset: nothing exists
  std::function<bool(const std::string&)> folder_exists;
  std::string running_program_path;      // for the installation check
  bool rireki_host = true;               // the run history's host can be started: a stored 2 turns it on
};

struct SettingsReadResult {
  bool found = false;       // a text was given (the file existed)
  bool rejected = false;    // a file check failed; nothing was applied
  std::string failed_check; // which, in English
  int scripts_found = 0;    // f: registered start-up scripts that exist
  bool enough_scripts = false;  // R
  bool reinstall = false;   // the stored program path asks for the installation check
};

// The padded integer form: |i| zero-padded to keta characters with the sign.
std::string int_to_buf(long long i, int keta);

// The 10-character real field, held to 10 characters whatever x is.
std::string settings_real(double x);

// The whole file, CR LF lines.
std::string write_settings_text(const SettingsFile& f, const SettingsContext& c);

// One reading pass over text into f. A rejected text leaves f as it was.
SettingsReadResult read_settings_text(std::string_view text, SettingsFile& f, const SettingsContext& c);

// The size settings panel's boxes as the file's fields fill them.
SizeBoxes size_boxes_of(const SettingsFile& f);

// The edition's minimum of existing start-up scripts for an accepted file.
bool enough_start_scripts(SettingsEdition e, int found);

}  // namespace kv::app
