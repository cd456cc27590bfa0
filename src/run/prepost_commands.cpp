/*
 * Carries out the commands by which a PrePost script sets up its own button: the caption, two
 * choice lists and three text boxes. The number n, taken from the file name in slot 6, indexes the
 * per-button tables of s.prepost. The button command has to come first, since it sets
 * button_name_set, which the item command tests. After a change both ask for a new layout through
 * a callback that may be unset, and report the result as a message. item_check later tests the
 * order in which the lists were set.
 */
#include "run/prepost_commands.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/prepost_state.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/text.h"
#include "run/prepost_link.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/prepost_values.h"
#include "script/string_items.h"
#include "session/session.h"

namespace kv::script {
namespace {

constexpr int kEntryLimit = 99;  // entries of one list

void relayout(Session& s) {
  auto& f = s.part<PrepostRunState>().relayout;
  if (f) f(s);
}

void closing(Session& s, int i, const std::string& message, int n) {
  Write_Message(s, i, message + " Prepost_" + std::to_string(n));
}

bool has(std::string_view item, std::string_view word) { return model::bufcheck_buf(item, word); }

bool quoted(std::string_view t, std::size_t min_size) {
  return t.size() >= min_size && t.front() == '"' && t.back() == '"';
}

std::string too_many(Session& s, long long a, long long b, int entry) {
  const std::string A = std::to_string(a), B = std::to_string(b), E = std::to_string(entry), L = std::to_string(kEntryLimit + 1);
  return s.app.eng_mode ? "Error too mutch Number Items. 1st=" + A + " 2nd=" + B + "j3=" + E + "　Limitation=" + L
                        : "エラー　数値項目が多過ぎます  1つめ=" + A + " 2つめ=" + B + " 項目数=" + E + " 上限=" + L;
}

}  // namespace

void Define_button_f18(Session& s, int i) {
  ScriptState& st = s.script;
  std::string text = st.line_tok[1];
  const int n = Define_Post_Name_k_mfile(s, i, st.script_slot[6]);
  std::string message = "Quit Setting";
  if (n >= 1 && prepost_usable(s, n)) {
    // Quotes are added only when neither end has one: Calc becomes "Calc" and an empty item
    // becomes an empty pair, but a text quoted at one end alone stays as written.
    if ((text.empty() || text.front() != '"') && (text.empty() || text.back() != '"')) text = '"' + text + '"';
    // A converter set in the script state takes precedence over the built-in one.
    text = st.buf_to_buf ? st.buf_to_buf(s, i, text) : shutu_buf_to_buf(s, i, text);
    PrepostPanel& p = s.prepost;
    p.button_name_set = true;
    p.button[z(n)].caption = text;
    p.sbox_font_black = true;
    p.sbox_enabled = false;
    p.sbox_bevel = 1;
    p.sbox_lowered = true;
    relayout(s);
    message = s.app.eng_mode ? "Setting of The Button has Finished." : "ボタンを設定しました";
  }
  closing(s, i, message, n);
}

// Works in three steps: the words in items 1 and 2 choose the kind, the values are gathered in
// local variables, and only then is the text box or list written. An error while gathering
// therefore leaves the panel's boxes as they were.
void Define_item_text_f18(Session& s, int i) {
  ScriptState& st = s.script;
  PrepostPanel& p = s.prepost;
  const auto& tok = st.line_tok;
  const bool en = s.app.eng_mode;
  if (!p.button_name_set) {
    relayout(s);
    closing(s, i,
            en ? "Error Please set Preost button. To set item without Setting PrePost Button is not acceptable."
               : "エラー　先に、ボタン設定を実施してください",
            Define_Post_Name_k_mfile(s, 0, st.script_slot[6]));
    return;
  }
  const int n = Define_Post_Name_k_mfile(s, i, st.script_slot[6]);
  if (n < 1 || !prepost_usable(s, n)) {
    closing(s, i, "Quit setting ", n);
    return;
  }

  // Kind items: a later test overrides an earlier one.
  const std::string& it1 = tok[1];
  const std::string& it2 = tok[2];
  bool text_mode = false, number_mode = false, values_mode = false;
  // row picks the first, second or third box, k1 is the first item holding a value, and k2 the
  // first one read as a single entry. Item 1 "2" with item 2 "num" gives row 2 and k1 = k2 = 3.
  int row = 1, k1 = 2, k2 = 2;
  auto numeric = [](std::string_view t) { return has(t, "fig") || has(t, "doub") || has(t, "floa") || has(t, "value"); };
  if (has(it1, "text")) text_mode = true, k1 = 2;
  if (has(it2, "text")) text_mode = true, k1 = 3;
  if (has(it1, "2")) row = 2;
  if (has(it1, "3")) row = 3;
  if (has(it1, "num")) number_mode = true, k1 = 2, k2 = 2;
  if (has(it2, "num")) number_mode = true, k1 = 3, k2 = 3;
  if (numeric(it1)) values_mode = true, k1 = 2, k2 = 2;
  if (numeric(it2)) values_mode = true, k1 = 3, k2 = 3;

  std::vector<std::string> entries;
  std::string box_value;
  if (text_mode) {
    const std::string& v = tok[z(k1)];
    if (number_mode) box_value = model::number_text(Buf_To_Float(s, i, v));
    else if (quoted(v, 3)) box_value = shutu_buf_to_buf(s, i, v);
  } else {
    if (number_mode) {
      // Up to three ranges of start, stop and step, beginning at items k1, k1 + 3 and k1 + 6. An
      // empty or quoted start skips its group.
      for (int j = 0; j <= 2; ++j) {
        const int at = k1 + 3 * j;
        const std::string& first = tok[z(at)];
        if (first.empty() || first.front() == '"') continue;
        const bool before = st.err_flag;
        long long a = Buf_to_Int(s, i, first);
        const long long b = Buf_to_Int(s, i, tok[z(at + 1)]);
        // An empty step means 1, and so does 0, which would otherwise divide by zero below.
        long long step = tok[z(at + 2)].empty() ? 1 : Buf_to_Int(s, i, tok[z(at + 2)]);
        if (step == 0) step = 1;
        // Only an error raised by these three items stops the command; one flagged earlier in the
        // run does not count against them.
        if (st.err_flag && !before) {
          closing(s, i, first, n);
          return;
        }
        // 1, 10 and step 3 give 9 / 3 + 1 = 4 entries: 1, 4, 7, 10. With start 5, stop 1 and step
        // 1 the count is -3 and the loop adds nothing.
        const long long count = (b - a) / step + 1;
        for (long long c = 0; c < count; ++c) {
          if (static_cast<int>(entries.size()) + 1 > kEntryLimit) {
            closing(s, i, too_many(s, a, b, kEntryLimit + 1), n);
            return;
          }
          entries.push_back(std::to_string(a));
          a += step;
        }
        // Single entries are read from behind the last range used, so its numbers are not taken a
        // second time.
        k2 = at + 3;
      }
    }
    for (int q = k2; q <= 12; ++q) {
      const std::string& t = tok[z(q)];
      std::string entry;
      if (quoted(t, 3)) {
        // A text with another quote inside is taken as it stands, without its outer quotes,
        // instead of going through the conversion.
        const std::string_view inner = std::string_view(t).substr(1, t.size() - 2);
        entry = inner.find('"') != std::string_view::npos ? std::string(inner) : shutu_buf_to_buf(s, i, t);
      } else if (t.empty()) {
        continue;
      } else if (!values_mode) {
        const std::string Q = std::to_string(q);
        closing(s, i,
                en ? "Error Please set item or figure at " + Q + "st input"
                   : "エラー　入力" + Q + "番目に、ダブルクォテーション『\"』で囲って、数値か文字列を設定願います k1=" +
                         std::to_string(k1),
                n);
        return;
      } else {
        entry = model::number_text(Buf_To_Float(s, i, t));
      }
      // Listed values stop at the same limit as the ranges.
      if (static_cast<int>(entries.size()) + 1 > kEntryLimit) {
        closing(s, i, too_many(s, q, q, kEntryLimit + 1), n);
        return;
      }
      entries.push_back(std::move(entry));
    }
  }

  const bool add = has(it1, "add"), reset = has(it1, "reset");
  std::string note;
  if (add) note += en ? " has added." : "　追加設定";
  if (reset) note += en ? " has reset." : "　常時リセット";
  const bool fresh = s.part<PrepostRunState>().fresh_run;

  if (text_mode) {
    PrepostTextBox& x = (row == 3 ? p.pc_tx : row == 2 ? p.pb_tx : p.pa_tx)[z(n)];
    // A box the user worked with keeps its text unless the run defines everything afresh.
    const bool keep = !x.font_black && !fresh && x.shown;
    if (!keep || reset) x.text = box_value;
    x.shown = true;
    x.font_black = false;  // RGB(155, 0, 0)
    relayout(s);
    closing(s, i,
            en ? std::string("Text Input Box has set.")
               : "入力テキストを  設定しました item_k=" + std::to_string(row) + " 設定=" + std::to_string(n),
            n);
    return;
  }

  const std::string count = std::to_string(entries.size());
  std::string listing = "kmax=" + count;
  for (const std::string& e : entries) listing += " " + e;
  listing += " k1=" + std::to_string(k1) + " k2=" + std::to_string(k2) + " Item_k=" + std::to_string(row);
  std::string message = listing;
  if (row == 1 || row == 2) {
    PrepostItemBox& l = (row == 2 ? p.pb_it : p.pa_it)[z(n)];
    // A lowered button keeps its filled list unless the run is fresh or a reset is asked for. The
    // entries just gathered then appear in the message alone.
    const bool kept = p.button[z(n)].lowered && !l.items.empty() && !fresh && !reset;
    l.shown = true;
    // The selection is kept by position: index 4 survives if the new list has at least 5 entries,
    // else it becomes -1. No selection counts as 0, so a filled list then gets its first entry
    // selected.
    const int old = l.item_index >= 0 ? l.item_index : 0;
    if (!kept) {
      if (!add) l.items.clear();
      l.items.insert(l.items.end(), entries.begin(), entries.end());
      l.item_index = old < static_cast<int>(l.items.size()) ? old : -1;
    }
    if (row == 1) {
      message = en ? "Items has set. Numer of Items is " + count + listing + note
                   : "選択アイテムを " + count + "個 設定しました " + listing + note;
    } else {
      message = en ? "2nd Items has set. Numer of Items is " + count + listing
                   : "2番目の選択アイテムを " + count + "個 設定しました " + listing;
      // List B is already marked as shown at this point, which is the state item_check reports
      // when a draw line follows.
      if (!p.pa_it[z(n)].shown) {
        closing(s, i, en ? "Error Please set 1st." : "エラー　一番目を先に設定願います", n);
        return;
      }
    }
  }
  relayout(s);
  closing(s, i, message, n);
}

// Without a button number the answer is true, as there are no lists to compare; the lookup has
// already written its error for a line of 1 or more.
bool item_check(Session& s, int i) {
  if (!s.script.tandoku_post) return true;
  const int n = Define_Post_Name_k_mfile(s, i, s.script.script_slot[6]);
  if (n < 1) return true;
  const PrepostPanel& p = s.prepost;
  if (!p.pb_it[z(n)].shown || p.pa_it[z(n)].shown) return true;
  const std::string N = std::to_string(n);
  Write_Message(s, i, "ERROR Please set 1st Items Before setting 2nd Items. " + N,
                "エラー　（描画でなく）アイテム設定　先に選択項目の１つめを設定願います  " + N);
  return false;
}

}  // namespace kv::script
