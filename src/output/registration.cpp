/*
 * Turns the words of a deck line into a plan entry and the table rows behind it. register_output
 * checks the limits, has output_code choose the code, adds the entry, raises the counter that
 * numbers the statement and then calls its handler. That order must hold, because handlers work on
 * the entry and row just counted. Digit settings go through register_keta instead, which stores
 * one row per statement for the save to replay. Entries and rows count from 1, so row 0 is not
 * used for them.
 */
#include "output/registration.h"

#include <algorithm>
#include <string>

#include "common/window_asks.h"
#include "model/numbers.h"
#include "model/text.h"
#include "output/card_statements.h"
#include "output/node_elem_statements.h"
#include "output/plan_codes.h"
#include "output/text_statements.h"
#include "platform/english_words.h"
#include "script/evaluator.h"
#include "script/handlers.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "session/session.h"

namespace kv::output {
namespace {

using script::Write_Message;

// Empty text fails, so a missing number is refused like a wrong one; signs and blanks fail as
// well.
bool all_digits(std::string_view t) {
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

bool ends_registration(std::string_view t, std::string_view e) { return t.size() >= e.size() && t.substr(t.size() - e.size()) == e; }
// substr stops at the end of a short text, so "on" is simply unequal to "ondo" and needs no length
// check.
bool starts_registration(std::string_view t, std::string_view p) { return t.substr(0, p.size()) == p; }

// True (after the messages) when the plan or the statement tables are full.
bool limits_reached(Session& s, int i, bool english) {
  const OutputPlan& o = s.output;
  const int cap = s.model.caps.out_group_capacity;
  // Counts start at 1, so the last usable number is one below the limit: with a capacity of 100
  // the 99th statement passes at count 98 and the next is refused at 99. The three tables are
  // tested whatever the statement is, so a full card table stops a text line too.
  const bool plan = o.out_plan_count >= kPlanLimit - 1;
  const bool outs = o.out_count >= cap - 1;
  const bool tpls = o.tpl_count >= cap - 1;
  if (!plan && !outs && !tpls) return false;
  const std::string c = std::to_string(cap);
  if (english) {
    if (plan) Write_Message(s, i, "Error. Exceed Limitation of Use of Output.                Limit.=" + std::to_string(kPlanLimit));
    if (outs) Write_Message(s, i, "Error. Exceed Limitation of Output Node & Element.        Limit.=" + c);
    if (tpls) Write_Message(s, i, "Error. Exceed Limitation of Output Elem_Card Node_Card.   Limit.=" + c);
  } else {
    if (tpls)
      Write_Message(s, i,
                    platform::worded(s.app.eng_mode, "エラー、節点・要素出力カード　は、利用制限回数上限があります。上限=%1 現在=%2",
                                     {c, std::to_string(o.tpl_count)}));
    if (outs)
      Write_Message(s, i,
                    platform::worded(s.app.eng_mode, "エラー、節点・要素出力        は、利用制限回数上限があります。上限=%1 現在=%2",
                                     {c, std::to_string(o.out_count)}));
    if (plan)
      Write_Message(
          s, i, platform::worded(s.app.eng_mode, "エラー、出力　は、利用制限回数上限があります。   上限=%1", {std::to_string(kPlanLimit)}));
  }
  return true;
}

}  // namespace

// Adds an entry at the end of the plan and returns its number.
int add_plan_entry(Session& s, int code, int line) {
  OutputPlan& o = s.output;
  const int n = ++o.out_plan_count;
  // Grows 64 rows past the need to avoid a resize per entry. The size of out_plan is therefore not
  // the number of entries; out_plan_count is.
  if (o.out_plan.size() <= static_cast<std::size_t>(n)) o.out_plan.resize(static_cast<std::size_t>(n) + 64);
  o.out_plan[static_cast<std::size_t>(n)] = {code, line, s.script.cur_slot, s.script.read_count};
  return n;
}

// out_range[0].first holds the number of the output being registered, 1 to 3. Its slice is
// stretched to the plan's end and the next one starts right behind: with output 1 and 5 entries,
// out_range[1].last is 5 and out_range[2].first is 6. Other numbers leave the ranges alone.
void extend_out_range(Session& s) {
  OutputPlan& o = s.output;
  const int k = o.out_range[0].first;
  if (k < 1 || k > 3) return;
  o.out_range[static_cast<std::size_t>(k)].last = o.out_plan_count;
  o.out_range[static_cast<std::size_t>(k) + 1].first = o.out_plan_count + 1;
}

namespace {

// Marc's comma form: item 3 beginning with one of these.
constexpr std::string_view kMarcCommaForms[] = {"com", "kom", "kam", "cam"};

// Expects lower-cased text. The first match is the only one, since plan_codes.h asserts that no
// text fits two words.
const FormatWord* format_word(std::string_view item) {
  for (const FormatWord& w : kFormatWords)
    if (word_matches(item, w.word, w.match)) return &w;
  return nullptr;
}

// The language must match as well as the word; the caller lower-cases English words only, and
// Japanese ones are compared as they stand.
const StatementWord* statement_word(std::string_view word, bool english) {
  for (const StatementWord& w : kStatementWords)
    if (w.english == english && word_matches(word, w.word, w.match)) return &w;
  return nullptr;
}

}  // namespace

// Gives the code of the statement, or -1 for none. The two failures differ: with refused set the
// message is already written, while a plain -1 leaves it to the caller. The statement word
// overrides the format, so English "my_node" with "nisa" first gets 14 and ends with 1, whereas
// "my_elem" matches no statement word and keeps 14.
int output_code(Session& s, int i, bool english, bool* refused) {
  const auto& tok = s.script.line_tok;
  const std::string a1 = model::lower_copy(tok[1]);
  const std::string a2 = model::lower_copy(tok[2]);
  const std::string a3 = model::lower_copy(tok[3]);
  *refused = false;
  int code = -1;
  // Item 1's format first; its refusals stand whatever the statement is.
  if (const FormatWord* f = format_word(a1)) {
    bool other = false;
    switch (f->pick) {
      case WordPick::One: break;
      case WordPick::Temperature: other = starts_registration(a2, "ondo") || starts_registration(a2, "temp"); break;
      case WordPick::Plane: other = tok[2] == "2"; break;
      case WordPick::Group: other = tok[2] == "2452" || tok[3] == "2452"; break;
      case WordPick::MarcForm:
        other = std::any_of(std::begin(kMarcCommaForms), std::end(kMarcCommaForms),
                            [&](std::string_view p) { return starts_registration(a3, p); });
        // An empty item 3 gives the fixed form, "comma" begins with "com" and gives the comma
        // form, and "xyz" gives no code. The switch is already entered, so the unit number is
        // still checked after f is cleared.
        if (!a3.empty() && !other) f = nullptr;  // neither form: no code
        // Literal digits are required here, so an expression or a variable cannot stand for the
        // unit number.
        if (!all_digits(tok[2])) {
          Write_Message(s, i, english ? "ERROR　set CONNECTIVITY　UNIT　NUMBAER" : "エラー　CONNECTIVITY　で指定する　UNIT　NUMBAER 設定願います");
          *refused = true;
          return -1;
        }
        break;
      case WordPick::Fluid:
        if (!app::ask_main_window(s, &app::WindowAsks::fluid_output_on)) {
          Write_Message(s, i,
                        english ? "ERROR Fluid Radio Button not Checked. "
                                : "エラー　設定⇒ボタン等サイズ設定・デザイン設定（パネル左下）流体解析出力（する）設定の上、KESTROVAN 再起動が必用です。");
          *refused = true;
          return -1;
        }
        break;
    }
    if (f) code = code_of(other ? f->other : f->code);
  }
  // The statement word gives its own code whatever the format.
  if (const StatementWord* w = statement_word(english ? model::lower_copy(tok[0]) : tok[0], english)) code = code_of(w->code);
  return code;
}

// Returns the line when the statement was dealt with, refusals included, and kHandlerGoOn when the
// script should carry on with the line.
int register_output(Session& s, int i, bool english) {
  if (limits_reached(s, i, english)) return i;
  const auto& tok = s.script.line_tok;
  if (english) {
    const std::string w = model::lower_copy(tok[0]);
    // Another statement's word: the line is passed on before any entry or counter is touched.
    if (!(ends_registration(w, "elem") || ends_registration(w, "node") || ends_registration(w, "card") || w == "output")) return script::kHandlerGoOn;
  }
  bool refused = false;
  const int code = output_code(s, i, english, &refused);
  if (refused) return i;
  const PlanRow* row = plan_row_of_code(code);
  // Reached with -1, when neither item 1 nor the statement word gave a code; no entry has been
  // added yet.
  if (!row) {
    Write_Message(s, i,
                  english ? "ERROR、Element Output. Require setting format or application or Element type" + tok[1]
                          : "エラー、不適切な、要素出力設定です  " + tok[1]);
    return script::kHandlerGoOn;
  }
  OutputPlan& o = s.output;
  // Added before the handler runs, so a handler can still change the code on its own entry, as the
  // plan rows without a statement word need.
  add_plan_entry(s, code, i);
  // Text and card statements have counters of their own and return from this switch, so out_count
  // below numbers node and element statements only.
  switch (row->statement) {
    case PlanStatement::Text:
      ++o.out_text_count;
      Set_ShutuRyoku(s, i);
      return i;
    case PlanStatement::NodeCard:
      ++o.tpl_count;
      Set_Node_card(s, i);
      return i;
    case PlanStatement::ElemCard:
      ++o.tpl_count;
      Set_Elem_Card(s, i);
      return i;
    default:
      break;
  }
  ++o.out_count;
  // Makes room for row out_count before the handler fills it.
  ensure_statement_rows(o, s.model.caps.out_group_capacity);
  switch (row->statement) {
    case PlanStatement::Node: Set_nout(s, i); break;
    // output_code has already made sure that item 2 is digits only; the row's name carries the
    // choice between fixed and comma form.
    case PlanStatement::Marc: Set_eout_Marc(s, i, script::Buf_to_Int(s, i, tok[2]), row->name); break;
    case PlanStatement::Listed: Set_eout_ansys(s, i); break;
    default: Set_eout_Quad4(s, i); break;
  }
  return i;
}

// Reads the digit items into the plan's live settings and confirms them. register_keta copies
// three of them into a row afterwards, so they must be set by the time this returns.
void Set_keta(Session& s, int i) {
  OutputPlan& o = s.output;
  const auto& tok = s.script.line_tok;
  const bool eng = s.app.eng_mode;
  o.real_digits = script::Buf_to_Int(s, i, tok[1]);
  o.exp_digits = script::Buf_to_Int(s, i, tok[2]);
  o.int_digits = script::Buf_to_Int(s, i, tok[4]);
  // Only the first statement clears these two. Later ones must find the earlier value, since each
  // may be set once in a run.
  if (o.keta_count == 0) {
    o.zero_threshold = 0;
    o.hex_digits = 0;
  }
  std::string hex_note, zero_note;
  if (!tok[5].empty() || !tok[6].empty()) {
    // Items 5 and 6 may come in either order, because the size of the value tells them apart:
    // 0.001 lies between 0 and 0.01 and becomes the zero threshold, 8 lies in 1 to 11 and becomes
    // the hexadecimal digits, and 20 fits neither and is passed over.
    for (int k = 5; k <= 6; ++k) {
      const std::string& item = tok[static_cast<std::size_t>(k)];
      if (item.empty()) continue;
      const double v = script::Buf_To_Float(s, i, item);
      const int r = script::Roundoff(v);
      if (v > 0 && v < 0.01) {
        // Nonzero means already set, by an earlier statement or by item 5 of this one.
        if (o.zero_threshold != 0) {
          Write_Message(s, i, "Error setting value more than 2 times not acceptable.",
                        "エラー　0以下とみなす座標値の設定は、一度だけ設定可能です");
          return;
        }
        o.zero_threshold = v;
        const std::string t = model::henkan_xxx_keta_e2(v, -24, 3);
        zero_note = eng ? "  Less than " + t + " legard as 0." : "  " + t + "　以下の座標値は、0とみなす";
      } else if (r >= 1 && r <= 11) {
        if (o.hex_digits != 0) {
          Write_Message(s, i, "Error setting hexa value more than 2 times not acceptable.",
                        "エラー　16進数の桁設定は、一度だけ設定可能です");
          return;
        }
        o.hex_digits = r;
        hex_note = eng ? "Digit at Hexademical has set to" + std::to_string(r) : "16進数を 桁数=" + std::to_string(r) + " に設定 ";
      }
    }
  }
  if (o.exp_digits < 0) {
    Write_Message(s, i, "Error setting Less than -1 is not acceptable");
    return;
  }
  const std::string real = std::to_string(o.real_digits), ex = std::to_string(o.exp_digits),
                    in = std::to_string(o.int_digits), order = std::to_string(o.out_plan_count);
  std::string fill;
  // The sign chooses the fill named in the message: 5 gives zeros, -5 blanks, and 0 no note.
  if (o.int_digits > 0) fill = eng ? "Integer less than Digit is filled by 0" : "整数は0で埋めます。";
  if (o.int_digits < 0) fill = eng ? "Integer less than Digit is filled by brunc" : "整数は空欄で埋めます。";
  if (eng)
    Write_Message(s, i, "Digit at Real   =" + real + " Exp=" + ex + " Float Less than " +
                            model::henkan_xxx_keta_e2(o.zero_threshold, 13, 2) + " Regard as 0. " + " " +
                            "Digit at Integer=" + in + " " + fill + " " + hex_note + " Order=" + order + zero_note);
  else
    Write_Message(s, i, "実数を 桁数=" + real + " 指数部桁数=" + ex + " 絶対値" +
                            model::henkan_xxx_keta_e2(o.zero_threshold, 15, 2) + "以下は 0 とする" + " " + "整数を 桁数=" +
                            in + " に設定 " + " " + fill + " " + hex_note + "  順番=" + order + zero_note);
  if (o.exp_digits > 3)
    Write_Message(s, i, "ERROR 2nd item must be between 1 to 2", "エラー、２番目は、実数の指数部桁数です。１～3 の値を指定願います。");
  // keta_count still leaves out this statement, so 8 here means that this is the ninth.
  if (o.keta_count >= 8) Write_Message(s, i, "ERROR Usage Exceed Limitation ", "エラー、桁設定の利用回数は、８回までです。");
}

void register_keta(Session& s, int i) {
  // Added first so that the order number in the confirmation counts this entry; -1 stands where
  // other entries keep their deck line.
  add_plan_entry(s, code_of(PlanCode::Digits), -1);
  Set_keta(s, i);
  OutputPlan& o = s.output;
  // The error of a ninth statement ends the run, so no tenth row is stored.
  if (o.keta_count >= kKetaRows) return;
  // Row n belongs to the nth digit entry of the plan, and the save pairs them by counting the same
  // way. The threshold and hexadecimal digits are left out, as they do not change between entries.
  o.keta_tab[static_cast<std::size_t>(++o.keta_count)] = {o.real_digits, o.exp_digits, o.int_digits};
}

}  // namespace kv::output
