#include "import/import_guard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "import/face_sets.h"
#include "model/coords.h"
#include "model/index.h"
#include "model/model_store.h"
#include "script/messages.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::import {
namespace {

using model::ModelStore;


// Rows first..count of one kind of row, where later(r) is the row holding
// the last definition of row r's number (r itself when none follows).
// Superseded rows go; set members (of sets not of kind `other_kind`) of a
// superseded row pass to the row that stands. Returns the new count and
// fills new_row[r] for rows first..count.
int compact_rows(Session& s, int first, int count, int other_kind, const std::vector<int>& later,
                 const std::function<void(int from, int to)>& move_row, std::vector<int>& new_row) {
  model::SetStore& sets = s.sets;
  for (int r = first; r <= count; ++r)
    if (later[z(r - first)] != r)
      for (int j = 1; j <= sets.set_count; ++j)
        if (sets.kind(j) != other_kind && sets.member(j, z(r))) sets.set_member(j, z(later[z(r - first)]), true);
  int to = first - 1;
  for (int r = first; r <= count; ++r) {
    if (later[z(r - first)] != r) continue;
    ++to;
    new_row[z(r)] = to;
    if (to == r) continue;
    move_row(r, to);
    for (int j = 1; j <= sets.set_count; ++j)
      if (sets.kind(j) != other_kind) sets.set_member(j, z(to), sets.member(j, z(r)));
  }
  for (int r = first; r <= count; ++r)
    if (later[z(r - first)] != r) new_row[z(r)] = new_row[z(later[z(r - first)])];
  for (int j = 1; j <= sets.set_count; ++j)
    if (sets.kind(j) != other_kind) sets.clear_members(j, z(to + 1), z(count));
  return to;
}

// For rows first..count numbered number(r) (0: no number): the row of each
// number's last definition, the first repeated number and how often it is
// defined. False when no number repeats.
template <class Number>
bool last_definitions(int first, int count, Number number, std::vector<int>& later, int& repeated, int& times) {
  const std::size_t rows = z(count - first + 1);
  repeated = times = 0;
  int top = 0;
  for (int r = first; r <= count; ++r) top = std::max(top, number(r));
  if (z(top) <= 8 * rows + 1024) {
    // A bit per number tells first whether any number repeats, as reads
    // mostly repeat none: then no model-sized table is built at all.
    std::vector<std::uint64_t> seen(z(top) / 64 + 1, 0);
    bool repeats = false;
    for (int r = first; r <= count && !repeats; ++r) {
      const int n = number(r);
      if (n < 1) continue;
      const std::uint64_t bit = std::uint64_t{1} << (n & 63);
      repeats = (seen[z(n) >> 6] & bit) != 0;
      seen[z(n) >> 6] |= bit;
    }
    if (!repeats) return false;
    later.assign(rows, 0);
    std::vector<int> last(z(top) + 1, 0);  // number -> its last row
    for (int r = first; r <= count; ++r)
      if (const int n = number(r); n >= 1) last[z(n)] = r;
    for (int r = first; r <= count; ++r) {
      const int n = number(r);
      later[z(r - first)] = n < 1 ? r : last[z(n)];
    }
  } else {
    // Sparse numbers (a file may number from 600,000,000): a table as large as
    // the largest number would take gigabytes, so sort (number, row) instead.
    later.assign(rows, 0);
    std::vector<std::pair<int, int>> by_number;
    by_number.reserve(rows);
    for (int r = first; r <= count; ++r)
      if (const int n = number(r); n >= 1) by_number.emplace_back(n, r);
      else later[z(r - first)] = r;
    std::sort(by_number.begin(), by_number.end());
    for (std::size_t k = 0; k < by_number.size();) {
      std::size_t e = k;
      while (e + 1 < by_number.size() && by_number[e + 1].first == by_number[k].first) ++e;
      for (std::size_t j = k; j <= e; ++j) later[z(by_number[j].second - first)] = by_number[e].second;
      k = e + 1;
    }
  }
  for (int r = first; r <= count; ++r)
    if (repeated == 0 && later[z(r - first)] != r) repeated = number(r);
  if (repeated == 0) return false;
  for (int r = first; r <= count; ++r) times += number(r) == repeated;
  return true;
}

}  // namespace

