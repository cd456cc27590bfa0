/*
 * Tests whether /bin/sh can be executed, unless a probe is set, which then answers instead.
 * rireki_enable only turns the group off; a later success does not turn it on again.
 */
#include "solver/run_history.h"

#include <unistd.h>

#include "model/waits.h"
#include "session/session.h"
#include "solver/solver_state.h"

namespace kv::solver {

bool rireki_host(const Session& s) {
  const RunHistory& h = s.solver.history;
  if (h.host_probe) return h.host_probe();
  return ::access("/bin/sh", X_OK) == 0;
}

bool rireki_enable(Session& s) {
  if (rireki_host(s)) return true;
  RunHistory& h = s.solver.history;
  h.group_font = model::RColor(128, 128, 128);
  h.group_enabled = false;
  return false;
}

}  // namespace kv::solver
