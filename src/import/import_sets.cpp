/*
 * Turns the set and surface lines of a deck into marks in the set table and entries of the
 * face-set array, both held by element or node row rather than by number. A header call picks the
 * slot for a block and stores its name, but leaves the set and face-set counts alone. The caller
 * must count a new set in before passing its data lines, because those are refused for an index
 * outside the table. Element numbers are resolved through a lookup built beforehand, which goes
 * stale once rows are reordered. After that, one pass carries numbers in element set names over to
 * the elements, and another sorts the element rows by number.
 */
#include "import/import_sets.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <new>
#include <numeric>

#include "commands/element/elem_rows.h"
#include "commands/selection/set_upkeep.h"
#include "script/info_state.h"
#include "import/deck_state.h"
#include "import/face_sets.h"
#include "model/model_store.h"
#include "model/numbers.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "script/messages.h"
#include "model/set_store.h"
#include "session/session.h"
#include "script/solver_pick.h"

namespace kv::import {
namespace {

using model::ModelStore;

// Every occurrence of w in h (h lower-cased), by position.
template <class F>
void each_at(const std::string& h, std::string_view w, F f) {
  // The search resumes one character past each hit, so overlapping occurrences are found too.
  for (std::size_t at = h.find(w); at != std::string::npos; at = h.find(w, at + 1)) f(at);
}

// The text runs from `from` to the next comma or the end of the line: with
// "*nset,nset=top,generate" and `from` just after "nset=", it is "top". The name comes out
// lower-cased, because h is.
std::string name_after(const std::string& h, std::size_t from) {
  const std::size_t comma = h.find(',', from);
  return std::string(model::buf_shortef_view(
      std::string_view(h).substr(from, comma == std::string::npos ? std::string::npos : comma - from)));
}

// The fields of a set line with a comma put before and after it, each
// lower-cased.
std::vector<std::string> set_fields(std::string_view buf) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (true) {
    const std::size_t c = buf.find(',', from);
    out.push_back(model::lower_copy(buf.substr(from, c == std::string_view::npos ? std::string_view::npos : c - from)));
    if (c == std::string_view::npos) break;
    from = c + 1;
  }
  // "1,2,3," splits into four fields, the last one empty, and that one is dropped. Empty fields
  // inside the line stay, so that the position of start, end and step keeps its meaning.
  if (!buf.empty() && buf.back() == ',') out.pop_back();
  return out;
}

// True only when the whole field is a number that fits a long long; from_chars reports an error
// for longer ones. After false, n may still hold a partial value, so a caller with a default must
// set it again.
bool digits_to(std::string_view f, long long& n) {
  if (!model::Intcheck_s1(f)) return false;
  auto r = std::from_chars(f.data(), f.data() + f.size(), n);
  return r.ec == std::errc() && r.ptr == f.data() + f.size();
}

// The set column exists and the set was counted in.
bool set_column_ok(Session& s, int jtarget, bool elements) {
  const ModelStore& m = s.model;
  if (s.sets.valid(jtarget)) return true;
  const std::string cap = std::to_string(m.caps.set_capacity);
  script::Write_Message(s, 0, "ERROR EXCEED LIMITATION LIMITATIO=" + std::to_string(s.sets.set_count),
                        elements ? "エラー　要素セットが　上限を超えています  上限 =" + cap
                                 : "エラー　節点セットが　上限を超えています  上限=" + cap);
  return false;
}

void mark(model::SetStore& st, long long row, int j) {
  // A negative row would wrap to a huge index in the cast.
  if (row >= 0) st.set_member(j, static_cast<std::size_t>(row), true);
}

}  // namespace

// The table is sized by the highest element number, not by the element count. Rows are entered in
// ascending order, so the last row of a repeated number stands; negative numbers get no entry.
void ElemLookup::build(const ModelStore& m) {
  int high = 0;
  for (int e = 1; e <= m.elem_count; ++e) high = std::max(high, m.elem_attr[static_cast<std::size_t>(e)][4]);
  if (!rows_.allocate(static_cast<std::size_t>(high) + 1)) throw std::bad_alloc();
  for (int e = 1; e <= m.elem_count; ++e) {
    const int n = m.elem_attr[static_cast<std::size_t>(e)][4];
    if (n >= 0) rows_[static_cast<std::size_t>(n)] = e;
  }
  // Only the count is noted, so a reordering that keeps the count does not show here.
  built_for_ = m.elem_count;
}

