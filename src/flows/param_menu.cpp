/*
 * Carries a chosen parameter file into a rebuilt model. The three parameter reads with a build
 * take the suffix, ask for a file, put the main script back into slot 1, read the file and then
 * run the script with Macro_jikkou, so the build works on the values just read. BatchPanels
 * carries the state of the batch panels from hide_panels to the end of a command. The data-source
 * reads at the end share read_rh_vetch, which does nothing outside the RN-Vetch edition.
 */
#include "flows/param_menu.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "common/heat_state.h"
#include "common/params_state.h"
#include "common/settings_record.h"
#include "common/view_panel_state.h"
#include "editor/run_modes.h"
#include "editor/script_files.h"
#include "heat/boiler_panel.h"
#include "heat/can_body.h"
#include "heat/rv_import.h"
#include "script/info_state.h"
#include "main_window/launch_panel.h"
#include "main_window/main_layout.h"
#include "main_window/open_dialog.h"
#include "main_window/window_calls.h"
#include "script/output_plan.h"
#include "params/build.h"
#include "params/compare.h"
#include "params/form17.h"
#include "params/grids.h"
#include "params/param_reader.h"
#include "params/summary.h"
#include "platform/english_words.h"
#include "platform/paths.h"
#include "results/result_files.h"
#include "run/run_start.h"
#include "run/script_paths.h"
#include "session/session.h"

