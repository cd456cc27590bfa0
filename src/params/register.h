// Fills in the handlers of the parameter window's script commands.
#pragma once

#include "script/handlers.h"

namespace kv::params {

void register_params_handlers(script::HandlerTable& t);

}  // namespace kv::params
