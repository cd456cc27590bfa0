#include "solver/solver_command.h"

#include <cmath>
#include <string>

#include "app/session.h"
#include "model/numbers.h"
#include "model/text.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/string_items.h"

namespace kv::solver {
namespace {

using script::Write_Message;

std::string lower_head(const std::string& t, std::size_t n) { return model::lower_copy(std::string_view(t).substr(0, n)); }

bool no_run_word(const std::string& t) {
  const std::string w = lower_head(t, 5);
  return w == "noche" || w == "no_ch" || w == "nobat" || w == "no_ba" || w == "nocal" || w == "no_ca";
}

void unquote(std::string& t) {
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
}

}  // namespace

void Define_Solver(Session& s, int i) {
  auto& tok = s.script.line_tok;
  SolverState& sv = s.solver;
  output::OutputPlan& o = s.output;
  const bool eng = s.app.eng_mode;

  const std::string form = model::lower_copy(tok[1]);
  if (form.starts_with("parame") || form.starts_with("save")) {
    Write_Message(s, i, "ERROR ERROR the solver choice by parameter is not available yet.");
    return;
  }

  // 1-3. Reset, no-run words, the hidden check box mark.
  o.out_file_count = 0;
  s.app.solver_code[10] = 0;
  bool run_mark = true;
  for (int k = 3; k <= 5; ++k)
    if (no_run_word(tok[static_cast<std::size_t>(k)])) run_mark = false;
  if (!tok[1].empty() && tok[1][0] == '*') tok[1].erase(0, 1);

  // 4. The solver word.
  const std::string w4 = lower_head(tok[1], 4), w5 = lower_head(tok[1], 5);
  double code = 0;
  if (w4 == "heat") code = 2;
  if (w5 == "heat3") code = 3;
  if (w4 == "nisa") code = 1;
  if (w5 == "fluen") code = 80, sv.radio = SolverRadio::Blue;
  if (w5 == "ansys") code = 50;
  if (w4 == "blue") code = 70, sv.radio = SolverRadio::Blue;
  if (w4 == "marc") code = 20;
  if (w4 == "abaq") code = 30;
  if (model::lower_copy(tok[1]) == "elf") code = 25;
  if (w5 == "nxnas" || w5 == "nx-na") code = 12;
  if (w4 == "cali" || w4 == "calc") {
    code = 40;
    sv.combo_static_white = true;
  }
  if (w4 == "q-la" || w4 == "q_la" || w4 == "qlar") code = 77;
  if (w5 == "other" || w5 == "sonot") code = 500;
  if (w5 == "front") {
    code = 55;
    const char last = tok[1].empty() ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(tok[1].back())));
    if (last == 'h' || last == 't') code = 56;
    if (last == 'c') code = 57;
    if (last == 'n') code = 58;
  }
  if (w5 == "nenas" || w5 == "neina" || w5 == "nei-n") {
    code = 11;
    if (tok[2] == "\".unv\"" || model::lower_copy(tok[2]) == ".unv") {
      tok[1] = "Q-Larin";
      code = 77;
    }
  }

  // 8-9. Quotes of the data-file name; an input-folder run is negative.
  unquote(tok[2]);
  unquote(tok[3]);
  for (int k = 5; k <= 8; ++k)
    if (lower_head(tok[static_cast<std::size_t>(k)], 6) == "nyuury") code = -std::fabs(code);

  // 10. CalculiX options.
  int option_item = 0;
  std::string option_text;
  if (code == 40 || code == 57) {
    sv.combo_static = 6;
    static constexpr std::string_view kOptions[] = {"ite", "cho", "spo", "par", "pas"};
    static constexpr double kFraction[] = {0.01, 0.1, 0.2, 0.3, 0.4};
    for (int k = 3; k <= 5; ++k) {
      const std::string h = lower_head(tok[static_cast<std::size_t>(k)], 3);
      for (int c = 0; c < 5; ++c) {
        if (h != kOptions[c]) continue;
        sv.combo_static = c;
        option_item = k;
        code = std::round(code) + kFraction[c];
      }
    }
    switch (sv.combo_static) {
      case 0: option_text = " ITERATIVE SCALING"; break;
      case 1: option_text = " ITERATIVE CHOLESKY"; break;
      case 2: option_text = " SPOOLES"; break;
      case 4: option_text = " PASTIX   "; break;
      case 6: option_text = " Auto   "; break;
      case 3:
        if (!sv.pardiso_build) {
          Write_Message(s, i, "ERROR ERROR Please use CalculiX  linking with PARDISO Solver.",
                        "エラー　MKL PARDISO　用の CalculiXを、御利用願います");
          return;
        }
        option_text = "  PARDISO (Setting of Pardiso has checked.)";
        break;
      default: break;
    }
  }

  // 11-13. Output number, the empty first output, the solver word.
  int number = 1;
  o.out_range[0].first = 1;
  std::string number_text;
  if (!tok[4].empty() && option_item != 4) {
    number = script::Buf_to_Int(s, i, tok[4]);
    if (number != 1 && number != 2) {
      Write_Message(s, i, "エラー、4番目設定(通常は未使用)に　ミスがあります。現在までの出力回数は1です　適切数値を入れてください");
      return;
    }
    o.out_range[0].first = number;
    number_text = "以降の処理は、" + std::to_string(number) + " 回目の出力用となります";
  }
  if (number >= 2 && (o.out_range[static_cast<std::size_t>(number - 1)].last <= 1 || o.out_text_count == 0)) {
    Write_Message(s, i, "エラー、" + std::to_string(number - 1) +
                            "つめのファイルが空白です。　出力関連の命令が、一度も実行されていません。");
    return;
  }
  if (code == 0) {
    Write_Message(s, i, "ERROR ERROR Solver name is wrong   " + tok[1], "エラー、項目　計算ソフトの指定が誤りです。現在の入力＝" + tok[1]);
    return;
  }
  s.app.solver_code[10] = code;
  sv.run_mark[static_cast<std::size_t>(number)] = run_mark;

  // 14. The radio buttons.
  const int n = static_cast<int>(std::lround(std::fabs(code)));
  if (n >= 1 && n <= 3) sv.radio = SolverRadio::Nisa;
  if (n >= 55 && n <= 58) sv.radio = SolverRadio::Front;
  if (n == 11) sv.radio = SolverRadio::Nei;
  if (n == 20) sv.radio = SolverRadio::Marc;
  if (n == 30) sv.radio = SolverRadio::Abaqus;
  if (n == 40) sv.radio = SolverRadio::Calculix;
  if (n == 25) sv.radio = SolverRadio::Elf;
  if (n == 77) sv.radio = SolverRadio::Qlarin;
  if (n == 500) sv.radio = SolverRadio::Other;
  s.app.rsol_cal = sv.radio == SolverRadio::Calculix;

  // 15-17. Menu mode and the solver text.
  const std::string i6 = lower_head(tok[6], 6);
  const int menu = (tok[6].empty() || i6 == "nyuury") ? 1 : script::Buf_to_Int(s, i, tok[6]);
  std::string solver_text = " Solver_Set_To=" + model::number_text(code);
  if (std::fabs(code - 57.1) < 0.15) solver_text += " Use CalculiX for Stress Analysis";
  if (menu == 1) s.app.output2_menu_enabled = true;
  s.app.output_menu_enabled = s.app.output2_menu_enabled;

  // 18. The data-file name.
  std::string name_text;
  const std::string& item2 = tok[2];
  if (item2.size() >= 4) {
    int periods = 0;
    for (std::size_t p = 0; p < item2.size(); ++p) {
      if (item2[p] != '.') continue;
      ++periods;
      s.app.data_ext = item2.substr(p);
      o.out_name_part[static_cast<std::size_t>(number)] = item2.substr(0, p);
      if (item2.size() >= 5 && p > 0) name_text += "　ピリオド前のつづり=" + item2.substr(0, p);
    }
    if (periods != 1) {
      Write_Message(s, i, "エラー、項目2番目 拡張子指定が誤りです。現在の入力＝" + item2);
      return;
    }
  } else if (!item2.empty()) {
    Write_Message(s, i, "ERROR ERROR 2nd Item must be blank otherwise .and the name  " + item2,
                  "エラー、計算ソフトの拡張子指定が誤りです。ブランク　または　ピリオドが必要です。現在の入力＝" + item2);
    return;
  } else {
    return;
  }

  // 19, 23-25. The run slot (counted from the first) and the summary line.
  const int slot = std::min(number, 8);
  std::string summary = number_text + "計算ソフト=" + tok[1] + "　バッチ順=" + std::to_string(slot) + name_text +
                        " データ拡張子=" + s.app.data_ext + " 出力回数=" + std::to_string(number) + "  Jbat=" +
                        std::to_string(slot) + option_text;
  for (int k = 7; k <= 8; ++k) {
    std::string item = tok[static_cast<std::size_t>(k)];
    if (item.find('.') == std::string::npos) continue;
    if (item.find('"') != std::string::npos) item = script::shutu_buf_to_buf(s, i, item);
    summary += " " + item;
  }
  (void)eng;
  sv.summary = summary + solver_text;
  Write_Message(s, i, sv.summary);
}

}  // namespace kv::solver
