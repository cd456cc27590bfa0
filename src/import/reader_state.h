// What the OpenFOAM, VTK and ELF readers leave on the windows that call them:
// the OpenFOAM panel of the main window (case path, button states, the time
// list, the mesh tool) with the case time settings, and the run-time fields
// of the information window; and the result file a result read took. The
// windows mirror these; core sets them.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kv::import {

struct FoamPanel {
  std::string case_path;      // VTK_E2: the case folder, or a mesh file in it
  std::string mesh_caption;   // VTK_PANEL: a mesh file the case is built from, or ""
  bool panel_shown = false;   // VTK_PANEL visible
  bool start_enabled = false;       // foam_s "計算開始"
  bool vtk_make_enabled = false;    // VTK_S "VTK-作成"
  bool mesh_read_enabled = false;   // Foam_mesh_ReadB "メッシュ読込"
  bool setfields_enabled = false;   // setfields "Setfield実行"
  bool vtk_combo_shown = false;     // vtk_combo "メッシュのみ" / "解を読む"
  bool vtk_read_shown = false;      // Read_VTKG2 "VTK-読込"
  bool controldict_enabled = false; // ControlDict_B
  std::string mesh_tool = "***";    // foam_mesh_app
  bool mesh_make_enabled = false;   // Foam_mesh_makeB
  std::string application;          // vtks_panel caption
  bool retry_shown = false;         // Retry "初期化": startFrom latestTime
  std::vector<std::string> times;   // OP_result_combo items
  int time_index = -1;              // its selection
  bool times_black = false;         // its font: black once a list was built
  bool diagnostic = false;          // the attribute box reads "p": the place diagnostic
  bool read_foam_checked = false;   // import menu Read_Foam
  bool read_vtk_checked = false;    // import menu Read_VTKG
  std::string memo_text;            // Memo_macro_2: the boundary file after its rewrite
};

// The case time settings of the last control dictionary read.
struct FoamTimes {
  double start = 0, end = 0, delta_t = 0, write_interval = 0;
  double latest = 0;  // latest existing time folder, 0 when none
};

struct ReaderState {
  FoamPanel foam;
  FoamTimes foam_times;
  // The information window's run time ("総所要時間") and its other time
  // fields (script reading, node drawing, node merging, data output,
  // element drawing) as the ELF run log leaves them.
  std::string total_time;
  std::array<std::string, 5> time_fields;
  std::string result_file;  // path of the result file shown; "" none
};

}  // namespace kv::import
