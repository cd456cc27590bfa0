/*
 * Gives each selected node new coordinates by evaluating script expressions once per node, from a
 * single line or from a block closed by an end line. The command entry tells the two forms apart,
 * checks the block and passes its line range on; both forms then settle which family of node
 * variables is used, load that family for the node's row, evaluate x, y and z into the node table
 * and convert them when the current system is cylindrical. The split items of the current line are
 * shared session state that each tokenizing call refills, so items needed later are copied first.
 * An evaluation error ends the loop, and nodes already handled keep their new coordinates.
 */
#include "commands/node/node_move.h"

#include <array>
#include <climits>
#include <string>

#include "model/coords.h"
#include "model/queries.h"
#include "model/run_stats.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "script/evaluator.h"
#include "script/if_forms.h"
#include "script/messages.h"
#include "script/tokenizer.h"
#include "script/variables.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

constexpr int kBlockLines = 30;  // lines after the start line searched for the end line

// Which set of node variables the expressions name. One move works with a single set, so Mixed is
// refused before a node is touched, and None means there is nothing to load per node.
enum class Family { None, Sel, Mot, Ori, Mixed };

// Line L of the stored script, or an empty view outside it. A search that runs past the end of the
// script therefore sees blank lines instead of reading out of range. The view points into the
// stored text and is not a copy.
std::string_view memo_line(const Session& s, long long L) {
  const auto& memo = s.script.memo_macro;
  return L >= 0 && L < static_cast<long long>(memo.size()) ? std::string_view(memo[static_cast<std::size_t>(L)])
                                                             : std::string_view();
}

// Takes occurrence counts, of which only zero or non-zero matters: 3, 0, 0 gives Sel, while 1, 1,
// 0 has two sets in use and gives Mixed.
Family family_of(int sel, int mot, int ori) {
  const int used = (sel > 0) + (mot > 0) + (ori > 0);
  if (used == 0) return Family::None;
  if (used > 1) return Family::Mixed;
  return sel > 0 ? Family::Sel : mot > 0 ? Family::Mot : Family::Ori;
}

void mixed_family_error(Session& s, int i) {
  script::Write_Message(s, i, "error error. Use of both xmot and xsel is not acceptable",
      "エラー　混在はできません　どちらかに統一願います");
}

void set_family(Session& s, int line, Family f, int row) {
  switch (f) {
    case Family::Sel: script::Set_hensuu_zah1(s, line, row); break;
    case Family::Mot: script::Set_hensuu_zah2(s, line, row); break;
    case Family::Ori: script::Set_hensuu_zah3(s, line, row); break;
    default: break;
  }
}

// Three computed values become the node's coordinates: (r, theta, z) of a
// current cylindrical system are turned into global ones.
void place(ModelStore& m, int row, int kind) {
  // A reference into the node table, so the conversion replaces the values in place. Kinds other
  // than 11 leave them as evaluated. Define_xyz leaves its result in xyz_work[1..3], which has to
  // be copied back before another conversion.
  auto& p = m.node_xyz[static_cast<std::size_t>(row)];
  if (kind != 11) return;
  model::Define_xyz(m, p[1], p[2], p[3]);
  p[1] = m.xyz_work[1];
  p[2] = m.xyz_work[2];
  p[3] = m.xyz_work[3];
}

// The main window's progress bar, moved about three times over the rows.
struct Progress {
  // Bound to the lifetime of the object: the destructor clears the bar on each way out, early
  // returns included. Copying is disabled because a destroyed copy would clear the bar while the
  // move is still running.
  Session& s;
  int max, third;
  explicit Progress(Session& ss) : s(ss), max(ss.model.node_count), third(ss.model.node_count / 3) {
    s.ui.progress(0, max, {});
  }
  void at(int r) {
    // With 300 nodes third is 100 and the bar moves at rows 51, 151 and 251. The test on third
    // avoids a modulo by zero below three nodes; with a third of 1 or 2 the remainder never
    // matches and the bar stays put. Callers pass selected rows only, so a step is skipped when
    // its row is not selected.
    if (third >= 1 && r % third == third / 2 + 1) s.ui.progress(r, max, {});
  }
  ~Progress() {
    s.ui.progress(1, max, {});
    s.ui.progress(0, 0, {});
  }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
};

