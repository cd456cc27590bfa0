// The step routines of the post-processing panel for Marc, NISA and NEi
// Nastran results: the values of step j put into the first result rows
// (copied from the step rows held, or read again from the file) and, for
// Marc, the item list of its components.
#pragma once

#include <functional>
#include <string>

#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::results {

// The format readers the post panel's step change and play call: their
// folders under formats/ stand above the panel, so shell/assemble sets these
// slots. Held as Session::part<StepReads>(); while a slot is unset its step
// is not read.
struct StepReads {
  // Step j of a CalculiX result and its item list (data_set_Iter_CalculiX).
  std::function<void(Session&, int)> calculix;
  // The fixed item list of VTK and OpenFOAM results (data_set_Iter_vtk).
  std::function<void(Session&, int)> vtk;
  // Step j of the sibling suite's series of universal files (data_set_iter_UNV).
  std::function<void(Session&, int)> unv;
  // One universal file of that series, its name "*"-prefixed (Read_Univ_file_A).
  std::function<void(Session&, const std::string&, const app::ReadShow&)> unv_file;
  // Step j read again from the file: CalculiX's .frd (Read_Result_CalculiX_frd),
  // Marc's .t19 (Read_Result_Marc), NEi Nastran's output (Read_result_NEi_Static).
  std::function<void(Session&, int, const app::ReadShow&)> frd;
  std::function<void(Session&, int, const app::ReadShow&)> marc;
  std::function<void(Session&, int, const app::ReadShow&)> nei;
};

// Marc: needs eight nodes per element (marc_head[5]).
void data_set_Iter_Marc(Session& s, int j);
// NISA: copies step j from the step rows held in memory.
void data_set_Iter_Nisa(Session& s, int j);
// NEi Nastran: reads step j again from the marks of the first read.
void data_set_Iter_NEinastran(Session& s, int j);

}  // namespace kv::results
