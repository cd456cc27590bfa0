/*
 * Shows, searches, moves and saves the script text of the main window's editor panel. The text is
 * held in the script state's display lines and its path in display_file. Loading a script or the
 * init file fills both, and the save handlers look at that path, among other things, to choose
 * their question before Save_macro_2 writes. Searches and mouse clicks share one caret line in
 * EditorPanel, so a search goes on from the last hit or click. A drag runs from press through move
 * to release, with its press point and starting size kept in the same struct.
 */
#include "flows/editor_panel.h"

#include <algorithm>

#include "commands/element/element_state.h"
#include "common/editor_state.h"
#include "common/params_state.h"
#include "common/waits.h"
#include "editor/memo_lines.h"
#include "flows/foam_panel.h"
#include "flows/main_memo.h"
#include "import/reader_state.h"
#include "import/text_lines.h"
#include "main_window/font_sizes.h"
#include "main_window/main_window_state.h"
#include "main_window/main_form.h"
#include "main_window/window_calls.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "run/message_nav.h"
#include "run/script_paths.h"
#include "session/session.h"

namespace kv::app {

namespace {

int bottom(const Place& p) { return p.top + p.height; }

bool list_face(Session& s) { return run_list_shown(s); }

// Japanese comes first here, the reverse of msg() in foam_panel.cpp. Both arguments are plain
// strings, so a swapped pair compiles and shows the wrong language.
void say(Session& s, const std::string& ja, const std::string& en) { s.ui.notice(s.app.eng_mode ? en : ja); }

bool ask(Session& s, const std::string& ja, const std::string& en) {
  return app::yes_click(s, s.app.eng_mode ? en : ja);
}

// A path that cannot be converted, or converts to nothing, counts as absent. The error_code
// overloads keep a file system error from throwing, so a path that cannot be examined also reads
// as absent.
bool native_exists(Session& s, const std::string& cp932, bool folder) {
  const auto native = platform::to_native_path(cp932, s.app.drive_root);
  if (!native || native->empty()) return false;
  std::error_code ec;
  return folder ? std::filesystem::is_directory(*native, ec) : std::filesystem::is_regular_file(*native, ec);
}

// Lower-cases ASCII letters only, as the search compares.
std::string folded(std::string_view t) {
  std::string r(t);
  model::fold_ascii_case(r);
  return r;
}

// Offsets count bytes and allow two for each line end: three lines of which the first two hold 3
// and 5 bytes start at 0, 5 and 12.
void rebuild_line_start(Session& s) {
  const auto& lines = s.script.display;
  auto& starts = s.part<EditorPanel>().line_start;
  // An empty text still gets one entry, 0, so the first line has a start in either case.
  starts.assign(std::max<std::size_t>(lines.size(), 1), 0);
  for (std::size_t k = 1; k < lines.size(); ++k)
    starts[k] = starts[k - 1] + static_cast<long long>(lines[k - 1].size()) + 2;
}

// Folding is per byte, so one folded copy of the line serves every column.
bool line_has(std::string_view line, std::string_view what_folded, std::size_t first_col, std::string& buf) {
  const std::size_t L = what_folded.size();
  // An empty search text would be found in every line, so it is refused here. With numbers shown,
  // a four-byte text needs a line of at least 10 bytes (6 + 4).
  if (L == 0 || line.size() < first_col + L) return false;
  // buf belongs to the caller and is reused from line to line, which saves an allocation for each
  // one.
  buf.assign(line);
  model::fold_ascii_case(buf);
  return buf.find(what_folded, first_col) != std::string::npos;
}

// Scans away from the caret line and leaves that line out, so pressing the same button again moves
// on instead of finding the same hit. There is no wrap-around: with ten lines and the caret at 4,
// down looks at 5 to 9 and up at 3 to 0.
int search(Session& s, bool up) {
  EditorPanel& p = s.part<EditorPanel>();
  const auto& lines = s.script.display;
  const int n = static_cast<int>(lines.size());
  const std::string what = folded(p.search_text);
  // A shown line number takes the first six characters ("0012| ").
  const std::size_t first_col = s.editor.line_numbers_shown ? 6 : 0;
  int hit = -1;
  std::string buf;
  if (up) {
    // The caret may date from a longer text. With the caret at 50 and ten lines left the scan
    // starts at 9, not outside the vector.
    for (int l = std::min(p.caret_line - 1, n - 1); l >= 0 && hit < 0; --l) {
      const std::string& t = lines[static_cast<std::size_t>(l)];
      if (t.size() > 1 && line_has(t, what, first_col, buf)) hit = l;
    }
  } else {
    for (int l = std::max(p.caret_line + 1, 0); l < n && hit < 0; ++l)
      if (line_has(lines[static_cast<std::size_t>(l)], what, first_col, buf)) hit = l;
  }
  rebuild_line_start(s);
  // A miss must return before the fields below are touched, so that the earlier hit, its button
  // colour and the caret stay as they were.
  if (hit < 0) return -1;
  p.down_red = !up;
  p.up_red = up;
  p.take_focus = true;
  p.hit_line = hit;
  // Moving the caret to the hit is what lets the next search continue beyond it.
  p.caret_line = hit;
  set_number_box(s, hit);
  return hit;
}

// A text already in the list keeps its place. A new one goes to the front and pushes out the
// oldest once there are more than twelve.
void remember(Session& s) {
  EditorPanel& p = s.part<EditorPanel>();
  auto& h = p.history;
  const auto end = h.begin() + std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(h.size()), kSearchHistory);
  if (std::find(h.begin(), end, p.search_text) != end) return;
  h.insert(h.begin(), p.search_text);
  if (h.size() > static_cast<std::size_t>(kSearchHistory)) h.resize(static_cast<std::size_t>(kSearchHistory));
}

// The text enters the history whether or not the search found it.
void ken_click(Session& s, bool up) {
  const std::string& text = s.part<EditorPanel>().search_text;
  if (text == "検索" || text == "Search") return;  // the box's own caption
  search(s, up);
  remember(s);
}

// The OpenFOAM case's control file is saved on its own terms.
bool foam_case_shown(Session& s) { return s.readers.foam.panel_shown && foam_memo_save(s); }

void save_ini(Session& s, const char* ja_question, const char* ja_done, const char* en_done) {
  if (!ask(s, ja_question, "Change setting ? ")) return;
  // The restart notice depends on the result of Save_macro_2, so a write that failed is not
  // announced as done.
  if (Save_macro_2(s)) say(s, ja_done, en_done);
}

}  // namespace

