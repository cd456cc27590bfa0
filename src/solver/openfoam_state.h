// The OpenFOAM installations and the OpenFOAM panel's run controls: the
// blueCFD-Core and ESI folders with their confirmed marks, the installation
// chooser, and what the panel's actions keep between calls. The blueCFD
// folder's text itself is the chosen solver's (SolverPick::foam_tools_folder).
#pragma once

#include <array>
#include <string>

namespace kv::solver {

struct FoamInstall {
  // E_Blue: font blue when confirmed, black otherwise; the background tells
  // what the last search found.
  int blue_font = 0, blue_bg = 0xFFFFFF;
  // E_ESI: the ESI folder, ending "\v" and four digits; font green when confirmed.
  // On this system it may also name an OpenFOAM installed here (`here`).
  std::string esi_folder;
  // The OpenFOAM installed on this system that the ESI box names: its
  // etc/bashrc (native, empty when its commands run from PATH as they are)
  // and the version its bashrc tells ("v1912", "11"; empty when unknown).
  bool here = false;
  std::string here_bashrc, here_version;
  int esi_font = 0, esi_bg = 0xFFFFFF;
  int c_blue = 0, c_esi = 0;  // the search combos: item 1 asks for a search
  // vtk_E1: item 0 blueCFD, item 1 ESI; their texts and the selection.
  std::array<std::string, 2> items{"blueCFD", "ESI-OpenCFD"};
  int chosen = 0;
  int chooser_colour = 0xFFFFFF;
  // Installation requests of blueCFD [0] and ESI [1] since the set-up panel
  // was last laid out.
  std::array<int, 2> install_requests{};
};

struct FoamRun {
  bool running = false;     // an action of the panel is under way
  int vtk_tcombo = 0;       // 0 "最終ステップのみ", 1 "すべて"
  std::string vtk_tcombo_text = "最終ステップのみ";
  int vtk_combo = 0;        // 0 "メッシュのみ", 1 "解を読む"
  bool mesh_change_enabled = false;  // foam_mesh_change "修正": disabled from the start
  int retry_font = 0;       // Retry: red once the reset's note was shown; white switches startFrom back
  int drag_dx = 0, drag_dy = 0;  // shared by every draggable panel of the main window
  // The mesh-read and result-read buttons' fonts: red once their hint was shown.
  bool mesh_read_red = false, result_read_red = false;
};

}  // namespace kv::solver
