/*
 * Builds the PrePost panel from the scripts lying beside a main script. The panel is first reset,
 * then laid out for the highest usable number, and then each script found defines its own button
 * and items. Docking and a refresh come last, when the contents are settled. Script slot 6 carries
 * the path of the script being read.
 */
#include "shell/prepost_loader.h"

#include <string>
#include <vector>

#include "common/editor_state.h"
#include "main_window/main_form.h"
#include "main_window/window_calls.h"
#include "shell/prepost_panel.h"
#include "model/path_names.h"
#include "model/text.h"
#include "run/prepost_commands.h"
#include "run/script_paths.h"
#include "script/tokenizer.h"
#include "session/session.h"

namespace kv::app {
namespace {

constexpr int kLinesLooked = 8;
constexpr int kItemLines = 4;

// Three characters decide, in either case, so "But" and "BUTTON" are the same word; a shorter
// token never matches.
bool head3(std::string_view item, std::string_view word) {
  return item.size() >= 3 && model::equal_ignoring_case(item.substr(0, 3), word);
}

}  // namespace

// The type is the number of columns in three rows. A highest number of 5 gives 2 columns, or 3 if
// script 2 or 4 is there; 10 gives 4 columns and 13 gives 5.
int prepost_layout_type(int highest, bool two_or_four) {
  if (highest <= 5) return two_or_four ? 3 : 2;
  if (highest <= 9) return 3;
  if (highest <= 12) return 4;
  return 5;
}

bool Read_and_set_button(Session& s, std::string_view pfile) {
  // Read as every script is read: a UTF-8 routine, with or without its
  // byte-order mark, names its button in CP932 like the rest.
  std::vector<std::string> lines;
  if (!script::read_script_lines(s, pfile, lines)) return false;
  int buttons = 0, items = 0;
  for (int k = 1; k <= kLinesLooked && k <= static_cast<int>(lines.size()); ++k) {
    std::string line = lines[static_cast<std::size_t>(k - 1)];
    if (!line.empty() && line.back() == '\r') line.pop_back();
    script::Define_buf2x(s, 0, line);
    const std::string& w = s.script.line_tok[0];
    if (buttons == 0 && (w.starts_with("ボタ") || head3(w, "but"))) {
      script::Define_button_f18(s, -k);
      ++buttons;
    }
    if (items < kItemLines && (w.starts_with("アイ") || head3(w, "ite"))) {
      script::Define_item_text_f18(s, -k);
      // The fourth item line ends the look at once, so a button line standing below it is not
      // executed.
      if (++items == kItemLines) break;
    }
    if (head3(w, "end")) break;
  }
  return true;
}

void set_post_button_form18_all(Session& s, const std::string& mfile) {
  if (param_edit11_shown(s)) return;

  PrepostPanel& p = s.prepost;
  // Resets captions and hides the text and item boxes first, so that definitions from the previous
  // folder do not remain.
  panel_init_comp(s);
  const std::string folder = model::Dname_path_ya(mfile);
  const auto names = folder_names(s, folder);
  int highest = 0;
  bool two_or_four = false;
  for (int n = 1; n <= 15; ++n) {
    if (!names.contains(routine_leaf(n)) || !riyou_jk(s, n)) continue;
    highest = n;
    two_or_four = two_or_four || n == 2 || n == 4;
  }
  if (highest >= 1) post_set(s, prepost_layout_type(highest, two_or_four));
  // Counting down makes the lowest-numbered script the last one stored in slot 6.
  for (int n = 15; n >= 1; --n) {
    const auto found = names.find(routine_leaf(n));
    if (found == names.end()) continue;
    // The map's key is lower case for the search; its value keeps the spelling on disk, which the
    // path needs where case matters.
    const std::string path = folder + found->second;
    s.script.script_slot[6] = path;
    if (!Read_and_set_button(s, path)) {
      const std::string name = model::Aname_A(path);
      s.ui.notice(s.app.eng_mode ? "PrePost script " + name + " cannot be read; its button is left out."
                                 : "PrePost スクリプト " + name + " を読めません。ボタンは設定しません。");
      continue;
    }
    p.button[static_cast<std::size_t>(n)].font = 0;
  }
  p.shown = highest >= 1;
  if (p.shown) {
    s.editor.macrok_enabled[6] = true;
    s.editor.ren_rp_enabled = true;
  }
  form18_idou(s);
  if (p.hooks.refresh) p.hooks.refresh();
}

}  // namespace kv::app
