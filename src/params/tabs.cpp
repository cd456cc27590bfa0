/*
 * Keeps the names of up to seven parameter groups and builds the parameter window's tabs from
 * them. A script line stores the names, the tab list is rebuilt from them and the group count, and
 * a tab change refreshes the grids.
 */
#include "params/tabs.h"

#include <algorithm>
#include <string>

#include "common/params_state.h"
#include "model/numbers.h"
#include "params/grids.h"
#include "params/values.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::params {

// Tokens 1 to 7 name the items. An empty token leaves the earlier name in place, and the message
// still lists it.
void set_koumoku(Session& s, int i) {
  const auto& tok = s.script.line_tok;
  auto& names = s.params.koumoku_name;
  const bool en = s.app.eng_mode;
  std::string message = en ? "Define Items as folows  " : "項目を設定しました　　";
  for (int k = 1; k <= 7; ++k) {
    const std::string& item = tok[static_cast<std::size_t>(k)];
    std::string& name = names[static_cast<std::size_t>(k)];
    if (!item.empty()) {
      // One pair of quotes is stripped; a lone quote mark passes both tests and gives an empty
      // name.
      if (item.front() == '"' && item.back() == '"') name = item.size() >= 2 ? item.substr(1, item.size() - 2) : "";
      else name = item;
    }
    message += (en ? " Item(" + std::to_string(k) + ")= " : " 項目" + std::to_string(k) + "=") + name;
  }
  script::Write_Message(s, i, message);
}

void koumoku_set(Session& s) {
  ParamWindow& w = s.params.window;
  const bool en = s.app.eng_mode;
  w.tabs.assign(1, en ? "ALL" : "全て");
  // Tab 0 stands for all groups, so a count of 1 adds no tab, 3 gives four tabs and 9 stops at
  // eight.
  const int groups = static_cast<int>(model::round_half_even(s.script.para_group[0]));
  if (groups > 1) {
    for (int k = 1; k <= std::min(groups, 7); ++k) {
      const std::string& name = s.params.koumoku_name[static_cast<std::size_t>(k)];
      w.tabs.push_back(!name.empty() ? name : (en ? "Item-" : "項目-") + std::to_string(k));
    }
  }
  // The tab control keeps its choice while it still exists.
  w.tab = std::clamp(w.tab, 0, static_cast<int>(w.tabs.size()) - 1);
}

// A single digit j4 matches when it occurs anywhere in kx: 3 matches 13 and 31. Two-digit or
// negative j4 never matches.
bool cjyousuu_on(int j4, int kx) {
  if (j4 == 0) return true;
  const std::string t = std::to_string(j4);
  return t.size() == 1 && std::to_string(kx).find(t[0]) != std::string::npos;
}

void koumokuChange(Session& s, int tab) {
  ParamWindow& w = s.params.window;
  // The inner max keeps the upper bound at 0 when no tabs exist, as clamp needs ordered bounds.
  w.tab = std::clamp(tab, 0, std::max(static_cast<int>(w.tabs.size()) - 1, 0));
  h_set(s);
  Combo_set2(s, w.row + 1);
  grid_pick(s, 2);
}

}  // namespace kv::params
