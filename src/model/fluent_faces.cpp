#include "model/fluent_faces.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/session.h"

namespace kv::model {
namespace {

using std::size_t;

bool digit(char c) { return c >= '0' && c <= '9'; }

// Zone and id of a boundary set name; false when the name is no such set.
// face: 1..6 for an element set's face number, 0 for a node set.
bool boundary_name(const std::string& name, int& face, int& zone, int& id) {
  if (name.size() < 10 || name[6] != '_' || !digit(name[7])) return false;
  std::string head = name.substr(0, 5);
  for (char& c : head) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (head != "face_") return false;
  const char f = name[5];
  if (f == 'n' || f == 'N') face = 0;
  else if (f >= '1' && f <= '6') face = f - '0';
  else return false;
  size_t p = 7;
  zone = 0;
  while (p < name.size() && p < 10 && digit(name[p])) zone = zone * 10 + (name[p++] - '0');
  if (p + 1 >= name.size() || name[p] != '_' || !digit(name[p + 1])) return false;
  ++p;
  id = name[p++] - '0';
  if (p < name.size() && digit(name[p])) id = id * 10 + (name[p] - '0');
  return zone >= 1 && id >= 1;
}

}  // namespace

bool fluent_faces_ready(const Session& s) {
  const ModelStore& m = s.model;
  const long long F = std::llabs(static_cast<long long>(m.caps.face_limit));
  return s.app.fluid_output_on && s.app.edition == Edition::Main && static_cast<long long>(m.face_zone.size()) > F;
}

void fluent_face_zones(Session& s) {
  ModelStore& m = s.model;
  const int fc = std::clamp(m.face_count, 0, static_cast<int>(std::min(m.face_zone.size(), m.face_tab.size())) - 2);
  // Element number -> row, and the first face row of each element.
  std::unordered_map<int, int> row_of;
  row_of.reserve(static_cast<size_t>(std::max(0, m.elem_count)));
  for (int e = 1; e <= m.elem_count; ++e) row_of.emplace(m.elem_attr[static_cast<size_t>(e)][4], e);
  std::vector<int> elem(static_cast<size_t>(fc) + 1, 0), face_no(static_cast<size_t>(fc) + 1, 0);
  int last = 0, k = 0;
  for (int r = 1; r <= fc; ++r) {
    const int number = std::abs(m.face_tab[static_cast<size_t>(r)][1]);
    k = (r > 1 && number == last) ? k + 1 : 1;
    last = number;
    const auto it = row_of.find(number);
    const int e = it == row_of.end() ? 0 : it->second;
    elem[static_cast<size_t>(r)] = e;
    face_no[static_cast<size_t>(r)] = k;
    m.face_zone[static_cast<size_t>(r)] = {e > 0 ? std::abs(m.elem_attr[static_cast<size_t>(e)][3]) : 0, 3, 0};
  }
  // Boundary sets, in set order.
  for (int j = 1; j <= m.set_count; ++j) {
    const auto J = static_cast<size_t>(j);
    if (J >= m.set_name.size() || J >= m.set_member.cols()) break;
    int face = 0, zone = 0, id = 0;
    if (!boundary_name(m.set_name[J], face, zone, id)) continue;
    const bool node_set = face == 0;
    if (node_set != (m.set_kind[J] == 1)) continue;
    for (int r = 1; r <= fc; ++r) {
      bool hit = false;
      if (node_set) {
        hit = true;
        for (size_t c = 2; c <= 5 && hit; ++c) {
          const int n = m.face_tab[static_cast<size_t>(r)][c];
          hit = n >= 1 && static_cast<size_t>(n) < m.set_member.rows() && m.set_member.get(static_cast<size_t>(n), J);
        }
      } else {
        const int e = elem[static_cast<size_t>(r)];
        hit = e >= 1 && face_no[static_cast<size_t>(r)] == face && static_cast<size_t>(e) < m.set_member.rows() &&
              m.set_member.get(static_cast<size_t>(e), J);
      }
      if (hit) {
        m.face_zone[static_cast<size_t>(r)][0] = zone;
        m.face_zone[static_cast<size_t>(r)][1] = id;
      }
    }
  }
  // Coincident faces: rows sorted by their sorted corners.
  struct Key {
    std::uint64_t hi, lo;
    int row;
  };
  std::vector<Key> keys;
  keys.reserve(static_cast<size_t>(fc));
  for (int r = 1; r <= fc; ++r) {
    const auto& f = m.face_tab[static_cast<size_t>(r)];
    std::array<std::uint32_t, 4> c{static_cast<std::uint32_t>(f[2]), static_cast<std::uint32_t>(f[3]),
                                   static_cast<std::uint32_t>(f[4]), static_cast<std::uint32_t>(f[5])};
    std::sort(c.begin(), c.end());
    keys.push_back({(std::uint64_t{c[0]} << 32) | c[1], (std::uint64_t{c[2]} << 32) | c[3], r});
  }
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    return a.hi != b.hi ? a.hi < b.hi : a.lo != b.lo ? a.lo < b.lo : a.row < b.row;
  });
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    if (a.hi != b.hi || a.lo != b.lo) continue;
    ++i;  // a pair; a third coincident face stays a boundary face
    const int ea = elem[static_cast<size_t>(a.row)], eb = elem[static_cast<size_t>(b.row)];
    if (ea < 1 || eb < 1) continue;
    const int ma = std::abs(m.elem_attr[static_cast<size_t>(ea)][2]), mb = std::abs(m.elem_attr[static_cast<size_t>(eb)][2]);
    if (ma != mb) continue;
    const int na = m.elem_attr[static_cast<size_t>(ea)][4], nb = m.elem_attr[static_cast<size_t>(eb)][4];
    m.face_zone[static_cast<size_t>(a.row)] = {ma, 2, na > nb ? -std::abs(nb) : std::abs(nb)};
    m.face_zone[static_cast<size_t>(b.row)] = {ma, 2, nb > na ? -std::abs(na) : std::abs(na)};
  }
  m.face_zone[static_cast<size_t>(fc) + 1] = {100, 100, 0};
}

}  // namespace kv::model
