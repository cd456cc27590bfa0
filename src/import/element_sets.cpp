/*
 * Gives mesh readers the index of an element set, reusing one of the same name or appending a new
 * one, and then marks element rows as its members. set_element_member checks the row but not the
 * set index, so the caller has to catch the 0 of a full table.
 */
#include "import/element_sets.h"

#include <algorithm>

#include "commands/selection/set_upkeep.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::import {

int element_set_of(Session& s, const std::string& name, long long clear_rows, bool always_new) {
  const model::ModelStore& m = s.model;
  model::SetStore& sets = s.sets;
  if (!always_new) {
    const int j = commands::Nebuf_to_J(sets, name);
    if (j >= 1) return j;
  }
  const int cap = m.caps.set_capacity;
  if (sets.set_count >= cap || sets.set_count >= sets.set_capacity) {
    s.ui.notice(s.app.eng_mode ? "ERROR EXCEED LIMITATION LIMITATIO=" + std::to_string(sets.set_count)
                               : "エラー　要素セットが　上限を超えています  上限 =" + std::to_string(cap));
    return 0;
  }
  const int J = ++sets.set_count;
  sets.set_name[static_cast<std::size_t>(J)] = name;
  sets.set_kind[static_cast<std::size_t>(J)] = 2;
  // Clearing stops at the last row the membership table has: clear_rows 50 with rows() 41 clears
  // 1..40.
  const long long last = std::min<long long>({clear_rows, static_cast<long long>(m.caps.ne_capacity) - 1,
                                              static_cast<long long>(sets.rows()) - 1});
  if (last >= 1) sets.clear_members(J, 1, static_cast<std::size_t>(last));
  return J;
}

void set_element_member(Session& s, int j, long long r, bool v) {
  if (r < 1 || r > s.model.caps.ne_capacity) return;
  s.sets.set_member(j, static_cast<std::size_t>(r), v);
}

}  // namespace kv::import
