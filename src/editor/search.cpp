/*
 * Finds and replaces text in the memo lines held by the session, treating them as characters of
 * one or two bytes. A button press enters through search_button, which takes one step with
 * Search_DOWN or Search_UP and restarts from the other end when repeated presses lead nowhere.
 * Both steps start from edit_num_line, test lines with find_from and end in found_on or in a
 * not-found status text. Replace_bClick guards and asks, then Replace_ALL rewrites the whole memo
 * in one pass. The results are left as flags and status text in the session, and the returned
 * SearchOutcome tells the caller which line and caret to show.
 */
#include "editor/search.h"

#include <algorithm>
#include <string>

#include "common/editor_state.h"
#include "common/waits.h"
#include "editor/line_numbers.h"
#include "model/numbers.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/english_words.h"
#include "session/session.h"

namespace kv::editor {
namespace {

// Byte offset of the character with 0-based index c; npos when the text is shorter.
std::size_t char_offset(std::string_view t, int c) {
  // Characters differ in width, so the offset can only be reached by stepping. A text of exactly c
  // characters gives its size, not npos; with c = 6 a six-letter line yields 6, and find_from then
  // has nothing left to test.
  std::size_t p = 0;
  for (int k = 0; k < c; ++k) {
    if (p >= t.size()) return std::string_view::npos;
    p += char_bytes(t, p);
  }
  return p;
}

// Whether `needle` stands at byte p, single-byte letters compared with A-Z folded.
bool matches_at(std::string_view t, std::size_t p, std::string_view needle) {
  // p must not lie beyond the end of t, or the unsigned subtraction would wrap; the callers stay
  // below t.size().
  if (t.size() - p < needle.size()) return false;
  for (std::size_t k = 0; k < needle.size();) {
    const std::size_t n = char_bytes(needle, k);
    // Both bytes of a two-byte character must be equal as they stand. The second byte can have the
    // value of an ASCII letter, and folding it would make two different characters match.
    if (n == 2) {
      if (t[p + k] != needle[k] || t[p + k + 1] != needle[k + 1]) return false;
    } else if (model::lower_ascii(t[p + k]) != model::lower_ascii(needle[k])) {
      return false;
    }
    k += n;
  }
  return true;
}

// First match at or after character column `from` (0-based), as a byte offset.
std::size_t find_from(std::string_view t, int from, std::string_view needle) {
  std::size_t p = char_offset(t, from);
  if (p == std::string_view::npos) return p;
  // Stepping by whole characters keeps a match from starting on the second byte of a two-byte
  // character.
  for (; p < t.size(); p += char_bytes(t, p))
    if (matches_at(t, p, needle)) return p;
  return std::string_view::npos;
}

// Column 1, or column 7 while the lines carry numbers (0-based here).
int first_column(const Session& s) { return s.editor.line_numbers_shown ? 6 : 0; }

// The direction only changes the spacing of the English text; the Japanese one is the same both
// ways.
std::string not_found(const Session& s, std::string_view text, bool upward) {
  if (!s.app.eng_mode) return "　　文字列　" + std::string(text) + "　が見つかりませんでした。";
  return "There are no " + std::string(text) + (upward ? "　finded" : " finded");
}

std::string found(const Session& s, std::string_view text, int line) {
  const std::string n = std::to_string(line);
  if (s.app.eng_mode) return std::string(text) + " has finded at Line " + n;
  return "　　文字列　" + std::string(text) + "　が　" + n + "　行目に見つかりました。";
}

// Clears the marks of the previous hit before a new step, so that a step without a hit doesn't
// leave them standing.
void start_search(Session& s) {
  s.editor.edit_num_found = false;
  s.editor.edit_num_blue = false;
}

SearchOutcome found_on(Session& s, std::string_view text, int line, int red_button) {
  EditorState& ed = s.editor;
  memo_macro_selset_form2(s);
  SearchOutcome out;
  out.line = line;
  ed.search_button_red = red_button;
  out.caret = memo_macro_focus(s, line);
  Memo_pick(s, line);
  ed.edit_num_00 = red_button == 2 && line == 0;
  ed.edit_num_found = true;
  ed.status_text = found(s, text, line);
  return out;
}

// Refuses an empty text and the search box's own caption: anything beginning with "sear" in either
// case, or exactly the Japanese word. "Search" and "searching" are both refused, "sea" is
// accepted.
bool searchable(std::string_view text) {
  return !text.empty() && !model::lower_copy(text.substr(0, 4)).starts_with("sear") && text != "検索";
}

}  // namespace

SearchOutcome Search_DOWN(Session& s, std::string_view text) {
  const auto& memo = s.script.memo_macro;
  const int count = static_cast<int>(memo.size());
  start_search(s);
  const std::string num = edit_num_text(s);
  int start = 0;
  if (model::Intcheck_s1(num)) start = num == "0" ? 0 : s.script.edit_num_line + 1;
  if (start > count - 1) {
    start = 0;
    s.script.edit_num_line = 0;
    s.editor.edit_num_00 = false;
  }
  const int c = first_column(s);
  // matches_at accepts an empty text everywhere, so the loop must not run with one.
  for (int i = start; i < count && !text.empty(); ++i)
    if (find_from(memo[static_cast<std::size_t>(i)], c, text) != std::string_view::npos) return found_on(s, text, i, 2);
  memo_macro_selset_form2(s);
  s.editor.status_text = not_found(s, text, false);
  return {};
}

SearchOutcome Search_UP(Session& s, std::string_view text) {
  const auto& memo = s.script.memo_macro;
  const int count = static_cast<int>(memo.size());
  start_search(s);
  const int start = model::Intcheck_s1(edit_num_text(s)) ? s.script.edit_num_line - 1 : count - 1;
  const int c = first_column(s);
  for (int i = std::min(start, count - 1); i >= 0 && !text.empty(); --i) {
    const std::string& line = memo[static_cast<std::size_t>(i)];
    if (widget_length(line) >= 2 && find_from(line, c, text) != std::string_view::npos) return found_on(s, text, i, 1);
  }
  memo_macro_selset_form2(s);
  s.editor.status_text = not_found(s, text, true);
  return {};
}

SearchOutcome search_button(Session& s, std::string_view text, bool down) {
  EditorState& ed = s.editor;
  // Kept to tell afterwards whether the step moved the position; the comparison below decides
  // between a finished step and a fruitless press.
  const std::string before = edit_num_text(s);
  SearchOutcome out;
  if (searchable(text)) {
    out = down ? Search_DOWN(s, text) : Search_UP(s, text);
    auto& h = ed.search_history;
    // The history uses the first 12 entries. A new text goes to the front and pushes the twelfth
    // out, whether or not it was found; a known one keeps its place. The ranges overlap, so the
    // move has to run from the back.
    if (std::find(h.begin(), h.begin() + 12, text) == h.begin() + 12) {
      std::move_backward(h.begin(), h.begin() + 11, h.begin() + 12);
      h[0] = text;
    }
  }
  if (edit_num_text(s) != before) {
    ed.i_search = 0;
    return out;
  }
  // Counts presses that leave the box text unchanged, including those with a text that isn't
  // searchable. The second one restarts from the other end, but not while the box reads "0".
  if (++ed.i_search >= 2 && before != "0") {
    const bool en = s.app.eng_mode;
    if (down) {
      s.ui.notice(en ? "Start Searching from the first line" : "最初の行から検索を行います");
      s.script.edit_num_line = 0;
      ed.edit_num_00 = false;
      if (searchable(text)) out = Search_DOWN(s, text);
    } else {
      s.ui.notice(en ? "Start Searching from the buttom line" : "最初の行から検索を行います");
      // One past the last line, because Search_UP begins one line above the position.
      s.script.edit_num_line = static_cast<int>(s.script.memo_macro.size());
      ed.edit_num_00 = false;
      if (searchable(text)) out = Search_UP(s, text);
    }
    ed.i_search = 0;
  }
  return out;
}

// Only switches things on: neither flag is ever cleared here. The caption is recognised by the
// first or last 4 bytes, which are its two characters.
void tikan_visible(Session& s, std::string_view replace_text, std::string_view search_text) {
  const std::string_view t = replace_text;
  const bool placeholder = t.substr(0, 4) == "置換" || (t.size() >= 4 && t.substr(t.size() - 4) == "置換");
  if (!t.empty() && !placeholder && search_text != "検索" && widget_length(search_text) > 1) s.editor.replace_b_shown = true;
  // Typing "eng" in any case as the replace text enables the translate_eng menu item.
  if (model::lower_copy(replace_text) == "eng") s.editor.translate_eng_enabled = true;
}

SearchOutcome Replace_bClick(Session& s, std::string_view search_text, std::string_view replace_text) {
  if (s.status.stop_button_shown) return {};
  const std::string r5 = model::lower_copy(replace_text.substr(0, 5)), s5 = model::lower_copy(search_text.substr(0, 5));
  // Refuses texts that still look like the boxes' captions. Five letters are enough, so "Replay"
  // is refused as a replacement too.
  if (replace_text.starts_with("置") || r5 == "repla" || search_text.starts_with("検") || s5 == "searc") return {};
  const std::string q = s.app.eng_mode
                            ? "Over Write " + std::string(search_text) + " To " + std::string(replace_text) + " OK? "
                            : std::string(search_text) + "　を　" + std::string(replace_text) + "　に置換します。よいですか？";
  if (!app::yes_click(s, q)) return {};
  return Replace_ALL(s, search_text, replace_text);
}

SearchOutcome Replace_ALL(Session& s, std::string_view search_text, std::string_view replace_text) {
  EditorState& ed = s.editor;
  // Checked here as well as in Replace_bClick, so that a direct call also stops before any line is
  // touched.
  if (model::bufcheck_buf(replace_text, "置") || model::bufcheck_buf(replace_text, "換") ||
      model::bufcheck_buf(search_text, "検") || model::bufcheck_buf(search_text, "索")) {
    s.ui.notice(platform::in_language(s.app.eng_mode, "スペルを誤っている可能性があります。置換は行いません"));
    return {};
  }
  int count = 0, last_changed = -1;
  const int c = first_column(s);
  // Every position matches an empty text: it replaces nothing.
  if (!search_text.empty()) {
    auto& memo = s.script.memo_macro;
    for (int i = 0; i < static_cast<int>(memo.size()); ++i) {
      std::string& line = memo[static_cast<std::size_t>(i)];
      if (widget_length(line) < 2) continue;
      std::size_t p = find_from(line, c, search_text);
      // Each round replaces at p and moves to the next match behind the inserted text. Replacing
      // "a" by "aa" in "aba" gives "aaba" with p = 2, then "aabaa" with p = 5, which ends the line
      // after two replacements. An empty replacement also ends, since the line gets shorter each
      // time.
      while (p != std::string_view::npos) {
        line.replace(p, search_text.size(), replace_text);
        ++count;
        last_changed = i;
        // The inserted text is never searched again.
        p += replace_text.size();
        while (p < line.size() && !matches_at(line, p, search_text)) p += char_bytes(line, p);
        if (p >= line.size()) p = std::string_view::npos;
      }
    }
  }
  memo_macro_selset_form2(s);
  // Without a replacement the script isn't marked as modified.
  if (count == 0) {
    ed.status_text = not_found(s, search_text, false);
    return {};
  }
  s.script.script_modified = true;
  ed.search_button_red = 2;
  SearchOutcome out;
  // The caret goes to the last line changed, while the count in the status text is of occurrences,
  // not lines.
  out.line = last_changed;
  out.caret = memo_macro_focus(s, last_changed);
  Memo_pick(s, last_changed);
  ed.status_text = s.app.eng_mode ? std::string(search_text) + " has replaced to " + std::string(replace_text) +
                                        " Number of replaced Words=" + std::to_string(count)
                                  : "　　文字列　" + std::string(search_text) + "　を　" + std::string(replace_text) +
                                        "　に変換しました。置換数＝" + std::to_string(count);
  return out;
}

}  // namespace kv::editor
