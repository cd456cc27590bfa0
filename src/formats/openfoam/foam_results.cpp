/*
 * Works out which OpenFOAM case a picked result file belongs to and loads it into the model store.
 * Read_result_Openfoam resets the shared time state, derives the case folder from the picked path
 * or the panel's path, and reads the control dictionary on the way. It then loads either the
 * polyMesh or the converter's VTK file, never both. read_foam_result runs it, falls back to a
 * plain VTK read when the store is still without nodes, and ends by applying step 0.
 */
#include "formats/openfoam/foam_results.h"

#include <string>

#include "formats/openfoam/foam_case.h"
#include "formats/openfoam/foam_common.h"
#include "formats/openfoam/foam_dicts.h"
#include "formats/openfoam/polymesh_reader.h"
#include "formats/vtk/vtk_reader.h"
#include "formats/vtk/vtk_steps.h"
#include "import/reader_state.h"
#include "model/text.h"
#include "script/literals.h"
#include "session/session.h"

namespace kv::import {
namespace {

bool ends_ci_foam_results(std::string_view t, std::string_view key) {
  return t.size() >= key.size() && model::equal_ignoring_case(t.substr(t.size() - key.size()), key);
}

}  // namespace

void Read_result_Openfoam(Session& s) {
  FoamTimes& ft = s.readers.foam_times;
  const FoamPanel& panel = s.readers.foam;
  ft = FoamTimes{};
  ft.latest = -1;
  const std::string picked = case_path_text(s.readers.result_file);
  const std::string D = folder_of(picked);
  // For "C:\case\VTK\a.vtk" D is "C:\case\VTK" and folder "C:\case"; the branches below may
  // replace folder.
  std::string folder = folder_of(D);
  bool vtk_file = false, vtk_folder = false, found = false, dict_read = false;
  const bool in_vtk = model::equal_ignoring_case(name_of(D), "vtk");
  if (in_vtk) {
    vtk_file = ends_ci_foam_results(picked, ".vtk");
    found = case_folder_exists(s, folder + "\\constant");
  }
  if (!vtk_file) {
    const std::string box = case_path_text(panel.case_path);
    // With a .unv picked and none in the panel, folder stays the parent of D. Otherwise a .unv in
    // the panel gives its own folder, and without one D itself is the case.
    if (!(ends_ci_foam_results(picked, ".unv") && !ends_ci_foam_results(box, ".unv"))) folder = ends_ci_foam_results(box, ".unv") ? folder_of(box) : D;
    if (case_file_exists(s, folder + "\\system\\controlDict")) {
      Read_controlDict(s, folder + "\\system\\controlDict");
      dict_read = true;
      found = case_folder_exists(s, folder + "\\" + time_text(ft.latest));
    }
    std::string T = name_of(D);
    // Once the dictionary is read, the time chosen in the panel replaces the picked folder's name;
    // an index outside the list leaves T empty.
    if (dict_read)
      T = panel.time_index >= 0 && panel.time_index < static_cast<int>(panel.times.size())
              ? panel.times[static_cast<std::size_t>(panel.time_index)]
              : std::string();
    if (script::Floatcheck(T) && case_folder_exists(s, folder + "\\" + T)) found = true;
  }
  if (found) {
    vtk_folder = case_folder_exists(s, folder + "\\vtk");
    const std::string points = folder + "\\constant\\polyMesh\\points";
    if (case_file_exists(s, points) && check_polymesh(s, points) == kPlacePolyMesh && !(vtk_folder && vtk_file))
      Read_Foam_file(s, folder + "\\constant\\polyMesh\\");
  }
  if (vtk_file && vtk_folder) Read_Vtk_file(s, s.readers.result_file, false);
}

}  // namespace kv::import

namespace kv::results {

bool read_foam_result(Session& s) {
  import::Read_result_Openfoam(s);
  const std::string& file = s.readers.result_file;
  // The size test keeps size() - 4 from wrapping round on a shorter name.
  if (s.model.node_count == 0 && file.size() >= 4 && model::equal_ignoring_case(std::string_view(file).substr(file.size() - 4), ".vtk"))
    import::Read_Vtk_file(s, file, false);
  data_set_Iter_vtk(s, 0);
  return true;
}

}  // namespace kv::results