ImportGuard::ImportGuard(Session& s) : s_(s) {
  const ModelStore& m = s.model;
  nodes_ = m.node_count;
  elems_ = m.elem_count;
  sets_ = s.sets.set_count;
  face_sets_ = m.face_set_count;
  constraints_ = m.constraints.count();
  face_fill_ = faceset_fill_start(m);
  stop_before_ = s.app.stop_flag;
}

void ImportGuard::drop_repeated_nodes(int line) {
  ModelStore& m = s_.model;
  const int first = nodes_ + 1, count = model::node_rows_in_use(m);
  if (count < first) return;
  std::vector<int> later;
  int repeated = 0, times = 0;
  if (!last_definitions(first, count, [&](int r) { return m.node_num[z(r)]; }, later, repeated, times)) return;
  std::vector<int> new_row(z(count) + 1, 0);
  const int kept = compact_rows(s_, first, count, 2, later, [&](int from, int to) {
    m.node_num[z(to)] = m.node_num[z(from)];
    m.node_xyz[z(to)] = m.node_xyz[z(from)];
    m.node_flag[z(to)] = m.node_flag[z(from)];
  }, new_row);
  for (int r = kept + 1; r <= count; ++r) {
    m.node_num[z(r)] = 0;
    m.node_xyz[z(r)] = {};
    m.node_flag[z(r)] = {};
  }
  m.node_count = kept;
  for (int r = first; r <= kept; ++r) model::set_node_index(m, m.node_num[z(r)], r);
  script::Write_Message(s_, line,
                        "WARNING Node " + std::to_string(repeated) + " is defined " + std::to_string(times) +
                            " times: the last definition stands.",
                        // The leading blank keeps the warning from counting as an
                        // error, as the English "WARNING" does not.
                        " 警告 節点 " + std::to_string(repeated) + " が " + std::to_string(times) +
                            " 回定義されています。最後の定義を使います。");
}

void ImportGuard::drop_repeated_elements(int line) {
  ModelStore& m = s_.model;
  const int first = elems_ + 1, count = m.elem_count;
  if (count < first) return;
  std::vector<int> later;
  int repeated = 0, times = 0;
  if (!last_definitions(first, count, [&](int r) { return m.elem_attr[z(r)][4]; }, later, repeated, times)) return;
  std::vector<int> new_row(z(count) + 1, 0);
  const int kept = compact_rows(s_, first, count, 1, later, [&](int from, int to) {
    m.elem_node[z(to)] = m.elem_node[z(from)];
    m.elem_attr[z(to)] = m.elem_attr[z(from)];
    m.elem_flag[z(to)] = m.elem_flag[z(from)];
  }, new_row);
  for (int r = kept + 1; r <= count; ++r) {
    m.elem_node[z(r)] = {};
    m.elem_attr[z(r)] = {};
    m.elem_flag[z(r)] = {};
  }
  m.elem_count = kept;
  // Face-set entries of this read (element row + face / 100) follow their rows.
  for (std::size_t p = z(face_fill_) + 1; p < m.faceset_face.size() && m.faceset_face[p] != 0; ++p) {
    double& v = m.faceset_face[p];
    const double row = std::floor(v);
    if (row >= first && row <= count) v = new_row[z(static_cast<int>(row))] + (v - row);
  }
  script::Write_Message(s_, line,
                        "WARNING Element " + std::to_string(repeated) + " is defined " + std::to_string(times) +
                            " times: the last definition stands.",
                        " 警告 要素 " + std::to_string(repeated) + " が " + std::to_string(times) +
                            " 回定義されています。最後の定義を使います。");
}

