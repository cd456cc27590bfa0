// Duplicate quadrilaterals of the fin section: the test and the repair that
// drops every later copy together with its row values.
#pragma once

#include <string>

#include "common/boiler_tables.h"

namespace kv::heat {

// Drops the later copies among fin_int rows 1..ix (and the boiler_rows rows
// with them), keeping the order; returns the number kept. *report gets the
// text of the message box.
int Refine_fin(BoilerData& b, int ix, std::string* report);

}  // namespace kv::heat
