#include "output/card_statements.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/constraint_marks.h"
#include "model/constraint_table.h"
#include "model/element_geometry.h"
#include "model/text.h"
#include "output/out_combo.h"
#include "output/plan_codes.h"
#include "script/output_plan.h"
#include "output/registration.h"
#include "output/template_expand.h"
#include "platform/parallel.h"
#include "script/card_template.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "session/session.h"
#include "script/solver_pick.h"

namespace kv::output {
namespace {

using script::Write_Message;

int quotes(std::string_view t) { return static_cast<int>(std::count(t.begin(), t.end(), '"')); }

// The group row of card line n (rows grow with the groups).
std::array<bool, kNodeCards + 1>& group_row(OutputPlan& o) {
  // The row index is card_count itself, so the table must be larger than that. With 16 rows and
  // card_count 16 it grows to 32, and the new rows start with no line set.
  if (o.card_line_set.size() <= static_cast<std::size_t>(o.card_count))
    o.card_line_set.resize(static_cast<std::size_t>(o.card_count) + 16);
  return o.card_line_set[static_cast<std::size_t>(o.card_count)];
}

bool earlier_lines_set(OutputPlan& o, int n) {
  const auto& row = group_row(o);
  for (int k = 1; k < n; ++k)
    if (!row[static_cast<std::size_t>(k)]) return false;
  return true;
}

void store_template(OutputPlan& o, int n, const std::string& templ) {
  // This mark is what earlier_lines_set looks for when a later line of the same group arrives.
  group_row(o)[static_cast<std::size_t>(n)] = true;
  if (o.card_tpl.size() <= static_cast<std::size_t>(o.tpl_count)) o.card_tpl.resize(static_cast<std::size_t>(o.tpl_count) + 16);
  // The slot is tpl_count as it stands on entry; it is read here but not raised.
  o.card_tpl[static_cast<std::size_t>(o.tpl_count)] = templ;
}

void set_plan_code(OutputPlan& o, PlanCode code) {
  // Changes the entry at out_plan_count, the current end of the plan. While the plan has no entry
  // the call does nothing.
  if (o.out_plan_count >= 1) o.out_plan[static_cast<std::size_t>(o.out_plan_count)].code = code_of(code);
}

// The Marc form: "marc" in items 3 and 4 with the Marc solver chosen. Returns
// the character before the closing quote (checked to be "c"), or 0 when the
// form does not apply.
char marc_mark(const Session& s, std::string_view templ) {
  const auto& tok = s.script.line_tok;
  if (s.solver_pick.radio != solver::SolverRadio::Marc) return 0;
  if (!model::bufcheck_buf(model::lower_copy(tok[3] + tok[4]), "marc")) return 0;
  // A template ending in c and a quote has the c at size - 2. One shorter than two characters
  // gives a space, which is not 0, so the callers still treat it as the Marc form and refuse it.
  return templ.size() >= 2 ? templ[templ.size() - 2] : ' ';
}

// The checks both card statements make, with the texts of each.
struct CardTexts {
  // Chooses which last card number the order check compares with, and whether the limit is
  // appended to the English limit text.
  bool elements;
  int last_card;
  const char* order_en;  // before the card number
  const char* range_en;
  const char* range_ja;
  const char* limit_en;  // before the limit (or alone)
  const char* limit_ja;
};
constexpr CardTexts kNodeCardTexts{false, kNodeCards, "ERROR.　Card　Number ",
                                   "Error Error .  Card number must be in between 1 to 6.",
                                   "エラー、カードの1番目～6番目を設定してください", "Error Error .   Exceed use of limitation.",
                                   "エラー、カードの利用制限回数を超えています  上限="};
constexpr CardTexts kElemCardTexts{true, kElemCards, "ERROR　ERROR.　Card　Number ",
                                   "Error Error .  Card number must be in between 1 to 4.",
                                   "エラー、カードの1番目から4番目を設定してください", "error Error. Exceed limitation  Limit=",
                                   "エラー、カードの利用制限回数を超えています　　上限="};

bool card_checks(Session& s, int i, int n, const CardTexts& t) {
  OutputPlan& o = s.output;
  const int cap = s.model.caps.out_group_capacity;
  const int last = t.elements ? o.last_elem_card_no : o.last_node_card_no;
  const std::string n_s = std::to_string(n), cap_s = std::to_string(cap);
  if (n >= 2 && n != last + 1) {
    Write_Message(s, i, t.order_en + n_s + " is notcorrect", "エラー　カード" + n_s + "番目は、不適切な設定です。設定にミスがあります");
    return false;
  }
  // Needed besides the order test: after node card 6 the number 7 is next in order and is stopped
  // only here. Zero and negative numbers also pass the order test and end here.
  if (n <= 0 || n >= t.last_card + 1) {
    Write_Message(s, i, t.range_en, t.range_ja);
    return false;
  }
  if (o.card_count >= cap) {
    Write_Message(s, i, t.elements ? t.limit_en + cap_s : std::string(t.limit_en), t.limit_ja + cap_s);
    return false;
  }
  // Quotes must come in pairs; a template with three of them has one left open and is refused.
  if (quotes(s.script.line_tok[2]) % 2 == 1) {
    Write_Message(s, i, "Error Error .   Usage of double quatation is wrong.", "エラー、ダブルクォーテーション使用が不適切です");
    return false;
  }
  return true;
}

bool no_solver(Session& s, int i) {
  // The first field of entry 0 holds the number of the current output range, not a line number, so
  // 0 means that there is none yet. Set_Node_card uses the same field as an index.
  if (s.output.out_range[0].first != 0) return false;
  Write_Message(s, i, "ERROR　ERROR.　Solver is not defined yet.", "エラー　ソルバー設定を行って下さい");
  return true;
}

// Sets column c of the output selection from flag(r) for rows 1..n; the
// number of rows set, the first and the last. Large models take the rows on
// every core, in whole 64-row blocks so that no two pieces share a word.
struct ColumnSet {
  int count = 0, first = 0, last = 0;
};
template <class Flag>
ColumnSet set_column(model::BoolMatrix& sel, int n, std::size_t c, const Flag& flag) {
  // Block b covers rows 64b to 64b + 63. For n = 130 there are three blocks: rows 1 to 63, 64 to
  // 127 and 128 to 130. The lower bound of 1 leaves out row 0, and n = 0 gives one block without
  // rows. Pieces can run at the same time, so flag must only read shared data.
  const auto piece = platform::walk_pieces(platform::parts_for_rows(n), n / 64 + 1, ColumnSet{}, [&](ColumnSet& p, long long b, long long e) {
    const int hi = static_cast<int>(std::min<long long>(e * 64 - 1, n));
    for (int r = static_cast<int>(std::max<long long>(b * 64, 1)); r <= hi; ++r) {
      const bool f = flag(r);
      // False is written as well, so marks left in rows 1 to n by an earlier use of the column do
      // not survive.
      sel.set(static_cast<std::size_t>(r), c, f);
      if (!f) continue;
      if (++p.count == 1) p.first = r;
      p.last = r;
    }
  });
  ColumnSet all;
  // The pieces are joined in row order: the first one with a hit gives the first row, and each
  // later one with hits moves the last row on. Pieces without hits are skipped, since their zeros
  // are not row numbers.
  for (const ColumnSet& p : piece) {
    if (p.count == 0) continue;
    if (all.count == 0) all.first = p.first;
    all.count += p.count;
    all.last = p.last;
  }
  return all;
}

}  // namespace

int card_node_count_of(const Session& s, int e) {
  const auto& r = s.model.elem_node[static_cast<std::size_t>(e)];
  auto filled = [&](int k) { return r[static_cast<std::size_t>(k)] >= 1; };
  // Starts from a two-node element, and each later test overrides the one before, so the order of
  // the tests matters.
  int c = 2;
  if (filled(3) && filled(4)) c = 4;
  if (filled(5)) {
    if (r[6] == 0) c = 5;
    if (filled(7)) c = 7;
    // With equal entries 3 and 4 the element is a wedge: the row 1 2 3 3 5 6 7 7 gives 4, then 7,
    // and ends at 6. With eight different nodes the result is 8.
    if (filled(8)) c = r[3] == r[4] ? 6 : 8;
  }
  // A triangle is stored as a quadrilateral with its third node repeated: 1 2 3 3 with entry 5
  // empty gives 4 above and becomes 3 here.
  if (c == 4 && r[3] == r[4]) c = 3;
  return c;
}

int set_kousoku_xyz(Session& s, int i, int code) {
  model::ModelStore& m = s.model;
  int added = 0;
  for (int r = 1; r <= m.node_count; ++r) {
    if (!m.node_flag[static_cast<std::size_t>(r)][2]) continue;
    // The first refused entry ends the loop. Entries added before it stay in the table, and the
    // count returned covers just those.
    if (!model::add_constraint(s.model, script::message_channel(s), i, m.node_num[static_cast<std::size_t>(r)], code)) break;
    ++added;
  }
  return added;
}

void set_kousoku(Session& s, int i) {
  const int code = script::Buf_to_Int(s, i, s.script.line_tok[1]);
  // Codes below 1 add nothing.
  if (code >= 1) set_kousoku_xyz(s, i, code);
}

void Set_Node_card(Session& s, int i) {
  OutputPlan& o = s.output;
  model::ModelStore& m = s.model;
  auto& tok = s.script.line_tok;
  const bool eng = s.app.eng_mode;
  const int cap = m.caps.out_group_capacity;
  if (no_solver(s, i)) return;
  extend_out_range(s);
  const int n = script::Buf_to_Int(s, i, tok[1]);
  o.card_elem_node_count = 4;
  if (!card_checks(s, i, n, kNodeCardTexts)) return;
  const std::string templ = script::henkan_buf2_card(s, i, tok[2]);
  const std::string expanded = buf_to_buf(s, i, templ);
  std::string check = expanded;
  const int restraint = app::define_ux_buf(s, templ);
  // A template that yields a restraint code of 1 or more adds constraints to the selected nodes at
  // once, whichever card line it is on. The count goes into the check text of the message.
  if (restraint >= 1) {
    const int count = set_kousoku_xyz(s, i, restraint);
    check += " Calculix boundary conditons (" + std::to_string(restraint) + ")   Number of nodes=" + std::to_string(count);
  }
  if (n == 1) {
    // Both counts rise before they are used: out_count picks the selection column and card_count
    // the group row that store_template marks.
    ++o.out_count;
    ++o.card_count;
    // The column is a copy of the selection at this moment, so changing the node flags afterwards
    // does not alter the group.
    const ColumnSet set = set_column(m.out_elem_sel, m.node_count, static_cast<std::size_t>(o.out_count),
                                     [&](int r) { return m.node_flag[static_cast<std::size_t>(r)][2]; });
    const int selected = set.count, first = set.first;
    if (selected == 0) {
      Write_Message(s, i, "Error. No Node selected", "エラー、節点選択されていません。");
      return;
    }
    o.card_node_num = m.node_num[static_cast<std::size_t>(first)];
    o.card_node_temp = m.node_vec[static_cast<std::size_t>(first)][4];
    for (int k = 1; k <= 3; ++k) m.xyz_work[static_cast<std::size_t>(k)] = m.node_xyz[1][static_cast<std::size_t>(k)];
    PlanCode code = PlanCode::NodeCard;
    std::string shown = templ;
    // A result of 0 keeps the ordinary node card code. Otherwise the template has to end in c or C
    // before its closing quote, the sign that the line continues.
    if (const char c = marc_mark(s, templ); c != 0) {
      if (c != 'c' && c != 'C') {
        Write_Message(s, i, "Error Please set Last Output Caracter to C. meaning of continue.", "エラー　最後はCで終わる文に設定願います。");
        return;
      }
      code = PlanCode::MarcNodeCard;
      shown = std::string(1, c);
    }
    set_plan_code(o, code);
    const std::string c_s = std::to_string(cap);
    if (eng)
      Write_Message(s, i, "Output node card. " + std::to_string(selected) + "    Number of Card=[" + std::to_string(o.out_count) +
                              " Limitation=[" + c_s + "] " + "    Number of Output =[" + std::to_string(o.card_count) +
                              "] li,itation=[" + c_s + "]");
    else
      Write_Message(s, i, "節点出力カ-ドで出力。総出力数=" + std::to_string(selected) + "  出力記述回数=【" +
                              std::to_string(o.out_count) + "】 上限=【" + c_s + "】" + "   カード出力記述回数=【" +
                              std::to_string(o.card_count) + "】 上限=【" + c_s + "】 Jun=" + std::to_string(code_of(code)) + " " +
                              shown + " " + check);
    add_out_entry(s, o.out_count, std::to_string(o.out_count) + " " + tok[0] + " " + blunk(templ), s.script.msg_no, code_of(PlanCode::NodeCard), i);
  } else {
    set_plan_code(o, PlanCode::NodeCardLine);
    if (!earlier_lines_set(o, n)) {
      Write_Message(s, i, "Error error. Not Proper", "エラー、節点出力カード設定が不適切です。");
      return;
    }
    const int k = o.out_range[0].first;
    const OutRange& r = o.out_range[static_cast<std::size_t>(k)];
    Write_Message(s, i, eng ? "Output node card. card number=" + std::to_string(n)
                            : "節点出力カード" + std::to_string(n) + "番目、を出力します。" + "   ファイル=" + std::to_string(k) +
                                  "つめ 　開始=" + std::to_string(r.first) + "～終了=" + std::to_string(r.last) + "      " + check);
  }
  // Reached only when the card was accepted. Storing n afterwards lets line n + 1 pass the order
  // check next time.
  store_template(o, n, templ);
  o.last_node_card_no = n;
}

void Set_Elem_Card(Session& s, int i) {
  OutputPlan& o = s.output;
  model::ModelStore& m = s.model;
  auto& tok = s.script.line_tok;
  const bool eng = s.app.eng_mode;
  const int cap = m.caps.out_group_capacity;
  if (no_solver(s, i)) return;
  extend_out_range(s);
  const int n = script::Buf_to_Int(s, i, tok[1]);
  if (!card_checks(s, i, n, kElemCardTexts)) return;
  // Three letters decide, in either case: Shell becomes she and gives kind 2. Other text is read
  // as a number, and an empty item leaves kind 0.
  const std::string k5 = model::lower_copy(std::string_view(tok[5]).substr(0, 3));
  int kind = 0;
  if (k5 == "bar") kind = 1;
  else if (k5 == "she") kind = 2;
  else if (k5 == "sol") kind = 3;
  else if (!tok[5].empty()) kind = script::Buf_to_Int(s, i, tok[5]);
  if (kind == 100 && !s.script.script_window_shown) kind = -100;
  // Comes before the counts are raised, so an element kind refused here opens no group.
  if (!model::shell_solid_check(s.model, script::message_channel(s), s.script.line_tok[5], i, kind)) return;
  const std::string templ = script::henkan_buf2_card(s, i, tok[2]);
  if (n == 1) {
    ++o.out_count;
    ++o.card_count;
    const ColumnSet set = set_column(m.out_elem_sel, m.elem_count, static_cast<std::size_t>(o.out_count),
                                     [&](int e) { return m.elem_flag[static_cast<std::size_t>(e)][2]; });
    const int selected = set.count, first = set.first, last = set.last;
    if (selected == 0) {
      Write_Message(s, i, "Error Error .   No element selected ", "エラー、要素選択されていません");
      return;
    }
    // The first selected row supplies the sample element. Its node count, attributes and nodes are
    // in the plan before buf_to_buf expands the template below.
    o.card_elem = first;
    o.card_elem_row = first;
    o.card_elem_node_count = card_node_count_of(s, first);
    const auto& a = m.elem_attr[static_cast<std::size_t>(first)];
    o.card_elem_real = a[1];
    o.card_elem_mat = a[2];
    o.card_elem_type = a[3];
    for (int k = 1; k <= 8; ++k)
      o.card_elem_nodes[static_cast<std::size_t>(k)] = m.elem_node[static_cast<std::size_t>(first)][static_cast<std::size_t>(k)];
    PlanCode code = PlanCode::ElemCard;
    if (const char c = marc_mark(s, templ); c != 0) {
      if (c != 'c' && c != 'C') {
        Write_Message(s, i, "Error Please set Last Output Caracter to C. meaning of continue.",
                      "エラー　最後はCで終わる文に設定願います。" + std::string(1, c));
        return;
      }
      code = PlanCode::MarcElemCard;
    }
    set_plan_code(o, code);
    const std::string expanded = buf_to_buf(s, i, templ);
    // When both expansions give the same text, the Japanese message reports the template as free
    // of calculations. The flag affects nothing else.
    const bool plain = expanded == buf_to_bufe(s, templ);
    const std::string c_s = std::to_string(cap);
    if (eng)
      Write_Message(s, i, "Output element card. " + std::to_string(o.card_elem) + "    Number of Card=[" +
                              std::to_string(o.out_count) + " Limit.=[" + c_s + "] " + "  Number of Output=[" +
                              std::to_string(o.card_count) + " ]");
    else
      Write_Message(s, i, std::string("カ-ド出力  ") + (plain ? "演算なし" : "演算あり") + " 要素番号" +
                              std::to_string(o.card_elem) + "～" + std::to_string(last) + "  出力総数=" +
                              std::to_string(selected) + "  出力記述回数=【" + std::to_string(o.out_count) + "】 上限=【" +
                              c_s + "】 カ-ド出力回数=【" + std::to_string(o.card_count) + "】Jun=" + std::to_string(code_of(code)) +
                              " " + expanded);
    add_out_entry(s, o.out_count, std::to_string(o.out_count) + " " + tok[0] + " " + blunk(templ), s.script.msg_no, code_of(PlanCode::ElemCard), i);
  } else {
    // As with node cards, the line joins the open group and leaves counts and selection alone.
    set_plan_code(o, PlanCode::ElemCardLine);
    const std::string check = buf_to_buf(s, i, templ) + "  " + templ;
    if (!earlier_lines_set(o, n)) {
      Write_Message(s, i, "Error Error .   Usage is wrong. ", "エラー、要素出力カード設定が不適切です。");
      return;
    }
    Write_Message(s, i, eng ? "Output Element card. card number=" + std::to_string(n) + "  " + check
                            : "要素出力カード" + std::to_string(n) + "番目、を出力します。 " + check);
  }
  store_template(o, n, templ);
  // Kept apart from the node card number, so the two kinds of card are numbered independently.
  o.last_elem_card_no = n;
}

}  // namespace kv::output
