#include "output/save.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/session.h"
#include "commands/element/elem_define.h"
#include "model/path_names.h"
#include "model/text.h"
#include "output/deck_files.h"
#include "output/plan_run.h"
#include "platform/paths.h"
#include "script/messages.h"

namespace kv::output {

bool location_check(Session& s, std::string_view buf, std::string* reason) {
  std::string r;
  if (!buf.empty() && buf[0] == '*') buf.remove_prefix(1);
  if (s.app.combo4_text == "*") return true;
  const std::string folder = model::Dname_path_yn(buf);
  if (!model::is_local_path(buf)) {
    r += "Bad Location.    Data should be saved in this PC.";
  } else {
    auto native = platform::to_native_path(folder.empty() ? std::string_view("/") : std::string_view(folder),
                                           s.app.drive_root);
    std::error_code ec;
    if (!native || !std::filesystem::is_directory(*native, ec)) r += "Bad Location.  " + folder + " no exist.";
  }
  if (reason) *reason = r;
  if (!r.empty() && !s.app.batch_mode) s.ui.notice(r);
  return r.empty();
}

SaveResult hozon_j(Session& s) {
  OutputPlan& o = s.output;
  o.out_count = o.tpl_count = o.card_count = o.keta_count = 0;
  o.rename_count[4] = 0;
  o.out_text_count = 0;
  commands::define_elem_0(s);
  DeckFiles deck(s.app.drive_root);
  const int n = o.out_range[0].first;
  for (int k = 1; k <= n && k <= 3; ++k) {
    const OutRange& r = o.out_range[static_cast<std::size_t>(k)];
    Save_Output_data(s, deck, k, r.first, r.last, o.out_name[static_cast<std::size_t>(k)]);
    o.save_flag[1] = true;
    if (deck.failed() || s.app.stop_flag || s.script.err_flag) break;
  }
  o.save_flag[1] = false;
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
  if (!deck.commit_all()) return unwritable();
  // The picture and the parameter file beside each output, once the decks
  // are in place.
  const SaveSeams& seams = s.part<SaveSeams>();
  for (int k = 1; k <= n && k <= 3; ++k) {
    if (seams.picture) seams.picture(s, k);
    if (o.param_files) o.param_files(s, k);
  }
  // A NASTRAN deck's property cards go back into the property tables.
  const std::string& last = o.out_name[static_cast<std::size_t>(std::clamp(n, 1, 3))];
  if (seams.read_properties && last.size() >= 4 && model::equal_ignoring_case(std::string_view(last).substr(last.size() - 4), ".nas"))
    seams.read_properties(s, last);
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
  const std::size_t cut = o.out_name_part[1].size() + s.app.data_ext.size();
  const std::string base = first.substr(0, first.size() >= cut ? first.size() - cut : 0);
  for (int k = 2; k <= o.out_range[0].first && k <= 3; ++k)
    o.out_name[static_cast<std::size_t>(k)] = base + o.out_name_part[static_cast<std::size_t>(k)] + s.app.data_ext;
  const SaveResult r = hozon_j(s);
  if (r == SaveResult::Saved) script::Write_Message(s, 0, o.status_text);  // the status line, in the log too
  o.save_flag[0] = false;
  return r;
}

}  // namespace kv::output
