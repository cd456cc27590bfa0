/*
 * Loads a script into the main window's text panel, numbers its lines and writes it back to its
 * file. The lines on screen and the path they belong to are shared through the session's script
 * state: opening fills both, and saving reads both. Displayed lines may carry number prefixes,
 * which are taken off again on saving, except for ".ini" files, which are neither numbered nor
 * stripped.
 */
#include "flows/main_memo.h"

#include <algorithm>
#include <charconv>

#include "common/editor_state.h"
#include "editor/line_numbers.h"
#include "editor/script_files.h"
#include "flows/import_command.h"
#include "main_window/main_form.h"
#include "main_window/window_calls.h"
#include "model/numbers.h"
#include "model/text.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/script_text.h"
#include "run/script_paths.h"
#include "session/session.h"

namespace kv::app {

namespace {

// Index of the last non-empty line, or -1 when there is none; a line of blanks alone counts as
// text.
int last_with_text(const std::vector<std::string>& lines) {
  for (int k = static_cast<int>(lines.size()) - 1; k >= 0; --k)
    if (!lines[static_cast<std::size_t>(k)].empty()) return k;
  return -1;
}

}  // namespace

// The length test comes first because size() - 4 would wrap for a shorter path and substr would
// throw.
bool is_init_file(const std::string& path) {
  return path.size() >= 4 && model::lower_copy(path.substr(path.size() - 4)) == ".ini";
}

// Empty lines after the last text are dropped, but at least 11 lines are written: three lines of
// text give last = max(2, 10) = 10, so eight empty lines follow them.
std::string main_memo_bytes(const std::vector<std::string>& lines, bool numbers_shown, bool init_file) {
  // Through the last line holding any text: a closing "}" of one character
  // is part of the script.
  const int last = std::max(last_with_text(lines), 10);
  const bool strip = numbers_shown && !init_file;
  std::string out;
  for (int k = 0; k <= last; ++k) {
    std::string_view line = k < static_cast<int>(lines.size()) ? std::string_view(lines[static_cast<std::size_t>(k)]) : "";
    if (strip) line.remove_prefix(editor::number_prefix_length(line));
    out.append(line).append("\r\n");
  }
  return out;
}

// Renumbers the panel first, even when -1 is returned later for the number box. The number must
// parse without overflow and not exceed the zero-based index of the last line with text: with text
// through index 14, 14 is returned and 15 gives -1.
int auto_num_2(Session& s) {
  if (!script_panel_shown(s) || is_init_file(s.script.display_file)) return -1;
  auto& lines = s.script.display;
  editor::number_lines(lines, s.editor.line_numbers_shown, 0);
  int last = last_with_text(lines);
  if (last < 0) last = 10;
  if (!script_memo_shown(s)) return -1;
  const std::string& t = number_box_text(s);
  int n = -1;
  if (!model::Intcheck_s1(t) || std::from_chars(t.data(), t.data() + t.size(), n).ec != std::errc()) return -1;
  return n <= last ? n : -1;
}

bool Save_macro_2(Session& s) {
  const std::string& path = s.script.display_file;
  // Written back in the encoding the file was read in.
  const std::string bytes = platform::encode_script_text(
      main_memo_bytes(s.script.display, s.editor.line_numbers_shown, is_init_file(path)), script::script_encoding(s, path));
  // An empty reason is the success test below, so a write that fails without giving one gets a
  // fixed text.
  std::string why;
  auto native = platform::to_native_path(path, s.app.drive_root);
  // The program-data folder is named in two letter cases; write where it is.
  if (native && !native->empty()) *native = platform::resolve_case_insensitive(native->parent_path(), s.app.folder_listings) / native->filename();
  if (!native || native->empty()) why = "the name is no valid path";
  else if (!platform::write_file_atomic(*native, bytes, &why) && why.empty()) why = "write failed";
  if (why.empty()) {
    s.script.script_modified = false;
    return true;
  }
  const std::string reason = platform::utf8_to_cp932_lossy(why);
  s.ui.notice(s.app.eng_mode ? "ERROR File " + path + " cannot be written. " + reason
                             : "エラー　ファイル " + path + " を書き込めません。 " + reason);
  return false;
}

void List_renzoku_show(Session& s, bool show) {
  show_run_list(s, show);
  s.status.status_bar4_panel0.clear();
  if (show) check_script_editing(s, false);
}

void read_mac_2Click(Session& s) {
  if (run_list_shown(s)) {
    read_mac_2_list(s);
    return;
  }
  show_init_file_note(s, false);
  const std::optional<std::string> chosen = ask_file_to_open(s, OpenRequest{});
  if (!chosen) return;
  s.script.display_file = *chosen;
  s.status.status_bar4_panel0 = *chosen;
  // Read as the script window reads scripts: a UTF-8 file becomes CP932.
  std::vector<std::string> lines;
  std::string why;
  if (!script::read_script_lines(s, *chosen, lines, &why)) {
    std::string reason;  // built piece by piece: GCC 12 at -O3 misreads " " + temporary (-Wrestrict)
    if (!why.empty()) {
      reason = " ";
      reason += platform::utf8_to_cp932_lossy(why);
    }
    s.ui.notice(s.app.eng_mode ? "ERROR File " + *chosen + " cannot be read." + reason
                               : "エラー　ファイル " + *chosen + " を読み込めません。" + reason);
    return;
  }
  s.script.display = std::move(lines);
  // The note was hidden before the dialog opened, so it comes back only after an ".ini" file has
  // been read successfully.
  if (is_init_file(*chosen)) show_init_file_note(s, true);

}

}  // namespace kv::app
