// The settings file's record: the user-interface state carried from one run
// of the program to the next (folders, start-up slots, window places, view
// and solver choices). The shell reads and writes the file
// (shell/settings_file); every room reads the record through s.app.settings.
#pragma once

#include <array>
#include <string>

namespace kv::app {

// The start-up script slots 1..30 (the launch buttons run them).
constexpr int kStartSlots = 30;

enum class SettingsEdition { Main, QLarinMesh, RNVetch };

struct WindowRect {
  int left = 0, top = 0, width = 0, height = 0;
};

// A solver's two lines.
struct SolverLines {
  bool chosen = false;     // its radio button (solvers 3 and 11 have none)
  int install_sel = 0;     // solver_install_sel[s], 0..99
  std::string path_box;    // the text of its path box
  std::string other_path;  // solver_other_path[s]
  bool path_marked = false;  // the box coloured for a present path (solvers 9 to 11)
};

// One filter-bar column: combo, minimum, maximum, middle, mode.
struct FilterRow {
  std::string combo, min, max, mid, mode;
};

struct SettingsFile {
  // Line 1.
  double version = 1.434309;             // written: program_version; read: the file's version
  int edit20 = 144, edit21 = 144;        // selection panel widths, normal and while selecting
  std::array<int, 4> button_sizes{95, 105, 95, 36};
  int fix_mark_width = 0, fix_mark_angle = 0;
  int con_bar = 50;                      // 0..100
  int shade_xyz = 2;
  int xjiku_combo = 0;                   // 0 "Blue", 1 "Red"
  int fluid_output = 0;                  // j_onof_p
  std::string edit40 = "300", edit39 = "40", edit41 = "290", edit38 = "40", edit42 = "152";
  int location_teikei = 0;
  bool rireki = false;
  bool rv_zentai = false;
  bool style_y = false;
  std::array<int, 2> ihaba{350, 170};
  int keikoku = 0;
  int gokan_c = 1;
  int help_left = 0, help_top = 0;
  bool param_modern = false;
  int set_min_max_f4 = 0;
  int edit45 = 0;
  int men_set_combo = 3;
  bool teikei_setp_lowered = false;
  int power_shell = 0;
  bool power_shell_enabled = true;
  int c_spooles = 0;
  int data_edit_combo = 0;
  int combo_180360 = 0;
  std::string edit2d = "3", edit3d = "3";
  int combo_shou = 0;
  // Line 2 and the theme lines: design_rgb[0] the theme, [1..45] swatches;
  // palette[t][k], t = 1..15 (15 the spare row), k = 13..45.
  std::array<int, 46> design_rgb{};
  std::array<std::array<int, 46>, 16> palette{};
  // Line 18.
  WindowRect f1, f2, f4, f6, f7, f10, f11, f13, f14;
  int jhaba = 0;
  int d_cal = 0, design_combo = 0, etaka = 17, shell_ucolor = 1, bch_wait = 0;
  bool help_linked = false;
  std::string edit_hika = "30";
  int work_qlarin = 0, c_cal = 0, cont_bands = 10;
  bool cont_bands_red = false;
  // Lines 19 to 21; axis_design[k][0] in force, [k][1..30] per start-up slot.
  std::array<std::array<double, 31>, 6> axis_design{};
  bool v_zahyou = false;                 // the coordinate-axis button lowered
  int coord_mode = 0;                    // -2 once line 20 was read
  bool arrow_lines = false;
  int font_size = 9;
  bool macro_h = false;
  bool zent_global = false;
  int design_color = 0;
  // Lines 22 to 38.
  std::string script_dir0, script_dir3, picture_folder, data_folder, result_folder, input_folder;
  std::array<std::string, 13> search_list{};
  // Lines 39 to 98: the thirty start-up slots.
  std::array<std::array<int, 6>, 31> view_preset{};
  std::array<double, 31> move_steps{};
  std::array<std::string, kStartSlots + 1> kidou_script{};
  // Line 99.
  bool post_check1 = false, post_check2 = false;
  double rot_step = 10, move_step = 0, zoom = 1.2, deform_mag = 1;
  std::array<double, 4> view_rot{0, 10, 160, 0};  // [1..3] about x, y, z
  // Line 100: left, top pairs of the captions; copy frame left, top, right, bottom.
  std::array<int, 2> scale_box{}, maxmin_box{}, fname_box{};
  int draw_interval = 2000;
  std::array<int, 4> copy_frame{};
  // Line 101 and the filter rows.
  int filter_columns = 3;                // 1..6
  int solver_count = 11;                 // solver_install_sel[0]
  std::array<FilterRow, 7> filter_rows{};  // [1..6]
  std::array<SolverLines, 12> solvers{};   // [1..11]
  std::array<std::string, 3> vtk_e1{};     // [1], [2]
  // The "10," line.
  double par_sui_atu_qrv = 0, par_reserve = 0, par_heat_s = 4, par_heat_s_saved = 4, par_shoki_ondo_rv = 0;
  // The option line.
  int solid_check = 0, e_zokusei_mat = 0, front_adv_keikoku = 2;
  bool param_on_top = false;
  int para_mode = 1;                     // 0 para_nashi, 1 para_tomo, 2 para_nomi
  WindowRect param;                      // the parameter window
  // The last lines.
  std::array<std::string, 31> kidou_pair{};
  std::string program_path;
  std::string input_file;
};

}  // namespace kv::app