void fit_e_panel(Session& s) { fit_script_panel(s); }

void macro_h2Click(Session& s) {
  show_init_file_note(s, false);
  // path refers to display_file itself. Clearing it below also keeps BitBtn8Click from taking
  // whatever is typed next for the init file.
  std::string& path = s.script.display_file;
  if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".ini") == 0) {
    for (std::string& line : s.script.display) line.clear();
    // Blank lines must not be saved over the init file.
    path.clear();
    enable_script_overwrite_button(s, false);
  }
  const Place& panel = script_panel(s);
  // Either sign, the check or the visible panel, counts as open, so one click closes the panel
  // even when the two disagree. While the run list is shown the click never closes; it turns the
  // panel to its editor face.
  const bool on = script_editing_checked(s) || panel.visible;
  if (!list_face(s) && on) {
    check_script_editing(s, false);
    show_script_panel(s, false);
  } else {
    check_script_editing(s, true);
    enable_script_read_button(s, true);
    show_script_panel(s, true);
  }
  move_script_panel(s, panel.left, image_panel_bottom(s) + 5);
  // A window a small screen keeps short holds the panel whole: it gives up
  // height (never below what shows its rows) rather than its status line.
  constexpr int kLeast = 240;
  // With a client height of 600 and the panel at 300 the room is 298, and a panel 350 high shrinks
  // to that. At a client height of 500 the room is 198, below kLeast, and the height is left
  // alone.
  if (const int room = window_client_height(s) - panel.top - 2; room >= kLeast && panel.height > room)
    resize_script_panel(s, panel.width, room);
  fit_e_panel(s);
  List_renzoku_show(s, false);
  // This has to come after the toggle, which enables the read button on opening; a magnet case
  // takes that back.
  if (magnet_case_checked(s)) {
    enable_script_read_button(s, false);
    show_text_save_button(s, false);
  } else {
    show_text_save_button(s, true);
  }
}