SetHeader define_nesett_fromb(Session& s, std::string_view buf) {
  ModelStore& m = s.model;
  const std::string h = model::lower_copy(buf);
  SetHeader r;
  // Position of the rightmost set word so far. The words are tried in list order, not in line
  // order, so positions decide: in "elset=a,nset=b" the node word is found first at 8, then the
  // element word at 0 is passed over, giving kind 1 and name "b".
  std::size_t last = std::string::npos;
  for (const auto& word : {std::pair<std::string_view, int>{"nset=", 1}, {"ngrp=", 1}, {"ngroup", 1},
                            {"egrp=", 2}, {"elset=", 2}, {"egroup", 2}}) {
    const std::string_view w = word.first;
    const int kind = word.second;
    each_at(h, w, [&](std::size_t at) {
      if (last != std::string::npos && at < last) return;
      last = at;
      r.kind = kind;
      r.name = name_after(h, at + w.size());
    });
  }
  if (r.kind == 0) return r;
  // The sign carries the generate option and the magnitude the kind, hence the std::abs wherever
  // the kind is compared or stored below.
  if (h.find("generate") != std::string::npos) r.kind = -r.kind;
  // A node set and an element set may share a name: each is its own set.
  int found = -1;
  // An empty name matches nothing, so a header without a name gets a new entry.
  for (int j = 1; j <= s.sets.set_count && !r.name.empty(); ++j)
    if (s.sets.kind(j) == std::abs(r.kind) && model::equal_ignoring_case(s.sets.name(j), r.name)) {
      found = j;
      break;
    }
  if (found >= 1) {
    r.index = found;
    r.existing = true;
  } else {
    // set_count is not raised here: a second new header before the caller counts this one in would
    // take the same slot. When the tables have no room nothing is stored, but the index is still
    // returned, and the data lines then report the limit.
    r.index = s.sets.set_count + 1;
    const auto I = static_cast<std::size_t>(r.index);
    if (I < s.sets.set_name.size() && I < s.sets.set_kind.size()) {
      s.sets.set_name[I] = r.name;
      s.sets.set_kind[I] = std::abs(r.kind);
    }
  }
  m.xyz_work[12] = r.index;
  return r;
}

// Hits of both words are added up: "name=a,sgrp=b" gives 2 and stores no name, "name=a" gives 1
// and stores "a". face_set_count stays as it is.
int define_faceset_fromb(Session& s, std::string_view buf) {
  ModelStore& m = s.model;
  const std::string h = model::lower_copy(buf);
  int words = 0;
  std::string name;
  for (std::string_view w : {"name=", "sgrp="})
    each_at(h, w, [&](std::size_t at) {
      ++words;
      name = name_after(h, at + w.size());
    });
  const auto I = static_cast<std::size_t>(m.face_set_count) + 1;
  if (words == 1 && I < m.faceset_name.size()) m.faceset_name[I] = name;
  return h.find("generate") != std::string::npos ? -words : words;
}

app::ReadFault set_nsetx(Session& s, int jtarget, std::string_view buf, bool all) {
  ModelStore& m = s.model;
  if (!set_column_ok(s, jtarget, false)) return app::ReadFault::Limit;
  const std::vector<std::string> f = set_fields(buf);
  const long long limit = m.caps.node_num_max - 2;
  // A negative n becomes a huge index in the cast, fails the size test and yields 0 like an
  // unknown number.
  auto node_row = [&](long long n) -> long long {
    return static_cast<std::size_t>(n) < m.node_index.size() ? m.node_index[static_cast<std::size_t>(n)] : 0;
  };
  if (!all) {
    for (const std::string& t : f) {
      long long n = 0;
      if (digits_to(t, n) && n <= limit) mark(s.sets, node_row(n), jtarget);
    }
    return app::ReadFault::None;
  }
  long long a = 0, b = 0, step = 1;
  // A range line without a readable start and end marks nothing and is not a fault.
  if (f.size() < 2 || !digits_to(f[0], a) || !digits_to(f[1], b)) return app::ReadFault::None;
  if (f.size() >= 3 && !f[2].empty() && !digits_to(f[2], step)) step = 1;
  // A step of 0 would never leave the loop below. "1,9,3" marks 1, 4 and 7.
  step = std::max(step, 1LL);
  for (long long n = a; n <= std::min(b, limit); n += step) {
    const long long r = node_row(n);
    if (r >= 1) mark(s.sets, r, jtarget);
  }
  return app::ReadFault::None;
}

