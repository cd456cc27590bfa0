/*
 * Turns surface lines and element sets into entries of the shared faceset_face array, each an
 * element row plus a face code. Both writers first collect the rows, then ask face_entries_fit for
 * room, and only then write, so a refused line leaves the array as it was. set_facesetx also
 * closes the entries with zeros and keeps the count of the current face set, while sum_of_men
 * leaves both to its caller.
 */
#include "import/face_sets.h"

#include <charconv>
#include <string>
#include <vector>

#include "commands/selection/set_upkeep.h"
#include "import/import_sets.h"
#include "model/model_store.h"
#include "model/numbers.h"
#include "model/text.h"
#include "script/messages.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::import {
namespace {

// No bounds check here: face_entries_fit must have accepted the range first.
void put(model::ModelStore& m, long long at, double v) { m.faceset_face[static_cast<std::size_t>(at)] = v; }

}  // namespace

double define_men_calx_aba(std::string_view buf) {
  int n = 0;
  // Later matches overwrite earlier ones, so "s1 s4" gives 0.04.
  for (std::size_t p = 0; p + 1 < buf.size(); ++p)
    if (model::lower_ascii(buf[p]) == 's' && buf[p + 1] >= '1' && buf[p + 1] <= '6') n = buf[p + 1] - '0';
  return n / 100.0;
}

int faceset_fill_start(const model::ModelStore& m) {
  // With no 0 entry left this gives the last index, which face_entries_fit then refuses.
  std::size_t p = 0;
  while (p + 1 < m.faceset_face.size() && m.faceset_face[p + 1] != 0) ++p;
  return static_cast<int>(p);
}

app::ReadFault face_entries_fit(Session& s, long long last) {
  const model::ModelStore& m = s.model;
  if (last <= m.caps.ne_capacity - 10 && last + 2 < static_cast<long long>(m.faceset_face.size())) return app::ReadFault::None;
  script::Write_Message(s, 0,
                        "ERROR EXCEED LIMITATION    LIMITATION of Surface Set Num. =" + std::to_string(m.caps.ne_capacity));
  return app::ReadFault::Limit;
}

FaceWrite set_facesetx(Session& s, int j1, std::string_view buf, const ElemLookup& lookup) {
  model::ModelStore& m = s.model;
  const int cap = m.caps.set_capacity;
  if (m.face_set_count >= cap + 1) {
    script::Write_Message(s, 0, "ERROR EXCEED LIMITATION LIMITATION=" + std::to_string(cap),
                          "エラー　要素面セット　要素総数が　上限を超えています  上限=" + std::to_string(cap));
    return {0, app::ReadFault::Limit};
  }
  if (buf.empty()) return {};
  const std::size_t c1 = buf.find(',');
  const std::string f1 = model::lower_copy(buf.substr(0, c1));
  std::string_view rest = c1 == std::string_view::npos ? std::string_view() : buf.substr(c1 + 1);
  const std::string f2 = model::lower_copy(rest.substr(0, rest.find(',')));
  // j1 is the last position in use, so writing begins at j1 + 1.
  if (j1 == 0) j1 = faceset_fill_start(m);

  std::vector<int> rows;
  const double c = define_men_calx_aba(f2);
  // The smallest face code is 0.01, so this lets through S1 to S6 and stops the 0 of an unknown
  // label.
  if (c >= 0.008) {
    if (model::Intcheck_s1(f1)) {
      long long e = 0;
      const auto r = std::from_chars(f1.data(), f1.data() + f1.size(), e);
      const int row = r.ec == std::errc() ? lookup.row(e) : 0;
      if (row >= 1 && row <= m.elem_count) rows.push_back(row);
    } else {
      const int k = commands::Nebuf_to_J(s.sets, f1);
      if (k >= 1 && s.sets.kind(k) == 2) rows = s.sets.members(k, 1, m.elem_count);
    }
  }
  const auto n = static_cast<long long>(rows.size());
  // Checked even when no row was found, because the two zeros are still written.
  if (const app::ReadFault f = face_entries_fit(s, j1 + n); f != app::ReadFault::None) return {0, f};
  // Rows 12 and 15 with S3 after position 40 become 12.03 at 41 and 15.03 at 42, with zeros at 43
  // and 44.
  for (long long i = 0; i < n; ++i) put(m, j1 + i + 1, rows[static_cast<std::size_t>(i)] + c);
  put(m, j1 + n + 1, 0);
  put(m, j1 + n + 2, 0);
  const auto F = static_cast<std::size_t>(m.face_set_count);
  // Added rather than assigned, so several lines can build one face set; the next set's count is
  // zeroed ready for its first line.
  if (F < m.faceset_count.size()) m.faceset_count[F] += static_cast<int>(n);
  if (m.face_set_count <= cap && F + 1 < m.faceset_count.size()) m.faceset_count[F + 1] = 0;
  return {static_cast<int>(n)};
}

FaceWrite sum_of_men(Session& s, std::string_view buf, int start, double mend) {
  model::ModelStore& m = s.model;
  const int k = commands::Nebuf_to_J(s.sets, buf);
  if (k < 1) return {};
  const std::vector<int> rows = s.sets.members(k, 1, m.elem_count);
  const auto n = static_cast<long long>(rows.size());
  if (const app::ReadFault f = face_entries_fit(s, start + n); f != app::ReadFault::None) return {0, f};
  for (long long i = 0; i < n; ++i) put(m, start + i + 1, rows[static_cast<std::size_t>(i)] + mend);
  return {static_cast<int>(n)};
}

}  // namespace kv::import
