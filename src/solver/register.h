// Fills in the solver command's handler.
#pragma once

#include "script/handlers.h"

namespace kv::solver {

void register_solver_handlers(script::HandlerTable& t);

}  // namespace kv::solver
