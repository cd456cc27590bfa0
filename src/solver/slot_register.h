// Run-slot registration: which slot a saved deck goes into, registering a
// saved or a user-chosen deck, the row colours and the thermal-stress panel.
#pragma once

#include <optional>
#include <string>

namespace kv {
struct Session;
}

namespace kv::solver {

// True when name is the deck of the current slot (same length and text; with
// ELF chosen also when only the last two characters differ). False while no
// slot is current or the current output is output 2.
bool bcheck(const Session& s, const std::string& name);

// A deck the save has written (or a conversion made): into the current slot
// when it is the same deck, else the next one (the forced slot removal first
// when all eight are taken); the slot gets the current solver code.
void register_saved_deck(Session& s, const std::string& deck);

// Registers the deck already stored in slot_file[k][1].
void touroku_bfile_a(Session& s, int k);

// Registers the file the user chose for slot k (nullopt: the dialog was cancelled).
void touroku_bfile_Dyomi(Session& s, int k, const std::optional<std::string>& chosen);

// Why slot registration refuses the chosen file, in the language of the
// window (after the name and location checks' own messages); empty when it
// is accepted.
std::string dyomi_refusal(Session& s, const std::string& file);

// The open dialog's filter for slot files: "inp|*inp" for ".inp".
std::string dyomi_filter(const Session& s);

// Recolours the rows: k a saved deck, 100 + k a user-chosen file, 200 + k and
// 300 + k a result read, -k the slot now running, 0 all names black.
void touroku_font_color_set(Session& s, int code);

// Shows the thermal-stress panel in the model-generator edition when it applies.
void batch_panel2_visible(Session& s);
void touroku_check(Session& s, int k);

// True when the sibling solver's executable is set; otherwise says so.
bool solver_ql_check(Session& s);
// What solver_ql_check says when the executable is not set.
std::string solver_ql_missing_text(const Session& s);

}  // namespace kv::solver
