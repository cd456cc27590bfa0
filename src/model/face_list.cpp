/*
 * Bounds where an element's faces may start in the face list and fills in the bar row that the
 * caller has already counted in face_count.
 */
#include "model/face_list.h"

#include <algorithm>
#include <cstdlib>

#include "model/index.h"

namespace kv::model {
namespace {

constexpr int kLimitMargin = 400;


}  // namespace

int face_start_limit(const ModelStore& m) {
  const long long lim = std::llabs(static_cast<long long>(m.caps.face_limit)) - kLimitMargin;
  // With a limit of 1000 and 507-row tables the result is min(600, 500) = 500, so rows 500 to 506
  // all exist.
  const long long room = static_cast<long long>(std::min(m.face_tab.size(), m.face_flag.size())) - 7;
  return static_cast<int>(std::max<long long>(0, std::min(lim, room)));
}

void Define_Barr(ModelStore& m, int n1, int n2) {
  const int a = face_corner_row(m, n1), b = face_corner_row(m, n2);
  if (a < 1 || b < 1 || m.face_count < 1 || static_cast<std::size_t>(m.face_count) >= m.face_tab.size()) return;
  TFaceRow& row = m.face_tab[z(m.face_count)];
  row[4] = a;
  row[5] = b;
}

}  // namespace kv::model
