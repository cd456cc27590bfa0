// The design data files (".qui") of the heat-exchanger design program: the
// reader that fills the boiler and fin tables and the data panels, and the
// open command around it.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::heat {

// Full mode (dnaga_nomi false): imports the file and returns 0. Length-only
// mode: returns the heat-exchanger length of the file and leaves its two
// combustion-zone limits in xyz_work [1] and [2]. Returns 0 reading nothing
// outside the model-generator edition, for a name not ending in "qui" (any
// case) and while the current data file does not exist.
double Read_Rv_data(Session& s, std::string_view pname, bool dnaga_nomi);

// The reader over the bytes of a data file (CP932, CR LF or LF lines); pname
// names it for the panels and the data folder.
double Read_Rv_bytes(Session& s, std::string_view bytes, std::string_view pname, bool dnaga_nomi);

// The open command after its file dialog: chosen is the file picked (empty:
// cancelled). Checks the length and zones against the current design when
// the data-check panel asks for it, imports, and builds a checked design.
void Read_rh_Vetch(Session& s, std::string_view chosen);

}  // namespace kv::heat
