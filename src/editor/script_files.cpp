/*
 * Keeps the six script slots and moves script text between files and the memo. A slot holds a
 * path; registering or switching it makes that path cur_script, reads the file into memo_macro and
 * refreshes the menu checks and list rows. Saving goes the other way: the save entries ask their
 * questions and end in Save_macro, which turns the memo into bytes with script_file_bytes and
 * writes them to cur_script. Hence cur_script must be set before Save_macro is called.
 */
#include "editor/script_files.h"

#include <algorithm>
#include <cctype>

#include "commands/selection/selection_state.h"
#include "common/editor_state.h"
#include "common/prepost_state.h"
#include "common/waits.h"
#include "editor/memo_lines.h"
#include "editor/run_modes.h"
#include "model/path_names.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/script_text.h"
#include "run/precheck.h"
#include "run/run_start.h"
#include "run/script_paths.h"
#include "script/file_check.h"
#include "selection/filter_bar.h"
#include "session/session.h"

namespace kv::editor {
namespace {

std::string& slot(Session& s, int k) { return s.script.script_slot[static_cast<std::size_t>(k)]; }

// A path under two bytes counts as absent without a look at the disk, which covers an empty slot.
bool exists(const Session& s, std::string_view path) { return path.size() >= 2 && script::is_script_file(s, path); }

// A solver runs or a long operation shows its progress on the main window.
bool solver_busy(const Session& s) { return s.status.solver_banner_shown; }
// Wider than solver_busy: Macro_Save_Keikoku also waits for a progress display, while the other
// guards here look at the solver banner alone.
bool long_operation(const Session& s) { return s.status.solver_banner_shown || s.status.progress_shown; }

void notice(Session& s, std::string_view english, std::string_view japanese) {
  s.ui.notice(s.app.eng_mode ? english : japanese);
}

void program_files_notice(Session& s) {
  notice(s, "Cannot save Script located at Program Files", "スクリプトが　Program Files 内で、保存できません");
}

// Compares count bytes that begin from_end bytes before the end: 11 and 11 test the whole tail
// "post_10.kva". The wanted text must be in lower case, and the length test keeps the subtraction
// from wrapping.
bool ends_lower(std::string_view text, std::size_t from_end, std::size_t count, std::string_view want) {
  if (text.size() < from_end) return false;
  return model::lower_copy(text.substr(text.size() - from_end, count)) == want;
}

// A PrePost routine file: "prepost_" and one or two characters before a 4-byte extension.
bool prepost_routine_name(std::string_view path) {
  return ends_lower(path, 12, 8, "prepost_") || ends_lower(path, 13, 8, "prepost_");
}

void set_switch_check(Session& s, int m) {
  EditorState& ed = s.editor;
  for (int k = 1; k <= 6; ++k) ed.macrok_checked[static_cast<std::size_t>(k)] = k == m;
  ed.macrok_enabled[static_cast<std::size_t>(m)] = true;
  // The run reads which slot the window shows.
  s.script.macrok1 = m == 1;
  s.script.macrok2 = m == 2;
  s.script.macrok3 = m == 3;
  s.script.macrok6 = m == 6;
}

void loaded_marks(Session& s) {
  EditorState& ed = s.editor;
  // save_btn_enabled also tells save_as that the text came from a file; Make_new_script clears it.
  ed.save2_enabled = ed.save1_enabled = ed.save_btn_enabled = true;
  ed.edit_num_blue = true;
  ed.translate_eng_enabled = true;
  memo_macro_selset_form2(s);
  script::edit10check(s);
}

}  // namespace

std::size_t number_prefix_length(std::string_view line) {
  std::size_t n = 0;
  while (n < line.size() && std::isdigit(static_cast<unsigned char>(line[n]))) ++n;
  // Digits alone are not enough: "0012| loop" gives 6, while "12,5" and "12|x" give 0. The digit
  // count is free, so prefixes of five digits are recognised too.
  if (n == 0 || line.substr(n, 2) != "| ") return 0;
  return n + 2;
}

std::string script_file_bytes(const std::vector<std::string>& memo, bool numbers_shown, const script::ScriptFileForm& form) {
  int last = -1;
  for (int k = static_cast<int>(memo.size()) - 1; k >= 0 && last < 0; --k)
    if (memo[static_cast<std::size_t>(k)].size() >= 2) last = k;
  const bool none = last < 0;
  if (none) last = 10;
  const std::string_view eol = form.crlf ? "\r\n" : "\n";
  std::string out;
  for (int k = 0; k <= last; ++k) {
    std::string_view line = k < static_cast<int>(memo.size()) ? std::string_view(memo[static_cast<std::size_t>(k)]) : "";
    // The prefix belongs to the display and must not reach the file. With numbers off, one leading
    // "@" is dropped instead.
    if (numbers_shown) line.remove_prefix(number_prefix_length(line));
    else if (!line.empty() && line[0] == '@') line.remove_prefix(1);
    out.append(line).append(eol);
  }
  // A file read keeps its own end; a new one gets an empty line after "end".
  if (form.blank_tail >= 0) {
    for (int k = 0; k < form.blank_tail; ++k) out.append(eol);
    // The loop above has ended each line with a break, so a file that had none at its end loses
    // the last one. With blank_tail = 0 and no final break, the file ends in "end" itself.
    if (!form.final_break) out.resize(out.size() - eol.size());
  } else if (!none && model::lower_copy(memo[static_cast<std::size_t>(last)]) == "end") {
    out.append(eol);
  }
  return out;
}

bool Save_macro(Session& s) {
  script::ScriptState& st = s.script;
  if (script::progra_check(s, st.cur_script)) {
    program_files_notice(s);
    return false;
  }
  // An empty why means success from here on, so a failure that gives no reason gets a text of its
  // own below. The modified flag is cleared only after the write has succeeded.
  std::string why;
  const auto native = script::script_native_path(s, st.cur_script);
  if (!native || native->empty()) why = "the name is no valid path";
  else if (const script::ScriptFileForm form = script::script_file_form(s, st.cur_script);
           platform::write_file_atomic(
               *native, platform::encode_script_text(script_file_bytes(st.memo_macro, s.editor.line_numbers_shown, form), form.encoding),
               &why))
    why.clear();
  else if (why.empty())
    why = "write failed";
  if (native && !native->empty() && why.empty()) {
    st.script_modified = false;
    return true;
  }
  // The reason is UTF-8, while the notice it is joined to is CP932.
  const std::string reason = platform::utf8_to_cp932_lossy(why);
  notice(s, "ERROR Script file " + st.cur_script + " cannot be written. " + reason,
         "エラー　スクリプトファイル " + st.cur_script + " を書き込めません。 " + reason);
  return false;
}

bool Macro_Save_Keikoku(Session& s) {
  script::ScriptState& st = s.script;
  if (long_operation(s)) return false;
  if (!exists(s, st.cur_script)) {
    s.ui.notice("No exist of the file " + st.cur_script);
    return false;
  }
  const std::string question = s.app.eng_mode ? "Over write to " + st.cur_script + " ?"
                                              : st.cur_script + "　　に、上書きしても　よいですか？。　";
  if (script::progra_check(s, st.cur_script)) {
    program_files_notice(s);
    return false;
  }
  // Routine files are asked about each time and skip the test for written lines below.
  if (prepost_routine_name(st.cur_script)) return app::yes_click(s, question) && Save_macro(s);
  int written = 0;
  for (int k = 1; k <= 20 && k < static_cast<int>(st.memo_macro.size()); ++k)
    written += st.memo_macro[static_cast<std::size_t>(k)].size() > 2;
  if (written == 0) {
    notice(s, "No Script has written", "スクリプトが、記載されていません");
    return false;
  }
  // The question comes up only for an unmodified script; a modified one is written at once.
  if (st.script_modified || app::yes_click(s, question)) return Save_macro(s);
  return false;
}

bool Save_overwrite(Session& s) {
  if (solver_busy(s)) return false;
  const std::string name = model::Aname(s.script.cur_script);
  const std::string q = s.app.eng_mode ? "Write Down  " + name + " OK ?" : "「 " + name + " 」　に、書込んでよいですか？";
  return app::yes_click(s, q) && Save_macro(s);
}

int save_as_target(Session& s) {
  const bool slot6 = s.script.tandoku_post || s.script.macrok6 ||
                     prepost_routine_name(model::Dname_path_ya(s.script.cur_script));
  // For slot 6 the window is put into that mode first, so the view fits the slot that save_as will
  // fill. Otherwise the copy goes to slot 4.
  if (!slot6) return 4;
  Renzoku_c(s, 6);
  return 6;
}

bool save_as(Session& s, int target, const std::optional<std::string>& chosen) {
  script::ScriptState& st = s.script;
  if (solver_busy(s) || !chosen) return false;
  if (script::progra_check(s, *chosen)) {
    program_files_notice(s);
    return false;
  }
  const bool there = exists(s, *chosen);
  // Applies to a script made by Make_new_script: it may not replace an existing file, and no
  // question is asked.
  if (there && !s.editor.save_btn_enabled) {
    notice(s, "Cannot Save. Because same script name. Please Retry After Rename",
           "登録済スクリプトと同一名称のため保存不可　　名前を変え　実施して下さい");
    return false;
  }
  if ((there || *chosen == st.cur_script) &&
      !app::yes_click(s, s.app.eng_mode ? "Over Write Script?" : "上書します よろしいですか？"))
    return false;
  const std::string old = st.cur_script;
  // The copy keeps the encoding and the line ends the script was read in.
  if (const auto native = script::script_native_path(s, *chosen); native && !native->empty())
    s.part<script::ScriptFileForms>().by_file[*native] = script::script_file_form(s, old);
  // Save_macro writes to cur_script, so the new path is set beforehand and the old one is put back
  // if the write fails. The slot is filled only after that.
  st.cur_script = *chosen;
  if (!Save_macro(s)) {
    st.cur_script = old;
    return false;
  }
  const std::string name = model::Aname(st.cur_script);
  if (st.tandoku_post && st.cur_script.size() >= 15 &&
      (ends_lower(st.cur_script, 11, 11, "post_10.kva") || ends_lower(st.cur_script, 11, 11, "post_13.kva") ||
       ends_lower(st.cur_script, 11, 11, "post_16.kva")))
    notice(s, "Please push Script button at main window then New " + name + " Button appear.",
           "メイン画面の、スクリプト起動ボタンを押すと、" + name + "ボタンが表示されます");
  slot(s, target) = st.cur_script;
  s.editor.macro_checked[static_cast<std::size_t>(target)] = true;
  // The negative number switches to the slot but keeps script_dir[0], so saving a copy elsewhere
  // does not move the script folder.
  Kirikae_macro_f2(s, -target);
  if (!s.app.eng_mode && target == 4)
    s.ui.notice("登録-4 に " + name + " が設定されています　　登録-1 へ読込設定が実行に必要");
  return true;
}

void Make_new_script(Session& s, int kx) {
  script::ScriptState& st = s.script;
  if (solver_busy(s)) return;
  const bool en = s.app.eng_mode;
  // The new memo has 20 lines with "end" at index 15, which leaves free lines before and after it.
  // No file is written here.
  st.memo_macro.assign(20, std::string());
  st.memo_macro[15] = "end";
  std::string stem = model::Dname_path_ya(st.cur_script);
  if (kx == 1) {
    st.memo_macro[0] = en ? "Script version,  1.000" : "スクリプトバージョン,  1.000";
    st.memo_macro[1] = en ? "Tolerance,    0.01" : "選択許容値,    0.01";
    stem += "sample_";
  } else {
    st.memo_macro[0] = en ? "button_name,\"  button_1\"," : "ボタン名称,\"  ボタン【１】\",";
    stem += "PrePost_";
  }
  memo_macro_selset_form2(s);
  s.editor.save_btn_enabled = false;
  s.editor.save2_enabled = false;
  // Takes the first free number: if sample_1.kva exists and sample_2.kva does not, the second is
  // used. With all 15 taken, cur_script stays as it was.
  for (int i = 1; i <= 15; ++i) {
    const std::string name = stem + std::to_string(i) + ".kva";
    if (!exists(s, name)) {
      st.cur_script = name;
      break;
    }
  }
}

void refresh_slot_views(Session& s) {
  EditorState& ed = s.editor;
  int registered = 0;
  for (int j = 1; j <= 6; ++j) {
    const std::string& p = slot(s, j);
    if (p.size() < 3) {
      ed.list_file[static_cast<std::size_t>(j - 1)].clear();
      continue;
    }
    ++registered;
    ed.list_file[static_cast<std::size_t>(j - 1)] = model::Aname(p);
    // The enabled flags are only switched on here; a caller that wants one off clears it first, as
    // Kirikae_macro_f2 does with tan_r6_enabled.
    if (j == 6) ed.tan_r6_enabled = true;
    else if (j >= 2) ed.ren_rp_enabled = true;
  }
  if (registered > 1) ed.m_saku_enabled = true;
  // List rows count from 0 and slots from 1.
  ed.list_file_index = s.script.cur_slot - 1;
  s.script.list_file_count = 6;
  s.script.list_file_index = ed.list_file_index;
}

void Edit_max_set(Session& s) {
  for (int k = 1; k <= 5; ++k) {
    commands::FilterSetRow& r = s.sel.filter_rows.row[static_cast<std::size_t>(k)];
    const std::string& c = r.kind_caption;
    // The English captions of the same kinds count too.
    if (c.starts_with("節点番") || c.starts_with("要素番") || c.starts_with("Node Number") || c.starts_with("Element Number"))
    {
      r.min_text.assign(1, '0');
      r.max_text.assign(1, '0');
    }
  }
}

void touroku_macro(Session& s, int k, const std::optional<std::string>& chosen) {
  script::ScriptState& st = s.script;
  EditorState& ed = s.editor;
  if (k < 1 || k > 6) return;  // the main window's script viewer reads through its own button
  // Without a chosen file the slot keeps its path and just the views below are refreshed.
  if (chosen) {
    // The path is registered before the file is looked at, so a missing or unreadable file still
    // occupies the slot, with a notice, and the memo is not marked as loaded.
    slot(s, k) = *chosen;
    st.cur_script = *chosen;
    // Parametric data (".qui") is read by its own reader; the memo stays.
    const bool data = ends_lower(*chosen, 4, 4, ".qui");
    std::string why;
    if (!exists(s, *chosen)) why = "no such file";
    else if (script::Read_macrof(s, &why)) loaded_marks(s);
    if (!why.empty() && !data)
      notice(s, "ERROR Script file " + *chosen + " cannot be read. " + platform::utf8_to_cp932_lossy(why),
             "エラー　スクリプトファイル " + *chosen + " を読めません。 " + platform::utf8_to_cp932_lossy(why));
    // Ten bytes from the end fit one character between "post_" and a four-byte extension, as in
    // "post_3.kva", and so "prepost_3.kva" as well. Capitals do not match here.
    if (chosen->size() >= 10 && chosen->compare(chosen->size() - 10, 5, "post_") == 0) st.tandoku_post = true;
    ed.save_btn_enabled = true;
    Edit_max_set(s);
    ed.macro_checked[static_cast<std::size_t>(k)] = true;
    set_switch_check(s, k);
    st.cur_slot = k;
    st.script_dir[0] = model::Dname_path_yn(st.cur_script);
    memo_macro_focus(s, 0);
  }
  refresh_slot_views(s);
  // Set again because refresh_slot_views took the row from cur_slot, which is another slot when no
  // file was chosen.
  ed.list_file_index = k - 1;
  if (k == 4 || k == 5) ed.memo_bg_cyan = false;
  ed.full_path_shown = list_shori_check(s);
  if (!ed.full_path_shown) ed.prepost_panel_shown = false;
}

void Kirikae_macro_f2(Session& s, int k) {
  script::ScriptState& st = s.script;
  // The sign is only an option: -4 switches to slot 4 like 4 does, but puts script_dir[0] back
  // afterwards.
  const int m = k < 0 ? -k : k;
  if (m < 1 || m > 6) return;
  const std::string keep_dir = st.script_dir[0];
  st.cur_script = slot(s, m);
  if (st.cur_script.size() >= 2) {
    if (exists(s, st.cur_script)) {
      if (script::Kirikae_macro(s, m)) loaded_marks(s);
    } else {
      // With the file missing the memo keeps its text, yet the slot still becomes current, so that
      // the list row chosen by refresh_slot_views agrees with the menu check.
      st.cur_slot = m;
    }
    set_switch_check(s, m);
  }
  if (k < 0) st.script_dir[0] = keep_dir;
  s.editor.tan_r6_enabled = false;
  refresh_slot_views(s);
}

void Sakujyo_macro(Session& s, int k) {
  if (k < 1 || k > 6) return;
  EditorState& ed = s.editor;
  // The hook receives the path, so it has to run before the slot is cleared.
  if (s.prepost.hooks.withdraw) s.prepost.hooks.withdraw(slot(s, k));
  slot(s, k).clear();
  ed.macro_checked[static_cast<std::size_t>(k)] = false;
  ed.macrok_enabled[static_cast<std::size_t>(k)] = false;
  ed.macrok_checked[static_cast<std::size_t>(k)] = false;
  ed.list_file[static_cast<std::size_t>(k - 1)].clear();
  for (int j = 1; j <= 6; ++j) {
    if (j != k && slot(s, j).size() >= 2) {
      Kirikae_macro_f2(s, j);
      return;
    }
  }
  auto& memo = s.script.memo_macro;
  for (std::size_t j = 1; j < memo.size(); ++j) memo[j].clear();
}

// Clears the registrations and the panels that depend on them. The memo text and cur_script stay
// as they are.
void Sakujyo_macro_all(Session& s) {
  EditorState& ed = s.editor;
  for (int k = 1; k <= 6; ++k) {
    slot(s, k).clear();
    ed.macro_checked[static_cast<std::size_t>(k)] = false;
    ed.macrok_enabled[static_cast<std::size_t>(k)] = false;
    ed.list_file[static_cast<std::size_t>(k - 1)].clear();
  }
  ed.ren_rp_enabled = false;
  ed.continuous_panels_shown = false;
  ed.continuous_panels_lowered = false;
}

void pick_list_file(Session& s, int row) {
  EditorState& ed = s.editor;
  if (s.status.stop_button_shown || row < 0 || row > 5) return;
  if (ed.list_file[static_cast<std::size_t>(row)].empty()) return;
  // The last row is slot 6, which has a mode of its own; the other rows return to single or
  // continuous mode, whichever applies. Renzoku_c may load slot 1 itself, so the switch to the
  // picked slot must come after it.
  if (row == 5) {
    ed.macro_checked[6] = true;
    Renzoku_c(s, 6);
  } else {
    Renzoku_c(s, -1);
  }
  Kirikae_macro_f2(s, row + 1);
  const std::string& path = slot(s, row + 1);
  ed.full_path_caption = exists(s, path) ? path : (s.app.eng_mode ? "File not Exist " : "★ ファイルが存在しません ★ ") + path;
  ed.full_path_shown = true;
  script::edit10check(s);
}

void pick_shori_file(Session& s, int row) {
  script::ScriptState& st = s.script;
  EditorState& ed = s.editor;
  if (!s.status.stop_button_shown && row >= 0 && row < static_cast<int>(st.List_Shori_File.size())) {
    const std::string before = st.cur_script;
    const int line = st.edit_num_line;
    // Memo_pick uses this number to tell several reads of the same script apart.
    st.jjfile = row + 1;
    const std::string& path = st.Vname[static_cast<std::size_t>(std::min(row + 1, script::kReadLast))];
    if (!st.List_Shori_File[static_cast<std::size_t>(row)].empty()) {
      // Reading into a separate list lets a failed read leave memo_macro untouched.
      std::vector<std::string> lines;
      if (!exists(s, path) || !script::read_script_lines(s, path, lines)) {
        // The memo keeps its text: nothing of a missing file replaces it.
        ed.full_path_caption = (s.app.eng_mode ? "File not Exist " : "★ ファイルが存在しません ★ ") + path;
        ed.full_path_shown = true;
      } else {
        // The fresh lines carry no prefixes, so the flag must be off before they are shown or
        // saved.
        ed.line_numbers_shown = false;
        st.cur_script = path;
        st.memo_macro = std::move(lines);
        st.memo_macro.emplace_back(" ");
        st.script_modified = false;
        loaded_marks(s);
        ed.full_path_caption = path;
        ed.full_path_shown = true;
        const int n = static_cast<int>(st.memo_macro.size());
        memo_macro_focus(s, st.cur_script != before ? 0 : std::clamp(line, 0, std::max(0, n - 1)));
      }
    }
  }
  script::edit10check(s);
}

bool list_shori_check(const Session& s) {
  const std::string& cap = s.editor.full_path_caption;
  // A caption that opens with the text for a missing file is no absolute path, so it gives false
  // here.
  if (!platform::is_absolute_path(cap)) return false;
  // Only the file name is compared, without regard to case, so a file of the same name in another
  // folder counts as listed.
  const std::string name = model::lower_copy(model::Aname(cap));
  for (const std::string& row : s.script.List_Shori_File)
    if (model::lower_copy(row) == name) return false;
  return true;
}

bool keikoku_jikkou_read_para(Session& s) {
  // Counts lines and not their content: five empty lines pass.
  if (s.script.memo_macro.size() > 4) return true;
  notice(s, "Please Push Script Panel (Located at lower left of main window) and Execute the Script.(1)",
         "左下ボタン押して　スクリプトを起動してください  (1)");
  return false;
}

}  // namespace kv::editor