void trans_form1Click(Session& s) {
  const std::vector<std::string>& memo = s.script.memo_macro;
  std::size_t last = 0;
  for (std::size_t i = 0; i < memo.size(); ++i)
    if (!memo[i].empty()) last = i;
  // last is an index, so 0 stands both for an empty memo and for one with only its first line
  // filled.
  if (last == 0) return;
  const std::string path = s.script.cur_script;
  // The file is read into a local list first. When reading fails, the panel keeps its text, its
  // path and its buttons.
  std::vector<std::string> lines;
  std::string why;
  if (!script::read_script_lines(s, path, lines, &why)) {
    s.ui.notice(s.app.eng_mode ? "ERROR File " + path + " cannot be read." : "エラー　ファイル " + path + " を読み込めません。");
    return;
  }
  s.script.display_file = path;
  s.script.display = std::move(lines);
  s.status.status_bar4_panel0 = path;
  whiten_script_display(s);
  show_script_panel(s, true);
  check_script_editing(s, true);
  enable_script_read_button(s, true);
  enable_script_overwrite_button(s, true);
  font_size_set(s, s.editor.font_size);
  List_renzoku_show(s, false);
}

// Closing only hides the panel and resets the checks. The text and display_file stay, and no
// question is asked about edits.
void Button5Click(Session& s) {
  show_script_panel(s, false);
  enable_script_overwrite_button(s, false);
  check_script_editing(s, false);
  check_startup_settings_item(s, false);
}

// The line stored here is also where the next search starts.
void Memo_macro_2MouseDown(Session& s, int caret_line) {
  s.part<EditorPanel>().caret_line = caret_line;
  set_number_box(s, caret_line);
}

void Memo_macro_2KeyPress(Session& s) { enable_script_overwrite_button(s, true); }

int Search_down(Session& s) { return search(s, false); }
int Search_UP(Session& s) { return search(s, true); }
void ken_b2Click(Session& s) { ken_click(s, false); }
void ken_b1Click(Session& s) { ken_click(s, true); }

// The first line is not looked at, and neither is anything after index 20. A memo whose only long
// line is the first one holds no script by this test, and both save buttons then refuse it.
bool memo_has_script(const std::vector<std::string>& lines) {
  for (std::size_t k = 1; k <= 20 && k < lines.size(); ++k)
    if (lines[k].size() > 2) return true;
  return false;
}

// The order of the tests settles which file the text belongs to. An OpenFOAM control file is
// written without a question, then the init file gets its own question and restart notice, and
// only then is the text treated as a script.
void BitBtn3Click(Session& s) {
  if (list_face(s)) return;
  if (foam_case_shown(s)) return;
  const std::string path = s.script.display_file;
  if (is_init_file(path)) {
    save_ini(s, "起動設定を、変更して良いですか？。　", "設定変更には　Kestrovan　再起動が必要です",
             "Restart then setting will be  changed");
    return;
  }
  if (!path.empty()) {
    if (!memo_has_script(s.script.display)) {
      say(s, "スクリプトが、記載されていません", "No Script");
      return;
    }
    if (ask(s, path + "　　に、上書きしてよいですか？。　", "Overwrite " + path + "  ?")) Save_macro_2(s);
  }
  // Reached after a "no" and without a path as well, so the text turns white in those cases too.
  whiten_script_text(s);
}

