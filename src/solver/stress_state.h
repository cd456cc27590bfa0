// What a thermal-stress stage and the heat control file need of the result
// readers, the stress deck writers and the heater model, installed where the
// program is put together. Unset, a read does nothing, a writer writes
// nothing and the profile reads 0.
#pragma once

#include <functional>
#include <string>

namespace kv {
struct Session;
}

namespace kv::solver {

struct StressSeams {
  // Empties the model store and reads a heat result with its mesh (code 12 a
  // NASTRAN heat result, 56..58 a FrontISTR one).
  std::function<void(Session&, const std::string& result, int code)> read_heat_result;
  // The drawing values become the node temperatures, shown as a contour.
  std::function<void(Session&, int code)> show_temperatures;
  // The stress writers, each given the path it names its file by; true
  // when it wrote.
  std::function<bool(Session&, const std::string& path)> output_stress_nei, output_stress_front, output_stress_calculix;
  // Reads the CalculiX stress deck whole (it sets the deck's node count).
  std::function<void(Session&, const std::string& deck)> read_stress_deck;
  // Writes the element temperature file from a heat result.
  std::function<void(Session&, const std::string& result, const std::string& time)> output_elem_temp;
  // Reads a result file into the model store (an intermediate step).
  std::function<void(Session&, const std::string& result)> read_result;
  // Shows the model after a stage, and the node and element counts.
  std::function<void(Session&)> show_model, show_counts;
  // The heater's temperature profile at height y.
  std::function<double(Session&, double y)> kondo_migi;
  // The fin finder over fmai fins: true when a fin is marked, with the first
  // element rows of the first and last marked fin in xyz_work 1 and 2.
  std::function<bool(Session&, int fmai)> fin_region;
};

}  // namespace kv::solver
