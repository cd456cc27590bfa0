/*
 * Interprets the script held in memo_macro line by line: each pass of the loop in Trace_memo takes
 * one line, splits it into tokens in the shared ScriptState and either handles it as control flow
 * (if, goto, end, quit, loop, include) or hands it to the statement dispatcher. Block depth, open
 * loops and a pending jump live in ScriptState, while the current line, the counts and the include
 * frame are local to the call. The order of the tests matters, since each one relies on the
 * earlier ones having taken their lines. Leaving the loop leads to one common exit that updates
 * the status line and hides the emergency menu.
 */
#include "run/run_loop.h"

#include <algorithm>

#include "commands/selection/selection_state.h"
#include "common/view_fit.h"
#include "common/view_fit.h"
#include "common/view_panel_state.h"
#include "common/window_asks.h"
#include "model/path_names.h"
#include "model/text.h"
#include "platform/clock.h"
#include "platform/english_words.h"
#include "run/dispatch.h"
#include "run/include.h"
#include "run/script_paths.h"
#include "run/trace_interval.h"
#include "run/view_panel_switch.h"
#include "script/evaluator.h"
#include "script/loops.h"
#include "script/messages.h"
#include "script/tokenizer.h"
#include "script/version.h"
#include "session/session.h"

namespace kv::script {
using model::ModelStore;

namespace {

// Joins tokens from..to without a separator, so a keyword group is tested in one comparison: the
// tokens "Then" and "Begin" give "thenbegin". An empty token adds nothing.
std::string joined_lower(const ScriptState& st, int from, int to) {
  std::string t;
  for (int k = from; k <= to; ++k) t += st.line_tok[static_cast<std::size_t>(k)];
  model::fold_ascii_case(t);
  return t;
}

// The status line with the counts; lets pending window events through.
void show_en(Session& s) {
  s.ui.progress(0, 0, {});
  s.ui.pump();
}

}  // namespace

std::string set_jumpbuf(Session& s, int i) {
  const std::string& label = s.script.line_tok[1];
  if (label.empty()) {
    Write_Message(s, i, "ERROR Please set jump name ", "エラー　ジャンプ先を記述願います ");
  } else {
    Write_Message(s, i, "Jump to " + label + ". cannot goes to upper line.",
        label + "　にジャンプします。リスト下に飛びます。上には行きません。");
  }
  // Lower-cased because the search for the target compares it with the lower-cased token after
  // "!": "goto Abc" finds the label ABC. An empty name is reported but still returned.
  return model::lower_copy(label);
}

long long Trace_memo(Session& s) {
  ScriptState& st = s.script;
  ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  // Changes when an include loads another file and when the run returns.
  int memo_lines = static_cast<int>(st.memo_macro.size());
  // Outside the memo this gives an empty line, so L may run past the end without reading out of
  // bounds. The view points into memo_macro and does not outlive a change of its text.
  auto memo_line = [&](int L) -> std::string_view {
    return L >= 0 && L < memo_lines ? std::string_view(st.memo_macro[static_cast<std::size_t>(L)]) : std::string_view();
  };

  // Start of a call: the filter bar and the view panel take no press while
  // the run goes on.
  s.sel.filter_rows.enabled = false;
  if (const auto& panel = s.part<ViewPanelSwitch>().form7_true) panel(s, false);
  // The emergency menu is offered while the run goes on when the settings ask so.
  app::ask_main_window(s, &app::WindowAsks::show_emergency_menu, app::ask_main_window(s, &app::WindowAsks::emergency_menu_offered));
  long long lines_read = 0;
  // Stops at kReadLast, so with the table full the last Vname entry is overwritten instead of the
  // index running out of range.
  if (st.read_count < kReadLast) ++st.read_count;
  const std::string& slot_path = st.script_slot[static_cast<std::size_t>(std::clamp(st.cur_slot, 0, kScriptSlotLast))];
  st.List_Shori_File.push_back(model::Aname(slot_path));
  st.Vname[static_cast<std::size_t>(st.read_count)] = slot_path;
  const int redraw_interval = Get_kankaku(s);
  // At least 2: a step of 1 would never meet "remainder 1".
  const int progress_step = std::max(2, redraw_interval / 10);
  // The number of handled lines at which a missing "end" is reported. Lines that must not use up
  // this allowance raise it along with the handled count, or alone inside loops.
  int line_bound = memo_lines - 1;
  long long result = line_bound;
  int last_block_if = 0;

  // Start of a file.
  reset_run_loop(st);
  st.goto_label = "aa";
  int L = -1;
  int handled = 0;
  bool loop_skip = false;
  double saved_func_use = st.func_use;
  bool from_a = true;
  IncludeFrame include;

  // Tested in A and again in B, because many lines continue straight to B without passing A.
  auto stop = [&] { return s.app.stop_flag || st.err_flag; };
  // End handling: back to the including file (true: reading goes on there
  // after the include line), else loops still open are reported.
  auto end_handling = [&]() -> bool {
    // A pending include is resumed only in a run that is not tandoku_post. The memo then holds the
    // including file again, so its line count must be taken anew before the next line is read.
    if (!st.tandoku_post && include.pending()) {
      if (!return_from_include(s, include, L)) return false;
      memo_lines = static_cast<int>(st.memo_macro.size());
      // Markers the included file left would stand for other lines here.
      std::fill(st.eq_n.begin(), st.eq_n.end(), 0);
      return true;
    }
    for (int k = 1; k <= st.loop_levels && k <= kLoopLevels; ++k)
      if (st.loop_active[static_cast<std::size_t>(k)])
        Write_Message(s, st.loop_start_line[1], "Error Loopend has not used.", "エラー　loopend　が設定されていません。" + std::to_string(k));
    return false;
  };
  auto line_text = [&]() { return std::string(memo_line(L)); };

  for (;;) {
    // A.
    if (from_a) {
      if (stop()) break;
      // lines_read is the count before this pass reads its line: with an interval of 100, the
      // model is drawn once 1, 101, 201 lines have been read. Repeated loop lines count too. A
      // pass that skips A, or an open loop, lets such a moment go by without a redraw.
      if (!st.tandoku_post && lines_read % redraw_interval == 1 && m.node_count >= 1 && !st.any_loop_active()) {
        // A batch run shows no picture, and painting would start the window system.
        if (s.app.batch_mode) s.view_panel.draw_mode = 1;
        else app::run_preview(s);
        s.ui.request_redraw();
        ++st.redraw_count;
      }
      if (lines_read % progress_step == 1) show_en(s);
    }
    from_a = false;
    // B.
    st.func_use = std::max(st.func_use, saved_func_use);
    if (stop() || s.status.error_box_shown) break;
    // Past the message limit the list would only grow; the limit's prefix
    // on this message says why the run ends.
    if (st.msg_no >= st.list_max) {
      Write_Message(s, L, "ERROR Run stopped.", "エラー　処理を停止しました。");
      break;
    }
    // L starts at -1, so the first line read is 0. Code that moves L elsewhere must set it to one
    // before the line wanted next.
    ++L;
    ++lines_read;
    // A line is taken whole or not at all: a cut sum would still evaluate.
    if (const std::string_view text = memo_line(L); text.size() > kMemoLineChars) {
      if (const std::size_t chars = memo_line_chars(text); chars > kMemoLineChars) {
        const std::string k = std::to_string(chars), most = std::to_string(kMemoLineChars);
        Write_Message(s, L, "Error Error too long sentence k=" + k + "  (a script line holds at most " + most + " characters)",
                      "エラー　１行が長過ぎます　区切って記述してみて下さい　K1=" + k + "  (1行は " + most + " 文字まで)");
        break;
      }
    }
    // Fills line_tok, which all the keyword tests below read, so it has to come before w0 is
    // taken.
    Define_buf2x(s, L, memo_line(L));
    if (st.err_flag) break;

    const std::string w0 = model::lower_copy(st.line_tok[0]);
    const int d = st.if_depth;
    bool dispatched_or_skipped = false;  // goes to D
    bool count_check = false;

    // Set when a loop has no more rounds; it stays on until D meets the loopend of an active loop.
    // The if and endif lines in between do not reach C2, so the block depth stays as it was at the
    // loop line.
    if (loop_skip) {  // C1
      Write_Message(s, L, "skip Processing this line.   Because do loop has finished", "Do 文の関係で、処理を飛ばします。" + line_text());
      dispatched_or_skipped = true;
    } else {
      // C2: block bookkeeping of if and endif lines.
      if (w0 == "if") {
        // Checked before the depth is raised, since the new depth is used as an index into
        // if_flags.
        if (d >= kIfDepthMax) {
          Write_Message(s, L, "ERROR ERROR Too many use of If process " + std::to_string(d), "エラー　囲まれた IF 文処理が多過ぎます " + std::to_string(d));
          break;
        }
        // "then begin" follows a condition of one, three, five or seven tokens, hence the
        // positions 2, 4, 6 and 8. An if without it opens no block and leaves the depth alone.
        for (int k = 2; k <= 8; k += 2) {
          if (joined_lower(st, k, k + 1) == "thenbegin") {
            st.if_depth = d + 1;
            st.if_flags[1][static_cast<std::size_t>(st.if_depth)] = true;
            st.if_flags[3][static_cast<std::size_t>(st.if_depth)] = false;
            last_block_if = L;
            break;
          }
        }
      } else if (w0 == "endif") {
        if (d <= 0) {
          Write_Message(s, L, "ERROR Wrong use of If and EndIf", "エラー、設定ミスです。　If　または　Endif　設定に問題があります。");
          break;
        }
        auto D = static_cast<std::size_t>(d);
        if (st.if_flags[1][D]) {
          st.if_flags[1][D] = false;
          // Back to true so that the next if line at this depth gets through C4 and is dispatched;
          // at that moment its own condition is not yet known.
          st.if_flags[2][D] = true;
          st.if_flags[3][D] = false;
          if (!st.skip_m)
            Write_Message(s, L, "** If process was finished  *(" + std::to_string(d) + ")*", "★ ＩＦ文の処理区間は、終了です。     　【" + std::to_string(d) + "】　　★");
          else
            Write_Message(s, L, "Skip processing.  " + line_text(),
                "( goto " + st.goto_label + " ) 実行のため、ENDIF 処理を飛ばします。  【" + std::to_string(d - 1) + "】　" + line_text());
        }
        st.if_depth = d - 1;
        // Raising both counts leaves their distance unchanged, so an endif line does not bring the
        // missing "end" error closer.
        ++handled;
        ++line_bound;
        continue;
      }
      const int dd = st.if_depth;
      // C3: end,else,begin.
      if (joined_lower(st, 0, 2) == "endelsebegin") {
        if (dd <= 0) {
          Write_Message(s, L, "Error.  IF procedure is not set yet.  iff=" + std::to_string(dd) + "　Iff=" + std::to_string(dd));
          break;
        }
        auto D = static_cast<std::size_t>(dd);
        if (st.if_flags[3][D]) {
          Write_Message(s, L, "Error. Double use of End,else,Begin, ", "エラー　end,else,begin が、二重利用されています");
          break;
        }
        std::string t;
        if (st.skip_m) t = "( goto " + st.goto_label + " )  Skip processing. ";
        else if (st.if_flags[2][D]) t = en ? "Skip Processing followiing line.  " : "（endif までの）以降の文は、（If 文の処理上）実行しません。 ";
        else t = en ? "Processing following line.  " : "（endif までの）以降の文を、実行します。 ";
        Write_Message(s, L, t + "　Iff=" + std::to_string(dd));
        st.if_flags[3][D] = true;
        continue;
      }
      // C4: a false branch skips the line.
      bool skipped = false;
      // Every enclosing block must let the line through. Flag 2 holds the condition and flag 3
      // tells that the else was passed; a line runs when they differ. Condition true: (3,2) is
      // (0,1) before the else, so it runs, and (1,1) after it, so it is skipped. Condition false:
      // (0,0) is skipped, then (1,0) runs.
      for (int k = 1; k <= dd && k < kIfEntries; ++k) {
        auto K = static_cast<std::size_t>(k);
        bool through = st.if_flags[3][K] != st.if_flags[2][K];
        if (!through) {
          skipped = true;
          break;
        }
      }
      if (skipped) {
        ++handled;
        ++line_bound;
        if (st.skip_m) Write_Message(s, L, "  ( skip and goto " + st.goto_label + " )");
        else Write_Message(s, L, "Skip Processing this line.", "IF 文の処理により、実行しません。");
        // Both counts rise together here, so the count check cannot end a false branch that lacks
        // its endif. Running past the last line is what ends it, reported at the if line that last
        // opened a block.
        if (L >= memo_lines) {
          Write_Message(s, last_block_if,
                        platform::in_language(s.app.eng_mode, "エラー　if 文にミスがあります。endif で閉じていない可能性が高いです。"));
          if (end_handling()) {
            from_a = true;
            continue;
          }
          break;
        }
        continue;
      }
      // Comes after C2 to C4, so block depth is still followed during a jump, and a label in a
      // branch that C4 skips is not found.
      if (st.skip_m) {  // C5
        if (st.line_tok[0] == "!" && model::lower_copy(st.line_tok[1]) == st.goto_label) {
          st.skip_m = false;
          Write_Message(s, L, "Jumped to " + st.goto_label, st.goto_label + " に、ジャンプしました。  (iff=" + std::to_string(dd) + ")");
        } else {
          if (joined_lower(st, 0, 1) == "end") {
            Write_Message(s, L, "Error destination of the goto " + st.goto_label + " does not exist",
                "エラー　スクリプト処理のファイル終了です  goto文に記述ミスがあります。行き先 " + st.goto_label + " が存在しません");
          } else if (w0 == "loopend") {
            // Jumping over a loopend closes that loop; left active, it would count as open in D
            // and be reported as lacking its loopend.
            st.loop_active[1] = false;
          } else if (w0.size() == 8 && w0.rfind("loopend", 0) == 0 && w0[7] >= '1' && w0[7] <= '5') {
            st.loop_active[static_cast<std::size_t>(w0[7] - '0')] = false;
          }
          Write_Message(s, L, "Skip Processing.   ( goto " + st.goto_label + ") " + line_text(),
              "( goto " + st.goto_label + " ) 実行のため、処理を飛ばします。  " + line_text());
          ++handled;
        }
        count_check = true;
      } else if (w0 == "goto") {  // C6
        st.goto_label = set_jumpbuf(s, L);
        // The jump is made by skipping: the following lines are read and passed over until the
        // label turns up, which is why only a label further down can be reached.
        st.skip_m = true;
        from_a = true;
        continue;
      } else if (joined_lower(st, 0, 1) == "end") {  // C7
        Write_Message(s, L, "Finish prcess Script.", "スクリプト処理　終了です ");
        st.skip_m = false;
        if (end_handling()) {
          from_a = true;
          continue;
        }
        break;
      } else if (w0 == "quit") {  // C8
        // Item 0 counts the quit lines met, item 1 is the limit. Without kari_mode a quit is only
        // counted and reported.
        ++st.quit_count[0];
        const int n = st.quit_count[0];
        const std::string ns = std::to_string(n);
        if (!st.kari_mode) {
          Write_Message(s, L, "Process proceed to the end.  Quit appear " + ns + " times.", "quit 出現回数=【" + ns + " 回目】　 　（停止させず）最後までスクリプト実行");
          ++handled;
          count_check = true;
        } else {
          bool stop_now = false;
          int old_limit = -1;
          const std::string item1 = model::lower_copy(st.line_tok[1]);
          if (!st.script_window_shown) {
            if (item1.size() == 4 && (item1 == "exit" || item1 == "stop" || item1 == "quit")) stop_now = true;
            // At least one character must follow the five of "quit-". The new limit has to be set
            // before the comparison below: with limit 1, a first quit carrying "quit-3" no longer
            // stops the run, as 1 is less than 3.
            if (item1.size() >= 6 && (item1.rfind("quit-", 0) == 0 || item1.rfind("quit_", 0) == 0)) {
              old_limit = st.quit_count[1];
              Set_quit(s, Buf_to_Int(s, L, std::string_view(st.line_tok[1]).substr(5)));
            }
          }
          if (n >= st.quit_count[1] || stop_now) {
            std::string t = en ? "Finish Model Construction.  Quit appear times=" + ns : "【仮作成】 終了  　Quit 出現回数=【" + ns + " 】";
            if (stop_now) t += " Stop processing. " + st.line_tok[1];
            Write_Message(s, L, t);
            break;
          }
          std::string t = en ? "Skip Process.  Quit appear " + ns + " times.  Skip until " + std::to_string(st.quit_count[1])
                             : "quit 出現回数=【" + ns + " 回目】　 　quit 出現回数【 " + std::to_string(st.quit_count[1]) + "】 まで到達すると停止";
          if (old_limit >= 1) t += " change the number " + std::to_string(old_limit) + " to " + std::to_string(st.quit_count[1]);
          Write_Message(s, L, t);
          ++handled;
          count_check = true;
        }
      } else if ((st.len_buf[0] == 4 || st.len_buf[0] == 5) && w0.rfind("loop", 0) == 0) {  // C9
        // "loop" means level 1 and "loop3" level 3; a fifth character that is no digit gives -1,
        // left to check_loop_level. The length test keeps "loopend" out of this branch, so it goes
        // on to D.
        int N = w0.size() == 4 ? 1 : (w0[4] >= '0' && w0[4] <= '9' ? w0[4] - '0' : -1);
        if (!check_loop_level(s, L, N)) break;
        // A marker in eq_n at this line tells that the loop was already started, so it is advanced
        // rather than set up again. Markers are kept by line number, which is why they are cleared
        // whenever the memo changes files.
        if (L <= kEqNLast && st.eq_n[static_cast<std::size_t>(L)] >= 1) {
          loop_skip = Set_For_2(s, L, N);
        } else {
          if (st.loop_active[static_cast<std::size_t>(N)])
            Write_Message(s, L, "Error  loop" + std::to_string(N) + "has already in use", "エラー　　loop" + std::to_string(N) + "　は、既に利用されています");
          loop_skip = Set_For_1(s, L, N);
        }
        ++handled;
        from_a = true;
        continue;
      } else if (const int form = file_input_line_check(s, L); form >= 0) {  // C10
        const IncludeStep r = include_script(s, L, form, include, line_bound, result);
        if (r == IncludeStep::Exit) break;
        if (r == IncludeStep::FileLoaded) {  // start of a file
          memo_lines = static_cast<int>(st.memo_macro.size());
          st.skip_m = false;
          std::fill(st.eq_n.begin(), st.eq_n.end(), 0);
          L = -1;
          handled = 0;
          from_a = true;
        }
        continue;  // a line not read goes on at B
      } else {  // C11
        // Saved right before the statement runs, for the comparison at B. The dispatcher returns
        // the line to go on from, so a statement can move L.
        saved_func_use = st.func_use;
        if (en) L = Baai_wake_eng(s, L);
        else L = std::max(L, Baai_wake_jap(s, L, true));
        dispatched_or_skipped = true;
      }
    }

    if (dispatched_or_skipped) {  // D
      if (st.err_flag || s.status.error_box_shown) break;
      bool loop_active = false;
      // k = 0 and k = 1 both stand for level 1, under its two spellings "loopend" and "loopend1".
      // A line matches only one of them, so the round is counted once.
      for (int k = 0; k <= st.loop_levels && k <= kLoopLevels; ++k) {
        int level = k == 0 ? 1 : k;
        auto V = static_cast<std::size_t>(level);
        if (!st.loop_active[V]) continue;
        loop_active = true;
        std::string end_word = k == 0 ? "loopend" : "loopend" + std::to_string(k);
        if (model::lower_copy(st.line_tok[0]) == end_word) {
          if (loop_skip) st.loop_active[V] = false;
          else L = st.loop_start_line[V];
          ++st.loop_iter[V];
          // The counter goes up by one per round: with start 5, the step from iteration 1 to 2
          // gives 5 + 2 - 1 = 6.
          st.loop_tab.counter[V] = st.loop_tab.start[V] + st.loop_iter[V] - 1;
          loop_skip = false;
        }
      }
      for (int k = 1; k <= st.loop_levels && k <= kLoopLevels; ++k)
        if (st.loop_active[static_cast<std::size_t>(k)] && st.loop_var_upd[static_cast<std::size_t>(k)]) set_hensuu_to_futeisuu_k(s, k);
      // Inside a loop the bound grows with every line, so past the last line
      // no loopend can come and the count check would never be reached.
      if (loop_active && L < memo_lines) {
        ++line_bound;
        continue;
      }
      ++handled;
      count_check = true;
    }

    if (count_check) {
      // A memo of 10 plain lines has a bound of 9, so without "end" the error comes after the
      // ninth. Where loops have pushed the bound up, reaching the end of the memo stops the run
      // instead.
      if (handled < line_bound && L < memo_lines) {
        from_a = true;
        continue;
      }
      Write_Message(s, L, "ERROR ERROR. End statement is necessaly  at bottom of the script lines", "エラー　　最後に、End　を入力して下さい。");
      break;
    }
  }

  // Exit.
  show_en(s);
  if (m.allocated && (m.elem_count == m.caps.ne_capacity - 1 || m.node_count >= m.caps.ne_capacity - 1)) {
    // With no elements left, after_files in run_start.cpp returns early and does not work on the
    // overfull model.
    m.elem_count = 0;
    std::string cap = std::to_string(m.caps.ne_capacity);
    Write_Message(s, L + 1, "ERROR Number of Elements Exceed " + cap, "エラー 要素数が　上限(" + cap + ")を超えています。");
  }
  // The filter bar and view panel stay off here, as a continuous run calls this once per script;
  // Macro_jikkou turns them on again when all are done.
  app::ask_main_window(s, &app::WindowAsks::show_emergency_menu, false);
  return result;
}

}  // namespace kv::script