namespace kv::app {
namespace {

constexpr int kWhiteParamMenu = 0xffffff;

// The information window's suffix box, when a script or a read coloured it.
void suffix_from_info(Session& s) {
  const int bg = s.info.para_suffix_bg;
  // White and -1 both count as uncoloured, and the script's own suffix then stays. This has to run
  // before dialog, which builds its filter from para_suffix[0].
  if (bg != kWhiteParamMenu && bg != -1) s.script.para_suffix[0] = s.info.para_suffix;
}

// Asks for a file of the current suffix: with "_Pam.txt" the filter ends in
// "(*_Pam.txt)|*_Pam.txt". An empty result means no file was chosen, and the callers then read
// nothing.
std::optional<std::string> dialog(Session& s) {
  const std::string& suffix = s.script.para_suffix[0];
  OpenRequest req;
  const char* head = s.app.edition == Edition::RNVetch ? "RN-Vetch Parameter files (*" : "Kestrovan Parameter files (*";
  req.filter = std::string(head) + suffix + ")|*" + suffix;
  const std::string& folder = s.app.settings.data_folder;
  std::error_code ec;
  // The data folder is offered only while it exists as a directory; the error_code form keeps a
  // failing check from throwing.
  if (const auto native = platform::to_native_path(folder, s.app.drive_root); native && std::filesystem::is_directory(*native, ec))
    req.initial_folder = folder;
  return ask_file_to_open(s, req);
}

struct BatchPanels {
  bool one = false, two = false;
};

// The panel states are taken before the hiding call, since afterwards they no longer tell what the
// user had open.
BatchPanels hide_panels(Session& s) {
  const auto [one, two] = batch_panels_shown(s);
  BatchPanels b{one, two};
  show_batch_panels(s, false, false);
  Form1_resize_je(s);
  enable_reverse_combustion_check(s);
  return b;
}

void restore_main_script(Session& s) {
  script::ScriptState& st = s.script;
  // Without macrok6 a differing script in slot 1 stays; Read_Rhvetch_GUIClick handles that case
  // itself.
  if (st.script_slot[1] != st.script_slot[0] && st.macrok6) st.script_slot[1] = st.script_slot[0];
}

// A command read: the post-processing panel away, the reader told so.
void command_read(Session& s) {
  show_post_window(s, false);
  s.params.reader_mode = params::ReaderMode::CommandRead;
}

// The common tail of a build whose panels were hidden. The layout runs again once the panels are
// back, as hide_panels ran it after taking them away.
void ending(Session& s, const BatchPanels& b) {
  s.view_panel.draw_mode = 1;
  params::kekka_hyouji(s);
  show_batch_panels(s, b.one, b.two);
  Form1_resize_je(s);
  params::h_set(s);
  params::show_info_scrip(s);
}

void casing_panels(Session& s) {
  heat::casing_panels_after_build(s);
  params::para_style_x(s);
}

}  // namespace

void read_para_RN_NomiClick(Session& s) {
  if (!editor::keikoku_jikkou_read_para(s)) return;
  suffix_from_info(s);
  const std::optional<std::string> path = dialog(s);
  if (!path) return;
  const BatchPanels b = hide_panels(s);
  restore_main_script(s);
  command_read(s);
  params::Read_para_File(s, *path, false);
  editor::Renzoku_c(s, 1);
  s.script.kari_mode = !s.params.compare.rv_zentai;
  s.output.save_flag[0] = false;
  pane_set(s);
  kidou_set(s, s.script.script_slot[1]);
  auto& heat = s.params.heat;
  // The sign of the two z starts tells the two reads apart: positive here, negative in
  // Read_Para_And_RVClick. Taking the magnitude first makes repeated reads stable, so -250 and 250
  // both end as 250.
  heat.par_dd_z1_shoki = std::fabs(heat.par_dd_z1_shoki);
  heat.par_dd_z2_shoki = std::fabs(heat.par_dd_z2_shoki);
  s.app.stop_flag = false;
  hide_compare_panel(s);
  script::Trace_Shokica(s, true);
  script::Macro_jikkou(s);
  ending(s, b);
  casing_panels(s);
}

void Read_Para_And_RVClick(Session& s) {
  if (!editor::keikoku_jikkou_read_para(s)) return;
  suffix_from_info(s);
  // Needs at least two characters of suffix; with fewer the user is asked to load a script and no
  // dialog opens.
  if (s.script.para_suffix[0].size() <= 1) {
    s.ui.notice(platform::in_language(s.app.eng_mode, "左下の起動パネル(ボタン)クリック　スクリプトを読込んで下さい (5)"));
    return;
  }
  if (const std::optional<std::string> path = dialog(s)) {
    const BatchPanels b = hide_panels(s);
    restore_main_script(s);
    command_read(s);
    editor::Renzoku_c(s, 1);
    params::Read_para_File(s, *path, true);
    const std::string& source = s.heat.boiler.data_file;
    // The data file's name is looked at only after the parameter read. A name of two characters or
    // fewer counts as none, and without an existing file the script is not run.
    if (source.size() > 2 && results::result_exists(s, source)) {
      heat::Read_Rv_data(s, source, false);
      auto& heat = s.params.heat;
      // Negative marks a build with data-source values: 250 and -250 both become -250.
      heat.par_dd_z1_shoki = -std::fabs(heat.par_dd_z1_shoki);
      heat.par_dd_z2_shoki = -std::fabs(heat.par_dd_z2_shoki);
      heat::set_nenshou(s, s.params.file.version);
      s.script.kari_mode = !s.params.compare.rv_zentai;
      s.output.save_flag[0] = false;
      pane_set(s);
      kidou_set(s, s.script.script_slot[1]);
      s.app.stop_flag = false;
      script::Macro_jikkou(s);
      ending(s, b);
    }
  }
  casing_panels(s);
}

void Read_para_4Click(Session& s) {
  suffix_from_info(s);
  params::ParamFileDisplay& f = s.params.file;
  // Stays up through the dialog, the read and the build, and is taken down after a cancelled
  // dialog too.
  f.read_para_4_checked = true;
  if (const std::optional<std::string> path = dialog(s)) {
    restore_main_script(s);
    // Set directly and not through command_read, so the post-processing window stays as it is.
    s.params.reader_mode = params::ReaderMode::CommandRead;
    params::Read_para_File(s, *path, false);
    editor::Renzoku_c(s, s.params.row.renzoku.visible ? 1 : 3);
    s.script.kari_mode = true;
    script::set_karix(s);
    s.output.save_flag[0] = false;
    pane_set(s);
    kidou_set(s, s.script.script_slot[1]);
    s.app.stop_flag = false;
    script::Trace_Shokica(s, true);
    script::Macro_jikkou(s);
    s.view_panel.draw_mode = 1;
    params::kekka_hyouji(s);
    params::show_info_scrip(s);
  }
  f.read_para_4_checked = false;
}

void Read_para_KestoClick(Session& s) { params::form17::Para_ReadClick(s); }

namespace {

// The data-source read of the model-generator edition: its dialog, then the read.
void read_rh_vetch(Session& s) {
  if (s.app.edition != Edition::RNVetch) return;
  OpenRequest req{"Rh-Vetch DATA files (*.qui)|*.Qui", 1, ""};
  const std::string& folder = s.app.settings.data_folder;
  std::error_code ec;
  if (const auto native = platform::to_native_path(folder, s.app.drive_root); native && std::filesystem::is_directory(*native, ec))
    req.initial_folder = folder;
  if (const std::optional<std::string> path = ask_file_to_open(s, req)) heat::Read_rh_Vetch(s, *path);
}

}  // namespace

void RhVetch1Click(Session& s) { read_rh_vetch(s); }

void Read_Rhvetch_GUIClick(Session& s) {
  script::ScriptState& st = s.script;
  if (!editor::keikoku_jikkou_read_para(s)) return;
  const BatchPanels b = hide_panels(s);
  // The data belong to the main script: the routine slot's run or an
  // earlier script gives way to it.
  if (st.macrok6) {
    st.script_slot[1] = st.script_slot[0];
    editor::Renzoku_c(s, 1);
  } else if (st.script_slot[1] != st.script_slot[0]) {
    // Slot 0 must name a script file before it replaces slot 1; otherwise both slots keep their
    // scripts.
    if (!script::is_script_file(s, st.script_slot[0])) {
      s.ui.notice(platform::in_language(s.app.eng_mode, "スクリプトを起動してください"));
      return;
    }
    st.script_slot[1] = st.script_slot[0];
    editor::Renzoku_c(s, 1);
  }
  // Stands after both branches, so cur_script follows slot 1 also when neither of them applied.
  st.cur_script = st.script_slot[1];
  read_rh_vetch(s);
  show_batch_panels(s, b.one, b.two);

  Form1_resize_je(s);
  params::show_info_scrip(s);
  casing_panels(s);
  // deck_save_request proposes the last saved deck only while edit_save equals it, so clearing the
  // box makes the next save work out its name afresh.
  if (s.heat.boiler_loaded) s.info.edit_save.clear();
}

void Read_ParaClick(Session& s) {
  const std::string& suffix = s.script.para_suffix[0];
  OpenDialogMemory& m = s.part<OpenDialogMemory>();
  m.filter = "Kestrovan Parameter files (*" + suffix + ")|*" + suffix;
  m.filter_index = 1;
}

}  // namespace kv::app