app::ReadFault set_esetx(Session& s, int jtarget, std::string_view buf, bool all, const ElemLookup& lookup) {
  ModelStore& m = s.model;
  if (!set_column_ok(s, jtarget, true)) return app::ReadFault::Limit;
  const std::vector<std::string> f = set_fields(buf);
  const long long limit = m.caps.ne_capacity - 2;
  // The row is checked against the present elem_count as well, since the lookup may have been
  // built for another count.
  auto mark_number = [&](long long n) {
    const int r = lookup.row(n);
    if (r >= 1 && r <= m.elem_count) mark(s.sets, r, jtarget);
  };
  if (!all) {
    for (const std::string& t : f) {
      long long n = 0;
      if (digits_to(t, n)) {
        if (n >= 1 && n <= limit) mark_number(n);
        continue;
      }
      // A field that is not a number is taken as a set name. The members that set holds at this
      // moment are copied; elements it gains later do not follow.
      const int j = commands::Nebuf_to_J(s.sets, t);
      if (s.sets.kind(j) != 2) continue;
      for (int r : s.sets.members(j, 1, m.elem_count)) mark(s.sets, r, jtarget);
    }
    return app::ReadFault::None;
  }
  long long a = 0, b = 0, step = 1;
  if (f.size() < 2 || !digits_to(f[0], a) || !digits_to(f[1], b)) return app::ReadFault::None;
  if (f.size() >= 3 && !f[2].empty() && !digits_to(f[2], step)) step = 1;
  step = std::max(step, 1LL);
  for (long long n = a; n <= std::min(b, limit); n += step) mark_number(n);
  return app::ReadFault::None;
}

// Empty fields are removed before pairing, so "5,,2" is element 5 with face 2, and a field left
// over at the end is ignored. Room is checked for all pairs before the first is written, so a
// refused line leaves the array untouched.
FaceWrite set_men_front(Session& s, int j1, std::string_view buf, const ElemLookup& lookup) {
  ModelStore& m = s.model;
  std::vector<std::string> f = set_fields(buf);
  f.erase(std::remove(f.begin(), f.end(), std::string()), f.end());
  const int pairs = static_cast<int>(f.size()) / 2;
  if (const app::ReadFault f = face_entries_fit(s, static_cast<long long>(j1) + pairs); f != app::ReadFault::None) return {0, f};
  for (int i = 1; i <= pairs; ++i) {
    long long e = 0, face = 0;
    const std::string& ef = f[static_cast<std::size_t>(2 * i - 2)];
    const std::string& ff = f[static_cast<std::size_t>(2 * i - 1)];
    // A pair that names no element keeps its slot, as 0.
    double v = 0;
    if (digits_to(ef, e) && e <= m.caps.ne_capacity - 2) {
      digits_to(ff, face);
      // Row 12 with face 3 is stored as 12.03: the whole part gives the row back, which holds only
      // for faces below 100.
      v = lookup.row(e) + static_cast<double>(face) / 100.0;
    }
    // The first pair goes to j1 + 1, so j1 is the last slot already used.
    m.faceset_face[static_cast<std::size_t>(j1) + static_cast<std::size_t>(i)] = v;
  }
  return {pairs};
}

