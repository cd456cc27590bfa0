// NASTRAN coordinate systems given by three points (CORD2R, CORD2C, CORD2S):
// A the origin, B on the z axis, C in the xz plane, all three in the
// reference system RID. A GRID point given in such a system is turned into
// the basic (global) system once the whole deck is read, since a system may
// be defined after the points that use it.
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace kv::import {

using Vec3 = std::array<double, 3>;

struct CoordCard {
  char kind = 'r';  // 'r' rectangular, 'c' cylindrical, 's' spherical
  int cid = 0, rid = 0;
  Vec3 a{}, b{}, c{};
  int line = 0;  // the card's first line in the file
};

class CoordSystems {
 public:
  // False when the number is defined twice (the first card stands).
  bool add(const CoordCard& card);
  bool empty() const { return cards_.empty(); }
  // Builds the axes of every system; false with `why` (English, Japanese)
  // for a reference to an undefined system, a loop of references or points
  // that fix no axes.
  bool resolve(std::string& why_en, std::string& why_ja);
  // A point given in system cid (its coordinates as the system takes them:
  // x, y, z; R, theta, z; or R, theta, phi, angles in degrees) into basic
  // coordinates; false when cid is not defined (0 is the basic system).
  bool to_basic(int cid, Vec3& p) const;

 private:
  struct Axes {
    char kind = 'r';
    Vec3 origin{}, e1{}, e2{}, e3{};
    bool done = false;
  };
  bool build(int cid, int depth, std::string& why_en, std::string& why_ja);
  std::unordered_map<int, CoordCard> cards_;
  std::unordered_map<int, Axes> axes_;
};

}  // namespace kv::import
