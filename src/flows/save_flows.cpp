/*
 * Saves solver decks, either under a chosen name through save_rename or over the previous files
 * through save_rewrite. Both check the names first, run the script again in rebuild with
 * save_flag[0] raised, and write with output::hozon_j only if that run succeeded. The output plan
 * in the session holds the names and counts between these steps and from one save to the next.
 * Each of the two leaves through its own end lambda, which lowers the save flags again.
 * DeckSaveDialog remembers the last deck so that the next dialog can propose it.
 */
#include "flows/save_flows.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/heat_state.h"
#include "common/params_state.h"
#include "editor/script_files.h"
#include "heat/can_body.h"
#include "script/info_state.h"
#include "main_window/main_form.h"
#include "main_window/window_calls.h"
#include "model/path_names.h"
#include "model/text.h"
#include "output/elem_kinds.h"
#include "script/output_plan.h"
#include "params/build.h"
#include "platform/codepage.h"
#include "platform/english_words.h"
#include "platform/paths.h"
#include "script/messages.h"
#include "session/session.h"
#include "solver/heat_control.h"
#include "solver/slot_register.h"
#include "solver/solver_state.h"

namespace kv::app {
namespace {

using output::SaveResult;

// False also for a directory, for a name with no native path and for a failed lookup; nothing is
// thrown.
bool exists(const Session& s, const std::string& name) {
  auto native = platform::to_native_path(name, s.app.drive_root);
  std::error_code ec;
  return native && std::filesystem::is_regular_file(*native, ec);
}

// "RUN.INP" gives ".inp"; a text shorter than four characters comes back whole.
std::string tail4(std::string_view t) { return model::lower_copy(t.substr(t.size() >= 4 ? t.size() - 4 : 0)); }

// The rebuild: the script runs again with the parameter row's values.
bool rebuild(Session& s) {
  // save_flag[0] is raised before the run and stays up for the writing step, so the caller has to
  // lower it. Clearing stop_flag first means that only a stop during this run makes the result
  // false.
  s.output.save_flag[0] = true;
  s.app.stop_flag = false;
  params::Set_Click(s);
  return !s.app.stop_flag && !s.script.err_flag;
}

void finish(Session& s) {
  // Keeps this save's number of outputs, which the next save_rewrite compares with its own.
  s.output.out_range[0].last = s.output.out_range[0].first;
  s.output.save_flag[0] = false;
  s.output.save_flag[1] = false;
}

// Names of outputs 2..n from output 1's, by the base names of the solver command.
void name_outputs(Session& s) {
  output::OutputPlan& o = s.output;
  const std::string& first = o.out_name[1];
  // With the first output "beam_h.inp", the parts "_h" and "_s" and the extension ".inp", six
  // characters are cut, the base is "beam" and output 2 becomes "beam_s.inp". A name shorter than
  // the cut gives an empty base.
  const std::size_t cut = o.out_name_part[1].size() + s.solver_pick.data_ext.size();
  const std::string base = first.substr(0, first.size() >= cut ? first.size() - cut : 0);
  // The names are numbered from 1 and at most three are handled.
  for (int k = 2; k <= o.out_range[0].first && k <= 3; ++k)
    o.out_name[static_cast<std::size_t>(k)] = base + o.out_name_part[static_cast<std::size_t>(k)] + s.solver_pick.data_ext;
}

// Each written output into its run slot; a cleared run mark leaves the slot unchecked.
void register_outputs(Session& s) {
  output::OutputPlan& o = s.output;
  auto& slot_tab = s.solver.slot_tab;
  const int n = std::min(o.out_range[0].first, 3);
  bool unchecked = false;
  for (int k = 1; k <= n; ++k) {
    // A negative rename_count[3] makes each pass register output 3's name instead of its own.
    const std::string deck = o.rename_count[3] < 0 ? o.out_name[3] : o.out_name[static_cast<std::size_t>(k)];
    solver::register_saved_deck(s, deck);
    // Only outputs 1 and 2 have their run mark looked at. batch_slot is read after the
    // registration, so the row unchecked is the one it names at that point.
    if (k <= 2 && !s.solver.run_mark[static_cast<std::size_t>(k)]) {
      slot_tab.rows[static_cast<std::size_t>(slot_tab.batch_slot)].checked = false;
      unchecked = true;
    }
  }
  if (n == 1 && unchecked) slot_tab.panel_shown = false;
}

}  // namespace

std::string overwrite_caption(const std::string& saved, bool eng) {
  std::string name = model::Aname(saved);
  // Thirty characters at most; a double-byte character is one and stays whole.
  std::size_t at = 0;
  int chars = 0;
  // Counts characters while moving in bytes, so thirty double-byte characters take 60 bytes.
  while (at < name.size() && chars < 30) {
    // A lead byte at the very end has no partner and counts as one byte, which keeps the position
    // inside the name.
    at += at + 1 < name.size() && platform::is_cp932_lead(static_cast<unsigned char>(name[at])) ? 2 : 1;
    ++chars;
  }
  if (chars == 30) name = name.substr(0, at) + "…";
  return eng ? "OverWrite to " + name : name + "& 前回のバッチ計算デ－タに上書";
}

// Batch mode accepts any name. Otherwise the name must end in output 1's part and the extension,
// ignoring case: with "_h" and ".inp", "beam_H.INP" passes and "beam.inp" is refused. An empty
// part or extension drops its test.
bool kakuchousi_check(Session& s, const std::string& name) {
  if (s.app.batch_mode) return true;
  const std::string& p = s.output.out_name_part[1];
  const std::string& e = s.solver_pick.data_ext;
  const bool eng = s.app.eng_mode;
  auto ends = [&](const std::string& end) {
    return name.size() >= end.size() && model::equal_ignoring_case(std::string_view(name).substr(name.size() - end.size()), end);
  };
  if (!p.empty() && !ends(p + e)) {
    s.ui.notice(eng ? "File name is not acceptable.  Later part of File name must be " + p + e
                    : "ファイル名の最後は　" + p + e + " である事が必要です " + name);
    return false;
  }
  if (!e.empty() && !ends(e)) {
    s.ui.notice(eng ? "File name is not acceptable.  Later part of File name must be " + e
                    : "ファイル名最後は　" + e + " でなくてはなりません " + name);
    return false;
  }
  return true;
}

// The checks and questions that need no new model come first, because the rebuild runs the whole
// script. An empty name, as from a cancelled dialog, ends as Failed without a message.
SaveResult save_rename(Session& s, const std::string& chosen) {
  output::OutputPlan& o = s.output;
  const bool eng = s.app.eng_mode;
  auto end = [&](SaveResult r) {
    finish(s);
    return r;
  };
  if (chosen.empty()) return end(SaveResult::Failed);
  const bool generator = s.app.edition == Edition::RNVetch;
  // A long first output of a loaded design: the combustion regions checked.
  if (generator && s.heat.boiler_loaded && o.out_range[1].last - o.out_range[1].first + 1 >= 80) {
    const std::string warning = solver::keikoku_nenshou_ryouiki(s);
    if (!warning.empty() && !s.ui.ask_yes_no(warning)) return end(SaveResult::Failed);
  }
  auto& slot_tab = s.solver.slot_tab;
  // Kept before the rebuild and the registration, either of which may change batch_slot.
  slot_tab.saved_batch_slot = slot_tab.batch_slot;
  if (generator && !s.heat.boiler_loaded && data_source_menu_shown(s)) return end(SaveResult::Failed);
  output::elem_node_hozon(s, 0);
  // The label's green text is itself the sign that no calculation has been run, so a change of
  // that colour elsewhere also changes this refusal.
  if (generator && s.heat.boiler.panels.rv_time.font == heat::rgb(0, 128, 0)) {
    s.ui.notice(
        platform::in_language(s.app.eng_mode, "RH-Vetchにて計算実行されておりません。(計算回数０回) 　データ保存＆計算はできません。"));
    return end(SaveResult::Failed);
  }
  const std::string& name = chosen;
  if (!output::location_check(s, name, nullptr)) return end(SaveResult::Failed);

  // Parameter files beside an existing deck that this script did not write.
  const std::string& suffix = s.script.para_suffix[0];
  if (tail4(suffix) != ".txt") {
    // Takes a three-letter extension for granted: "beam.inp" with the suffix "_K.par" is checked
    // against "beam_K.par" and "beam_Pam.txt".
    const std::string b = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0);
    const std::string p1 = b + suffix, p2 = b + "_Pam.txt";
    const std::string f = model::Aname_A(name);
    // At most one of the two questions comes up: this one needs the "_Pam.txt" file to exist, the
    // next needs it to be absent.
    if (exists(s, p2) && !exists(s, p1) &&
        !s.ui.ask_yes_no(eng ? "** Parameter File " + model::Aname_A(p1) + " does not Exist. " + f + " Possibility od no correct file. verwrite? "
                             : "■■■　" + model::Aname_A(p1) + "が存在しません" + f +
                                   "は、本スクリプトによる生成ファイルでない可能性が高いです。 上書しますか？　■■■"))
      return end(SaveResult::Failed);
    if (exists(s, name) && !exists(s, p2) && !exists(s, p1) &&
        !s.ui.ask_yes_no(eng ? "** Parameter File " + model::Aname_A(p2) + " does not Exist. " + f + " Possibility od no correct file. verwrite? "
                             : "■■■　" + f + "は、本スクリプトによる生成ファイルでない可能性が高いです。 上書しますか？　■■■"))
      return end(SaveResult::Failed);
  }
  if (!kakuchousi_check(s, name) || model::Dame_File_name_A(s.ui, s.app.eng_mode, s.app.batch_mode, scheme_box_text(s), name, s.heat.boiler_loaded)) return end(SaveResult::Failed);
  if (o.out_range[1].first >= 1) {
    // Looked up before anything is written, so the question can tell an overwrite from a new file.
    const bool over = exists(s, name);
    const std::string q = eng ? (over ? "Over write File to " : "Write New file to ") + name + " ."
                              : name + (over ? "に書込みます　▼▲上書保存▲▼" : "に書込みます　★新規作成★");
    if (!s.ui.ask_yes_no(q)) return end(SaveResult::Failed);
  }
  o.out_name[1] = name;
  if (tail4(o.out_name[1]) != tail4(s.solver_pick.data_ext)) {
    s.ui.notice(platform::worded(s.app.eng_mode, "%1 は計算用ファイルでありません。計算用入力ファイルを指定してください。", {name}));
    return end(SaveResult::Failed);
  }
  if (exists(s, name)) s.script.output_name = model::Aname(name);

