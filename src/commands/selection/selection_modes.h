// The rule every node selection shares: the mode words, how candidates are
// combined with the selection by the stored mode, and the counts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::commands {

// The mode of a node selection's item 1 as written: the ASCII words after
// lower-casing, the full-width ｎ ｒ ａ only as they stand. nullopt for
// anything else.
std::optional<int> node_mode_word(std::string_view item);

// The Japanese text that names a node selection mode.
std::string_view node_mode_text(int mode);

// New state of one item from its old state and whether it is a candidate.
inline bool combine(int mode, bool selected, bool candidate) {
  switch (mode) {
    case 1: return selected && candidate;
    case 2: return selected || candidate;
    case -1: return selected && !candidate;
    case -2: return !candidate;
    default: return candidate;
  }
}

// Before a number, coordinate or nearness kind: mode new clears the whole
// node selection, mode exclude from all selects exactly the nodes at or
// above the base.
void prepare_node_selection(Session& s, int mode);

// Column 2 of every node row := 1 (mode exclude from all starts so).
void select_every_node_row(Session& s);

// Column 2 := combine(mode, column 2, candidate) for the rows whose number is
// at least the base (every row when all_rows).
void apply_node_candidates(Session& s, int mode, const std::vector<char>& cand, bool all_rows);

// Unselects the rows numbered below the base.
void unselect_below_base(Session& s);

// Selected node rows, in all or at or above the base.
int count_selected_nodes(const Session& s, bool at_or_above_base);

}  // namespace kv::commands
