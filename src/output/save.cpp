#include "output/save.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "commands/element/elem_define.h"
#include "common/run_inputs.h"
#include "common/output_file_boxes.h"
#include "common/settings_record.h"
#include "common/window_asks.h"
#include "script/info_state.h"
#include "model/formats.h"
#include "model/path_names.h"
#include "model/picture_name.h"
#include "model/text.h"
#include "output/deck_files.h"
#include "script/output_plan.h"
#include "output/plan_run.h"
#include "output/writers/card_writers.h"
#include "platform/english_words.h"
#include "platform/file_identity.h"
#include "platform/paths.h"
#include "script/messages.h"
#include "session/session.h"
#include "script/solver_pick.h"

namespace kv::output {

namespace {

// The file name without its extension (the bytes from the last point on).
std::string stem_of(std::string_view buf) {
  const std::string name = model::Aname_A(buf);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_folder(const Session& s, const std::string& path) {
  const auto native = platform::to_native_path(path, s.app.drive_root);
  std::error_code ec;
  return native && std::filesystem::is_directory(*native, ec);
}

bool is_file(const Session& s, const std::string& path) {
  const auto native = platform::to_native_path(path, s.app.drive_root);
  std::error_code ec;
  return native && std::filesystem::is_regular_file(*native, ec);
}

// Rule 6: a sibling-suite deck named with a parameter suffix inside its own
// case folder goes one folder up under the case's name; true when the name
// was moved there (the next save proposes it).
bool moved_to_case(Session& s, std::string_view buf, std::string_view x) {
  if (!s.solver_pick.qlarin_chosen || s.app.batch_mode || x == "txt") return false;
  const std::string lower = model::lower_copy(buf);
  for (const std::string& suffix : s.script.para_suffix) {
    if (suffix.size() <= 7 || !lower.ends_with(model::lower_copy(suffix))) continue;
    const std::string parent = model::Dname_path_yn(model::Dname_path_yn(buf));
    const std::string file = model::Aname_A(buf);
    if (file.size() < suffix.size()) continue;
    const std::string base = file.substr(0, file.size() - suffix.size());
    const std::string folder = parent + "\\" + base;
    if (!is_folder(s, folder) || !is_file(s, folder + "\\" + file)) continue;
    s.app.settings.data_folder = parent;
    s.output.out_name[1] = parent + "\\" + base + ".unv";
    s.info.edit_save = s.output.out_name[1];
    return true;
  }
  return false;
}

// Rules 4-7: the input file, and the names the OpenFOAM and the sibling
// suite's solvers cannot take. Each reason is appended to r.
void name_rules(Session& s, std::string_view buf, std::string& r) {
  const AppState& a = s.app;
  const bool eng = a.eng_mode;
  const std::string x = model::lower_copy(buf.substr(buf.size() >= 3 ? buf.size() - 3 : 0));
  const std::string stem = stem_of(buf);
  // 4., 5. A file picked for input (its field coloured) is never overwritten.
  if (s.script.input_file_shown && s.script.input_file_font != 0) {
    const std::string lower = model::lower_copy(buf);
    const std::string& in = s.script.input_file_text;
    for (const std::size_t cut : {std::size_t{16}, std::size_t{12}})
      if (in.size() >= cut && model::lower_copy(std::string_view(in).substr(0, in.size() - cut)) == lower) {
        r += platform::in_language(s.app.eng_mode, "入力ファイル　出力ファイル　同一で、不適切です");
        break;
      }
    if (stem.find("_ori") != std::string::npos)
      r += platform::in_language(s.app.eng_mode, "出力ファイル名(") + stem + platform::in_language(s.app.eng_mode, ") 不適切です");
  }
  // 7.
  const bool sibling = s.solver_pick.qlarin_chosen;
  if (!s.solver_pick.foam_solver_chosen && !sibling) return;
  const std::string q = "\"";
  if (x != "txt" && model::lower_copy(model::Dname(buf)) == model::lower_copy(stem))
    r += eng ? "Bad Location.   Folder name " + q + stem + q + " not acceptable." : "子フォルダ " + q + stem + q + "  には保存不可です。";
  if (!sibling || x != "unv" || buf.size() < 5) return;
  const std::string_view head = buf.substr(0, buf.size() - 4);
  std::string digits;
  if (head.size() >= 2 && is_digit(head[head.size() - 2]) && is_digit(head.back()))
    digits = std::string(head.substr(head.size() - 2));
  else if (is_digit(head.back()))
    digits = std::string(1, head.back());
  if (!digits.empty()) {
    r += eng ? "Not acceptable Name (Integer+.Unv)  (" + digits + ") "
             : (digits.size() == 2 ? " .UNV 前の二文字(" : " .UNV 前の一文字(") + digits + ")整数  保存不可です";
    r += model::Aname_A(buf) + "  ";
  }
  if (stem.find("_therm_") != std::string::npos) {
    r += eng ? "Bad File name " + stem : "ファイルネーム " + stem + " は不適切です";
  }
}

}  // namespace

bool location_check(Session& s, std::string_view buf, std::string* reason) {
  std::string r;
  if (!buf.empty() && buf[0] == '*') buf.remove_prefix(1);
  if (app::ask_main_window(s, &app::WindowAsks::scheme_text) == "*") return true;
  const std::string folder = model::Dname_path_yn(buf);
  if (!model::is_local_path(buf)) {
    r += "Bad Location.    Data should be saved in this PC.";
  } else if (!is_folder(s, folder.empty() ? std::string("/") : folder)) {
    r += "Bad Location.  " + folder + " no exist.";
  }
  bool moved = false;
  if (r.empty()) {
    name_rules(s, buf, r);
    moved = r.empty() && moved_to_case(s, buf, model::lower_copy(buf.substr(buf.size() >= 3 ? buf.size() - 3 : 0)));
  }
  if (reason) *reason = r;
  if (!r.empty() && !s.app.batch_mode) s.ui.notice(r);
  return r.empty() && !moved;
}

namespace {

// The input of this run (the script, an included script, an imported deck)
// that the output named out is, or nullptr.
const std::string* input_at(Session& s, const std::string& out) {
  const auto target = platform::to_native_path(out, s.app.drive_root);
  if (!target) return nullptr;
  // An input is found as its reader opened it: a name that differs from the
  // file's in ASCII case only (a deck's lowered *INCLUDE line) is that file.
  auto same = [&](const std::string& in) {
    const auto native = in.size() > 2 ? platform::to_native_path(in, s.app.drive_root) : std::nullopt;
    return native && platform::same_file(platform::resolve_case_insensitive(*native, s.app.folder_listings), *target);
  };
  const script::ScriptState& st = s.script;
  for (std::size_t k = 1; k <= 3; ++k)
    if (same(st.script_slot[k])) return &st.script_slot[k];
  for (int r = 1; r <= std::min(st.read_count, script::kReadLast); ++r)
    if (same(st.Vname[static_cast<std::size_t>(r)])) return &st.Vname[static_cast<std::size_t>(r)];
  for (const std::string& in : s.part<app::RunInputs>().imported)
    if (same(in)) return &in;
  return nullptr;
}

// A save never writes over a file its run read: every file of the save
// (decks, parameter files, pictures) is checked before any is put in place,
// in the window as on the command line. True, with the error written (and
// shown in the window), when one of names is an input.
bool refuses_inputs(Session& s, const std::vector<std::string>& names) {
  for (const std::string& out : names)
    if (const std::string* in = input_at(s, out)) {
      const std::string en = "ERROR The output file " + out + " is an input of this run (" + *in + "): nothing was saved.";
      const std::string ja = "エラー　出力ファイル " + out + " はこの実行の入力ファイル（" + *in + "）です。保存しません。";
      script::Write_Message(s, 0, en, ja);
      if (!s.app.batch_mode) s.ui.notice(s.app.eng_mode ? en : ja);
      return true;
    }
  return false;
}

}  // namespace

namespace {
// Rows of the model from which its decks are placed beside the making of its pictures.
constexpr long long kPlaceBesidePictures = 100000;
}  // namespace

SaveResult hozon_j(Session& s) {
  OutputPlan& o = s.output;
  o.out_count = o.tpl_count = o.card_count = o.keta_count = 0;
  o.rename_count[4] = 0;
  o.out_text_count = 0;
  commands::define_elem_0(s);
  DeckFiles deck(s.app.drive_root);
  const int n = o.out_range[0].first;
  if (const SaveSeams& ahead = s.part<SaveSeams>(); n >= 1 && ahead.picture && ahead.picture_ahead) ahead.picture_ahead(s);
  for (int k = 1; k <= n && k <= 3; ++k) {
    const OutRange& r = o.out_range[static_cast<std::size_t>(k)];
    app::add_output_file(s, k, o.out_name[static_cast<std::size_t>(k)]);
    Save_Output_data(s, deck, k, r.first, r.last, o.out_name[static_cast<std::size_t>(k)]);
    o.save_flag[1] = true;
    if (deck.failed() || s.app.stop_flag || s.script.err_flag) break;
  }
  o.save_flag[1] = false;
  release_card_texts(s);
  auto unwritable = [&]() {
    script::Write_Message(s, 0, "ERROR Cannot write the output file " + deck.error(),
                          "エラー　出力ファイルを書き込めません　" + deck.error());
    return SaveResult::Unwritable;
  };
  if (deck.failed()) {
    deck.abandon_all();
    return unwritable();
  }
  if (s.app.stop_flag || s.script.err_flag) {
    deck.abandon_all();
    return SaveResult::Failed;
  }
  // The parameter files beside each output join the decks' pending files:
  // a deck and its parameter files are put in place together, or neither.
  {
    SaveStage& stage = s.part<SaveStage>();
    stage.deck = &deck;
    for (int k = 1; k <= n && k <= 3; ++k)
      if (o.param_files) o.param_files(s, k);
    stage.deck = nullptr;
  }
  if (deck.failed()) {
    deck.abandon_all();
    return unwritable();
  }
  {
    std::vector<std::string> files = deck.names();
    if (const SaveSeams& seams = s.part<SaveSeams>(); seams.picture)
      for (int k = 1; k <= n && k <= 3; ++k) files.push_back(model::para_picture_name(o.out_name[static_cast<std::size_t>(k)]));
    if (refuses_inputs(s, files)) {
      deck.abandon_all();
      return SaveResult::Unwritable;
    }
  }
  // The decks of a large model are put in place (their sync waits for the
  // disk) while its pictures are made; for a small model a thread's start
  // costs more than the overlap saves, and its decks are placed first. A
  // picture file is touched once the decks are in place.
  {
    bool committed = false;
    std::jthread committing;
    if (static_cast<long long>(s.model.elem_count) + s.model.node_count >= kPlaceBesidePictures)
      committing = std::jthread([&] { committed = deck.commit_all(); });
    else
      committed = deck.commit_all();
    auto placed = [&] {
      if (committing.joinable()) committing.join();
      return committed;
    };
    struct Staged {
      SaveStage& stage;
      ~Staged() { stage.placed = nullptr; }
    } staged{s.part<SaveStage>()};
    staged.stage.placed = placed;
    const SaveSeams& seams = s.part<SaveSeams>();
    for (int k = 1; k <= n && k <= 3; ++k)
      if (seams.picture) seams.picture(s, k);
    if (!placed()) return unwritable();
  }
  const SaveSeams& seams = s.part<SaveSeams>();
  // A NASTRAN deck's property cards go back into the property tables.
  const std::string& last = o.out_name[static_cast<std::size_t>(std::clamp(n, 1, 3))];
  const model::FormatRow* written = model::format_of_path(last);
  if (seams.read_properties && written && written->kind == model::Format::Nastran) seams.read_properties(s, last);
  if (o.after_save) o.after_save(s);
  o.out_range[0].last = o.out_range[0].first;
  // A file of the save that could not be written (its error is in the list)
  // fails the save although the decks are in place.
  return s.script.err_flag ? SaveResult::Failed : SaveResult::Saved;
}

SaveResult save_after_batch_run(Session& s) {
  OutputPlan& o = s.output;
  o.save_flag[0] = true;
  if (o.out_plan_count == 0) {
    script::Write_Message(s, 0, "Error Nothing has writting down to the output File. ",
                          "エラー　節点　要素　もしくは　　実行命令語　　などの出力がなされていません。　処理を停止します。");
    o.save_flag[0] = false;
    return SaveResult::Failed;
  }
  const std::string& first = o.out_name[1];
  const std::size_t cut = o.out_name_part[1].size() + s.solver_pick.data_ext.size();
  const std::string base = first.substr(0, first.size() >= cut ? first.size() - cut : 0);
  for (int k = 2; k <= o.out_range[0].first && k <= 3; ++k)
    o.out_name[static_cast<std::size_t>(k)] = base + o.out_name_part[static_cast<std::size_t>(k)] + s.solver_pick.data_ext;
  // A run never writes over a file it read: the decks are checked before
  // they are written, the files beside them once they are named.
  {
    std::vector<std::string> decks;
    for (int k = 1; k <= std::max(o.out_range[0].first, 1) && k <= 3; ++k) decks.push_back(o.out_name[static_cast<std::size_t>(k)]);
    if (refuses_inputs(s, decks)) {
      o.save_flag[0] = false;
      return SaveResult::Unwritable;
    }
  }
  const SaveResult r = hozon_j(s);
  if (r == SaveResult::Saved) script::Write_Message(s, 0, o.status_text);  // the status line, in the log too
  o.save_flag[0] = false;
  return r;
}

}  // namespace kv::output
