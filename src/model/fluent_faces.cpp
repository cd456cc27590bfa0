/*
 * Fills the zone table in passes over the face list, and their order is their priority: wall
 * defaults first, then the named boundary sets, then the coincident pairs, which overwrite both.
 * The first pass also records the element row and the local face number of each face row, and the
 * later passes rely on these. The caller asks fluent_faces_ready beforehand, since the filling
 * itself does not check that fluid output is on.
 */
#include "model/fluent_faces.h"

#include <algorithm>
#include <array>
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
  // Ten characters is the shortest name that fits, as in face_1_1_1. The zone takes at most three
  // digits and the id at most two, and what follows the id is ignored. For example, face_3_12_4
  // gives face 3, zone 12 and id 4, while a four-digit zone fails at the test for the second
  // underscore.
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
  // Rows count from 1, so a limit of F rows needs a size greater than F.
  return s.app.fluid_output_on && s.app.edition == Edition::Main && static_cast<long long>(m.face_zone.size()) > F;
}

void fluent_face_zones(Session& s) {
  ModelStore& m = s.model;
  // Stopping two short of the smaller table leaves room for the end mark in row fc + 1.
  const int fc = std::clamp(m.face_count, 0, static_cast<int>(std::min(m.face_zone.size(), m.face_tab.size())) - 2);
  // Element number -> row, and the first face row of each element.
  std::unordered_map<int, int> row_of;
  row_of.reserve(static_cast<size_t>(std::max(0, m.elem_count)));
  // emplace keeps the first row when an element number occurs twice.
  for (int e = 1; e <= m.elem_count; ++e) row_of.emplace(m.elem_attr[static_cast<size_t>(e)][4], e);
  std::vector<int> elem(static_cast<size_t>(fc) + 1, 0), face_no(static_cast<size_t>(fc) + 1, 0);
  int last = 0, k = 0, e = 0;
  for (int r = 1; r <= fc; ++r) {
    const int number = std::abs(m.face_tab[static_cast<size_t>(r)][1]);
    const bool same = r > 1 && number == last;
    // The face number is the position within a run of rows with the same element number, so the
    // list must still hold each element's faces together, complete and in build order.
    k = same ? k + 1 : 1;
    last = number;
    if (!same) {  // an element's faces follow each other
      const auto it = row_of.find(number);
      e = it == row_of.end() ? 0 : it->second;
    }
    elem[static_cast<size_t>(r)] = e;
    face_no[static_cast<size_t>(r)] = k;
    // A face whose element number is unknown gets zone 0, and its element row 0 keeps it out of
    // the element sets and the pairing.
    m.face_zone[static_cast<size_t>(r)] = {e > 0 ? std::abs(m.elem_attr[static_cast<size_t>(e)][3]) : 0, 3, 0};
  }
  // Boundary sets, in set order.
  for (int j = 1; j <= s.sets.set_count; ++j) {
    const auto J = static_cast<size_t>(j);
    // The first set that is not valid ends the scan; later sets are not looked at.
    if (!s.sets.valid(j)) break;
    int face = 0, zone = 0, id = 0;
    if (!boundary_name(s.sets.set_name[J], face, zone, id)) continue;
    const bool node_set = face == 0;
    // The name and the kind must agree: face_n needs a set of kind 1, a numbered face needs
    // another kind.
    if (node_set != (s.sets.set_kind[J] == 1)) continue;
    for (int r = 1; r <= fc; ++r) {
      bool hit = false;
      if (node_set) {
        hit = true;
        for (size_t c = 2; c <= 5 && hit; ++c) {
          const int n = m.face_tab[static_cast<size_t>(r)][c];
          // Corners are node rows, so membership is tested by row, not by node number; a corner
          // below 1 rules the face out.
          hit = n >= 1 && s.sets.member(j, static_cast<size_t>(n));
        }
      } else {
        const int e = elem[static_cast<size_t>(r)];
        hit = e >= 1 && face_no[static_cast<size_t>(r)] == face && 
              s.sets.member(j, static_cast<size_t>(e));
      }
      if (hit) {
        m.face_zone[static_cast<size_t>(r)][0] = zone;
        m.face_zone[static_cast<size_t>(r)][1] = id;
      }
    }
  }
  // Coincident faces: the rows bucketed by their smallest corner (a stable
  // counting sort), then compared within each small bucket.
  std::vector<std::array<int, 4>> corners(static_cast<size_t>(fc) + 1);
  int top = 0;
  for (int r = 1; r <= fc; ++r) {
    const auto& f = m.face_tab[static_cast<size_t>(r)];
    auto& c = corners[static_cast<size_t>(r)];
    c = {f[2], f[3], f[4], f[5]};
    // Sorted corners make two faces equal whatever their starting corner or direction: 7, 3, 9, 4
    // and 4, 9, 3, 7 both become 3, 4, 7, 9 and land in bucket 3.
    std::sort(c.begin(), c.end());
    // The smallest corner serves as an index below, so it must not be negative.
    c[0] = std::max(c[0], 0);
    top = std::max(top, c[0]);
  }
  std::vector<int> start(static_cast<size_t>(top) + 2, 0), order(static_cast<size_t>(fc));
  // Counts go one place up, so that after the running sum bucket b spans start[b] up to start[b +
  // 1]. Smallest corners 3, 3, 5 give bucket 3 the places 0 and 1, and bucket 5 the place 2.
  for (int r = 1; r <= fc; ++r) ++start[static_cast<size_t>(corners[static_cast<size_t>(r)][0]) + 1];
  for (size_t j = 1; j < start.size(); ++j) start[j] += start[j - 1];
  {
    // The insertion places advance in a copy, because the pairing still needs the bucket bounds in
    // start.
    std::vector<int> at(start.begin(), start.end() - 1);
    for (int r = 1; r <= fc; ++r) order[static_cast<size_t>(at[static_cast<size_t>(corners[static_cast<size_t>(r)][0])]++)] = r;
  }
  std::vector<char> paired(static_cast<size_t>(fc) + 1, 0);
  auto pair = [&](int ra, int rb) {
    const int ea = elem[static_cast<size_t>(ra)], eb = elem[static_cast<size_t>(rb)];
    if (ea < 1 || eb < 1) return;
    const int ma = std::abs(m.elem_attr[static_cast<size_t>(ea)][2]), mb = std::abs(m.elem_attr[static_cast<size_t>(eb)][2]);
    // Faces between two materials keep their wall or set values, yet stay marked as paired, so no
    // third face can match either of them.
    if (ma != mb) return;
    const int na = m.elem_attr[static_cast<size_t>(ea)][4], nb = m.elem_attr[static_cast<size_t>(eb)][4];
    // For elements 12 and 30 of material 2, the face of 12 gets 2, 2, 30 and the face of 30 gets
    // 2, 2, -12.
    m.face_zone[static_cast<size_t>(ra)] = {ma, 2, na > nb ? -std::abs(nb) : std::abs(nb)};
    m.face_zone[static_cast<size_t>(rb)] = {ma, 2, nb > na ? -std::abs(na) : std::abs(na)};
  };
  for (size_t j = 0; j + 1 < start.size(); ++j) {
    const int b = start[j], e = start[j + 1];
    for (int x = b; x < e; ++x) {
      const int ra = order[static_cast<size_t>(x)];
      if (paired[static_cast<size_t>(ra)]) continue;
      for (int y = x + 1; y < e; ++y) {
        const int rb = order[static_cast<size_t>(y)];
        if (paired[static_cast<size_t>(rb)] || corners[static_cast<size_t>(rb)] != corners[static_cast<size_t>(ra)]) continue;
        // A pair; a third coincident face stays a boundary face.
        paired[static_cast<size_t>(ra)] = paired[static_cast<size_t>(rb)] = 1;
        pair(ra, rb);
        break;
      }
    }
  }
  m.face_zone[static_cast<size_t>(fc) + 1] = {100, 100, 0};
}

}  // namespace kv::model
