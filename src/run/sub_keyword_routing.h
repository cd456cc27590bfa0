// The command words that share one word for several operations (node and
// element selection, node copy, symmetric copy, element copy) choose the
// operation from items 1 to 3 of the line. Each choice ends in one handler.
#pragma once

#include "run/command_tables.h"

namespace kv {
struct Session;
}

namespace kv::script {

// A handler with its one fixed argument.
struct Routed {
  Handler handler = Handler::None;
  int arg = 0;
};

// Selection of kind 1 (nodes) or 2 (elements).
Routed choose_selection(Session& s, int kind);
// Node copy; only the Japanese table sends item 1 "head" to the CSV heading.
Routed choose_node_copy(Session& s, int i, bool english);
// Symmetric node copy; refused with a message in a spherical system.
Routed choose_sym_copy(Session& s, int i, bool english);
// Element copy; refused with a message after node or element outputs unless
// the routine slot is shown. Reads (and may rewrite) the option in item 1.
Routed choose_elem_copy(Session& s, int i, bool english);

int route_selection(Session& s, int i, int kind);
int route_node_copy(Session& s, int i, bool english);
int route_sym_copy(Session& s, int i, bool english);
int route_elem_copy(Session& s, int i, bool english);

}  // namespace kv::script
