// Cells as meshio names them, beside the store's rows: what the peer tests
// compare, kind and node set, cell by cell.
#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/model_store.h"

namespace kv::test {

struct PeerCell {
  std::string kind;
  std::vector<int> nodes;
};

// The kind a store row holds, named as meshio names it.
inline std::string kind_of_row(const model::TElemNodeRow& r, const model::TElemAttrRow& a) {
  int filled = 0;
  for (std::size_t k = 1; k <= 10; ++k) filled += r[k] != 0;
  switch (filled) {
    case 2: return "line";
    case 3: return "line3";
    case 4: return r[3] == r[4] ? "triangle" : a[1] < 0 ? "tetra" : "quad";
    case 5: return "pyramid";
    case 8:
      if (r[3] == r[4] && r[7] == r[8]) return a[3] < 0 ? "triangle6" : "wedge";
      return a[3] < 0 ? "quad8" : "hexahedron";
    case 10: return "tetra10";
    default: return "slots " + std::to_string(filled);
  }
}

// What a reader keeps of a meshio kind: the kind stored and how many of the
// cell's first points. Solids of higher order keep their corners, a
// nine-node quadrilateral its eight edge nodes; a reader that keeps all ten
// nodes of a quadratic tetrahedron says so by tet10.
inline std::pair<std::string, std::size_t> kept(const std::string& kind, bool tet10) {
  static const std::map<std::string, std::pair<std::string, std::size_t>> k = {
      {"line", {"line", 2}},        {"line3", {"line3", 3}},         {"triangle", {"triangle", 3}},
      {"triangle6", {"triangle6", 6}}, {"quad", {"quad", 4}},       {"quad8", {"quad8", 8}},
      {"quad9", {"quad8", 8}},      {"tetra", {"tetra", 4}},         {"hexahedron", {"hexahedron", 8}},
      {"hexahedron20", {"hexahedron", 8}}, {"hexahedron27", {"hexahedron", 8}}, {"wedge", {"wedge", 6}},
      {"wedge15", {"wedge", 6}},    {"wedge18", {"wedge", 6}},       {"pyramid", {"pyramid", 5}},
      {"pyramid13", {"pyramid", 5}},
  };
  if (kind == "tetra10") return tet10 ? std::pair<std::string, std::size_t>{"tetra10", 10} : std::pair<std::string, std::size_t>{"tetra", 4};
  const auto it = k.find(kind);
  return it == k.end() ? std::pair<std::string, std::size_t>{"? " + kind, 0} : it->second;
}

// A truth file: one line per cell, its meshio type and points counted from 1.
inline std::vector<PeerCell> peer_truth(const std::filesystem::path& file) {
  std::vector<PeerCell> out;
  std::ifstream in(file);
  for (std::string l; std::getline(in, l);) {
    std::istringstream w(l);
    PeerCell c;
    w >> c.kind;
    for (int n; w >> n;) c.nodes.push_back(n);
    out.push_back(c);
  }
  return out;
}

}  // namespace kv::test
