// The dictionaries of an OpenFOAM case that feed the OpenFOAM panel and the
// model store, read line by line with key tests (no dictionary parser): the
// control dictionary (time settings, time folders, application, mesh tool),
// the setFields dictionary (box regions as hexahedra, sets by field value)
// and the initial volume-fraction field (cells grouped by value).
#pragma once

#include <string>

#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::import {

// Reads path (a case's system\controlDict) into the case time settings and
// the panel. -100 when the file does not exist; else the last time of the
// folder scan when it ran, else the end time (-100 without one). A time that
// does not read is written as an error and given in `fault` when asked.
double Read_controlDict(Session& s, const std::string& path, app::ReadFault* fault = nullptr);

// Appends a hexahedron per box region and the field-value sets; BadNumber
// when a corner does not read (an error written).
app::ReadFault Read_SetfieldsDict(Session& s, const std::string& path);

// The field the setFields sets assign ("alpha.water" for the set
// "FieldValue alpha.water 1"); "" when there is none.
std::string define_alpha_name(const Session& s);

// Groups the cells (eight-node elements of property 1) by the values of the
// initial field at path: F_0_Cell, F_1_Cell, or F_unf_Cell for a uniform one.
void read_0_alpha(Session& s, const std::string& path);

}  // namespace kv::import
