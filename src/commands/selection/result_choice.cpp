/*
 * Turns a result name or expression from a script line into the plotted value of each node and
 * updates the panel boxes that show the choice. The name is first matched to a code; only a name
 * without a code is tested as an expression. Plain results are copied from node_vec to plot_value,
 * while expressions go to an evaluator held in the handler table. The report is written in either
 * case, and the result box gets its final text after that.
 */
#include "commands/selection/result_choice.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "commands/node/node_rows.h"
#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "model/text.h"
#include "platform/codepage.h"
#include "script/dispatch_state.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

namespace {

// Code of a result name: 1..3 displacement, 4 temperature, 5..7 stress,
// 8 Mises, 14 vector length; 0 none. A later test replaces an earlier one.
int result_code(std::string_view item) {
  // ASCII names are compared in lower case, Japanese names as written.
  const std::string w = model::lower_copy(item);
  int code = 0;
  if (w == "ux") code = 1;
  if (w == "uy") code = 2;
  if (w == "uz") code = 3;
  if (w == "n_tmp" || item == "温度") code = 4;
  if (w == "sxx" || w == "sx") code = 5;
  if (w == "syy" || w == "sy") code = 6;
  if (w == "szz" || w == "sz") code = 7;
  // Only the ending counts here, so n_tx gives 1 whatever stands before it.
  if (w.size() >= 2) {
    const std::string_view two = std::string_view(w).substr(w.size() - 2);
    if (two == "tx") code = 1;
    if (two == "ty") code = 2;
    if (two == "tz") code = 3;
  }
  if (!w.empty() && w.back() == 't') code = 14;
  // Tested last, so it wins over the ending in t: "mit" gives 8, not 14. The "mi" test reads the
  // item as written, so "MI" does not match.
  if (item == "ミーゼス" || item.substr(0, 2) == "mi") code = 8;
  return code;
}

// ASCII letters only: the second byte of a double-byte character stays.
std::string upper_ascii(std::string t) {
  for (std::size_t k = 0; k < t.size(); ++k) {
    const auto c = static_cast<unsigned char>(t[k]);
    // A second byte can have the value of a lower-case letter; changing it would turn the
    // character into another one.
    if (platform::is_cp932_lead(c)) ++k;
    else if (c >= 'a' && c <= 'z') t[k] = static_cast<char>(c - 'a' + 'A');
  }
  return t;
}

}  // namespace

// Searches for substrings, ignoring case. "nodex+1" counts at any time, "nodeux*2" only while the
// post-processing panel is shown, and text without "node" only if it contains n_tmp.
bool Enzan_set(const Session& s, std::string_view text) {
  const std::string w = model::lower_copy(text);
  auto has = [&](std::string_view p) { return w.find(p) != std::string::npos; };
  if (!has("node")) return has("n_tmp");
  if (s.model.post_panel_shown)
    for (std::string_view p : {"nodeux", "nodeuy", "nodeuz", "nodetx", "nodety", "nodetz", "nodett", "nodehx", "nodehy", "nodehz"})
      if (has(p)) return true;
  return has("nodex") || has("nodey") || has("nodez");
}

bool ux_set(const Session& s, std::string_view text) {
  if (text.empty()) return false;
  // The list is padded with empty entries, which must not match.
  for (const std::string& e : s.sel.post.post_items)
    if (!e.empty() && (e == text || model::equal_ignoring_case(e, text))) return true;
  return false;
}

void Set_nsel_Post(Session& s, int i) {
  auto& m = s.model;
  PostItemBoxes& box = s.sel.post;
  const auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;
  const std::string& name = tok[2];

  const int iw = model::csys_kind(m);
  const int code = result_code(name);
  const bool expression = code == 0 && Enzan_set(s, name);
  // Kept before the box is overwritten, because an expression may have to give the box back its
  // old text.
  const std::string previous = box.post_item;
  box.data_order_marked = false;
  std::string report;

  if ((code != 0 || expression) && m.post_panel_shown) {
    if (tok[3].size() == 1 || tok[3].size() == 2) {
      // One axis letter is enough for the whole item to be taken as the order.
      for (char c : tok[3]) {
        if (c == 'x' || c == 'y' || c == 'z' || c == 'X' || c == 'Y' || c == 'Z') {
          box.data_order = tok[3];
          box.data_order_marked = true;
        }
      }
    }
    const std::string upper = upper_ascii(name);
    box.result_name = box.post_item = box.info_item = upper;
    bool done = false;
    if (expression) {
      // The evaluator's slot can be empty; done then stays false and the error text is used.
      const auto evaluate = s.dispatch.handlers.results.Enzan_atai_set;
      done = evaluate && evaluate(s, i, 6);
      report = done ? (en ? "*Calculation has set* " : "*演算設定完了* ")
                    : (en ? "ERROR　Setting of the calculation is not correct" : "エラー演算設定に問題があります");
    } else if (code <= 4 || code == 14) {
      // Row 0 is unused, so the last valid row is one less than the shorter array's size. With an
      // empty array this is -1 and the loop does not run.
      const int rows = std::min(m.node_count, static_cast<int>(std::min(m.plot_value.size(), m.node_vec.size())) - 1);
      for (int j = 1; j <= rows; ++j) {
        const auto& v = m.node_vec[static_cast<std::size_t>(j)];
        // Code 14 plots the length of components 1 to 3: (3, 4, 12) gives 13. Codes 1 to 4 are
        // themselves the column to read.
        m.plot_value[static_cast<std::size_t>(j)] =
            code == 14 ? std::sqrt(v[1] * v[1] + v[2] * v[2] + v[3] * v[3]) : v[static_cast<std::size_t>(code)];
      }
      done = true;
      box.status = {"All the drawing datas are set to " + box.post_item, box.post_item};
    }
    const std::string kind = std::to_string(iw);
    if (done)
      report += en ? "Result Data of " + upper + " has set.  iw=" + kind : "解析結果デ-タ " + upper + " が設定されました。　iw=" + kind;
    else
      report = (en ? "ERROR　Setting is not correct " : "エラー設定に問題があります ") + report;
    if (box.data_order_marked)
      report += en ? "Result Data order has set to " + box.data_order : "デ-タ並びは " + box.data_order + "　の値の順番";
  } else {
    if (!m.post_panel_shown)
      report = en ? "Data Settting process has omitted because of Pre Prosessing.  " : "ポスト工程でありませんので、処理実行されません  ";
    if (code == 0) report += en ? "Please set from UX UY UZ Temparature." : "UX UY UZ Temperatue いずれかを設定願います";
  }
  script::Write_Message(s, i, report);

  if (ux_set(s, name)) {
    box.post_item = name;
  } else if (expression && item_lower(s, 4) != "set") {
    // Without "set" in item 4 the expression does not stay in the box: the earlier text joins the
    // list and returns to the box.
    box.post_items.push_back(previous);
    box.post_item = previous;
  }
}

}  // namespace kv::commands
