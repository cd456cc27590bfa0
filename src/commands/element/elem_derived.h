// The conversion forms of the element copy command, registered together:
// shells on solids, solids from shells, regrouping and second-order copies,
// skins, bars and triangles.
#pragma once

#include "script/handlers.h"

namespace kv::commands {

void register_derived_element_handlers(script::HandlerTable& t);

}  // namespace kv::commands
