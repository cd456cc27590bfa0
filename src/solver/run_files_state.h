// Set-up choices the solver files of FrontISTR, NEi Nastran, ELF and the
// sibling suite read, and the state of the sibling suite's step copies.
#pragma once

#include <string>

namespace kv::solver {

struct RunFilesState {
  std::string vsn_use = "Use_Vsn";   // NEi configuration copy choice (item 1 "No use")
  int vsn_use_index = 0;
  bool nastrancmd_enabled = false;   // both NEi programs found: the choice is offered
  int copy_lst = 0;                  // Copy_LST's item: 0 "DO_Not_Save_LST", 1 "Save_LST" (listings kept)
  int work_qlarin_index = 0;         // 0 the work folder, 1 "*", 2 the data's sub folder
  unsigned run_ticks3 = 0;           // clock when the last history copy was written (ms)
  int run_stats0 = 0;                // elapsed ms of the last solver run
};

}  // namespace kv::solver
