/*
 * Takes a session from its first state to an allocated model store: capacities, folders, init
 * file, settings-file names, then the start-up routine. form_create fills preset row 1 and calls
 * kesto_init, whose init file can change the edition, language, work folder and presets, so the
 * steps that depend on these come after it. start_macro_18 either stops at the model-size panel
 * with Waiting or goes on to the store. From the panel, capa_start_x applies the checked preset
 * through start_set_A and calls start_macro_18 again. The steps share s.app.shell and
 * s.model.caps; a refused folder is remembered as startup_ok 0.
 */
#include "shell/startup.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "common/set_array.h"
#include "script/info_state.h"
#include "main_window/font_sizes.h"
#include "main_window/launch_panel.h"
#include "main_window/main_form.h"
#include "main_window/main_layout.h"
#include "main_window/main_options.h"
#include "main_window/window_calls.h"
#include "shell/settings_copies.h"
#include "view_control/view_control.h"
#include "model/text.h"
#include "platform/codepage.h"
#include "platform/english_words.h"
#include "platform/files.h"
#include "platform/gcc12.h"
#include "platform/paths.h"
#include "run/trace_interval.h"
#include "script/literals.h"
#include "shell/captions.h"
#include "shell/instance_guard.h"
#include "shell/run_history.h"
#include "shell/shell_state.h"
#include "shell/shutdown.h"
#include "solver/slot_panel.h"
#include "solver/solver_state.h"

