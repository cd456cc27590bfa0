// What the NASTRAN bulk-data cards of one deck leave for the cards after
// them: the CORD2C systems and the property table. Kept with the deck's state.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kv::import {

// What the property cards left for property p.
struct NasProperty {
  int material = 0;
  int kind = 0;  // 4 PSHELL, 8 PSOLID, 2 PBAR
};

// The cards' state between the lines of one deck.
struct NastranCards {
  static constexpr int kMaxCord = 200;       // CORD2C cards
  static constexpr int kMaxSystem = 199;     // system numbers 1..199
  static constexpr int kMaxProperty = 99999;  // property numbers 1..99,999
  // nas_cord[0]: CORD2C cards read; card r at [9r .. 9r+7] (CID, RID, A1, A2,
  // A3, B1, B2, B3); [9c+8] the card that defines system c.
  std::array<double, 9 * kMaxCord + 8> nas_cord{};
  // prop_tab[p] for property p from 1; grows with the highest p met.
  std::vector<NasProperty> prop_tab = std::vector<NasProperty>(1);
  int prop_card_count = 0;
  // Scratch lines reused from card to card.
  std::array<std::string, 4> work;
};

}  // namespace kv::import