void BitBtn8Click(Session& s) {
  const std::string status = s.status.status_bar4_panel0;
  if (script_panel_shows_read_data(s)) {
    say(s, "スクリプト ファイル入力にて、読込まれたテキストデータ " + status + " が、表示されており、保存不可",
        "Reading text datafile " + status + ".  Cannot save.  ");
    return;
  }
  if (foam_case_shown(s)) return;
  if (list_face(s)) return;
  // Only the first three bytes of the status text count, in either letter case: "SUB1" is refused
  // like "sub1".
  if (status.size() >= 3 && model::lower_copy(status.substr(0, 3)) == "sub") {
    say(s, "サブルーチン確認時は保存できません", "Cannot save while checking subroutine. ");
    return;
  }
  const std::string& init = s.app.init_file_path;
  // Both empty is no init file shown.
  if (!init.empty() && s.script.display_file == init) {
    save_ini(s, "起動設定を、変更して良いですか？。", "設定変更には Kestrovan 再起動が必要です",
             "Restart then setting will be changed.");
    return;
  }
  if (!memo_has_script(s.script.display)) {
    say(s, "スクリプトが、記載されていません", "Not Script ");
    return;
  }
  EditorPanel& p = s.part<EditorPanel>();
  SaveRequest req;
  const std::string& folder = s.script.script_dir[0];
  // A remembered folder that no longer exists is not passed on; the dialog then opens in its own.
  if (!folder.empty() && native_exists(s, folder, true)) req.initial_folder = folder;
  // Counted after all the refusals and before the call, so a refused click leaves the number as it
  // was.
  ++p.save_dialogs;
  const std::optional<std::string> chosen = p.save_dialog ? p.save_dialog(s, req) : std::nullopt;
  if (!chosen || chosen->empty()) return;
  const bool existed = native_exists(s, *chosen, false);
  if (existed && !ask(s, *chosen + "　　に、上書きしてよいですか？。", "Overwrite " + *chosen + "  ? ")) return;
  // Save_macro_2 receives only the session, so the chosen path has to be in display_file first. A
  // cancelled dialog or a declined overwrite returns earlier and keeps the old path.
  s.script.display_file = *chosen;
  Save_macro_2(s);
}

void e_panelMouseDown(Session& s, int x, int y) {
  EditorPanel& p = s.part<EditorPanel>();
  // A second press during a drag is ignored; it would replace the press point and make the panel
  // jump.
  if (p.drag != EditorPanel::Drag::Idle) return;
  const Place& panel = script_panel(s);
  const Place& memo = script_memo(s);
  if (y <= 25) {
    p.drag = EditorPanel::Drag::Move;
  } else if (x >= memo.left + memo.width && y >= panel.height - 40) {
    p.drag = EditorPanel::Drag::Resize;
    p.left = panel.width;
    p.top = panel.height;
  } else if (y >= bottom(memo)) {
    p.drag = EditorPanel::Drag::Move;
  } else {
    return;
  }
  p.press_x = x;
  p.press_y = y;
}

// The narrowest panel whose top row holds its buttons side by side in
// either language.
constexpr int kNarrowest = 460;

// The coordinates are relative to the panel. For a move, each step adds only the distance from the
// press point: left 100, pressed at 20, now at 35 gives 115. For a resize the panel's corner stays
// put, so the whole travel is added to the size stored at the press.
void e_panelMouseMove(Session& s, int x, int y) {
  EditorPanel& p = s.part<EditorPanel>();
  const Place& panel = script_panel(s);
  const int macro_top = macro_panel(s).top;
  if (p.drag == EditorPanel::Drag::Move) {
    int left = std::min(panel.left + (x - p.press_x), window_client_width(s) - panel.width - 2);
    // The left limit is applied after the right one and wins when the window is too narrow for
    // both. The top limit of 26 below works in the same way.
    if (left < 3) left = 2;
    int top = std::min(panel.top + (y - p.press_y), macro_top - panel.height - 6);
    if (top < 26) top = 26;
    move_script_panel(s, left, top);
  } else if (p.drag == EditorPanel::Drag::Resize) {
    // The window's limit is applied last and beats the minimum: an outer width of 800 with the
    // panel at 400 allows 350, although kNarrowest is 460.
    resize_script_panel(s, std::min(std::max(p.left + (x - p.press_x), kNarrowest), window_outer_width(s) - panel.left - 50),
                        std::min(std::max(p.top + (y - p.press_y), 200), macro_top - panel.top - 10));
    fit_e_panel(s);
  }
}

