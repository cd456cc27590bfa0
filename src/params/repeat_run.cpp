/*
 * Runs the combinations of the varied parameters, either as a check or saving each model. For each
 * pattern of the save range, plan_of gathers the varied cells by processing order,
 * each_combination steps through their values, and renzoku_hozon sets the values, rebuilds, names
 * the outputs and saves. RepeatState::kind marks a run in progress and bars a second one; kai[0]
 * holds the running number that goes into the names. The settings are checked before the first
 * rebuild, and the script values kept at the start are put back at the end.
 */
#include "params/repeat_run.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/params_state.h"
#include "common/waits.h"
#include "common/window_asks.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/waits.h"
#include "output/elem_kinds.h"
#include "script/output_plan.h"
#include "output/save.h"
#include "params/build.h"
#include "params/grids.h"
#include "params/repeat.h"
#include "params/repeat_state.h"
#include "params/summary.h"
#include "params/values.h"
#include "params/window_asks.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "platform/paths.h"
#include "session/session.h"
#include "script/solver_pick.h"

namespace kv::params {
namespace {

using script::kParaCells;
using script::kParaLines;


// The varied cells of one pattern by processing order 1..m.
struct Plan {
  struct Order {
    int line = 0, cell = 0, count = 0;
    double start = 0, end = 0;
  };
  int m = 0;
  std::array<Order, 6> at{};
  long long product = 1;
  bool complete = true;  // every order 1..m has its cell
};

Plan plan_of(Session& s, int pattern) {
  Plan p;
  const int lines = std::clamp(s.script.para_line_count, 0, kParaLines);
  for (int line = 1; line <= lines; ++line)
    for (int cell = 1; cell <= repeat_columns(s); ++cell) {
      const RepeatCell c = repeat_cell(s.params.renzoku_set, line, cell, pattern);
      if (!c.varied() || c.order > 5) continue;
      // Two cells with the same order would overwrite each other here; renzoku_hozon runs check_g5
      // first, which refuses such a pattern.
      Plan::Order& o = p.at[z(c.order)];
      o.line = line;
      o.cell = cell;
      o.count = c.count;
      o.start = s.script.para_base_value[z(line)][z(cell)];
      o.end = repeat_end(c, o.start);
      p.m = std::max(p.m, c.order);
    }
  for (int k = 1; k <= p.m; ++k) {
    // m is the highest order, not the number of cells: orders 1 and 3 give m = 3, and at[2] keeps
    // count 0, so the plan is incomplete.
    p.complete = p.complete && p.at[z(k)].count >= 2;
    p.product *= std::max(p.at[z(k)].count, 1);
  }
  return p;
}

// Value number i (1..N) of an order, in this form so that the ends are exact.
double value_at(const Plan::Order& o, int i) {
  // Needs a count of at least 2. With count 5, start 10 and end 30, i = 3 gives 2/4 * 10 + 2/4 *
  // 30 = 20; i = 1 and i = 5 weigh one end with exactly 1 and the other with 0.
  const double n = o.count;
  return (n - i) / (n - 1) * o.start + (i - 1) / (n - 1) * o.end;
}

// With number 3 and value texts 10 and 1.5, mode 0 gives _3, mode 1 gives _10_15 and mode 2 gives
// _10_15_3. A jm of 0 gives no suffix, which is how the base names are restored.
std::string suffix_of(int mode, int number, int jm, const std::array<double, 6>& a) {
  if (jm <= 0) return {};
  std::string joined;
  for (int k = 1; k <= std::min(jm, 5); ++k) {
    std::string t = model::number_text(a[z(k)]);
    // Dropping the points makes 1.5 and 15 the same text, one of the clashes written_twice looks
    // for.
    t.erase(std::remove(t.begin(), t.end(), '.'), t.end());
    joined += "_" + t;
  }
  KV_GCC12_FALSE_RESTRICT(const std::string num = "_" + std::to_string(number);)
  if (mode == 1) return joined;
  if (mode == 2) return joined + num;
  return num;
}

int outputs(const Session& s) { return std::clamp(s.output.out_range[0].first, 1, 3); }

// Output paths of a suffix, [1..outputs].
std::array<std::string, 4> paths_of(const Session& s, const std::string& kihon, const std::string& suffix) {
  const output::OutputPlan& o = s.output;
  const std::string& ext = s.solver_pick.data_ext;
  const std::size_t b = o.out_name_part[1].size();
  // The base name is taken to end in out_name_part[1], which is cut off by length so that the
  // suffix goes before it: beam_a with part _a and suffix _3 becomes beam_3_a. A name shorter than
  // the part leaves an empty head.
  const std::string head = kihon.substr(0, kihon.size() >= b ? kihon.size() - b : 0);
  std::array<std::string, 4> p;
  p[1] = b == 0 ? kihon + suffix + ext : head + suffix + o.out_name_part[1] + ext;
  for (int k = 2; k <= outputs(s); ++k) p[z(k)] = head + suffix + o.out_name_part[z(k)] + ext;
  return p;
}

// Every combination of the odometer: indices 1..N_k, order m fastest. f gets
// the combination's running number, the values and the first order whose
// index changed.
template <class F>
bool each_combination(const Plan& p, F&& f) {
  // With counts 2 and 3 the indices run 1-1, 1-2, 1-3, 2-1, 2-2, 2-3 and changed is 1, 2, 2, 1, 2,
  // 2. The plan must be complete: an index starts at 1 and would never meet a count of 0. A false
  // from f ends the walk and is returned.
  std::array<int, 6> i{};
  std::array<double, 6> a{};
  for (int k = 1; k <= p.m; ++k) i[z(k)] = 1;
  int changed = 1, number = 0;
  while (true) {
    for (int k = changed; k <= p.m; ++k) a[z(k)] = value_at(p.at[z(k)], i[z(k)]);
    if (!f(++number, a, changed)) return false;
    int k = p.m;
    while (k >= 1 && i[z(k)] == p.at[z(k)].count) i[z(k--)] = 1;
    if (k < 1) return true;
    ++i[z(k)];
    changed = k;
  }
}

// A path the saving run would write twice; empty when none.
std::string written_twice(Session& s, const std::string& kihon, int first, int last) {
  // One set covers all patterns, as running numbers restart with each: with number-only names, two
  // varied patterns both start at _1 and clash. Names come from the same functions define_dname_12
  // uses and must stay so, or the test would miss real clashes.
  std::unordered_set<std::string> seen;
  std::string twice;
  const int mode = s.params.file.edit17_index;
  for (int q = first; q <= last && twice.empty(); ++q) {
    const Plan p = plan_of(s, q);
    if (p.m == 0 || !p.complete) continue;
    each_combination(p, [&](int number, const std::array<double, 6>& a, int) {
      const auto paths = paths_of(s, kihon, suffix_of(mode, number, p.m, a));
      for (int k = 1; k <= outputs(s); ++k)
        if (!seen.insert(paths[z(k)]).second) {
          twice = paths[z(k)];
          return false;
        }
      return true;
    });
  }
  return twice;
}

void set_cell_value(Session& s, const Plan::Order& o, double v) {
  script::ScriptState& st = s.script;
  st.para_value[z(o.line)][z(o.cell)] = v;
  if (const int p = jk_to_i(s, o.line, o.cell); p >= 1) st.jyousuu_value[z(p)] = v;
}

}  // namespace

std::string kihon_path(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  // A folder without a separator of its own: a drive ("D:") takes a
  // backslash, any other name the native slash, so no file is named with one.
  char sep = folder.size() == 2 && folder[1] == ':' ? '\\' : '/';
  for (std::size_t k = folder.size(); k-- > 0;)
    if (platform::is_separator_at(folder, k)) {
      // The separator nearest the end sets the style: D:/work with beam gives D:/work/beam, and a
      // folder that already ends in one takes the name as it is.
      sep = folder[k];
      if (k + 1 == folder.size()) return folder + name;
      break;
    }
  return folder + sep + name;
}

void define_dname_12(Session& s, int jm, const std::array<double, 6>& a) {
  RepeatState& rs = s.part<RepeatState>();
  const auto paths = paths_of(s, rs.kihon_name, suffix_of(s.params.file.edit17_index, s.params.kai[0], jm, a));
  for (int k = 1; k <= outputs(s); ++k) s.output.out_name[z(k)] = paths[z(k)];
  // A pre-check saves nothing, so the names are listed here; a saving run lists them after each
  // successful save.
  if (jm > 0 && s.params.k_set && rs.kind == RepeatKind::PreCheck)
    for (int k = 1; k <= outputs(s); ++k) app::ask_main_window(s, &MainWindowAsks::add_repeat_file, paths[z(k)]);
}

RepeatEnd renzoku_hozon(Session& s, bool hozon) {
  ParamsState& ps = s.params;
  ParamFileDisplay& f = ps.file;
  script::ScriptState& st = s.script;
  RepeatState& rs = s.part<RepeatState>();
  // A button pressed while a run lets events through starts nothing.
  if (rs.kind != RepeatKind::None) return RepeatEnd::Refused;
  // Common exit once the busy test has passed. The busy refusal above must not use it, as it would
  // clear the state of the run in progress.
  auto last_step = [&](RepeatEnd e) {
    rs.kind = RepeatKind::None;
    f.edit12_blue_text = false;
    app::ask_main_window(s, &MainWindowAsks::enable_repeat_button, true);
    s.params.repeated_run = false;
    return e;
  };
  // 1-3. Checks before anything is built.
  const std::int64_t total = count_kosuu(s, 0);
  if (f.edit17_index < 0 || f.edit17_index > 2) {
    s.ui.notice(platform::in_language(s.app.eng_mode, "派生データ名（パラメータウィンドウ　左下）の設定を行ってください"));
    return last_step(RepeatEnd::Refused);
  }
  if (!check_g5(s, 0)) {
    rs.panel8_colour = rgb(255, 100, 100);
    s.ui.notice(platform::in_language(s.app.eng_mode, "処理順（パラメータウィンドウ　右上）の設定を行ってください"));
    return last_step(RepeatEnd::Refused);
  }
  const std::string kihon = kihon_path(f.edit13, f.edit12);
  const int first = range_first(s), last = range_last(s);
  // A saving run never overwrites what it wrote itself.
  if (hozon) {
    const std::string twice = written_twice(s, kihon, first, last);
    if (!twice.empty()) {
      s.ui.notice(s.app.eng_mode ? "Two combinations would be saved to the same file " + twice + " . Change the derived data name."
                                 : "同じファイルに２回保存されます　" + twice + "　派生デ-タ名の設定を変更してください");
      return last_step(RepeatEnd::Refused);
    }
  }
  // 4-5.
  const std::string count_text = "総保存数= " + std::to_string(outputs(s)) + " × " + std::to_string(total);
  rs.edit44 = count_text;
  if (hozon &&
      !s.ui.ask_yes_no(platform::worded(s.app.eng_mode, "連続保存処理を行います　よいですか？  総保存数=%1", {std::to_string(total)})))
    return last_step(RepeatEnd::Declined);
  // 6-12.
  if (rs.hide_buttons) rs.hide_buttons(s);
  rs.kind = hozon ? RepeatKind::Saving : RepeatKind::PreCheck;
  s.status.status_bar4_panel0.clear();
  rs.kihon_name = kihon;
  const std::string kept_edit12 = f.edit12;
  s.app.stop_flag = false;
  const int C = repeat_columns(s);
  ps.repeat_running = true;
  f.edit12_blue_text = true;
  s.params.repeated_run = true;
  const int named = std::clamp(st.jyousuu_count, 0, script::kNameSlots);
  for (int i = 1; i <= named; ++i) st.jyousuu_saved[z(i)] = st.jyousuu_value[z(i)];
  app::ask_main_window(s, &MainWindowAsks::clear_repeat_files);
  app::ask_main_window(s, &MainWindowAsks::show_repeat_progress);
  if (rs.list_show) rs.list_show(s, true);
  app::ask_main_window(s, &MainWindowAsks::enable_repeat_button, false);

  // Patterns and combinations.
  bool stopped = false;
  for (int q = first; q <= last && !stopped; ++q) {
    ps.kai[0] = 0;
    const Plan p = plan_of(s, q);
    for (int k = 1; k <= 5; ++k) ps.kai[z(k)] = k <= p.m ? p.at[z(k)].count : 0;
    // Cells the previous pattern varied return to their base values, so patterns do not mix.
    for (int line = 1; line <= kParaLines; ++line)
      for (int cell = 1; cell <= C; ++cell) st.para_value[z(line)][z(cell)] = st.para_base_value[z(line)][z(cell)];
    for (int i = 1; i <= named; ++i) st.jyousuu_value[z(i)] = st.jyousuu_saved[z(i)];
    if (p.m == 0 || !p.complete) continue;
    PatternBar& bar = rs.bars[z(q)];
    const long long P = p.product;
    each_combination(p, [&](int, const std::array<double, 6>& a, int changed) {
      // Only orders from changed on have new values; lower ones keep what an earlier combination
      // wrote.
      for (int k = changed; k <= p.m; ++k) set_cell_value(s, p.at[z(k)], a[z(k)]);
      const int number = ++ps.kai[0];
      app::ask_main_window(s, &MainWindowAsks::set_repeat_count_text, std::to_string(number));
      bar.max = static_cast<int>(std::min<long long>(P, 2000000000));
      bar.position = std::min(bar.max, number);
      if (number == P - 1) ps.repeat_running = false;
      s.status.status_bar4_panel0 = std::to_string(number) + " つめ処理中・・・";
      s.ui.progress(bar.position, bar.max, s.status.status_bar4_panel0);
      // Each rebuild starts as an ordinary one does: no parameter counts as
      // defined by the previous combination's script lines.
      for (int i = 0; i <= std::clamp(st.jyousuu_count, 0, script::kNameSlots); ++i) st.jyousuu_src[z(i)] = script::LineRead{0, 0};
      Set_Click_repeat(s);
      rs.edit44 = count_text;
      // Needs kai[0] already raised, since the number goes into the suffix, and must come before
      // the save, whose paths are listed from out_name.
      define_dname_12(s, p.m, a);
      output::elem_node_hozon(s, 0);
      // Returning false ends this pattern's walk, and stopped keeps the pattern loop from going
      // on.
      if (s.app.stop_flag || st.err_flag) {
        stopped = true;
        return false;
      }
      if (hozon) {
        if (output::hozon_j(s) != output::SaveResult::Saved) {
          stopped = true;
          return false;
        }
        for (int k = 1; k <= outputs(s); ++k) app::ask_main_window(s, &MainWindowAsks::add_repeat_file, s.output.out_name[z(k)]);
      }
      return true;
    });
    if (!stopped) app::WaitTime_2(s, -0.2);
  }

  // End.
  if (!stopped) {
    std::string& status = s.status.status_bar4_panel0;
    if (hozon) {
      app::ask_main_window(s, &MainWindowAsks::show_deck_read_button);
      status = "リストダブルクリック　または　読込ボタンクリックで　データ読込";
    } else {
      status = "事前チェック終了";
    }
  }
  s.ui.progress(0, 0, s.status.status_bar4_panel0);
  for (int i = 1; i <= named; ++i) st.jyousuu_value[z(i)] = st.jyousuu_saved[z(i)];
  ps.repeat_running = false;
  // The processing buttons hidden at the start come back as they were.
  if (rs.show_buttons) rs.show_buttons(s);
  Combo_set(s);
  Combo_to_jyousuu(s);
  if (ps.seams.h_set) ps.seams.h_set(s);
  s.ui.request_redraw();
  show_info_scrip(s);
  f.edit12 = kept_edit12;
  if (rs.statusbar_end) rs.statusbar_end(s);
  ps.kai[0] = 0;
  // With jm 0 there is no suffix, so the output names return to the base name; kind is still set,
  // but jm 0 keeps them out of the file list.
  define_dname_12(s, 0, {});
  return last_step(stopped ? RepeatEnd::Stopped : RepeatEnd::Finished);
}

}  // namespace kv::params
