/*
 * Finds a name in one of the script's tables by linear search, ignoring case, and closes the gap
 * when a parameter is removed. Entries count from 1, which leaves 0 free to mean not found. Since
 * jtarget_j returns positions, numbers obtained before Reduce_jyousuu go stale for later
 * parameters.
 */
#include "script/lookup.h"

#include "model/text.h"
#include "session/session.h"

#include <algorithm>

namespace kv::script {
namespace {

template <class Names>
int first_match(const Names& names, int count, std::string_view buf) {
  for (int k = 1; k <= count; ++k)
    if (model::equal_ignoring_case(buf, names[static_cast<std::size_t>(k)])) return k;
  return 0;
}

}  // namespace

int jtarget_j(const Session& s, std::string_view buf, int kx) {
  const ScriptState& st = s.script;
  switch (kx) {
    case 0:
      return first_match(st.jyousuu_name, st.jyousuu_count, buf);
    case -1: {
      int p = first_match(st.jyousuu_name, st.jyousuu_count, buf);
      if (p) return p;
      int r = first_match(st.readpara_name, st.readpara_count, buf);
      // The offset keeps the two tables apart in one number: parameter-file entry 3 comes back as
      // 10003, and a parameter of the same name wins.
      return r ? 10000 + r : 0;
    }
    case -2:
      return first_match(st.readpara_name, st.readpara_count, buf);
    case 1:
    case 2:
      // Cells are the outer loop, so a name present twice gives the lowest cell, then the lowest
      // line.
      for (int cell = 1; cell <= kParaCells; ++cell) {
        for (int line = 1; line <= st.para_line_count && line <= kParaLines; ++line) {
          const std::string& name = st.para_name[static_cast<std::size_t>(line)][static_cast<std::size_t>(cell)];
          if (name == " ") continue;
          if (model::equal_ignoring_case(buf, name)) return kx == 1 ? cell : line;
        }
      }
      return 0;
    case 3:
      return first_match(st.hensuu_name, st.hensuu_count, buf);
    case 4:
      return first_match(st.arr_name, std::min(st.arr_count, kArrLast), buf);
    case 5:
      for (int k = 1; k <= st.loop_levels && k <= kLoopLevels; ++k)
        if (st.loop_active[static_cast<std::size_t>(k)] && model::equal_ignoring_case(buf, st.loop_var[static_cast<std::size_t>(k)])) return k;
      return 0;
    case 7: {
      int v = first_match(st.hensuu_name, st.hensuu_count, buf);
      return v ? v : first_match(st.jyousuu_name, st.jyousuu_count, buf);
    }
    default:
      return 0;
  }
}

void Reduce_jyousuu(Session& s, int kx) {
  ScriptState& st = s.script;
  if (kx < 1 || kx > st.jyousuu_count) return;
  // Ascending order moves each entry out before its slot is overwritten: removing 3 of 5 moves 4
  // to 3 and 5 to 4, then clears 5.
  for (int j = kx + 1; j <= st.jyousuu_count; ++j) {
    auto d = static_cast<std::size_t>(j - 1), f = static_cast<std::size_t>(j);
    st.jyousuu_name[d] = std::move(st.jyousuu_name[f]);
    st.jyousuu_value[d] = st.jyousuu_value[f];
    st.jyousuu_flag[d] = st.jyousuu_flag[f];
    st.jyousuu_src[d] = st.jyousuu_src[f];
  }
  st.jyousuu_name[static_cast<std::size_t>(st.jyousuu_count)].clear();
  --st.jyousuu_count;
}

}  // namespace kv::script
