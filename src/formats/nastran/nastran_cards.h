// Single bulk-data cards of a NASTRAN deck into the model store: GRID cards in
// fixed 8-column fields or free form, element cards (CTRIA3 .. CHEXA, RBAR)
// with their continuation line, CORD2C systems and the PSHELL, PSOLID and
// PBAR property cards. The deck reader reads the lines (lower case, blanks
// kept, "$" comments skipped), raises node_count or elem_count before a GRID
// or element card, and calls these one card at a time.
#pragma once

#include <string>
#include <string_view>

#include "import/nastran_card_state.h"

namespace kv {
struct Session;
}

namespace kv::import {

// Empties the systems and the property table, as a deck or a run starts.
void clear_nastran_cards(NastranCards& c);

// How a card that stores without a count went.
enum class CardRead { Ok, NotRead, BadNumber };

// GRID cards. Fixed format when the line has no comma and its number and
// coordinate fields read as numbers in their columns.
bool node_fixcheck_nas(std::string_view buf);
// Fixed fields into node row node_count; the CP column's last digit becomes
// the csys kind. A node number at node_num_max or above, or a full store, is
// reported, sets stop_flag and stores nothing (NotRead).
CardRead set_node_grid_Fix(Session& s, std::string_view buf);
// Free form (commas, or blanks repaired into commas): node number, CP, x, y,
// z into row node_count; a CP naming a CORD2C system makes the coordinates
// cylindrical in it. NotRead with fewer than five fields; limits as above.
CardRead set_node_grid_comma(Session& s, std::string_view buf);
CardRead set_node_grid_C(Session& s, std::string_view buf);
// The line with a comma before every number that a blank precedes, and a
// closing comma.
std::string set_buf_B2(std::string_view buf);


// Element cards. Results counting node numbers are kBadNumberResult (deck
// lines) when a field does not convert; nothing is stored then.
// Node fields found in fixed columns (negative or 0 when the line has a comma).
int elem_fixcheck_nas(int nee, std::string_view buf);
// Fixed fields into row elem_count: nee 1 an RBAR (number, two nodes); else
// number, property, min(nee, 6) nodes, the rest from the continuation buf2.
CardRead set_elem_Fix(Session& s, int nee, std::string_view buf1, std::string_view buf2);
// Free form: number, property, up to six nodes; blanks repaired when the
// commas give one node or none. The node numbers read.
int set_elem_comma_1(Session& s, std::string_view buf);
// RBAR: number and two nodes; the fields read less one.
int set_elem_comma_11(Session& s, std::string_view buf);
// A first line of six nodes and its continuation line (CHEXA, ten-node CTETRA).
int set_elem_comma_2(Session& s, std::string_view buf, std::string_view buf2);
int set_elem_gyou1_c(Session& s, std::string_view buf);
int set_elem_gyou11_c(Session& s, std::string_view buf);
int set_elem_gyou2_c(Session& s, std::string_view buf1, std::string_view buf2);

// PSHELL, PSOLID, PBAR with commas: the material of the property; i is the
// reader's line number for the messages. Duplicates and numbers outside
// 1..99,999 are reported and change nothing.
CardRead set_shell_solid_pmatx(Session& s, int i, std::string_view buf);

}  // namespace kv::import