void e_panelMouseUp(Session& s) {
  EditorPanel& p = s.part<EditorPanel>();
  p.drag = EditorPanel::Drag::Idle;
  p.press_x = p.press_y = 0;
  // left and top may hold a size from a resize, so they are set back to the panel's place.
  p.left = script_panel(s).left;
  p.top = script_panel(s).top;
}

void scrip_setsClick(Session& s) {
  if (script_editing_checked(s)) {
    say(s, "スクリプト編集中なので、設定できません。編集終えて下さい。", "Cannot do Initializing Setting. ");
    return;
  }
  const Place& panel = script_panel(s);
  if (panel.visible) return;
  show_text_save_button(s, false);
  if (!ask(s, "初期設定を行います、よいですか？。　", "Set Initializing OK ?")) return;
  whiten_script_text(s);
  List_renzoku_show(s, false);
  fit_e_panel(s);
  move_script_panel(s, panel.left, script_panel_top_below_settings(s));
  // Uses the panel's place, so it follows the layout and the move. The window is made to reach 60
  // below the panel before the panel appears.
  stretch_window_to(s, bottom(panel) + 60);
  show_script_panel(s, true);
  Read_s_set(s);
  enable_script_overwrite_button(s, true);
  show_text_save_button(s, false);
  check_startup_settings_item(s, true);
}

// A missing init file returns quietly and leaves the text and path alone; one that exists but
// cannot be read is reported. The state changes only after the bytes are in.
void Read_s_set(Session& s) {
  const std::string& init = s.app.init_file_path;
  // The folder's letter case differs between the places that name it.
  const auto native = platform::native_file_path(init, s.app.drive_root, s.app.folder_listings);
  std::error_code ec;
  if (init.empty() || !native || !std::filesystem::is_regular_file(*native, ec)) return;
  std::string bytes, why;
  if (!platform::read_file_bytes(*native, bytes, &why)) {
    say(s, "エラー　ファイル " + init + " を読み込めません。", "ERROR File " + init + " cannot be read.");
    return;
  }
  enable_script_read_button(s, false);
  s.script.display_file = init;
  std::vector<std::string> lines;
  import::LineCursor cur(bytes);
  // The cursor hands out views into bytes, which ends with this function, so each line is copied
  // into a string of its own.
  for (std::string_view l; cur.next(l);) lines.emplace_back(l);
  s.script.display = std::move(lines);
  s.status.status_bar4_panel0 = init;
}

void FIX1Click(Session& s) {
  bool& fixed = s.params.file.fix1_checked;
  fixed = !fixed;
  check_fix_button(s, fixed);

}

std::optional<editor::LineSelection> Editt_click(Session& s) {
  const script::ScriptState& st = s.script;
  // The script window shown, as its own show marks it (the main window's
  // layout mark of it is never set).
  if (!s.elem.elem_check_ng || !s.script.script_window_shown) return std::nullopt;
  // msg_no is checked against both ends of List_to_Memo before it is used as an index. An entry
  // below 1 means that the message has no memo line to show.
  if (st.msg_no < 0 || static_cast<std::size_t>(st.msg_no) >= st.List_to_Memo.size() ||
      st.List_to_Memo[static_cast<std::size_t>(st.msg_no)] < 1)
    return std::nullopt;
  s.editor.process_list_index = st.err_msg_no;
  // The click on the error message is handled first, and last_msg_src is read only after it.
  script::list_click_i(s, st.err_msg_no);
  return editor::memo_macro_focus(s, st.last_msg_src.line);
}

}  // namespace kv::app