bool selected(const ModelStore& m, int r) { return m.node_flag[static_cast<std::size_t>(r)][2]; }

bool is_variable_line(const std::string& w0) { return w0 == "変数" || model::lower_copy(w0) == "temp"; }

}  // namespace

int num_buf(std::string_view text, std::string_view word) {
  // Also keeps the unsigned subtraction in the loop start from wrapping.
  if (word.empty() || word.size() > text.size()) return 0;
  const std::string t = model::lower_copy(text), w = model::lower_copy(word);
  int count = 0;
  std::size_t first_hit = std::string::npos, first_bang = std::string::npos;
  // Runs from the last possible start down to 0, so the final assignments to first_hit and
  // first_bang are the leftmost positions. A "!" too near the end to be visited could not stand
  // before an occurrence. For "sel", "xsel+ysel" gives 2 and "!xsel" gives 0.
  for (std::size_t p = t.size() - w.size() + 1; p-- > 0;) {
    if (t.compare(p, w.size(), w) == 0) {
      ++count;
      first_hit = p;
    }
    if (t[p] == '!') first_bang = p;
  }
  // Every occurrence behind a "!" comment.
  if (first_bang != std::string::npos && (first_hit == std::string::npos || first_bang < first_hit)) return 0;
  return count;
}

bool spell_check(std::string_view text) {
  return text.size() >= 4 &&
         (model::bufcheck_buf(text, "xsel") || model::bufcheck_buf(text, "ysel") || model::bufcheck_buf(text, "zsel"));
}

bool spell_check2(std::string_view text) {
  return text.size() >= 4 &&
         (model::bufcheck_buf(text, "xmot") || model::bufcheck_buf(text, "ymot") || model::bufcheck_buf(text, "zmot"));
}

int set_node_movem(Session& s, int i) {
  const model::RunTimer timer(s.part<model::RunStats>(), model::RunStats::kNodeMove);
  script::ScriptState& st = s.script;
  // A reference, not a copy: from the first Define_buf2x in the loop on, it shows the items of the
  // block line just split, no longer those of the command.
  const auto& tok = st.line_tok;
  // 1.
  if (model::Nsel_s(s.model) == 0) {
    script::Write_Message(s, i, "ERROR ERROR. No Nodes selected.");
    return i;
  }
  // 2.
  if (model::lower_copy(tok[1]) != "start") {
    if (!tok[1].empty() && !tok[2].empty() && !tok[3].empty())
      set_node_move_1(s, i);
    else
      script::Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー　start　を入力して下さい"));
    return i;
  }
  // 3.
  script::Write_Message(s, i, "1- Start Moving Selected Nodes", "1- 選択点の、節点移動を開始");
  bool accepted = false;
  // The -10 start values cannot equal E - 1 for script lines numbered from 0, so an unset marker
  // never triggers the check in step 6.
  long long last_blank = -10, last_short = -10, end_line = -1;
  // 4. Only variable lines, if lines and lines using the node variables;
  // once one is accepted the rest of the block is too.
  for (int k = 1; k <= kBlockLines; ++k) {
    // Added in 64 bits, so a line number near INT_MAX ends the search instead of overflowing.
    const long long L = static_cast<long long>(i) + k;
    if (L > INT_MAX) break;
    const std::string_view text = memo_line(s, L);
    script::Define_buf2x(s, static_cast<int>(L), text);
    if (text.size() <= 2 || tok[0] == "!") {
      last_blank = L;
      accepted = true;
    } else if (is_variable_line(tok[0])) {
      st.func_use += 1;
      accepted = true;
    } else if (tok[0] == "if" && model::lower_copy(tok[2]) == "then") {
      const std::string w3 = model::lower_copy(tok[3]);
      // An if line that goes on with begin or goto does not open the block by itself; it passes
      // only if an earlier line was accepted or its first items name a node variable.
      if (w3 != "begin" && w3 != "goto") accepted = true;
    }
    // The end line itself is short; only the lines before it count, so
    // that a coordinate line lacking an expression is found.
    const bool is_end = model::lower_copy(tok[1]) == "end";
    if (!is_end && (tok[0].empty() || tok[1].empty() || tok[2].empty())) last_short = L;
    const std::string joined = tok[0] + tok[1] + tok[2];
    if (spell_check(joined) || spell_check2(joined)) accepted = true;
    if (!accepted) {
      script::Write_Message(s, static_cast<int>(L), "Error accceptable scripts are if and equation( such as a=1)",
          "エラー　節点移動では、等式　又は　if 文　(if,x>0,then,a=1)　のみ 記述可 です");
      return i;
    }
    st.func_use += 1;
    if (is_end) {
      end_line = L;
      break;
    }
  }
  // 5.
  if (end_line < 0) {
    script::Write_Message(s, i, "ERROR Pleas write down end.", "エラー　節点移動,end　を設定されていません");
    return i;
  }
  const int E = static_cast<int>(end_line);
  // 6.
  if (E - 1 == last_blank || E - 1 == last_short) {
    // The line before the end must supply x, y and z, so a blank, a comment or a line with fewer
    // than three filled items is refused here, before any node moves. Returning E lets the run go
    // on behind the block.
    script::Write_Message(s, i, "ERROR please writedown x-y-z, before end of node move",
        "エラー　節点移動では、end 手前一行（のみ）は、空白文・コメント文を利用できません。x,y,z　座標値を設定願います");
    return E;
  }
  // 7.
  set_node_move(s, i, i + 1, E - 1);
  script::Write_Message(s, E, "2-Finish Moving Nodes.", "2-選択点の、節点移動を完了しました.");
  return E;
}