  const bool rebuilt = rebuild(s);
  // The import check stands first and so runs even when the rebuild failed.
  if (!heat::import_still_matches(s) || !rebuilt) return end(SaveResult::Failed);
  // The script has run again, so the call made before the rebuild is repeated for the new model.
  output::elem_node_hozon(s, 0);
  if (o.out_plan_count == 0) {
    script::Write_Message(s, 0, "Error Nothing has writting down to the output File. ",
                          "エラー　節点　要素　もしくは　　実行命令語　　などの出力がなされていません。　処理を停止します。");
    return end(SaveResult::Failed);
  }
  // Waits for the rebuild so that the number of outputs and their base names are those of this
  // run.
  name_outputs(s);
  const SaveResult r = output::hozon_j(s);
  // The overwrite of these files is offered from now on, under their name.
  if (r == SaveResult::Saved) offer_batch_overwrite(s, overwrite_caption(name, eng));
  // Has to stand before end, which lowers save_flag[0].
  if (r == SaveResult::Saved && !s.script.err_flag && !s.app.stop_flag && o.save_flag[0]) {
    s.info.edit_save = o.out_name[1];
    s.info.edit_kaku = s.solver_pick.data_ext;
    DeckSaveDialog& last = s.part<DeckSaveDialog>();
    last.saved_deck = o.out_name[1];
    // Stored with the deck so that its name is proposed again only for the same script.
    last.saved_for = s.script.cur_script;
    register_outputs(s);
  }
  return end(r);
}

