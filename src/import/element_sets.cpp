#include "import/element_sets.h"

#include <algorithm>

#include "app/session.h"
#include "commands/selection/set_upkeep.h"

namespace kv::import {

int element_set_of(Session& s, const std::string& name, long long clear_rows, bool always_new) {
  model::ModelStore& m = s.model;
  if (!always_new) {
    const int j = commands::Nebuf_to_J(m, name);
    if (j >= 1) return j;
  }
  const int cap = m.caps.set_capacity;
  if (m.set_count >= cap || static_cast<std::size_t>(m.set_count + 1) >= m.set_member.cols() ||
      static_cast<std::size_t>(m.set_count + 1) >= m.set_name.size()) {
    s.ui.notice(s.app.eng_mode ? "ERROR EXCEED LIMITATION LIMITATIO=" + std::to_string(m.set_count)
                               : "エラー　要素セットが　上限を超えています  上限 =" + std::to_string(cap));
    return 0;
  }
  const int J = ++m.set_count;
  m.set_name[static_cast<std::size_t>(J)] = name;
  m.set_kind[static_cast<std::size_t>(J)] = 2;
  const long long last = std::min<long long>({clear_rows, static_cast<long long>(m.caps.ne_capacity) - 1,
                                              static_cast<long long>(m.set_member.rows()) - 1});
  for (long long r = 1; r <= last; ++r) m.set_member.set(static_cast<std::size_t>(r), static_cast<std::size_t>(J), false);
  return J;
}

void set_element_member(Session& s, int j, long long r, bool v) {
  model::ModelStore& m = s.model;
  if (j < 1 || r < 1 || r > m.caps.ne_capacity || static_cast<std::size_t>(r) >= m.set_member.rows() ||
      static_cast<std::size_t>(j) >= m.set_member.cols())
    return;
  m.set_member.set(static_cast<std::size_t>(r), static_cast<std::size_t>(j), v);
}

}  // namespace kv::import
