// The heat-exchanger (boiler) models' data as the readers and commands leave
// them, with the values restored from a solver deck's title line.
#pragma once

#include "common/boiler_tables.h"
#include "common/title_values.h"

namespace kv::heat {

struct HeatState {
  BoilerData boiler;
  bool boiler_loaded = false;  // heat-exchanger (boiler) data are loaded
  TitleValues title_values;    // restored from the title line of solver data
};

}  // namespace kv::heat