SaveResult save_rewrite(Session& s) {
  output::OutputPlan& o = s.output;
  const bool eng = s.app.eng_mode;
  // Does not call finish: that would copy the new count over the previous one, and the comparison
  // after the rebuild needs both.
  auto end = [&](SaveResult r) {
    o.save_flag[0] = false;
    o.save_flag[1] = false;
    return r;
  };
  if (!kakuchousi_check(s, o.out_name[1])) return end(SaveResult::Failed);
  std::string list;
  for (int k = 1; k <= o.out_range[0].last && k <= 3; ++k) list += model::Aname_A(o.out_name[static_cast<std::size_t>(k)]) + "  ";
  if (!s.ui.ask_yes_no(eng ? "Overwrite Data to the File" + list + " OK ?" : "データを " + list + " に上書します。よろしいですか？"))
    return end(SaveResult::Failed);
  // The rebuild's solver command takes the slot being overwritten.
  auto& slot_tab = s.solver.slot_tab;
  if (slot_tab.batch_slot >= 1 && slot_tab.batch_slot <= 8) slot_tab.rows[static_cast<std::size_t>(slot_tab.batch_slot)].checked = false;
  // Negative while the rebuild runs, to mark the slot as being overwritten: 3 becomes -3 and then
  // 3 again. It is turned back before the first test that can return.
  slot_tab.batch_slot = -std::abs(slot_tab.batch_slot);
  const bool rebuilt = rebuild(s);
  slot_tab.batch_slot = std::abs(slot_tab.batch_slot);
  if (!heat::import_still_matches(s) || !rebuilt) return end(SaveResult::Failed);
  // If the last save wrote two files and this run plans one, nothing is written, as an old file
  // would be left beside the new one.
  if (o.out_range[0].last != o.out_range[0].first) {
    s.ui.notice(platform::worded(s.app.eng_mode, "エラー、ファイル保存に不整合があり、上書できません。　今回の保存数=%1　　前回の保存数=%2",
                                 {std::to_string(o.out_range[0].first), std::to_string(o.out_range[0].last)}));
    return end(SaveResult::Failed);
  }
  const std::size_t l2 = s.solver_pick.data_ext.size();
  for (int k = 1; k <= o.out_range[0].first && k <= 3; ++k) {
    const std::string& part = o.out_name_part[static_cast<std::size_t>(k)];
    const std::string& name = o.out_name[static_cast<std::size_t>(k)];
    if (part.empty()) continue;
    // Compares the text just before the extension: for "beam_h.inp" with the part "_h" it starts
    // at 10 - 4 - 2 = 4. The size test keeps that start from going below zero.
    const bool fits = name.size() >= part.size() + l2 &&
                      model::equal_ignoring_case(std::string_view(name).substr(name.size() - l2 - part.size(), part.size()), part);
    if (!fits) {
      s.ui.notice(platform::worded(s.app.eng_mode,
                                   "エラー、ファイル名に不整合があり、上書できません。ファイル名は最後は　%1%2　でなければなりません",
                                   {part, s.solver_pick.data_ext}));
      return end(SaveResult::Failed);
    }
  }
  // Writes under the names of the previous save; the slots are not registered again here.
  return end(output::hozon_j(s));
}

