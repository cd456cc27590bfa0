/*
 * Takes the sines and cosines of view angles given in degrees, and finds the screen position of
 * one model point by projecting it first and then turning it about the stored rotation centre.
 */
#include "model/view_transform.h"

#include <cmath>

namespace kv::model {
namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

double view_radians(double deg) { return deg / 180.0 * kPi; }

ViewTurn::ViewTurn(double xj, double yj, double zj) {
  const double a = view_radians(xj), b = view_radians(yj), c = view_radians(zj);
  sa = std::sin(a), ca = std::cos(a);
  sb = std::sin(b), cb = std::cos(b);
  sc = std::sin(c), cc = std::cos(c);
}

void view_point(const ViewRecord& r, double x, double y, double z, double& sx, double& sy) {
  const CentreTurn turn(r.angle(1), r.angle(2), r.angle(3), r);
  const ViewProjection p(r);
  double X, Y, D;
  p.point(x, y, z, X, Y, D);
  // D goes in by value, so the turned depth can overwrite it; only sx and sy are kept.
  turn.apply(X, Y, D, sx, sy, D);
}

ZbufKey::ZbufKey(double xj, double yj, double xc_, double yc_) : xc(xc_), yc(yc_) {
  const ViewTurn t(xj, yj, 0.0);
  sa = t.sa, ca = t.ca, sb = t.sb, cb = t.cb;
}

}  // namespace kv::model
