/*
 * Carries out a solver command whose items have already been split into line_tok. Define_Solver
 * turns the solver word into a numeric code, refines it with the options, then sets the radio
 * button, extension, output number, run slot and that slot's row, and reports a summary. The order
 * matters: later steps read the code, the radio and the output number settled by earlier ones. A
 * failed check writes a message and leaves, and what was set up to then stays set. The parameter
 * form branches off at the start to Define_Solver_para, which stores pairs of number and extension
 * in the solver choice instead.
 */
#include "solver/solver_command.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/save_name.h"
#include "import/reader_state.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "model/solver_codes.h"
#include "model/text.h"
#include "model/waits.h"
#include "common/params_state.h"
#include "script/output_plan.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "script/evaluator.h"
#include "script/literals.h"
#include "script/messages.h"
#include "script/string_items.h"
#include "common/window_asks.h"
#include "session/session.h"
#include "solver/batch_make.h"
#include "solver/calculix_setup.h"
#include "solver/continuous_mode.h"
#include "solver/install_detect.h"
#include "solver/slot_register.h"
#include "solver/solver_files.h"
#include "solver/solver_panel.h"
#include "solver/solver_state.h"

namespace kv::solver {
namespace {

using script::Write_Message;

// Returns the whole text when it has fewer than n characters, so empty items can be compared
// without a test.
std::string lower_head(const std::string& t, std::size_t n) { return model::lower_copy(std::string_view(t).substr(0, n)); }

bool ends_ci_solver_command(const std::string& t, std::string_view e) {
  return t.size() >= e.size() && model::equal_ignoring_case(std::string_view(t).substr(t.size() - e.size()), e);
}

// Five letters decide, so NoCheck, no_batch and NOCAL all match whatever follows.
bool no_run_word(const std::string& t) {
  const std::string w = lower_head(t, 5);
  return w == "noche" || w == "no_ch" || w == "nobat" || w == "no_ba" || w == "nocal" || w == "no_ca";
}

// Removes one outer pair only; a lone quote mark is too short and stays.
void unquote(std::string& t) {
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
}

// A version box holding its batch-making entry ("バッチ編集ファイル利用").
bool batch_choice(const std::string& box) { return box.starts_with("バッチ") || lower_head(box, 5) == "batch"; }

// The closing step of the main form (after every error from the CalculiX options on).
void closing(Session& s) {
  // The save box takes data_ext as it stands, so a command that fails before the data-file item
  // shows the previous extension again.
  if (s.solver.stress_name_shown) s.solver.stress_name_font = model::RColor(155, 55, 25);
  app::edit_save_set(s, s.solver_pick.data_ext);
}

}  // namespace

void Define_Solver(Session& s, int i) {
  installed(s);
  // On every path out: the emergency parameter save follows the save-as item.
  struct FinalStep {
    Session& s;
    // Runs after the AutoModeScope has ended, since locals are destroyed in reverse order, and on
    // the parameter form's return too. It reads the menu item at that moment, so it sees the state
    // the command finally left.
    ~FinalStep() {
      app::ask_main_window(s, &app::WindowAsks::enable_emergency_save, app::ask_main_window(s, &app::WindowAsks::output2_item_enabled));
    }
  } final_step{s};
  auto& tok = s.script.line_tok;
  SolverState& sv = s.solver;
  // The user cannot change the current solver while the command sets it.
  AutoModeScope automatic(s);
  SlotTable& st = sv.slot_tab;
  output::OutputPlan& o = s.output;
  const bool eng = s.app.eng_mode;

  const std::string form = model::lower_copy(tok[1]);
  // Branches off before the reset below, so a parameter command leaves the current solver code and
  // output file count as they were.
  if (form.starts_with("parame") || form.starts_with("save")) {
    Define_Solver_para(s, i);
    return;
  }

  // 1-3. Reset, no-run words, the hidden check box.
  o.out_file_count = 0;
  // Stays 0 when the command fails before the finished code is stored, so no earlier solver's code
  // is left behind.
  s.solver_pick.solver_code[10] = 0;
  sv.stress_name_shown = false;
  sv.template_flag = false;
  sv.check_box_flag = true;
  bool run_mark = true;
  // Any one of items 3 to 5 is enough to switch the run off; the result goes into run_mark for
  // this command's output number.
  for (int k = 3; k <= 5; ++k)
    if (no_run_word(tok[static_cast<std::size_t>(k)])) run_mark = false;
  // The mark must go before the solver word is read: "*nisa" is then matched as "nisa", and the
  // flag hides the check box in the slot's row.
  if (!tok[1].empty() && tok[1][0] == '*') {
    tok[1].erase(0, 1);
    sv.check_box_flag = false;
  }

  // 4. The solver word; a later match overwrites an earlier one.
  using model::Solver;
  using model::code_of;
  using model::is_solver;
  // Two lengths are needed because some words share their first four letters: "heat3" matches
  // "heat" first and is then overwritten by the five-letter test.
  const std::string w4 = lower_head(tok[1], 4), w5 = lower_head(tok[1], 5);
  double code = model::kNoSolver;
  // For solvers without a stress file: also empties stress_name, which the solvers that assign
  // code directly leave as it was.
  auto plain = [&](Solver c) {
    code = code_of(c);
    sv.stress_name.clear();
  };
  if (w4 == "heat") code = code_of(Solver::NisaHeat);
  if (w5 == "heat3") code = code_of(Solver::NisaHeat3);
  if (w4 == "nisa") code = code_of(Solver::Nisa);
  if (w5 == "fluen") {
    plain(Solver::Fluent);
    s.model.face_conv = true;
    app::ask_main_window(s, &app::WindowAsks::set_face_label, "Fluent 面番号");
    s.solver_pick.radio = SolverRadio::Blue;
    sv.fluent_blue = 0;
  }
  if (w5 == "ansys") {
    code = code_of(Solver::Ansys);
    sv.delete_ondo_shown = false;
  }
  if (w4 == "blue") {
    plain(Solver::OpenFoam);
    s.solver_pick.radio = SolverRadio::Blue;
  }
  if (w4 == "marc") plain(Solver::Marc);
  if (w4 == "abaq") plain(Solver::Abaqus);
  // Compared as a whole word, so a longer word that merely begins with these letters does not
  // choose ELF.
  if (model::lower_copy(tok[1]) == "elf") plain(Solver::Elf);
  if (w5 == "nxnas" || w5 == "nx-na") plain(Solver::NastranHeat);
  if (w4 == "cali" || w4 == "calc") {
    plain(Solver::Calculix);
    s.solver_pick.combo_static_white = true;
  }
  if (w4 == "q-la" || w4 == "q_la" || w4 == "qlar") plain(Solver::Qlarin);
  if (w5 == "other" || w5 == "sonot") plain(Solver::Other);
  if (w5 == "front") {
    code = code_of(Solver::Frontistr);
    // The last letter names the variant: FrontISTR ends in r and stays plain, FrontISTR_H is the
    // heat kind and FrontISTR_C is heat followed by CalculiX. back() is valid because five letters
    // have just matched.
    const char last = model::lower_ascii(tok[1].back());
    if (last == 'h' || last == 't') code = code_of(Solver::FrontistrHeat);
    if (last == 'c') code = code_of(Solver::FrontistrCalculix);
    if (last == 'n') code = code_of(Solver::FrontistrNastran);
    if (code != code_of(Solver::Frontistr)) sv.delete_ondo_shown = true;
    if (lower_head(tok[5], 4) == "auto" || lower_head(tok[4], 4) == "auto") sv.t_front_blue = true;
    const std::string& i3 = tok[3];
    if ((i3.size() >= 4 && ends_ci_solver_command(i3, ".inp")) || (i3.size() >= 6 && ends_ci_solver_command(i3, "_s.nas"))) {
      sv.stress_name = i3;
      sv.stress_name_shown = true;
    }
  }
  if (w5 == "nenas" || w5 == "neina" || w5 == "nei-n") {
    code = code_of(Solver::Nastran);
    sv.delete_ondo_shown = true;
    // Both spellings are tested because the quotes of item 2 are removed further down.
    if (tok[2] == "\".unv\"" || model::lower_copy(tok[2]) == ".unv") {
      // The word itself is replaced as well, since the summary and the slot's label are built from
      // tok[1].
      tok[1] = "Q-Larin";
      code = code_of(Solver::Qlarin);
    }
  }

  // 5-7. The OpenFOAM mesh converter, the sibling solver's work folder, the
  // temperature radio buttons.
  if (s.solver_pick.radio == SolverRadio::Blue) {
    // Works on a lower-case copy, so the item keeps its spelling for the later steps.
    std::string i3 = model::lower_copy(tok[3]);
    unquote(i3);
    if (i3 == ".unv") sv.fluent_blue = 1;
  }
  // Taken before the input-folder sign and the option fraction go into code, so the is_solver
  // tests below work on the bare solver number.
  const int n = static_cast<int>(model::solver_number(code));
  // Leaves the sibling solver's folder when another solver is chosen; otherwise this deck would be
  // written among Q-Larin's files.
  if (!is_solver(n, Solver::Qlarin) && !sv.work_qlarin.empty() && model::equal_ignoring_case(s.app.work_folder, sv.work_qlarin))
    s.app.work_folder = s.app.temp_root;
  if (model::is_nisa_heat(n)) sv.delete_ondo_shown = true;
  // Copied only after the last place that can change delete_ondo_shown, so the two radio buttons
  // appear together.
  sv.save_ondo_shown = sv.delete_ondo_shown;

  // 8-9. Quotes of the data-file name; an input-folder run is negative.
  unquote(tok[2]);
  unquote(tok[3]);
  // fabs keeps the sign negative even if the word is given twice. A negated code no longer equals
  // code_of, so the CalculiX options below are passed over for such a run.
  for (int k = 5; k <= 8; ++k)
    if (lower_head(tok[static_cast<std::size_t>(k)], 6) == "nyuury") code = -std::fabs(code);

  // 10. CalculiX options.
  int option_item = 0;
  std::string option_text;
  if (code == code_of(Solver::Calculix) || code == code_of(Solver::FrontistrCalculix)) {
    // 6 stands for Auto and remains when none of the option words is found.
    s.solver_pick.combo_static = 6;
    static constexpr std::string_view kOptions[] = {"ite", "cho", "spo", "par", "pas"};
    // The option number c indexes both arrays, so their order and length must agree.
    static_assert(std::size(kOptions) == std::size(model::kCalculixFractions));
    // When several items name an option, the last one wins.
    for (int k = 3; k <= 5; ++k) {
      const std::string h = lower_head(tok[static_cast<std::size_t>(k)], 3);
      for (int c = 0; c < 5; ++c) {
        if (h != kOptions[c]) continue;
        s.solver_pick.combo_static = c;
        // Remembers which item held the option; if it was item 4, that item is not read as the
        // output number later.
        option_item = k;
        // Rounding first drops the fraction of an earlier option: 57 with "cho" becomes 57.1, and
        // a following "spo" makes it 57.2, not 57.3.
        code = std::round(code) + model::kCalculixFractions[c];
      }
    }
    // Without a usable program this already shows the set-up panel, so a
    // deck can be saved on a machine without CalculiX.
    const std::string program = define_bexe(s);
    switch (s.solver_pick.combo_static) {
      case 0: option_text = " ITERATIVE SCALING"; break;
      case 1: option_text = " ITERATIVE CHOLESKY"; break;
      case 2: option_text = " SPOOLES"; break;
      case 4: option_text = " PASTIX   "; break;
      case 6: option_text = " Auto   "; break;
      case 3:
        // Only this option is checked and can stop the command; leaving here means solver_code[10]
        // is still 0.
        if (!mkl_pardiso_check(s, 0)) {
          Write_Message(s, i, "ERROR ERROR Please use CalculiX  linking with PARDISO Solver.",
                        "エラー　MKL PARDISO　用の CalculiXを、御利用願います");
          sv.a_panel_shown = true;
          return closing(s);
        }
        option_text = "  PARDISO (Setting of Pardiso has checked.)";
        break;
      default: break;
    }
    // Reports only when the panel is not already open, and does not return, so the deck can still
    // be saved.
    if (program == "*" && !sv.a_panel_shown) {
      Write_Message(s, i, "ERROR ERROR Setting of CalculiX Solver not cofrrect.", "エラー　CalculiX ソルバー設定に問題ありです");
      sv.a_panel_shown = true;
    }
  }
  // register_saved_deck copies this entry into the slot, so it has to be complete, with sign and
  // fraction, by this point.
  s.solver_pick.solver_code[10] = code;

  // 11-13. Output number, the empty first output, the solver word.
  int number = 1;
  // Output 1 is the default and also what remains when item 4 turns out to be wrong.
  o.out_range[0].first = 1;
  std::string number_text;
  if (!tok[4].empty() && option_item != 4) {
    number = script::Buf_to_Int(s, i, tok[4]);
    if (number != 1 && number != 2) {
      Write_Message(
          s, i,
          platform::in_language(s.app.eng_mode,
                                "エラー、4番目設定(通常は未使用)に　ミスがあります。現在までの出力回数は1です　適切数値を入れてください"));
      return closing(s);
    }
    o.out_range[0].first = number;
    number_text = eng ? platform::in_language(true, "以降の処理は、出力回数=") + std::to_string(number) + "  "
                      : "以降の処理は、" + std::to_string(number) + " 回目の出力用となります";
  }
  // Output 2 needs a finished output 1: out_range[1].last must be above 1 and some text must
  // exist. For number 1 the first test fails, so entry 0 is not read as an earlier output.
  if (number >= 2 && (o.out_range[static_cast<std::size_t>(number - 1)].last <= 1 || o.out_text_count == 0)) {
    Write_Message(s, i,
                  platform::worded(s.app.eng_mode, "エラー、%1つめのファイルが空白です。　出力関連の命令が、一度も実行されていません。",
                                   {std::to_string(number - 1)}));
    return closing(s);
  }
  // An unknown solver word is reported only here, after the option and output number checks, so
  // their messages come first.
  if (code == model::kNoSolver) {
    Write_Message(s, i, "ERROR ERROR Solver name is wrong   " + tok[1], "エラー、項目　計算ソフトの指定が誤りです。現在の入力＝" + tok[1]);
    return closing(s);
  }

  // 14. The radio buttons.
  if (model::is_nisa(n)) s.solver_pick.radio = SolverRadio::Nisa;
  if (model::is_frontistr(n)) s.solver_pick.radio = SolverRadio::Front;
  if (is_solver(n, Solver::Nastran)) s.solver_pick.radio = SolverRadio::Nei;
  if (is_solver(n, Solver::Marc)) s.solver_pick.radio = SolverRadio::Marc;
  if (is_solver(n, Solver::Abaqus)) s.solver_pick.radio = SolverRadio::Abaqus;
  if (is_solver(n, Solver::Calculix)) s.solver_pick.radio = SolverRadio::Calculix;
  if (is_solver(n, Solver::Elf)) s.solver_pick.radio = SolverRadio::Elf;
  if (is_solver(n, Solver::Qlarin)) {
    s.solver_pick.radio = SolverRadio::Qlarin;
    read_qhxin(s, 0);
  }
  // The colour tells the FrontISTR variants apart: green for heat, blue for CalculiX, red for
  // Nastran, and black for the rest.
  sv.e_front_font = is_solver(n, Solver::FrontistrHeat)       ? model::RColor(0, 128, 0)
                    : is_solver(n, Solver::FrontistrCalculix) ? model::RColor(0, 0, 255)
                    : is_solver(n, Solver::FrontistrNastran)  ? model::RColor(255, 0, 0)
                                                              : kBlack;
  if (is_solver(n, Solver::Other)) s.solver_pick.radio = SolverRadio::Other;
  // These three flags are derived from the radio, so they must come after its last assignment.
  s.solver_pick.rsol_cal = s.solver_pick.radio == SolverRadio::Calculix;
  s.solver_pick.qlarin_chosen = s.solver_pick.radio == SolverRadio::Qlarin;
  s.solver_pick.foam_solver_chosen = s.solver_pick.radio == SolverRadio::Blue;

  // 15-17. Menu mode and the solver text.
  const int menu = (tok[6].empty() || lower_head(tok[6], 6) == "nyuury") ? 1 : script::Buf_to_Int(s, i, tok[6]);
  std::string solver_text = " Solver_Set_To=" + model::number_text(code);
  // FrontISTR heat then CalculiX, 57.1 give or take 0.15: 57 up to the SPOOLES option 57.2.
  const double cholesky = code_of(Solver::FrontistrCalculix) + model::kCalculixFractions[1];
  // The distance is 0.1 for both 57 and 57.2 and 0 for 57.1, so all three get the remark.
  if (std::fabs(code - cholesky) < 0.15) solver_text += " Use CalculiX for Stress Analysis";
  if (menu == 1) app::ask_main_window(s, &app::WindowAsks::enable_output2_item, true);
  if (menu >= 2) {
    const ContinuousMode& continuous = s.part<ContinuousMode>();
    if (continuous.set) continuous.set(s, menu);
  }
  // Read back after both menu branches, because either may have changed the item; the output item
  // and the save button then follow it.
  const bool save_as = app::ask_main_window(s, &app::WindowAsks::output2_item_enabled);
  app::ask_main_window(s, &app::WindowAsks::enable_output_item, save_as);
  s.params.window.save.visible = save_as;

  // 18. The data-file name.
  std::string name_text;
  const std::string& item2 = tok[2];
  // Four characters is the shortest item taken, a period with three letters. One to three
  // characters are an error, while an empty item ends the command quietly with no slot or summary.
  if (item2.size() >= 4) {
    int periods = 0;
    for (std::size_t p = 0; p < item2.size(); ++p) {
      if (item2[p] != '.') continue;
      ++periods;
      // The part before the period becomes the name: "beam.inp" gives "beam" and ".inp", and
      // ".inp" alone gives an empty name. With two periods the last one has already been stored
      // when the error is found below.
      s.solver_pick.data_ext = item2.substr(p);
      o.out_name_part[static_cast<std::size_t>(number)] = item2.substr(0, p);
      if (item2.size() >= 5 && p > 0) name_text += platform::worded(eng, "　ピリオド前のつづり=%1", {item2.substr(0, p)});
    }
    if (periods != 1) {
      Write_Message(s, i, platform::worded(s.app.eng_mode, "エラー、項目2番目 拡張子指定が誤りです。現在の入力＝%1", {item2}));
      return closing(s);
    }
  } else if (!item2.empty()) {
    Write_Message(s, i, "ERROR ERROR 2nd Item must be blank otherwise .and the name  " + item2,
                  "エラー、計算ソフトの拡張子指定が誤りです。ブランク　または　ピリオドが必要です。現在の入力＝" + item2);
    return closing(s);
  } else {
    return closing(s);
  }

  // 19. The run slot: the one being overwritten, the same deck's, or the next.
  int slot = 0;
  std::string tag;
  // A negative batch_slot names the slot to overwrite: -3 gives slot 3, whatever the output number
  // is.
  if (st.batch_slot < 0) {
    slot = -st.batch_slot;
    tag = platform::in_language(eng, "上書き");
  } else {
    // With two slots saved, output 1 is planned for slot 3 and output 2 for slot 4. Output 1 goes
    // back to the saved slot when bcheck finds the same deck there.
    slot = st.saved_batch_slot + number;
    if (st.saved_batch_slot >= 1 && number == 1 && bcheck(s, o.out_name[1])) {
      slot = st.saved_batch_slot;
      tag = platform::in_language(eng, "上書き");
    }
  }
  // With slot 8 already saved the sum is 9 or 10, which would index past the table; such a deck is
  // planned for slot 8.
  slot = std::clamp(slot, 1, 8);
  if (o.save_flag[0]) tag += platform::in_language(eng, "　ソルバー設定");
  const auto us = static_cast<std::size_t>(slot);

  // 20-22. The template flag and the run mark.
  sv.template_flag = (batch_choice(sv.c_nis) && model::is_nisa(n)) || (batch_choice(sv.c_abaq) && is_solver(n, Solver::Abaqus)) ||
                     code == code_of(Solver::Other) || code == code_of(Solver::Marc) || ends_ci_solver_command(tok[3], ".txt");
  sv.run_mark[static_cast<std::size_t>(number)] = run_mark;
  // Emptied here so that a slot reused without a template does not keep the earlier deck's file;
  // the template branch fills it again.
  st.slot_batch_make[us].clear();

  // 23. The slot's row and the summary.
  SlotRow& row = st.rows[us];
  const std::string out_no = std::to_string(number), slot_no = std::to_string(slot);
  std::string summary;
  sv.bname[static_cast<std::size_t>(number)] = sv.edit25;
  // With a template the row shows the editing file and the batch file it makes; without one it
  // shows that no template is used.
  if (sv.template_flag) {
    if (is_solver(n, Solver::Frontistr)) sv.c_front = 2;
    sv.batch_make_file = Define_Batch_Make_file(s, i);
    st.slot_batch_make[us] = sv.batch_make_file;
    const bool exists = file_exists(s, sv.batch_make_file);
    // The work folder is moved only for a file that exists; a missing one is reported in the row
    // instead.
    if (exists) Define_Work_Folda(s, sv.batch_make_file);
    const std::string make_name = model::Aname_A(sv.batch_make_file);
    sv.rv_v[static_cast<std::size_t>(number)] =
        eng ? " (" + out_no + ") Batch=" + slot_no + " Batch Making file=" + make_name
            : "【" + out_no + "】  バッチ順=" + slot_no + "  バッチ編集=" + make_name;
    // A name in edit25 takes precedence over the general batch file path.
    const std::string& next_batch = sv.edit25.empty() ? s.solver.batch_file_path : sv.edit25;
    row.batch_file = exists ? next_batch : platform::in_language(eng, "左記） バッチ編集ファイルが存在しません");
    row.batch_make = sv.batch_make_file;
    row.check_shown = sv.check_box_flag;
    summary = platform::worded(eng, "%1計算ソフト=%2 バッチ順=%3%4 拡張子=%5 バッチ編集ファイル=%6   出力回数=%7",
                               {number_text, tok[1], slot_no, name_text, s.solver_pick.data_ext, sv.batch_make_file, out_no});
  } else {
    sv.rv_v[static_cast<std::size_t>(number)] =
        eng ? " (" + out_no + ") Batch=" + slot_no + " Batch Making file=No use"
            : "【" + out_no + "】  バッチ順=" + slot_no + "  バッチ編集ファイル=" + "未使用";
    // In the RNVetch edition these two boxes keep what they held.
    if (s.app.edition != Edition::RNVetch) {
      row.batch_make = platform::in_language(eng, "バッチ編集ファイル未使用");
      row.batch_file = s.app.work_folder + "kesto_bat.sh";
    }
    summary = platform::worded(eng, "%1計算ソフト=%2　バッチ順=%3%4 データ拡張子=%5 出力回数=%6  Jbat=%7%8%9",
                               {number_text, tok[1], slot_no, name_text, s.solver_pick.data_ext, out_no, slot_no, tag, option_text});
  }

  // 24-25. Solver options: items with a period, a quoted one evaluated first.
  auto& opt = st.slot_solver_opt[us];
  // Both entries are emptied first, so options from an earlier command on the same slot do not
  // remain.
  opt[1].clear();
  opt[2].clear();
  std::size_t next = 1;
  // Only items with a period count, and they fill the entries without gaps: an option in item 8
  // alone goes to opt[1]. Two items at most can be stored, so next does not pass the end.
  for (int k = 7; k <= 8; ++k) {
    std::string item = tok[static_cast<std::size_t>(k)];
    if (item.find('.') == std::string::npos) continue;
    // Evaluated only when it has a quote mark; a plain item is stored as written.
    if (item.find('"') != std::string::npos) item = script::shutu_buf_to_buf(s, i, item);
    opt[next++] = item;
    summary += " " + item;
  }
  sv.summary = summary + solver_text;
  Write_Message(s, i, sv.summary);

  // 26. A save names the slot's solver.
  if (o.save_flag[0]) {
    row.label = " " + tok[1];
    for (char& c : row.label)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  closing(s);
}

// Stores one of two sets of number and extension pairs under a parameter name. val[0] and val[1]
// hold the pair counts of sets 1 and 2, and text[0] and text[1] their parameter names; the pairs
// follow from index 2 on, interleaved.
void Define_Solver_para(Session& s, int i) {
  auto& tok = s.script.line_tok;
  SolverChoice& ch = s.solver.choice;
  const bool eng = s.app.eng_mode;
  // The first set is filled while its count is below 1; after that the command goes to the second.
  int set = ch.val[0] < 1 ? 1 : 2;
  // With both sets filled, a visible script window gets the error; otherwise the second set is
  // written over.
  if (ch.val[1] >= 1) {
    if (s.script.script_window_shown) {
      Write_Message(s, i, "Error seting solver more than 3 times not acceptable.  ");
      return;
    }
    set = 2;
  }
  const auto us = static_cast<std::size_t>(set);
  const std::string& name = tok[2];
  bool known = false;
  const auto& names = s.script.jyousuu_name;
  // Names are counted from 1, and the second limit keeps the loop inside the vector should the
  // count be larger.
  for (int k = 1; k <= s.script.jyousuu_count && k < static_cast<int>(names.size()); ++k)
    if (model::equal_ignoring_case(names[static_cast<std::size_t>(k)], name)) known = true;
  if (name.empty() || !known) {
    Write_Message(s, i, "ERROR Please write down Parameter " + name, "エラー　パラメータ記述されていません.  " + name);
    return;
  }
  ch.text[us - 1] = name;

  std::string summary_choices;
  int count = 0;
  // Room for 15 pairs, items 3 to 17. The first item shorter than two characters ends the list.
  for (int item = 3; item <= 17; ++item) {
    const std::string& t = tok[static_cast<std::size_t>(item)];
    if (t.size() < 2) break;
    std::size_t hyphen = std::string::npos;
    // Starts at 1 so that a leading minus belongs to the number: "-5-.inp" splits into -5 and
    // .inp. The last character is left out, so the text after the hyphen is not empty.
    for (std::size_t p = 1; p + 1 < t.size(); ++p)
      if (t[p] == '-') {
        hyphen = p;
        break;
      }
    const std::string no_period_en = "ERROR Please write down period.  Plase Write figure and spell connect to haifun";
    const std::string no_period_ja = "エラー　拡張子のピリオドが記述されていません。　数値と対応拡張子を　ハイフン接続で記述願います。";
    if (hyphen == std::string::npos) {
      Write_Message(s, i, "ERROR plase set figure and spell connect to haifun", "エラー　数値と対応拡張子を　ハイフン接続で記述願います");
      Write_Message(s, i, no_period_en, no_period_ja);
      return;
    }
    const std::string number = t.substr(0, hyphen);
    std::string text = t.substr(hyphen + 1);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    // An item whose left part is not a number ends the list without a message; the pairs before it
    // stay.
    if (!script::Floatcheck(number)) break;
    const auto periods = std::count(text.begin(), text.end(), '.');
    if (periods == 0) {
      const std::string tail = " " + number + " " + text;
      Write_Message(s, i, no_period_en + tail, no_period_ja + tail);
      return;
    }
    if (periods > 1) {
      Write_Message(s, i, "ERROR. Use of more than 2 periods is not acceptable. ",
                    "エラー　拡張子ピリオドが複数記述され不適切です。　数値と対応拡張子を　ハイフン接続で記述願います。");
      return;
    }
    // Item 3 is pair 1. Set 1 uses the even places 2, 4, 6 and set 2 the odd ones 3, 5, 7; pair 15
    // of set 2 lands at 31, so both arrays need at least 32 places.
    count = item - 2;
    const auto at = static_cast<std::size_t>(2 * count + set - 1);
    ch.val[at] = std::strtod(number.c_str(), nullptr);
    ch.text[at] = text;
    // Updated with every pair, so an error in a later item leaves the earlier ones counted. If the
    // first pair fails, the set's count is untouched.
    ch.val[us - 1] = count;
    KV_GCC12_FALSE_RESTRICT(summary_choices += " " + model::number_text(ch.val[at]) + "-" + text + "  ";)
  }
  const std::string head = eng ? "Num. of Set=" + std::to_string(count) + "　Parameter=" + name
                               : "設定数=" + std::to_string(count) + "　パラメ-タ=" + name;
  Write_Message(s, i, head + summary_choices + " item Number=" + std::to_string(set));
}

}  // namespace kv::solver