namespace kv::app {
namespace fs = std::filesystem;

namespace {

constexpr const char* kTempRoot = "C:\\KESTOTEMP\\";
constexpr const char* kProgramData = "C:\\KESTOTEMP\\KESTROVAN";

// Native form of a CP932 folder, matching existing names whatever their case.
std::optional<fs::path> native_of(const Session& s, std::string_view cp932) {
  return platform::native_folder_path(cp932, s.app.drive_root, s.app.folder_listings);
}

std::optional<fs::path> native_file(const Session& s, std::string_view cp932) {
  return platform::native_file_path(cp932, s.app.drive_root, s.app.folder_listings);
}

// Creates the folder private to the user; *created when it was missing.
bool ensure_folder(Session& s, std::string_view cp932, bool* created, std::string* error) {
  auto native = native_of(s, cp932);
  if (!native) {
    if (error) *error = "the folder " + platform::cp932_to_utf8_lossy(cp932) + " is no usable path";
    return false;
  }
  std::error_code ec;
  // Looked up before ensure_private_folder, because afterwards the folder exists in both cases and
  // *created could no longer tell a first run from a later one.
  const bool existed = fs::exists(*native, ec);
  std::string notice;
  if (!platform::ensure_private_folder(*native, &notice, error)) return false;
  if (created) *created = !existed;
  if (!notice.empty()) s.ui.notice(platform::utf8_to_cp932_lossy(notice));
  return true;
}

bool same_folder(std::string_view a, std::string_view b) { return model::equal_ignoring_case(a, b); }

// The face rows of a capacity and factor, formed in 64 bits: a product too
// large for the store's Integer is held at the largest, which the
// allocation then refuses.
int face_rows(int ne, int factor) {
  // With ne 1000000 and factor 4 the product 4000000 fits; with ne 600000000 it would be
  // 2400000000, above 2147483647, and the result is held at 2147483647.
  const std::int64_t p = static_cast<std::int64_t>(ne) * factor;
  return static_cast<int>(std::min<std::int64_t>(p, INT32_MAX));
}

// The three characters before the final separator of the program's folder.
std::string folder_tail(const Session& s) {
  // A folder named "abc15L" gives "15L"; a name under three characters comes back whole, so substr
  // cannot start before the text. The result picks the caption suffix in form_create and permits
  // the switch to RNVetch in read_init_file.
  std::string name = s.app.install_prefix.filename().string();
  return name.size() >= 3 ? name.substr(name.size() - 3) : name;
}

// QLarinMesh has one flavour for both build configurations; the other two editions split on
// build_config "64". The value chooses the init file's name and default content, and is taken
// before that file can change the edition.
InitFlavour flavour(const Session& s) {
  const bool b64 = s.app.build_config == "64";
  switch (s.app.edition) {
    case Edition::QLarinMesh: return InitFlavour::QLarinMesh;
    case Edition::RNVetch: return b64 ? InitFlavour::RNVetch64 : InitFlavour::RNVetch32;
    case Edition::Main: break;
  }
  return b64 ? InitFlavour::Main64 : InitFlavour::Main32;
}

std::string msg(const Session& s, const std::string& eng, const std::string& jap) {
  return s.app.eng_mode ? eng : jap;
}

// Steps 6 and 7: the temporary root and the program-data folder.
bool make_first_folders(Session& s) {
  // The parent comes first because the second folder lies in it. The first refusal ends the loop,
  // and kesto_init then leaves the work folder and the init file path empty.
  for (const std::string& folder : {std::string("C:\\KESTOTEMP"), std::string("C:\\KESTOTEMP\\Kestrovan")}) {
    bool created = false;
    std::string why;
    const std::string shown = platform::shown_path(folder, s.app.drive_root);
    if (ensure_folder(s, folder, &created, &why)) {
      if (created)
        s.ui.notice(platform::worded(s.app.eng_mode, "フォルダ %1 が作成されました。　　初回のみ", {shown}));
      continue;
    }
    s.ui.notice(platform::worded(
        s.app.eng_mode, "%1 作成できません。　フォルダを手動作成するか、セキュリティソフトが効いてる場合、外してみて下さい", {shown}));
    s.ui.notice(platform::worded(s.app.eng_mode, "うまく行かない場合、%1 予め作成願います。 （フォルダ内、読書可必須）", {shown}));
    if (!why.empty()) s.ui.notice(platform::utf8_to_cp932_lossy(why));
    s.app.shell.startup_ok = 0;
    return false;
  }
  return true;
}

// A missing init file is first written with the defaults of this flavour and then read back like
// an existing one, so both cases go through parse_init_lines. When nothing can be read, the values
// kesto_init set before the call remain.
void read_init_file(Session& s, bool command_line) {
  auto& sh = s.app.shell;
  auto native = native_file(s, s.app.init_file_path);
  std::error_code ec;
  if (native && !fs::exists(*native, ec)) {
    std::string why;
    if (!platform::write_file_atomic(*native, default_init_file(flavour(s)), &why, true))
      s.ui.notice(platform::worded(s.app.eng_mode, "%1 を書き込めません。 %2",
                                   {platform::shown_path(s.app.init_file_path, s.app.drive_root),
                                    platform::utf8_to_cp932_lossy(why)}));
  }
  std::string bytes;
  if (!native || !platform::read_file_bytes(*native, bytes)) return;  // the defaults stay in force
  const InitFileValues v =
      parse_init_lines(platform::split_lines(bytes), s.app.edition == Edition::RNVetch);
  if (v.eng_mode) s.app.eng_mode = *v.eng_mode;
  // The request counts only in a program folder whose name ends in "ase". The init file was
  // already chosen and parsed for the earlier edition, so the switch affects what follows, such as
  // the face factor and the settings names.
  if (v.rn_vetch_requested && folder_tail(s) == "ase") {
    s.app.edition = Edition::RNVetch;
    sh.capa.face_combo_shown = false;
  }
  if (!v.work_folder.empty()) s.app.work_folder = v.work_folder;
  sh.user_text = v.user_text;
  if (!v.info_code.empty()) s.info.access_code = v.info_code;
  sh.history_count = v.history_count;
  sh.gwidth = v.gwidth;
  sh.fwidth = v.fwidth;
  if (v.fluid_output_on) {
    choose_fluid_output(s);
    sh.fluid_output_locked = true;
  }
  // presets[0] goes to preset row 2 and presets[1] to row 3. A value of 0 or less leaves the
  // number copied from row 1, so a file may give just some columns: presets[0][1] = 20000 changes
  // size_preset[2][1].
  for (std::size_t r = 0; r < 2; ++r)
    for (std::size_t c = 1; c <= 6; ++c)
      if (v.presets[r][c] > 0) sh.size_preset[r + 2][c] = v.presets[r][c];
  if (v.second_copy_allowed) s.app.task_no = 2;

  // The panel appears when the file asks for it, offers at least one row and the program had no
  // argument. start_macro_18 waits while both shown and font_blue are true; start_set_A clears
  // font_blue to let it pass.
  sh.capa.ner2_shown = sh.capa.ner3_shown = false;
  if (!command_line && v.panel_requested && v.offered_rows() >= 1) {
    sh.capa.shown = true;
    sh.capa.font_blue = true;
    sh.capa.ner2_shown = true;
    sh.capa.ner3_shown = v.offered_rows() >= 2;
    menu_ok(s, false);
  }
  set_123(s, sh.capa.rows());
  int p = v.start_preset;
  if (p >= 1 && p <= 3) {
    // A start preset of 3 falls back to 2 while the third row is hidden.
    if (!sh.capa.ner3_shown) p = std::min(p, 2);
    sh.capa.checked = p;
    hide_view_menu(s);
  }
}

// Step 16: the work folder, and the temporary root when it is another.
void check_work_folders(Session& s) {
  auto& sh = s.app.shell;
  // Both folders are tried even when the first fails, each with its own notice. The comparison
  // ignores case, so a work folder equal to the temporary root is not checked and reported twice.
  auto check = [&](const std::string& folder) {
    std::string why;
    if (ensure_work_folder(s, folder, &why)) return;
    s.ui.notice(msg(s, "Cannot create folder " + folder, "フォルダ " + folder + " を作成できません"));
    sh.startup_ok = 0;
  };
  check(s.app.work_folder);
  if (!same_folder(s.app.work_folder, s.app.temp_root)) check(s.app.temp_root);
  // The name is appended without a separator, so work_folder has to end in one. A failure here
  // gives no notice and leaves startup_ok alone.
  if (s.app.edition == Edition::RNVetch && !s.app.work_folder.empty())
    ensure_folder(s, s.app.work_folder + "RN_VETCH_SCRIPT", nullptr, nullptr);
}

}  // namespace


// An empty folder is how kesto_init marks refused first folders, so that branch returns false
// whatever the new attempt gives: the attempt serves the error text, and the break keeps the
// reason of the first folder that fails.
bool ensure_work_folder(Session& s, const std::string& folder, std::string* error) {
  if (folder.empty()) {
    // The start-up refused the first folders: try them again for the reason.
    std::string why;
    for (const char* first : {"C:\\KESTOTEMP", "C:\\KESTOTEMP\\Kestrovan"})
      if (!ensure_folder(s, first, nullptr, &why)) break;
    if (error) *error = "the work folder is not known" + (why.empty() ? std::string() : ": " + why);
    return false;
  }
  return ensure_folder(s, folder, nullptr, error);
}

// The defaults are set first so that values from the init file replace them. The work folder
// starts as the temporary root, for an init file that names none, and the solver boxes are filled
// last from whichever folder came out.
void kesto_init(Session& s, bool command_line) {
  auto& sh = s.app.shell;
  s.app.settings_state = 2;
  s.app.task_no = 1;
  sh.history_count = 5;
  sh.settings.data_edit_combo = 6;  // "表入力部の幅" "+2"
  sh.user_text.clear();
  s.app.temp_root = kTempRoot;
  // The one work drive: the x86 folder only where the drive has it.
  auto& in = s.solver.install;
  in.program_files = "C:\\Program Files";
  std::error_code ec;
  const auto x86 = native_of(s, "C:\\Program Files (x86)");
  // Without the x86 folder both fields hold "C:\Program Files", so neither is left empty.
  in.program_files_x86 = x86 && fs::is_directory(*x86, ec) ? "C:\\Program Files (x86)" : in.program_files;
  if (make_first_folders(s)) {
    s.app.work_folder = s.app.temp_root;
    s.app.init_file_path = std::string(kProgramData) + "\\" + init_file_name(flavour(s));
    // Rows 2 to 5 start as copies of row 1, which form_create filled before this call. The copy
    // has to come before read_init_file, or it would overwrite the presets from the file.
    for (std::size_t r = 2; r <= 5; ++r) sh.size_preset[r] = sh.size_preset[1];
    read_init_file(s, command_line);
  } else {
    // The empty folder makes ensure_work_folder fail below, so check_work_folders reports it, and
    // the batch box shows the bare name "kesto_bat.sh".
    s.app.work_folder.clear();
    s.app.init_file_path.clear();
  }
  check_work_folders(s);
  // The solver panel's work boxes show the folder and the batch file from
  // the start, before any solver is chosen.
  s.solver.edit22 = s.app.work_folder;
  s.solver.edit25 = s.app.work_folder + "kesto_bat.sh";
  if (s.solver.edit23.empty()) s.solver.edit23 = "未使用";
}

void init_file_set(Session& s) {
  auto& sh = s.app.shell;
  // State 1 or -1 is raised to 2, so the folder check below runs for it too; state 0 skips that
  // check.
  if (std::abs(s.app.settings_state) == 1) s.app.settings_state = 2;
  // The first two characters are the drive, "C:" for the root that kesto_init sets, so kesto_init
  // has to run first.
  const std::string c = s.app.temp_root.substr(0, 2);
  if (std::abs(s.app.settings_state) >= 2) {
    for (const std::string& folder : {c + "\\KESTOTEMP", c + "\\KESTOTEMP\\KESTROVAN"}) {
      if (ensure_folder(s, folder, nullptr, nullptr)) continue;
      const std::string shown = platform::shown_path(folder, s.app.drive_root);
      s.ui.notice(platform::worded(s.app.eng_mode, "フォルダ %1 を作成できません", {shown}));
      sh.startup_ok = 0;
      break;
    }
  }
  // The neutral-file read is not offered.
  app::sw(s, app::Ctl::Read_Kst).visible = false;
  std::string normal = "_V15J1.ini", task2 = "_V15J1_2T.ini";
  if (s.app.edition == Edition::RNVetch) normal = "_V15L3.ini", task2 = "_V15L3_2T.ini";
  if (s.app.edition == Edition::QLarinMesh) normal = "_V2" + normal, task2 = "_V2" + task2;
  // The last four characters are cut and the marks added in front of a new ".ini", language before
  // build: "_V15J1.ini" becomes "_V15J1_eng.ini" in English mode, and "_V15J1_eng_64.ini" when the
  // build is "64" as well. A name passed in must therefore end in ".ini".
  auto suffix = [&](std::string n) {
    if (s.app.eng_mode) n = n.substr(0, n.size() - 4) + "_eng.ini";
    if (s.app.build_config == "64") n = n.substr(0, n.size() - 4) + "_64.ini";
    return n;
  };
  const std::string folder = c + "\\KESTOTEMP\\KESTROVAN";
  auto native = native_of(s, folder);
  std::error_code ec;
  // Without the folder both settings names keep their earlier values.
  if (native && fs::is_directory(*native, ec)) {
    const std::string stem = folder + (s.app.edition == Edition::RNVetch ? "\\RN_set" : "\\Kesto_set");
    sh.settings_name = stem + suffix(normal);
    sh.settings_name_2t = stem + suffix(task2);
  }
}

// The build's capacities and preset row 1 go in before kesto_init, which copies that row to the
// others. startup_ok starts at 1 and is set to 0 by whichever folder step fails later.
void form_create(Session& s, bool command_line) {
  auto& sh = s.app.shell;
  auto& k = s.model.caps;
  std::error_code ec;
  // An empty program path counts as size 0 and a failed size query sets ec; both give SMALL,
  // except in the QLarinMesh edition, which is LARGE whatever the file.
  const auto size = s.app.program_file.empty() ? 0 : fs::file_size(s.app.program_file, ec);
  sh.size_class = ((!ec && size > 11900000) || s.app.edition == Edition::QLarinMesh) ? "LARGE" : "SMALL";
  const bool b64 = s.app.build_config == "64";
  s.app.stop_flag = false;
  sh.startup_ok = 1;
  k.ne_capacity = b64 ? 1000000 : 500000;
  k.node_num_max = b64 ? 3000000 : 1000000;
  k.data_capacity = b64 ? 1000000 : 500000;
  k.set_capacity = b64 ? 200 : 100;
  k.out_group_capacity = 200;
  // Column 0 is a filler so that the columns count from 1, as start_set_A and panel_field_text
  // read them. Column 4 repeats the node and element capacity.
  sh.size_preset[1] = {0, k.ne_capacity, k.node_num_max, k.data_capacity, k.ne_capacity, k.set_capacity,
                       k.out_group_capacity};
  KV_GCC12_FALSE_RESTRICT(sh.capa.face_text = "4";)
  sh.capa.face_combo_shown = !b64;
  s.app.eng_mode = false;
  set_file_menu_caption(s, "データ入力　");

  kesto_init(s, command_line);

  // This overrides the task number 2 an init file may have set, so RNVetch goes on to
  // start_macro_1 below.
  if (s.app.edition == Edition::RNVetch) {
    s.app.task_no = 1;
    script::kankaku_set(s, 100);
  }
  // Outside the "64" build, 500000 times 4 gives 2000000, stored as -2000000; RNVetch takes factor
  // 2 and stores -1000000.
  const int face = face_rows(k.ne_capacity, s.app.edition == Edition::RNVetch ? 2 : 4);
  k.face_limit = face > k.ne_capacity ? -face : face;
  if (std::abs(s.app.task_no) == 2)
    start_macro_2(s, command_line);
  else
    start_macro_1(s, command_line);

  const std::string tail = folder_tail(s);
  if (s.app.edition == Edition::RNVetch)
    s.app.caption_version = (tail == "15L" || tail == "ase") ? " 15L3" : " 15K3";
  else
    s.app.caption_version = tail == "15L" ? " 15L" : " 15K";
  if (s.app.edition == Edition::QLarinMesh && sh.size_class == "LARGE") s.app.caption_version += "L";

  // Runs after kesto_init because the names depend on the edition, the language and temp_root,
  // which are settled there.
  init_file_set(s);
  // The magnet drum case check belongs to the main edition only.
  show_magnet_case_item(s, s.app.edition == Edition::Main);
  // The data-source menu head and its parameter read start hidden; the run
  // series gives them back as they were.
  show_param_read_item(s, false);
  show_data_source_menu(s, false);

  app::view_preset_start(s);
  sh.batch_make_file = s.app.work_folder.substr(0, 2) + "\\KESTOTEMP\\KESTROVAN\\batch_make_marc.txt";
  // The information window's batch rows follow the main window's creation.
  batch_rows_init(s);
}

bool passes_capacity_gate(const Session& s) { return s.model.caps.ne_capacity > 10010; }

// A checked value of 0 takes preset 1. The face factor ends between 1 and 6: "0" gives 1, "9"
// gives 6, and "-4" gives 4, where the minus sign also moves RNVetch back to Main.
void start_set_A(Session& s) {
  auto& sh = s.app.shell;
  const int p = std::clamp(sh.capa.checked, 1, 3);
  long long b = 1;
  if (script::Intcheck(sh.capa.face_text)) {
    b = std::strtoll(sh.capa.face_text.c_str(), nullptr, 10);
    if (b < 0) {
      if (s.app.edition == Edition::RNVetch) s.app.edition = Edition::Main;
      // The settings names contain a mark of the edition, so they are formed again after the
      // change.
      init_file_set(s);
      b = -b;
    }
  }
  // Not an integer: the item index + 1, which is 1 when no item is chosen.
  b = std::clamp<long long>(b, 1, 6);
  const PresetRow& row = sh.size_preset[static_cast<std::size_t>(p)];
  auto& k = s.model.caps;
  k.ne_capacity = row[1];
  k.node_num_max = row[2];
  k.data_capacity = row[3];
  k.set_capacity = row[5];
  k.out_group_capacity = row[6];
  // Preset capacity 500000 with factor 4 gives -2000000. Unlike in form_create, a positive product
  // is stored negative even with factor 1.
  k.face_limit = -face_rows(k.ne_capacity, static_cast<int>(b));
  // Left true, this would make the next start_macro_18 return Waiting again while the panel is
  // shown.
  sh.capa.font_blue = false;
  set_123(s, -p);
  sh.size_set_menu_shown = false;
}

std::string size_status_line(const Session& s) {
  const auto& k = s.model.caps;
  // A checked value other than 2 or 3 is reported as preset 1.
  const int p = s.app.shell.capa.checked == 2 ? 2 : s.app.shell.capa.checked == 3 ? 3 : 1;
  return "*Size_Set=" + std::to_string(p) + " Node_Elem_Lim.=" + std::to_string(k.ne_capacity) +
         " Max_Node_Num.=" + std::to_string(k.node_num_max) + " Max_Data_Num.=" +
         std::to_string(k.data_capacity) + " Set=" + std::to_string(k.set_capacity) + "*";
}

// capa_start_x passes first as false, so the design, the settings read and the run-slot default
// are not repeated after the panel, while the start batch call, history and solver detection are
// gone through again.
StartupResult start_macro_18(Session& s, bool first) {
  auto& sh = s.app.shell;
  auto& seams = sh.seams;
  sh.size_status = size_status_line(s);
  caption_set(s);
  if (Execute_Batch_top(s)) move_main_window_down(s, 5);  // the window steps aside while the batch starts
  font_size_set(s, 10);
  if (first) {
    set_design(s, 1);
    Readfile_F2(s);
    // The run-slot panel opens on "熱応力解析を行う" with the temperature data deleted.
    solver::radio_StressClick(s);
  }
  rireki_startup(s);
  if (seams.detect_solvers) seams.detect_solvers(s);
  // Waiting returns before Set_array, so the preset can still change the capacities the store is
  // made with.
  if (sh.capa.shown && sh.capa.font_blue) {
    menu_ok(s, false);
    return StartupResult::Waiting;
  }
  // A store that is already allocated is kept. A Stopped result, or a stop_flag set while the
  // result is Ok, ends the start without a notice; other results show the sizes that failed.
  const app::AllocResult r = s.model.allocated ? app::AllocResult::Ok : app::Set_array(s);
  caption_set(s);
  if (r != app::AllocResult::Ok || s.app.stop_flag) {
    if (r != app::AllocResult::Ok && r != app::AllocResult::Stopped)
      s.ui.notice(msg(s, "The model store could not be allocated: " + sh.size_status,
                      "配列確保できません: " + sh.size_status));
    menu_ok(s, false);
    return StartupResult::Stopped;
  }
  sh.capa.shown = false;
  Emac_reset(s);
  Macro_panel_size_set_full(s);
  Kst_pane_text_set(s);
  Macro_panel_size_set(s);
  if (seams.start_script) seams.start_script(s);
  s.app.startup_marker = "start";
  return StartupResult::Done;
}

// Only marks the preset; the capacities change when start_set_A applies it.
void size_set_2Click(Session& s) { s.app.shell.capa.checked = 2; }
void size_set_3Click(Session& s) { s.app.shell.capa.checked = 3; }

bool capa_start_x(Session& s) {
  auto& sh = s.app.shell;
  std::string v = sh.capa.face_text;
  const bool two = v.size() == 2;
  // A two-character text is cut to its last digit from 1 to 9, and face_text follows: "-4" becomes
  // "4" and "12" becomes "2". A text without such a digit stays as it is.
  if (two) {
    const std::string pair = v;
    for (char c : pair)
      if (c >= '1' && c <= '9') v = sh.capa.face_text = std::string(1, c);
  }
  KV_GCC12_FALSE_RESTRICT(if (!sh.capa.face_combo_shown)
    v = s.app.edition == Edition::RNVetch ? "2" : s.app.edition == Edition::QLarinMesh ? "4" : "6";)
  const bool digits = !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '1' && c <= '9'; });
  // One digit from 1 to 6 passes. An empty value, "0", "7" or "123" returns false before the panel
  // is disabled, so the user can correct the entry.
  if (!digits || v.size() > 1 || v[0] > '6') return false;
  s.info.shown = false;
  hide_view_menu(s);
  sh.capa.enabled = false;
  start_set_A(s);
  // start_set_A must have run by now, because this call allocates with the capacities in force.
  // The menus open only if the start got as far as Done.
  menu_ok(s, start_macro_18(s, false) == StartupResult::Done);
  macro_panel_hyouji(s);
  if (two) {
    Kst_pane_text_set(s);
    Macro_panel_size_set(s);
    Form1_resize_je(s);
    s.part<ViewFieldsBlue>().on = true;
  }
  return true;
}

