/*
 * Finds a plan code's writer by scanning the session's table; Count is rejected before code_of
 * sees it.
 */
#include "output/writer_row.h"

#include "session/session.h"

namespace kv::output {

const WriterRow* writer_of(Session& s, PlanCode c) {
  if (c == PlanCode::Count) return nullptr;
  for (const WriterRow& w : s.part<Writers>().rows)
    if (w.code == code_of(c)) return &w;
  return nullptr;
}

}  // namespace kv::output
