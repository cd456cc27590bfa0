// Reading a solver result: the one entry every way of reading goes through
// (the result menus, the run-slot boxes, the import menu, the OpenFOAM
// result panel), with the result kind from the name and content, the model
// emptied, the reader of that kind from the registry (formats/registry.h),
// and the windows set for post-processing afterwards; and the ways the user
// chooses the file.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::app {

// The sign a read gives the model it read: negative once the element kinds
// of the read model are marked (Session::part<ResultModel>()).
struct ResultModel {
  int result_model_sign = -1;
};

// Reads the result file of the reader state (result_file). A missing file
// is reported and changes nothing.
void Read_Result(Session& s);

// Whether a reader is plugged in for result kind k.
bool result_reader_available(int k);

// The two result-read items of the main menu and their shared dialog
// (mode 1 NEi-style ".out", 70 OpenFOAM or VTK, 0 by the solver choice).
void DreadClick(Session& s);
void Dread_2Click(Session& s);
void Dread_click_1(Session& s, int mode);
// A double click on run slot k's result boxes: j = 2 first stage, 4 the
// thermal-stress stage.
void Dread_k(Session& s, int k, int j);

// The filter bar's number columns opened upwards after a read.
void form4init(Session& s);

}  // namespace kv::app
