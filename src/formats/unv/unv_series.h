// The sibling solver suite's results: a series of universal files, one
// thermal (B_therm_0N.unv, B_therm_N.unv from step 10) and one structural
// (BN.unv) file per step beside the model B.unv. A file name is resolved to
// its step's pair, both are read, and the post-processing panel's step list
// is built from the files on disk.
#pragma once

#include <string>

#include "common/format_entry.h"
#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::results {

// data: a path, optionally prefixed "*" (the result-item table is kept) or
// "#" (it is rebuilt). Result: 0 nothing read, 2 thermal and structural
// file, 3 structural only, 4 thermal only.
int Read_Univ_file_A(Session& s, const std::string& data, const app::ReadShow& show = {});

// Reads step j of the current series; true when the model and the chosen
// result item stayed the same and contours were shown.
bool data_set_iter_UNV(Session& s, int j);

// The read of kind universal series: the numbering emptied first.
bool read_unv_result(Session& s);
inline constexpr app::ResultEntry kUnvResultEntry{model::ResultKind::Unv, read_unv_result};

}  // namespace kv::results
