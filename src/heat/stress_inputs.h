// Inputs of the thermal-stress decks: material constants from the header
// lines a generator script writes into a deck and the casing reference
// nodes the decks constrain (the property list is app::StressProperties).
#pragma once

#include <array>
#include <string>

namespace kv {
struct Session;
}

namespace kv::heat {

inline constexpr int kMatKeys = 11;      // keys "1".."9", "A", "B"

struct StressInputs {
  // you_poa_bou [row 1..3][column 1..11]: modulus, Poisson's ratio,
  // expansion per key; 0 when never read.
  std::array<std::array<double, 21>, 5> you_poa_bou{};
  std::array<std::string, kMatKeys + 1> key_text;  // 1..11, with "_" appended
  // The string list coloured yellow: keys 1..4 came from a deck header.
  bool list_yellow = false;

  double E(int key) const { return you_poa_bou[1][static_cast<std::size_t>(key)]; }
  double nu(int key) const { return you_poa_bou[2][static_cast<std::size_t>(key)]; }
  double alpha(int key) const { return you_poa_bou[3][static_cast<std::size_t>(key)]; }
};

// The shortest real text of the slots: 15 significant digits, exponent form
// ("1.2E-5") below 1E-4 and from 1E15 up.
std::string short_real_text(double x);

// Scans the first 20 lines of the deck for material header lines. A missing
// file clears the table and nothing else. False (message written) when a
// value is no number: the scan stops there and so does the calling read.
bool read_young(Session& s, const std::string& deck);

// The diagnostic list "temp_line_" + k + ".txt" in the work folder, only
// while the script window or the information window is shown: the saved
// data name, the material table, the saved heat values, the design's pipe
// figures, the solver code and the sections of the FrontISTR mesh read
// last. False (and told) when the file cannot be written.
bool write_line_get_temp(Session& s, int k);

// Seven reference nodes on the bottom face of the casing (property 100)
// into xyz_work 1..7; an entry with no node keeps its value.
void define_case_kado(Session& s);

// The stainless build test of the casing walls (properties 3 and 4); eight
// top-face nodes into xyz_work 1..8, the lowest z into entry 9.
bool sus_kantai_check(Session& s);

// Smallest / largest coordinate c (1..3) of the first four nodes of the
// elements of property p; 100000 / -100000 when there are none.
double casing_min(Session& s, int c, int p);
double casing_max(Session& s, int c, int p);

}  // namespace kv::heat