DeckSaveRequest deck_save_request(Session& s) {
  DeckSaveRequest r;
  const std::string& ext = s.solver_pick.data_ext;
  if (!ext.empty()) {
    // ".inp" gives the default extension "inp" and the filter "inp|*.inp".
    r.default_ext = ext.substr(ext.front() == '.' ? 1 : 0);
    r.filter = ext.substr(1, 3) + "|*" + ext;
  }
  const std::string& script = s.script.cur_script;
  const DeckSaveDialog& last = s.part<DeckSaveDialog>();
  std::string name;
  // All three must agree. An edit_save that was cleared or changed since, or another script, drops
  // the remembered name.
  if (!last.saved_deck.empty() && last.saved_deck == s.info.edit_save && last.saved_for == script) {
    name = last.saved_deck;
  } else if (!script.empty()) {
    // The deck the solver command names, beside the script.
    const std::string& part = s.output.out_name_part[1];
    name = model::Dname_path_ya(script) + (part.empty() ? model::Aname(script) : part) + ext;
  } else {
    name = s.output.out_name[1];
  }
  // The model-generator edition saves beside the heat-exchanger data it read.
  const std::string& data = s.heat.boiler.data_file;
  // Replaces whatever was proposed above: data read from "hx.qui" proposes "hx.inp" in the same
  // folder.
  if (s.app.edition == Edition::RNVetch && data.size() > 4) name = data.substr(0, data.size() - 4) + ext;
  // Swaps a wrong three-letter extension only, so "beam.msh" becomes "beam.inp" while "beam" stays
  // as it is.
  if (name.size() >= 4 && ext.size() == 4 && tail4(name) != tail4(ext) && name[name.size() - 4] == '.')
    name = name.substr(0, name.size() - 4) + ext;
  r.proposed = name;
  // The dialog opens in the proposed deck's folder.
  const std::string folder = model::Dname_path_ya(name);
  if (!folder.empty()) {
    auto native = platform::to_native_path(folder, s.app.drive_root);
    std::error_code ec;
    if (native && std::filesystem::is_directory(*native, ec)) r.initial_folder = folder;
  }
  return r;
}

SaveResult Output_2Click(Session& s) {
  if (!editor::keikoku_jikkou_read_para(s)) return SaveResult::Failed;
  check_script_read_item(s, false);

  // An automatically named output goes straight to the save without a dialog.
  if (s.output.out_name_auto) return save_rename(s, s.output.out_name[1]);
  const auto& ask = s.part<DeckSaveDialog>().ask;
  // With no dialog plugged in the answer counts as a cancel, and save_rename ends on the empty
  // name.
  const std::optional<std::string> chosen = ask ? ask(s, deck_save_request(s)) : std::nullopt;
  return save_rename(s, chosen.value_or(std::string()));
}

SaveResult Output_1Click(Session& s) {
  const bool eng = s.app.eng_mode;
  if (s.output.out_name_auto) {
    s.ui.notice(eng ? "Over write cannot be acceptable at thermal stress Analysis" : "伝熱結果を元に計算する場合は　上書きは利用できません");
    return SaveResult::Failed;
  }
  // Both a script text of more than three characters and a visible button1 are needed; otherwise
  // the user is told to generate the model first.
  if (s.script.memo_macro.size() > 3 && s.params.row.button1.visible) {
    return save_rewrite(s);
  }
  s.ui.notice(eng ? "Push Button and Generate Model" : "ボタンを押して　スクリプトを起動してください");
  return SaveResult::Failed;
}

}  // namespace kv::app
