// The printed output (".dat") of an ABAQUS run: the node and element
// definitions it prints become the model, its node output the displacements,
// and its stress tables of 8-node solids and 3- or 4-node shells are averaged
// onto the nodes, per shell surface.
#pragma once

#include <string>

#include "common/format_entry.h"
#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::results {

// The column finders of the printed tables' headers (the solver tables'):
// the column of a label in an element or a node table header, and the
// column count of the label's family.
struct AbaqusHeaderColumns {
  int (*element_column)(const std::string& name, const std::string& header);
  int (*family_count)(const std::string& name, const std::string& header);
  int (*node_column)(const std::string& name, const std::string& header);
};

// Reads result_file to its end or to the first fatal message; a field that
// does not read, or a table the file's end cuts, is returned as the fault.
app::ReadFault Read_Result_Abaqus(Session& s, const AbaqusHeaderColumns& columns, const app::ReadShow& show = {});

// The read of kind ABAQUS, with the solver's column finders.
bool read_abaqus_result(Session& s);
inline constexpr app::ResultEntry kAbaqusResultEntry{model::ResultKind::Abaqus, read_abaqus_result};

}  // namespace kv::results
