// What reading decks and meshes leaves beside the model store: the element
// kind flags of the last header, the node-number offset of an appending
// import, the section table of a FrontISTR mesh and the property-to-material
// table of the element sets, the NASTRAN systems and properties.
#pragma once

#include <vector>

#include "import/nastran_card_state.h"

namespace kv::import {

// One !SECTION line: group number, section kind, shell thickness, and
// whether the section is no shell section.
struct SectionRow {
  int group = 0;
  int kind = 0;
  float thickness = 0.0f;
  bool not_shell = false;
};

struct DeckState {
  // A header named a twenty-node solid ("3d20"); the result readers clear it.
  bool c3d20 = false;
  // Added to the node numbers of element lines (0, or the largest node
  // number of the model when a deck is appended).
  int import_node_offset = 0;
  // The last import command chose a Marc deck: face code 0 then means the
  // Mentat numbering.
  bool last_import_marc = false;
  // Sections in the order of their lines, from entry 1 (entry 0 unused).
  std::vector<SectionRow> section_tab = std::vector<SectionRow>(1);
  int section_count() const { return static_cast<int>(section_tab.size()) - 1; }
  // real_group_tab[p]: the material of the elements of property p (0 when
  // none), p from 1; it grows with the highest property met.
  std::vector<int> real_group_tab = std::vector<int>(1, 0);
  int real_group_max = 0;   // highest property number met
  int real_group_used = 0;  // properties 1..max in use
  // Nodes of the NASTRAN deck read last (the run series' progress).
  double deck_node_count = 0;
  // CORD2C systems and property cards of a NASTRAN deck.
  NastranCards nastran;
};

}  // namespace kv::import
