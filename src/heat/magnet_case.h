// The magnet drum case check: a case folder's settings file input\input.txt
// read into the case values, its part meshes (Parts\*.stl) loaded as element
// sets, the magnets and the inflow face measured against the settings, and
// reference geometry added so the settings can be seen against the parts.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::heat {

inline constexpr int kMaxParts = 8;
inline constexpr int kMaxPoles = 30;  // rows of the magnet table

struct MagnetPart {
  std::string file;  // as input.txt names it
  bool magnet = false;
};

// What one reading of input.txt leaves; lengths in millimetres.
struct MagnetCase {
  std::string input_path;    // input.txt (CP932)
  std::string parts_folder;  // with its final separator
  std::array<double, 19> slot{};  // value slots 1..18; a key not given is 0
  bool yz = false;           // the powder region lies in the YZ plane
  double yz_x = 0, yz_cy = 0, yz_cz = 0, yz_ly = 0, yz_lz = 0;  // its YZ placement
  std::vector<MagnetPart> parts;
  int poles = 0;             // N; 0 when not given
  std::array<std::array<double, 5>, kMaxPoles + 1> table{};  // rows 1..N, columns 1..4
};

// Appends one part file (CP932 path) after the store's nodes and elements.
using PartReader = std::function<void(Session&, const std::string&)>;

// Steps of the check's reading: the preconditions and input.txt. False when
// the check ends here (after its message).
bool read_magnet_case(Session& s, const std::string& data, MagnetCase& c);

// The parts, measurements, checks and reference geometry with their sets.
// False when the check ended early (after its message); the text panel is
// then left alone.
bool build_magnet_case(Session& s, MagnetCase& c, const PartReader& read_part);

}  // namespace kv::heat
