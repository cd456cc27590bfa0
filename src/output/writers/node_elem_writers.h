// The node and element writers of the node and element output statements:
// data lines only, for statement k = out_count, into the open deck. Lines
// are built in one reused buffer; numbers go through the fixed-width forms.
#pragma once

namespace kv {
struct Session;
}

namespace kv::output {

class DeckFiles;

// The node lines in the statement's layout.
void Save_Node(Session& s, DeckFiles& deck);

// NASTRAN cards: kind 1, 2, 4, 8, 10, 90, 91 (CHEXA family), 6 or 15 (CPENTA).
void Save_Elem_CHEXA(Session& s, DeckFiles& deck, int kind);
void Save_Elem_CPENTA(Session& s, DeckFiles& deck, int kind);

// Marc connectivity, code 60 (fixed fields) or 61 (comma-separated).
void Save_elem_Marc(Session& s, DeckFiles& deck, int code, int unit);
void Save_Elem_nisa(Session& s, DeckFiles& deck);
void Save_Elem_ABAQUS(Session& s, DeckFiles& deck);
// Element temperature lines (node temperatures of node_vec column 4).
void save_elem_ABAQUS_temp(Session& s, DeckFiles& deck);
void Save_Elem_ANSYS(Session& s, DeckFiles& deck);

// The next block of the memo buffer between its markers; false (after an
// error message) when there is no such block.
bool Save_memo(Session& s, DeckFiles& deck);

}  // namespace kv::output
