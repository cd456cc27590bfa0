// The import submenu's operation: the file-open dialog prepared for a kind
// of file, the choice checked and handed to the import operations by its
// extension; the append import of a NASTRAN deck with the placement of the
// new part, the continuous-run list of the text panel and the OpenFOAM
// panel's "VTK-読込".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::app {

// Whether a deck class from Input_type may be read under the CalculiX and
// ABAQUS kinds: ABAQUS (30) or CalculiX with a solver variant (40 .. 40.4).
bool inp_class_accepted(double c);

// The import operation of every item of the submenu.
void read_nisa_nas_rr(Session& s, const std::string& kaku);
// The dialog filter as Qt takes it: "caption (patterns);;...", each
// pattern also in lower and upper case.
std::string qt_filter(std::string_view vcl);
// The submenu's items by name, and an item chosen: import_node_offset := 0,
// then the operation with the item's kind ("Read_CALX": ".inpa" with the
// ABAQUS solver chosen, else ".inpc").
std::vector<std::string> import_item_names();
void import_item(Session& s, std::string_view name);

// The continuous-run list: a click notes the item number, a double click
// reads the selected deck, the button reads item number Edit17.
void list_renzokuClick(Session& s);
void list_renzokuDblClick(Session& s);
void read_mac_2_list(Session& s);

// "VTK-読込" of the OpenFOAM case panel.
void Read_VTKG2Click(Session& s);

}  // namespace kv::app