void set_node_move_1(Session& s, int i) {
  ModelStore& m = s.model;
  script::ScriptState& st = s.script;
  // 1.
  const int kind = model::csys_kind(m);
  m.xyz_work[7] = m.xyz_work[8] = m.xyz_work[9] = 0;
  // The expressions as written: evaluating them may tokenize other lines.
  const std::array<std::string, 3> ex{st.line_tok[1], st.line_tok[2], st.line_tok[3]};
  // 2-3.
  int sel = 0, mot = 0, ori = 0;
  // Counting the bare endings catches the x, y and z names of a set together: "xsel+1", "ysel",
  // "zmot" gives sel 2 and mot 1, which is Mixed.
  for (const std::string& e : ex) {
    sel += num_buf(e, "sel");
    mot += num_buf(e, "mot");
    ori += num_buf(e, "ori");
  }
  const Family f = family_of(sel, mot, ori);
  if (f == Family::Mixed) {
    mixed_family_error(s, i);
    return;
  }
  if (f != Family::None) st.func_use += 1;
  // 4-5.
  {
    // The enclosing braces end the bar before the closing message is written.
    Progress bar(s);
    const int rows = model::node_rows_in_use(m);
    bool first = true;
    for (int r = 1; r <= rows; ++r) {
      if (!selected(m, r)) continue;
      bar.at(r);
      // Has to come before the evaluation, since it hands over the row whose coordinates the
      // variables stand for. The first node passes the line number as it is and later ones pass it
      // negated, which lets the callee tell repeats from the first pass.
      set_family(s, first ? i : -i, f, r);
      first = false;
      auto& p = m.node_xyz[static_cast<std::size_t>(r)];
      for (std::size_t c = 0; c < 3; ++c) p[c + 1] = script::Buf_To_Float(s, i, ex[c]);
      place(m, r, kind);
      // The same fault at every node: one message is enough.
      if (st.err_flag) break;
    }
  }
  // 6.
  const char* tail = f == Family::Sel ? " sel" : f == Family::Mot ? " mot" : f == Family::Ori ? " Ori" : "";
  script::Write_Message(s, i, platform::worded(s.app.eng_mode, "選択節点を移動させました  %1 , %2 , %3%4", {ex[0], ex[1], ex[2], tail}));
}

