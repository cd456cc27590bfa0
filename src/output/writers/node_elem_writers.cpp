/*
 * Writes two kinds of statement output into the open deck: the selected nodes as lines built from
 * the statement's text pieces, and blocks of the memo cut at its markers. The node writer can be
 * run for any statement column, but the memo writer keeps a counter in the script state and takes
 * the next block at each call, so its calls must follow the order of the memo outputs.
 */
#include "output/writers/node_elem_writers.h"

#include <cstdlib>
#include <string>

#include "commands/selection/selection_state.h"
#include "model/numbers.h"
#include "output/deck_files.h"
#include "output/writers/writer_loops.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "session/session.h"

namespace kv::output {

using std::size_t;

void Save_Node(Session& s, DeckFiles& deck) {
  model::ModelStore& m = s.model;
  OutputPlan& o = s.output;
  const int k = o.out_count;
  const auto col = static_cast<size_t>(k);
  // Must come before the reference below is taken, so that the statement's row exists.
  ensure_statement_rows(o, m.caps.out_group_capacity);
  const auto& p = o.nout_fmt[col];
  const double scale = s.sel.dim_scale != 0 ? s.sel.dim_scale : 1.0;
  const double thr = o.zero_threshold;

  const ChosenNodes nodes(m, s.sets, col);

  // Four dashes as the first piece drop both that piece and the node number, and also turn the
  // finished line to lower case.
  const bool no_number = p[1] == "----";
  const int id = o.int_digits, rd = o.real_digits, ed = o.exp_digits;
  o.status_text = s.app.eng_mode ? "  Save Node data." : "  節点データ保存";
  Progress progress(s, nodes.count());
  std::string line;
  line.reserve(256);
  int at = 0;
  auto write_row = [&](size_t r) {
    const auto& xyz = m.node_xyz[r];
    line.clear();
    if (!no_number) {
      line += p[1];
      put_int(line, m.node_num[r], id);
    }
    for (size_t c = 1; c <= 3; ++c) {
      // Pieces 2 to 4 stand ahead of x, y and z, and piece 5 ends the line.
      line += p[c + 1];
      double v = xyz[c] / scale;
      // The threshold applies to the unscaled coordinate, so changing the scale does not change
      // which values become 0.
      if (thr > 0 && std::abs(xyz[c]) < thr) v = 0.0;  // the model keeps its value
      model::append_henkan_xxx_keta_e2(line, v, rd, ed);
    }
    line += p[5];
    // This covers the whole line, the statement's pieces and exponent letters included. Only the
    // bytes A to Z change, so multibyte text survives.
    if (no_number)
      for (char& ch : line)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    deck.line_from(line);
  };
  nodes.each([&](int r) {
    if (!progress.step(++at) || deck.failed()) return false;
    write_row(static_cast<size_t>(r));
    return true;
  });
}

bool Save_memo(Session& s, DeckFiles& deck) {
  auto& mj = s.script.mejirusi;
  const auto& memo = s.script.display;
  const int lines = static_cast<int>(memo.size());
  const int markers = mj[0][0], outputs = mj[0][1];
  // Row 0 holds the marker count, the output count and this call counter. The counter moves on
  // even when the call fails, so the next call takes the next block.
  const int c = ++mj[0][2];
  // A block is the text after marker c - 1 up to marker c; the block after
  // the last marker runs to the end of the memo.
  if (c < 1 || c > markers + 1 || c >= static_cast<int>(mj.size())) {
    script::Write_Message(s, 0, "ERROR memo output " + std::to_string(c) + " has no marker block (markers=" +
                                    std::to_string(markers) + ").",
                          "エラー　メモ出力" + std::to_string(c) + "番目に対応する目印がありません（目印数=" +
                              std::to_string(markers) + "）");
    return false;
  }
  const auto& row = mj[static_cast<size_t>(c)];
  const int B = row[1], T = row[4];
  int L = row[2];
  // For types 2 and 3 the block's last line is left out, except at the last output.
  if (c <= outputs - 1 && (T == 2 || T == 3)) --L;
  // Only the tail block may be cut to the memo's end: in a memo of 10 lines, an end of 10 becomes
  // 9.
  if (c == markers + 1 && L >= lines) L = lines - 1;
  // Tests the stored end, not the shortened one: a block from 0 to 0 may shrink to end at -1,
  // which is valid and writes nothing.
  if (B < 0 || L >= lines || row[2] < 0) {
    script::Write_Message(s, 0, "ERROR memo output " + std::to_string(c) + " reaches past the memo (lines " +
                                    std::to_string(B + 1) + " to " + std::to_string(L + 1) + " of " +
                                    std::to_string(lines) + ").",
                          "エラー　メモ出力" + std::to_string(c) + "番目の範囲がメモの外です（" + std::to_string(B + 1) +
                              "～" + std::to_string(L + 1) + "行、全" + std::to_string(lines) + "行）");
    return false;
  }
  // Type 2 opens with the line at which the block before ended. That row was not checked in this
  // call, hence the range test.
  if (T == 2 && c >= 2) {
    const int before = mj[static_cast<size_t>(c - 1)][2];
    if (before >= 0 && before < lines) deck.line(memo[static_cast<size_t>(before)]);
  }
  for (int j = B; j <= L; ++j) deck.line(memo[static_cast<size_t>(j)]);
  return true;
}

}  // namespace kv::output
