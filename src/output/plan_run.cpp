/*
 * Replays a slice of the plan in order, carrying three things from entry to entry: the name in
 * force, whether a deletion was the last change of name, and the encoding for the next file. A
 * plan entry holds little more than its code, so its data is found by advancing the shared
 * counters of OutputPlan for texts, digit settings, statements and cards. Those counters are not
 * reset here, so slices must run in the order they were registered, with the counters set back
 * beforehand. Files open late: most entries open one only when they have something to write.
 */
#include "output/plan_run.h"

#include <cmath>

#include "common/heat_boundary_hook.h"
#include "common/output_file_boxes.h"
#include "model/formats.h"
#include "model/path_names.h"
#include "model/result_kinds.h"
#include "model/run_stats.h"
#include "model/solver_codes.h"
#include "model/text.h"
#include "output/deck_files.h"
#include "output/output_names.h"
#include "output/plan_codes.h"
#include "output/writer_row.h"
#include "output/writers/node_elem_writers.h"
#include "output/writers/card_writers.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "script/solver_pick.h"
#include "session/session.h"

namespace kv::output {
namespace {

// A digit setting or a file switch or deletion: no entry that writes.
bool is_switch_or_setting(const PlanRow* row) {
  // An unknown code has a null row and counts as a writing entry, so after a deletion it draws the
  // file name notice too.
  return row && (row->run == EntryRun::Digits || row->run == EntryRun::Switch || row->run == EntryRun::Delete);
}

}  // namespace

void save_notice(Session& s, const std::string& text) {
  if (s.app.batch_mode)
    script::Write_Message(s, 0, text);
  else
    s.ui.notice(text);
}

void Save_Output_data(Session& s, DeckFiles& deck, int k, int first, int last, const std::string& name) {
  // Nothing is opened and no counter moves for a name as short as "C:".
  if (name.size() <= 2) return;
  const model::RunTimer timer(s.part<model::RunStats>(), model::RunStats::kDataOutput);
  OutputPlan& o = s.output;
  const bool eng = s.app.eng_mode;
  const std::string& original = name;  // switches are named from the given name
  std::string current = name;
  bool deleted = false;
  bool utf8 = o.utf8_default;
  ensure_statement_rows(o, s.model.caps.out_group_capacity);

  // A writing entry with no deck open opens the name in force.
  auto ensure_open = [&](bool ansi) {
    // A deck already open keeps its encoding whatever the entry asks; the flag matters only for
    // the entry that opens the file.
    if (deck.is_open()) return true;
    return deck.open(current, ansi ? false : utf8);
  };
  // Rows count from 1, so the counter rises before the read. It rises past the end too, where the
  // shared empty string keeps the returned reference valid.
  auto text_entry = [&]() -> const std::string& {
    ++o.out_text_count;
    static const std::string kNone;
    const auto n = static_cast<std::size_t>(o.out_text_count);
    return n < o.out_text.size() ? o.out_text[n] : kNone;
  };
  auto switch_name = [&](const std::string& entry) {
    current = Change_output_name(s, 0, original, entry);
    app::add_output_file(s, k, current);
    ++o.rename_count[4];
    // rename_count[3] holds the number of the switch or deletion whose name becomes out_name[3].
    // Negating it once met keeps the rising counter from matching it again.
    if (o.rename_count[4] == o.rename_count[3]) {
      o.out_name[3] = current;
      o.rename_count[3] = -o.rename_count[3];
    }
  };

  for (int e = first; e <= last; ++e) {
    // The entries left are skipped, but the close after the loop still runs.
    if (s.app.stop_flag || deck.failed()) break;
    const int code = o.out_plan[static_cast<std::size_t>(e)].code;
    const PlanRow* row = plan_row_of_code(code);
    // Only a warning: the entry goes on, and if it writes it opens the name in force, which is the
    // deleted one.
    if (deleted && !deck.is_open() && !is_switch_or_setting(row))
      save_notice(s, (eng ? "After deleting file setting file name is necessary."
                          : "ファイル消去後は、新たなデータ出力先ファイル名設定が必要です") +
                         std::string(" jun=") + std::to_string(code));
    if (!row) {
      save_notice(s, (eng ? "Save Process ERROR Process NUM.=" : "保存処理エラー　処理番号=") + std::to_string(code));
      continue;
    }
    switch (row->run) {
      case EntryRun::Text: {
        // Taken before the open is tried, so the text counter stays with the plan even when the
        // file cannot be opened.
        const std::string& t = text_entry();
        if (ensure_open(row->ansi)) deck.line(t);
        break;
      }
      case EntryRun::Digits:
        // Registration left the last statement's digits in the plan. Putting row n back at the nth
        // digit entry lets the writers after it use the digits in force at that place. The zero
        // threshold and the hexadecimal digits are not replayed and hold for the whole run.
        if (o.keta_count < kKetaRows) {
          const KetaSet& r = o.keta_tab[static_cast<std::size_t>(++o.keta_count)];
          o.real_digits = r.real_digits;
          o.exp_digits = r.exp_digits;
          o.int_digits = r.int_digits;
        }
        break;
      case EntryRun::Switch: {
        const std::string entry = text_entry();
        deck.close();
        switch_name(entry);
        // The sibling suite's solver reads its friction conditions from here.
        if (s.solver_pick.qlarin_chosen && current.size() >= 10 &&
            model::lower_copy(std::string_view(current).substr(current.size() - 10)) == "_qhxin.txt")
          s.output.slot_out_extra[1][0] = current;
        deleted = false;
        // The encoding outlasts this file: it stays in force for later opens until the next
        // switch, and a deletion does not change it.
        utf8 = !row->ansi;
        if (utf8) deck.open(current, true);
        break;
      }
      case EntryRun::Delete: {
        const std::string entry = text_entry();
        // The open deck may be the very file to be deleted, so it is closed before its name is
        // worked out and removed.
        deck.close();
        deleted = true;
        switch_name(entry);
        deck.remove(current);
        break;
      }
      case EntryRun::NodeCard:
        // Both counters move before the open, so the numbering follows the plan and not the
        // success of the file.
        ++o.out_count;
        ++o.card_count;
        o.status_text = eng ? "  Save Node data using card output method. (Number and coordinate.)"
                            : "  カード出力による節点座標保存";
        if (ensure_open(row->ansi)) Save_Node_Card(s, deck, row->name == PlanCode::MarcNodeCard);
        break;
      case EntryRun::ElemCard:
        ++o.out_count;
        ++o.card_count;
        o.status_text = eng ? "  Save Element  data using card output method. (Eleneny number and Node number.)"
                            : "  カード出力による要素データ保存";
        if (ensure_open(row->ansi)) Save_Elem_card(s, deck, row->name == PlanCode::MarcElemCard);
        break;
      case EntryRun::Nothing:
        break;
      case EntryRun::Memo:
        // The memo statement used up a text row of its own. Its text is not needed here, but
        // without this step the next text entry would read the memo's row.
        ++o.out_text_count;
        if (ensure_open(row->ansi)) Save_memo(s, deck);
        break;
      case EntryRun::Node:
        ++o.out_count;
        o.status_text = eng ? "  Save Node data. (Number and coordinate.)" : "  節点座標保存";
        if (ensure_open(row->ansi)) Save_Node(s, deck);
        break;
      case EntryRun::Writer: {
        const WriterRow* w = writer_of(s, row->name);
        ++o.out_count;
        o.status_text = std::string("  ") + w->status + (eng ? "  Save elements data." : "  要素データ保存");
        // An element entry first in its slice writes into the output's own
        // file; the node records and the STL solid open it in ANSI.
        if (ensure_open(w->ansi)) w->write(s, deck, *w);
        break;
      }
      case EntryRun::HeatBoundary: {
        ++o.out_count;
        o.status_text = std::string("  ") + "伝熱境界条件保存" + (eng ? "  Save elements data." : "  要素データ保存");
        if (!ensure_open(false)) break;
        // A FrontISTR mesh gets its heat control file beside it.
        const long c = model::solver_number(s.solver_pick.solver_code[10]);
        const model::FormatRow* written = model::format_of_path(current);
        const bool msh = written && written->mesh_code != 0;  // a ".msh" file
        if (model::is_frontistr(c) && msh && o.heat_control) {
          // heat_control is given the path and not the deck, so the file must be closed before it
          // starts.
          deck.close();
          o.heat_control(s, 0, current);
        } else if (const auto& write = s.part<app::HeatBoundaryHook>().write) {
          // The hook writes through the open deck, one text at a time, and gets back what
          // line_from returns. With no hook set nothing is written, though the statement has been
          // counted.
          write(s, current, [&deck](std::string& text) { return deck.line_from(text); });
        }
        break;
      }
    }
  }
  deck.close();
  s.ui.progress(0, 0, "");
  o.status_text = eng ? "Write data to file " + current : "データを、  " + current + " に、書き込みました。";
}

}  // namespace kv::output
