/*
 * Turns the counters and clock readings left in the session by a finished script run into display
 * text. The total time is worked out first, since the status texts, the total field and slot 0 of
 * the run statistics draw on it. The language flag then picks the English or Japanese wording, and
 * the per-stage times are formatted last from the statistics.
 */
#include "params/summary.h"

#include <string>

#include "common/waits.h"
#include "model/run_stats.h"
#include "model/waits.h"
#include "common/params_state.h"
#include "script/output_plan.h"
#include "platform/clock.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::params {

void show_info_scrip(Session& s) {
  script::ScriptState& st = s.script;
  RunSummary& r = s.params.summary;
  const bool en = s.app.eng_mode;
  // 1. The end of the run.
  const std::uint32_t end = platform::clock_ms();
  const int total = model::Time_Time_sum(end, st.run_ticks);
  // Must be set before the status text: the English branch passes this finish time and the start
  // text in slot 0 to Time_Time, while the Japanese branch formats the millisecond total.
  st.run_start_text[1] = model::time_of_day_text();
  r.para_fields_shown = true;
  // 2.
  if (en) {
    s.status.status_bar1_panel0 = " Processing Script has finished  Total Time=" + app::Time_Time(s, st.run_start_text[1], st.run_start_text[0]);
    s.status.status_bar3_panel1 = "  Processing Script has finished";
    r.sver_inf = "Script info.";
  } else {
    s.status.status_bar1_panel0 = " 形状作成が完了しました　所要時間 =" + app::Time_Time_S100(s, total);
    s.status.status_bar3_panel1 = " スクリプト処理を完了しました";
    r.sver_inf = "スクリプトバ-ジョン";
  }
  // 3-4. Counts; the built-in variable every run makes is not counted.
  const auto n = [](long long v) { return std::to_string(v); };
  // With hensuu_count 5 the window reports 4.
  const int own = st.hensuu_count - 1;
  const auto& o = s.output;
  if (en) {
    r.data_scrip_model = "Num. of script processed=" + n(st.msg_calls) + "  Parameter=" + n(st.jyousuu_count) +
                         " temporary=" + n(own) + " array=" + n(st.arr_count) + " node_elem_set=" + n(s.sets.set_count);
    r.edit8 = "  Number of output Files=" + n(o.out_range[0].first) + "     Number of output process=" + n(o.out_plan_count);
  } else {
    r.data_scrip_model = "スクリプト総処理数=" + n(st.msg_calls) + " パラメータ=" + n(st.jyousuu_count) + " 変数=" + n(own) +
                         " 配列=" + n(st.arr_count) + " 節点/要素セット=" + n(s.sets.set_count) + " ライン数=" + n(st.file_lines);
    r.edit8 = " ソルバー用データ　出力数=" + n(o.out_range[0].first) + "    　 出力総処理数=" + n(o.out_plan_count);
  }
  // 5. Times.
  model::RunStats& stats = s.part<model::RunStats>();
  // Both slots are filled before the loop below reads the array; the loop starts at 1, so the
  // total never lands in times.
  stats.ms[0] = total;
  stats.ms[model::RunStats::kReading] = st.load_ms;
  // With macrok6 set the earlier total text stays, though the statistics still take the new total.
  if (!st.macrok6) r.total_time = app::Time_Time_S100(s, total);
  for (std::size_t k = 1; k < r.times.size(); ++k) r.times[k] = app::Time_Time_S100(s, static_cast<int>(stats.ms[k]));
  // 7. Controls a run hides.
  if (s.params.row.combo.left > 10) s.params.row.panel26.visible = true;
  ++r.shown_count;
}

}  // namespace kv::params
