// FrontISTR's visualisation results: AVS UCD text files, one per output
// step, the step number between the last two dots of the name
// (m.vis_psf.0003.inp). The run's mesh (m.msh) gives the model when it
// exists, else the file's own nodes and cells do; the node data give
// displacements (node_vec columns 1..3) or temperatures (column 4), also
// copied to the step rows.
#pragma once

#include <string>
#include <string_view>

#include "common/format_entry.h"
#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::results {

// Reads a FrontISTR mesh into the model store.
using MeshReader = app::ReadFault (*)(Session& s, std::string_view path, bool node_only, const app::ReadShow& show);

// True when data is an AVS result name (".vis" in it), after reading it
// (with the mesh beside it when read_mesh is given and the mesh exists);
// false with a notice (not in batch mode) otherwise, and false when the
// file cannot be read (the model is then as it was, mesh included).
bool Read_Front_Datafile_a(Session& s, const std::string& data, MeshReader read_mesh);
// Reads the file; neyomi: nodes and cells come from the file. A file that
// cannot be read whole is refused with a message and leaves the model as it
// was (false).
bool Read_Front_Datafile(Session& s, const std::string& data, bool neyomi);
// The step number between the last two dots of a name (0 with fewer dots).
int define_iter_front(std::string_view buf);
// A header line: "nn"/"ee" + line give its node and cell counts; a line of
// five numbers gives 100; a line of digits only its value; -1 otherwise.
int define_hiteijyou(std::string_view buf);

// The read of the FrontISTR kinds: a result that is no AVS result ends the read.
bool read_frontistr_result(Session& s);
inline constexpr app::ResultEntry kFrontistrResultEntry{model::ResultKind::Frontistr, read_frontistr_result};
inline constexpr app::ResultEntry kFrontistrLetteredResultEntry{model::ResultKind::FrontistrLettered, read_frontistr_result};
inline constexpr app::ResultEntry kFrontistrPsfResultEntry{model::ResultKind::FrontistrPsf, read_frontistr_result};
inline constexpr app::ResultEntry kFrontistrHeatResultEntry{model::ResultKind::FrontistrHeat, read_frontistr_result};

}  // namespace kv::results
