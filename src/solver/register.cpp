/*
 * Puts Define_Solver into the script handler table through the script::plain wrapper.
 */
#include "solver/register.h"

#include "solver/solver_command.h"

namespace kv::solver {

void register_solver_handlers(script::HandlerTable& t) { t.add(script::Handler::Define_Solver, script::plain<Define_Solver>); }

}  // namespace kv::solver
