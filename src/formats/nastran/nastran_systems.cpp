/*
 * Turns three-point coordinate cards into an origin and unit axes in basic coordinates, then
 * converts points with them. Cards are collected first; resolve then builds the systems, following
 * each chain of references down so that a parent's axes exist before its child's points are
 * converted. to_basic reads those axes, so points in a nonzero system can be converted only once
 * that system is built.
 */
#include "formats/nastran/nastran_systems.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv::import {
namespace {

Vec3 minus(const Vec3& p, const Vec3& q) { return {p[0] - q[0], p[1] - q[1], p[2] - q[2]}; }
double dot(const Vec3& p, const Vec3& q) { return p[0] * q[0] + p[1] * q[1] + p[2] * q[2]; }
Vec3 cross(const Vec3& p, const Vec3& q) {
  return {p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0]};
}
Vec3 scaled(const Vec3& p, double f) { return {p[0] * f, p[1] * f, p[2] * f}; }

// The system's own coordinates as rectangular ones along its axes.
Vec3 rectangular(char kind, const Vec3& p) {
  // Angles come in degrees: a cylindrical (2, 90, 5) becomes about (0, 2, 5). In the spherical
  // case the second value is measured from the z axis, the third around it.
  constexpr double deg = std::numbers::pi / 180.0;
  if (kind == 'c') return {p[0] * std::cos(p[1] * deg), p[0] * std::sin(p[1] * deg), p[2]};
  if (kind == 's')
    return {p[0] * std::sin(p[1] * deg) * std::cos(p[2] * deg), p[0] * std::sin(p[1] * deg) * std::sin(p[2] * deg),
            p[0] * std::cos(p[1] * deg)};
  return p;
}

}  // namespace

bool CoordSystems::add(const CoordCard& card) { return cards_.emplace(card.cid, card).second; }

bool CoordSystems::build(int cid, int depth, std::string& why_en, std::string& why_ja) {
  // The lookup inserts an entry with done false, which remains if the build fails; hence to_basic
  // tests done as well as presence.
  Axes& ax = axes_[cid];
  if (ax.done) return true;
  const CoordCard& c = cards_.at(cid);
  const std::string C = std::to_string(cid), L = std::to_string(c.line);
  if (c.rid != 0) {
    if (cards_.count(c.rid) == 0) {
      why_en = "coordinate system " + C + " (line " + L + ") refers to system " + std::to_string(c.rid) + ", which is not defined";
      why_ja = "座標系 " + C + " (" + L + " 行目) の参照座標系 " + std::to_string(c.rid) + " が定義されていません";
      return false;
    }
    // A chain of references as long as the systems are many is a loop.
    if (depth > static_cast<int>(cards_.size())) {
      why_en = "coordinate system " + C + " (line " + L + ") refers to itself through its reference systems";
      why_ja = "座標系 " + C + " (" + L + " 行目) の参照座標系が循環しています";
      return false;
    }
    if (!build(c.rid, depth + 1, why_en, why_ja)) return false;
  }
  // The parent is built by now, or rid is 0 and the points stay as given, so the three results
  // need no test.
  Vec3 a = c.a, b = c.b, p = c.c;
  to_basic(c.rid, a);
  to_basic(c.rid, b);
  to_basic(c.rid, p);
  const Vec3 z = minus(b, a);
  const double zl = std::sqrt(dot(z, z));
  const Vec3 e3 = zl > 0 ? scaled(z, 1 / zl) : Vec3{};
  const Vec3 ac = minus(p, a);
  // Removes the part of AC along e3. With A (0,0,0), B (0,0,2), C (3,0,4), x is (3,0,0), giving e1
  // (1,0,0) and e2 (0,1,0).
  const Vec3 x = minus(ac, scaled(e3, dot(ac, e3)));
  const double xl = std::sqrt(dot(x, x));
  const double size = std::max(zl, std::sqrt(dot(ac, ac)));
  // The limit is relative to the points' spacing, so finding C on the z axis does not depend on
  // the length unit.
  if (zl <= 0 || xl <= 1e-12 * size) {
    why_en = "coordinate system " + C + " (line " + L + "): its points A, B and C fix no axes";
    why_ja = "座標系 " + C + " (" + L + " 行目) の点 A, B, C から軸が決まりません";
    return false;
  }
  Axes& out = axes_[cid];
  out.kind = c.kind;
  out.origin = a;
  out.e3 = e3;
  out.e1 = scaled(x, 1 / xl);
  out.e2 = cross(out.e3, out.e1);
  out.done = true;
  return true;
}

bool CoordSystems::resolve(std::string& why_en, std::string& why_ja) {
  for (const auto& [cid, card] : cards_)
    if (!build(cid, 0, why_en, why_ja)) return false;
  return true;
}

bool CoordSystems::to_basic(int cid, Vec3& p) const {
  if (cid == 0) return true;
  const auto it = axes_.find(cid);
  if (it == axes_.end() || !it->second.done) return false;
  const Axes& ax = it->second;
  // Held apart from p, which the loop overwrites while all three coordinates are still needed.
  const Vec3 r = rectangular(ax.kind, p);
  for (int k = 0; k < 3; ++k) {
    const auto K = static_cast<std::size_t>(k);
    p[K] = ax.origin[K] + r[0] * ax.e1[K] + r[1] * ax.e2[K] + r[2] * ax.e3[K];
  }
  return true;
}

}  // namespace kv::import