void set_node_move(Session& s, int i, int first, int last) {
  ModelStore& m = s.model;
  script::ScriptState& st = s.script;
  const auto& tok = st.line_tok;
  // Protects the fixed arrays below, which hold kBlockLines entries. The command itself passes at
  // most 29 lines, i + 1 to i + 29 with the end on i + 30; an empty range has no coordinate line
  // to run.
  if (first > last || last - first >= kBlockLines) return;
  // 1.
  const int kind = model::csys_kind(m);
  m.xyz_work[7] = m.xyz_work[8] = m.xyz_work[9] = 0;
  Progress bar(s);

  // 2. The block's lines, kept for the whole move.
  enum class Kind : unsigned char { Skipped, Variable, Other };
  std::array<std::string, kBlockLines> text;
  std::array<Kind, kBlockLines> kinds{};
  const int count = last - first + 1;
  int sel = 0, mot = 0, ori = 0;
  for (int k = 0; k < count; ++k) {
    const int q = first + k;
    const std::string_view raw = memo_line(s, q);
    const std::string t = model::buf_short(raw);
    if ((!t.empty() && t[0] == '!') || t.size() <= 2) {
      kinds[static_cast<std::size_t>(k)] = Kind::Skipped;
      if (q == last)
        script::Write_Message(s, q, "error. use of comment line just before end of move is not acceptable",
            "エラー　(節点移動終了一行手前)　コメント文記述不可。注意願います");
      continue;
    }
    std::string& kept = text[static_cast<std::size_t>(k)];
    kept.assign(raw);
    script::Define_buf2x(s, last, kept);
    if (is_variable_line(tok[0])) {
      kinds[static_cast<std::size_t>(k)] = Kind::Variable;
    } else {
      kinds[static_cast<std::size_t>(k)] = Kind::Other;
      if (tok[0] == "if") {
        if (model::bufcheck_buf(kept, "begin") && model::bufcheck_buf(kept, "then"))
          script::Write_Message(s, q, "error. use of if and begin not acceptable",
              "エラー　If～then begin 記述不可。If～then 　If～then else　は可能です｡");
      } else if (q < last) {
        script::Write_Message(s, q, "Error. setting not correct");
      }
    }
    // Summed over the whole block, so a variable line using xsel and a coordinate line using ymot
    // are refused as mixed even though each is consistent alone. Skipped lines never get here.
    sel += num_buf(kept, "sel");
    mot += num_buf(kept, "mot");
    ori += num_buf(kept, "ori");
  }
  // 3.
  const Family f = family_of(sel, mot, ori);
  if (f == Family::Mixed) {
    mixed_family_error(s, i);
    return;
  }
  const std::string_view done = f == Family::Sel ? "Setting the Value of X-Y-Z."
                                : f == Family::None ? "Setting the value of X-Y-Z. "
                                                    : "Setting the value of X-Y-Z.";
  // 4.
  const int rows = model::node_rows_in_use(m);
  int sign = 1;
  // The last line is held apart: the inner loop stops one short of it, so variables and if lines
  // have run for this node before its coordinates are evaluated.
  const std::string& coords = text[static_cast<std::size_t>(count - 1)];
  std::array<std::string, 3> ex;
  for (int r = 1; r <= rows; ++r) {
    if (!selected(m, r)) continue;
    bar.at(r);
    set_family(s, i * sign, f, r);
    for (int k = 0; k + 1 < count; ++k) {
      const int q = first + k;
      switch (kinds[static_cast<std::size_t>(k)]) {
        case Kind::Skipped: script::Write_Message(s, q * sign, "!"); break;
        case Kind::Variable:
          // Split again for each node, because the shared items still hold whichever line was
          // tokenized last. The kind found in step 2 decides whether Set_hensuu or Set_If then
          // works on them.
          script::Define_buf2x(s, last, text[static_cast<std::size_t>(k)]);
          script::Set_hensuu(s, q * sign);
          break;
        case Kind::Other:
          script::Define_buf2x(s, last, text[static_cast<std::size_t>(k)]);
          script::Set_If(s, q * sign);
          break;
      }
    }
    script::Define_buf2x(s, last * sign, coords);
    for (std::size_t c = 0; c < 3; ++c) ex[c].assign(tok[c]);  // evaluation may split other lines
    auto& p = m.node_xyz[static_cast<std::size_t>(r)];
    for (std::size_t c = 0; c < 3; ++c) p[c + 1] = script::Buf_To_Float(s, last * sign, ex[c]);
    place(m, r, kind);
    script::Write_Message(s, last * sign, done);
    if (st.err_flag) break;
    // From the second selected node on, the line numbers are passed negated, as in the one-line
    // form.
    sign = -1;
  }
}

}  // namespace kv::commands