void Real_group_to_real_msh(Session& s) {
  ModelStore& m = s.model;
  DeckState& d = s.deck;
  auto starts = [](const std::string& t, std::string_view w) { return t.compare(0, w.size(), w) == 0; };
  for (int j = 1; j <= s.sets.set_count && static_cast<std::size_t>(j) < static_cast<std::size_t>(s.sets.set_capacity + 1); ++j) {
    const auto J = static_cast<std::size_t>(j);
    if (J >= s.sets.set_kind.size() || s.sets.set_kind[J] != 2) continue;
    const std::string name = model::lower_copy(s.sets.set_name[J]);
    const std::size_t L = name.size();
    std::string prop, mat;
    bool has_prop = false, has_mat = false;
    // The length tests demand at least one character after the prefix. The prefixes are compared
    // at the start of the name, so "pshell_4" does not also match "shell_", and at most one
    // applies.
    if (L > 7 && (starts(name, "pshell_") || starts(name, "psolid_"))) prop = name.substr(7), has_prop = true;
    if (L > 6 && (starts(name, "shell_") || starts(name, "solid_"))) prop = name.substr(6), has_prop = true;
    if (L > 9 && starts(name, "material_")) mat = name.substr(9), has_mat = true;
    if (L > 4 && starts(name, "mat_")) mat = name.substr(4), has_mat = true;
    if (L > 5 && starts(name, "real_")) prop = name.substr(5), has_prop = true;
    long long v = 0;
    int column = 0;
    if (has_mat && digits_to(mat, v)) column = 2;
    else if (has_prop && digits_to(prop, v)) column = 1;
    // The value must fit an int and be positive. "shell_12" sets column 1 to 12, "mat_3" sets
    // column 2 to 3, and "shell_12a" changes nothing.
    if (column == 0 || v < 1 || v > INT32_MAX) continue;
    for (int e = 1; e <= m.elem_count; ++e) {
      if (!s.sets.member(J, static_cast<std::size_t>(e))) continue;
      int& a = m.elem_attr[static_cast<std::size_t>(e)][static_cast<std::size_t>(column)];
      // The sign of the old value is kept and a 0 stays 0. An element in several such sets ends
      // with the number of the last one in set order.
      if (a > 0) a = static_cast<int>(v);
      else if (a < 0) a = -static_cast<int>(v);
    }
  }

  // Property -> material; the table grows with the highest property met.
  d.real_group_tab.assign(1, 0);
  int pmax = 0, conflicts = 0;
  for (int e = 1; e <= m.elem_count; ++e) {
    const auto& a = m.elem_attr[static_cast<std::size_t>(e)];
    const int p = std::abs(a[1]), mt = std::abs(a[2]);
    if (p < 1) continue;
    pmax = std::max(pmax, p);
    if (d.real_group_tab.size() <= static_cast<std::size_t>(p)) d.real_group_tab.resize(static_cast<std::size_t>(p) + 1, 0);
    int& entry = d.real_group_tab[static_cast<std::size_t>(p)];
    // 0 means no material yet, so the first element with a nonzero material fixes the entry, and
    // later different ones do not replace it.
    if (entry == 0) {
      entry = mt;
    } else if (entry != mt) {
      // Conflicts are counted per element, so three elements of one property can use up all three
      // notices.
      if (++conflicts <= 3) {
        const std::string P = std::to_string(p), M = std::to_string(mt), E = std::to_string(entry);
        s.ui.notice("Error real=" + P + " m=" + M + " real_to_m=" + E + "  Property Real=" + P + " include  both MAT " + M +
                    " and " + E);
      }
    }
  }
  d.real_group_max = pmax;
  // Entry 0 belongs to no property and is left out of the count.
  d.real_group_used = static_cast<int>(
      std::count_if(d.real_group_tab.begin() + 1, d.real_group_tab.end(), [](int v) { return v != 0; }));
  if (!s.app.batch_mode && s.info.shown)
    s.ui.notice(platform::worded(s.app.eng_mode,
                                 "属性_材料区分_設定実施 Real_Max:=%1 keisan_s[10]=%2  ksou=%3 nodes_nelem=%4_%5 Ne_outi[10]=%6",
                                 {std::to_string(pmax), model::number_text(s.solver_pick.solver_code[10]), std::to_string(d.real_group_used),
                                  std::to_string(m.node_count), std::to_string(m.elem_count), std::to_string(s.sets.set_count)}));
}

void elem_reorder(Session& s) {
  ModelStore& m = s.model;
  const int n = m.elem_count;
  bool ascending = true;
  // Equal neighbours count as out of order, so repeated numbers lead to the sort.
  for (int e = 2; e <= n && ascending; ++e)
    ascending = m.elem_attr[static_cast<std::size_t>(e - 1)][4] < m.elem_attr[static_cast<std::size_t>(e)][4];
  if (ascending) return;
  std::vector<int> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), 1);
  // Stable, so rows that share a number keep their order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return m.elem_attr[static_cast<std::size_t>(a)][4] < m.elem_attr[static_cast<std::size_t>(b)][4];
  });
  // The rows are copied first, because writing them in place would overwrite rows still to be
  // moved.
  std::vector<model::TElemNodeRow> nodes(static_cast<std::size_t>(n) + 1);
  std::vector<model::TElemAttrRow> attrs(static_cast<std::size_t>(n) + 1);
  std::vector<model::TFlagRow> flags(static_cast<std::size_t>(n) + 1);
  std::vector<int> new_row(static_cast<std::size_t>(n) + 1, 0);
  for (int e = 1; e <= n; ++e) {
    const auto E = static_cast<std::size_t>(e);
    nodes[E] = m.elem_node[E];
    attrs[E] = m.elem_attr[E];
    flags[E] = m.elem_flag[E];
  }
  // `order` gives the old row for each new one, and new_row is its inverse. Numbers 30, 10, 20
  // give the order 2, 3, 1, so old rows 1, 2, 3 go to 3, 1, 2.
  for (int k = 1; k <= n; ++k) {
    const int from = order[static_cast<std::size_t>(k - 1)];
    const auto K = static_cast<std::size_t>(k), F = static_cast<std::size_t>(from);
    m.elem_node[K] = nodes[F];
    m.elem_attr[K] = attrs[F];
    m.elem_flag[K] = flags[F];
    new_row[F] = k;
  }
  // Set marks are held by row, so without this step the sets would point at other elements.
  commands::carry_element_sets(s, new_row);
}

}  // namespace kv::import
