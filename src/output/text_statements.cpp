/*
 * Handles two script statements: one stores a deck line in the output plan, the other sets one of
 * the session's strings. Both take the statement's words from the shared line_tok, expand the text
 * with shutu_buf_to_buf, and read an optional conversion item with conversion_item. A given
 * conversion needs a separator (mode 22) or a file-name token (mode 21, which wins over 22); with
 * neither, the statement reports an error and stores nothing. Otherwise henkan_marc_line rewrites
 * the expanded text before it is stored and reported.
 */
#include "output/text_statements.h"

#include <algorithm>

#include "common/installed_solvers_ask.h"
#include "model/text.h"
#include "output/file_statement.h"
#include "output/output_names.h"
#include "output/registration.h"
#include "script/array_copy.h"
#include "script/handlers.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "script/solver_pick.h"
#include "script/string_items.h"
#include "session/session.h"

namespace kv::output {
namespace {

using script::Write_Message;

// Without a separator, source and destination are empty, so the note shrinks to a single blank.
std::string note_of(const Session& s, const Conversion& c) {
  if (!c.separator) return " ";
  return s.app.eng_mode ? "   Exchange " + c.source + " to " + c.destination
                        : "  変換元=" + c.source + " 変換先=" + c.destination;
}

// An odd count means a quoted literal was left open: "a"+"b has three quotes and is refused.
int quotes_text_statements(std::string_view t) { return static_cast<int>(std::count(t.begin(), t.end(), '"')); }

// With the blueCFD solver chosen a converted line may name its folder, which
// the solver detection finds.
void blue_folder_found(Session& s) {
  // The finder is a callable that may be unset, so it is tested before the solver choice and the
  // call.
  if (const auto& find = s.part<app::InstalledSolversAsk>().find; find && s.solver_pick.radio == solver::SolverRadio::Blue) find(s);
}

}  // namespace

// A token counts only if it starts at a 0-based offset below last_position. With the limit size -
// 3, "aat*" matches (offset 0, limit 1), but a bare "aat" does not (limit 0). The match ignores
// case.
bool has_name_token(std::string_view text, std::size_t last_position) {
  const std::string t = model::lower_copy(text);
  for (std::size_t p = 0; p < t.size() && p < last_position; ++p) {
    const std::string_view r = std::string_view(t).substr(p);
    if (r.starts_with("aat") || r.starts_with("aaq") || r.starts_with("dnam") || r.starts_with("wnam") ||
        r.starts_with("drve"))
      return true;
  }
  return false;
}

Conversion conversion_item(std::string_view item, bool statement_text) {
  Conversion c;
  const std::string low = model::lower_copy(item);
  // The size test also guards the later substr(6), which would throw on an item shorter than the
  // six-letter keyword.
  if (low.size() < 6 || !(low.starts_with("henkan") || low.starts_with("change"))) return c;
  c.given = true;
  const std::size_t L = low.size();
  // 1-based positions 8 .. L (statement) or 8 .. L - 3 (string statement).
  const bool scan = statement_text ? L >= 10 : L >= 6;
  const std::size_t last = statement_text ? L : (L >= 3 ? L - 3 : 0);
  if (scan) {
    // p is the 1-based position of the separator. Starting at 8 leaves at least one character of
    // source after the keyword. There is no break, so the last separator wins: "henkana->b->c"
    // ends with p = 11, source "a->b" and destination "c".
    for (std::size_t p = 8; p <= last && p + 1 <= L; ++p) {
      const std::string_view two = std::string_view(low).substr(p - 1, 2);
      if (two != "->" && two != "to") continue;
      c.separator = true;
      // Matching runs on the lowered copy, but both names are cut from the item itself and keep
      // their case. For "henkanA->B", p = 8 gives substr(6, 1) = "A" and substr(9) = "B".
      c.source = std::string(item.substr(6, p - 7));
      c.destination = std::string(item.substr(p + 1));
    }
  }
  return c;
}

void Set_ShutuRyoku(Session& s, int i) {
  OutputPlan& o = s.output;
  auto& tok = s.script.line_tok;
  const bool eng = s.app.eng_mode;
  // Every failing check is reported, the solver first (also on line 0).
  bool failed = false;
  auto fail = [&](std::string_view en, std::string_view ja) {
    Write_Message(s, i, en, ja);
    failed = true;
  };
  if (o.out_range[0].first == 0) fail("ERROR　Solver is not defined yet.", "エラー ソルバー設定を行って下さい");
  if (s.script.para_suffix[0].empty())
    fail("ERROR　Parameter file is not defined yet.", "エラー 『パラメータファイル名』　の設定を行って下さい");
  if (o.out_text_count > kPlanLimit)
    fail("ERROR Total use Exceed Limttation " + std::to_string(kPlanLimit),
         "エラー、出力記述回数のが、上限超えました　【記述回数上限=" + std::to_string(kPlanLimit) + "】");
  if (quotes_text_statements(tok[1]) % 2 == 1) fail("Error not correct 1st input. ", "エラー　不適切な出力記述です");
  if (failed) return;

  extend_out_range(s);
  const std::string head = model::lower_copy(std::string_view(tok[1]).substr(0, 4));
  // Tested before tok[1] is expanded, so the memo handler gets the words as the script wrote them.
  if (head == "memo" || head == "buff") {
    script::run_handler(s, i, script::Handler::Set_ShutuRyoku_memo);
    return;
  }
  o.card_elem_node_count = -2;
  // tok[1] is overwritten with the expanded text, so the original is kept here for the conversion
  // message.
  const std::string written = tok[1];
  std::string text = script::shutu_buf_to_buf(s, i, tok[1]);
  tok[1] = text;

  const Conversion conv = conversion_item(tok[3], true);
  int mode = 0;
  if (conv.given) {
    if (conv.separator) mode = 22;
    // Checked after the separator so that a file-name token overrides mode 22. The token is sought
    // in the expanded text here, while Set_Moji looks in the text as written.
    if (has_name_token(text, text.size() >= 3 ? text.size() - 3 : 0)) mode = 21;
    if (mode == 0) {
      fail("ERROR not aceptable. aat* must be needed.",
           "エラー、aat*　dnam* 等が、記載されていません。　又は　変換設定が不適切　" + text);
      return;
    }
  }

  const solver::SolverRadio radio = s.solver_pick.radio;
  const bool keyword_solver = radio == solver::SolverRadio::Abaqus || radio == solver::SolverRadio::Calculix;
  const std::string bare = model::buf_short(text);
  // Only a line starting with "*" changes the section, so data lines below a keyword keep its
  // value. "*BOUNDARY" gives 1, "*CLOAD" 2, and any other keyword resets it to 0.
  if (keyword_solver && !bare.empty() && bare[0] == '*') {
    const std::string six = model::lower_copy(std::string_view(bare).substr(0, 6));
    o.keyword_section = six == "*bound" ? 1 : six == "*cload" ? 2 : 0;
  }

  // Must run before henkan_marc_line, since the converted line may name the folder it finds.
  if (conv.given) blue_folder_found(s);
  const std::string line = conv.given ? henkan_marc_line(s, text, conv.source, conv.destination, mode, i) : text;
  // Makes the slot out_text_count valid before the write: with 64 entries and a count of 64, the
  // vector grows to 128.
  if (o.out_text.size() <= static_cast<std::size_t>(o.out_text_count))
    o.out_text.resize(static_cast<std::size_t>(o.out_text_count) + 64);
  o.out_text[static_cast<std::size_t>(o.out_text_count)] = line;
  // Lines join the friction text only once it already begins with "*"; an empty one is never
  // started here.
  if (std::string* friction = friction_collection(s); friction && !friction->empty() && (*friction)[0] == '*')
    friction->append(" ").append(line);

  std::string m = eng ? "Write down " + line + " Num. of output=" + std::to_string(o.out_text_count)
                      : "文字列出力 " + line + " 記述数=【" + std::to_string(o.out_text_count) + "】【記述上限=" +
                            std::to_string(kPlanLimit) + "】　順番=" + std::to_string(o.out_plan_count);
  if (conv.given) m = written + " " + m + " " + note_of(s, conv);
  Write_Message(s, i, m);

  // combo_static_white stays set until a line stored at a count below 11 contains the PARDISO
  // mark. From 11 on, each further line repeats the error while the flag is set.
  if (s.app.edition != Edition::RNVetch && s.solver_pick.combo_static == 3 && radio == solver::SolverRadio::Calculix &&
      s.solver_pick.combo_static_white) {
    if (o.out_text_count >= 11) {
      Write_Message(s, i, "ERROR. Write PARDISO next line to the *HEADING",
                    "エラー　*HEADING の次行  タイトルか、コメントにて、PARDISO　記述願います　(PARDISO データ判別で必須)");
    } else if (model::bufcheck_buf(model::lower_copy(line), "pardi")) {
      s.solver_pick.combo_static_white = false;
    }
  }
}

void Set_Moji(Session& s, int i) {
  script::ScriptState& st = s.script;
  auto& tok = st.line_tok;
  const bool eng = s.app.eng_mode;
  if (st.macrok6) {
    Write_Message(s, i, "Error setting character cannot be used at Prepost Procedure.", "エラー　定型処理では利用できません");
    return;
  }
  // The flag limits the clearing to the first string statement, so later ones keep the strings set
  // before them.
  if (!st.moji_123_enabled) {
    for (int k = 0; k <= 8; ++k) st.moji_123[static_cast<std::size_t>(k)].clear();
    st.moji_123_enabled = true;
  }
  const std::string& name = tok[1];
  // n stays -1 unless the name ends in "_" and a digit. "cha__3" gives 3 and is accepted; "cha_3"
  // also gives 3 but is refused for its length, and n then selects the underscore hint.
  int n = -1;
  if ((name.size() == 5 || name.size() == 6) && name[name.size() - 2] == '_' && name.back() >= '0' && name.back() <= '9')
    n = name.back() - '0';
  if (n < 0 || model::lower_copy(std::string_view(name).substr(0, 4)) != "cha_" || name.size() == 5) {
    std::string m = eng ? "Error set cha__0 to cha__5 " : "エラー、文字列 cha__0 ～cha__5  設定願います。" + tok[0] + "," + name;
    if (n >= 0 && name.size() == 5 && model::lower_copy(std::string_view(name).substr(0, 4)) == "cha_")
      m += eng ? " __ require 2 Underbar Lines. " : " アンダーバー２本必要";
    Write_Message(s, i, m);
    return;
  }
  const std::string value_written = tok[2];
  std::string v = script::shutu_buf_to_buf(s, i, tok[2]);
  Conversion conv = conversion_item(tok[3], false);
  const Conversion second = conversion_item(tok[4], false);
  // The fourth word replaces the third if it has a separator or the third is no conversion;
  // otherwise the third stands.
  if (second.given) {
    if (second.separator || !conv.given) conv = second;
    conv.given = true;
  }
  if (conv.given) {
    int mode = conv.separator ? 22 : 0;
    // v is already expanded here, so the token is sought in the string as written, up to its very
    // end.
    if (has_name_token(value_written, value_written.size())) mode = 21;
    if (mode == 0) {
      Write_Message(s, i, "ERROR not acceptable. aat* must be needed.",
                    "エラー、aat*　dnam* 等が、未記載。　又は　変換設定が不適切　" + name);
      return;
    }
    blue_folder_found(s);
    v = henkan_marc_line(s, v, conv.source, conv.destination, mode, i);
  }
  st.moji_123[static_cast<std::size_t>(n)] = v;
  Write_Message(s, i, (eng ? "Set character " : "文字列設定 ") + name + " " + (conv.separator ? note_of(s, conv) : "") + " " + v);
  if (st.script_window_shown) script::check_hens_para_hai(s, i, 0);
}

}  // namespace kv::output