void ImportGuard::restore() {
  ModelStore& m = s_.model;
  const int count = model::node_rows_in_use(m);
  for (int r = nodes_ + 1; r <= count; ++r) {
    const int n = m.node_num[z(r)];
    if (n >= 1 && z(n) < m.node_index.size() && m.node_index[z(n)] == r) m.node_index[z(n)] = 0;
    m.node_num[z(r)] = 0;
    m.node_xyz[z(r)] = {};
    m.node_flag[z(r)] = {};
  }
  for (int r = elems_ + 1; r <= m.elem_count; ++r) {
    m.elem_node[z(r)] = {};
    m.elem_attr[z(r)] = {};
    m.elem_flag[z(r)] = {};
  }
  const int node_end = count, elem_end = m.elem_count;
  m.node_count = nodes_;
  m.elem_count = elems_;
  model::rebuild_node_index(m);  // numbers the read redefined point at their old rows again
  model::SetStore& sets = s_.sets;
  for (int j = 1; j <= sets.set_count; ++j) {
    if (j > sets_) {
      sets.clear_members(j, 0, sets.rows());
    } else {
      // Node sets hold node rows, element sets element rows.
      if (sets.kind(j) != 2) sets.clear_members(j, z(nodes_ + 1), z(std::max(node_end, nodes_ + 1)));
      if (sets.kind(j) != 1) sets.clear_members(j, z(elems_ + 1), z(std::max(elem_end, elems_ + 1)));
    }
  }
  sets.set_count = sets_;
  m.face_set_count = face_sets_;
  if (z(face_fill_) + 1 < m.faceset_face.size()) m.faceset_face[z(face_fill_) + 1] = 0;
  if (m.constraints.count() > constraints_) m.constraints.entries.resize(z(constraints_));
}

void ImportGuard::keep_last_definitions(int line) {
  drop_repeated_nodes(line);
  drop_repeated_elements(line);
}

bool ImportGuard::refuse(int line, const std::string& en, const std::string& ja) {
  restore();
  script::Write_Message(s_, line, en, ja);
  return false;
}

// A number of the read that rows before it already hold, nodes then elements.
bool ImportGuard::model_number_repeated(int line, std::string_view file) {
  ModelStore& m = s_.model;
  const std::string F(file);
  auto first_known = [](std::vector<int> old, int from, int to, auto number) {
    std::sort(old.begin(), old.end());
    for (int r = from; r <= to; ++r)
      if (const int n = number(r); n >= 1 && std::binary_search(old.begin(), old.end(), n)) return n;
    return 0;
  };
  std::vector<int> old;
  old.reserve(z(nodes_));
  for (int r = 1; r <= nodes_; ++r) old.push_back(m.node_num[z(r)]);
  if (const int n = first_known(std::move(old), nodes_ + 1, m.node_count, [&](int r) { return m.node_num[z(r)]; })) {
    const std::string N = std::to_string(n);
    return refuse(line, "ERROR Node " + N + " of " + F + " is in the model already: the file is not read.",
                  "エラー " + F + " の節点 " + N + " はモデルに既にあります。ファイルは読込みません。");
  }
  old.clear();
  for (int r = 1; r <= elems_; ++r) old.push_back(m.elem_attr[z(r)][4]);
  if (const int n = first_known(std::move(old), elems_ + 1, m.elem_count, [&](int r) { return m.elem_attr[z(r)][4]; })) {
    const std::string E = std::to_string(n);
    return refuse(line, "ERROR Element " + E + " of " + F + " is in the model already: the file is not read.",
                  "エラー " + F + " の要素 " + E + " はモデルに既にあります。ファイルは読込みません。");
  }
  return true;
}

bool ImportGuard::finish(int line, std::string_view file) {
  ModelStore& m = s_.model;
  const std::string F(file);
  // A read that stopped at a fault or at the stop button leaves part of the
  // file: none of it is kept.
  if (stopped_ || (s_.app.stop_flag && !stop_before_))
    return refuse(line, "ERROR The read of " + F + " stopped before the end of the file: nothing of it is kept.",
                  "エラー " + F + " の読込が途中で止まったため、ファイルの内容は読込みません。");
  keep_last_definitions(line);
  for (int e = elems_ + 1; e <= m.elem_count; ++e) {
    const model::TElemNodeRow& row = m.elem_node[z(e)];
    for (std::size_t k = 1; k <= 10; ++k) {
      const int n = row[k];
      if (n < 1 || model::node_row(m, n) >= 1) continue;
      const std::string E = std::to_string(m.elem_attr[z(e)][4]), N = std::to_string(n);
      return refuse(line, "ERROR Element " + E + " uses node " + N + ", which the file does not define. File " + F,
                    "エラー 要素 " + E + " の節点 " + N + " がファイルに定義されていません。ファイル " + F);
    }
  }
  return !against_model_ || model_number_repeated(line, file);
}

}  // namespace kv::import