void menu_ok(Session& s, bool ok) {
  auto& sh = s.app.shell;
  // ReadClick tests this flag before it offers a script. When it is false the first menu becomes
  // the edition's finish item, which leaves a way out while the panel waits or after a stopped
  // start.
  sh.menus_ok = ok;
  const bool e = s.app.eng_mode;
  if (ok)
    set_file_menu_caption(s, e ? "File  " : "データ入力　　");
  else if (s.app.edition == Edition::QLarinMesh)
    set_file_menu_caption(s, e ? "Finish Q-LARIN-MESH" : "Q-LARIN-MESH 終了");
  else if (s.app.edition == Edition::RNVetch)
    set_file_menu_caption(s, e ? "Finish RN-Vetch" : "RN-Vetch 終了");
  else
    set_file_menu_caption(s, e ? "Finish Kestrovan" : "KESTROVAN 終了");
}

void Max_del(Session& s) {
  if (s.app.shell.startup_ok != 0) return;
  withdraw_zoom_and_read_items(s);

}

void set_123(Session& s, int mode) {
  const int a = std::abs(mode);
  // The sign is treated differently in the two ranges: -2 passes through its absolute value, while
  // -12, 0 and 4 leave the highlight unchanged.
  const bool valid = (a >= 1 && a <= 3) || (mode >= 11 && mode <= 13);
  if (valid) s.app.shell.capa.highlight = mode;
}

std::string panel_field_text(const Session& s, int row, int column) {
  const bool e = s.app.eng_mode;
  const char* label = "";
  // Column 4 has no label and gives an empty text, as does a column out of range, so the column
  // index below stays valid. The row is clamped instead: 0 reads row 1 and 9 reads row 5.
  switch (column) {
    case 1: label = e ? "Nodes Elements=" : "節点要素数="; break;
    case 2: label = e ? "Node Num.=" : "節点番号="; break;
    case 3: label = e ? "Num. of Data=" : "データ数="; break;
    case 5: label = e ? "Set=" : "セット数="; break;
    case 6: label = e ? "Output=" : "出力数="; break;
    default: return {};
  }
  const auto& p = s.app.shell.size_preset[static_cast<std::size_t>(std::clamp(row, 1, 5))];
  return label + std::to_string(p[static_cast<std::size_t>(column)]);
}

std::string panel_heading_text(const Session& s) {
  return s.app.eng_mode ? "Limitation (Maximum Size) of the Model" : "上_限_設_定";
}

}  // namespace kv::app
