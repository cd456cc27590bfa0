// Nearest-node searches: the nearness kind of the node selection command and
// the search behind the built-in near values and the R-cover command.
#pragma once

#include <string>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::commands {

// A target coordinate that is not given.
inline constexpr double kNotGiven = -123456789.0;

// The point of a nearness line from item 2's ending: "near" items 3 to 5,
// "nearx" item 3, "neary" item 4, "nearz" item 5 (the others kNotGiven); it
// is also left in xyz_work 1..3.
struct NearPoint {
  double x = kNotGiven, y = kNotGiven, z = kNotGiven;
};
NearPoint near_point_items(Session& s, int i, const std::string& w2);

// Chooses the kmax nearest nodes to (xx, yy, zz) (r, theta, z in a cylindrical
// system; kNotGiven for an axis not searched) one after another, of equally
// near nodes the lower row first; kmax -1 takes one and every node level with
// it. Mode am (1 and -1 choose among the selected nodes) combines them with
// the selection; idou 1 moves each onto the target. Sets sel_count and
// buf_atai; false after an error (reported), the selection as it was.
bool setten_sel_Near_Nsel(Session& s, int i, int am, int kmax, int idou, double xx, double yy, double zz);

// The jun_ban-th nearest node to the target by search code amb (101..104 all
// nodes by x, y, z or the axis rule, 111..114 the selected nodes, 118 the
// selected nodes by angle within 0..120; thousands 1..4 bound the first
// axis), moving or interpolating as idou asks. The node's number, or the
// coordinate for idou 100001..100003; 0 after an error. The selection is not
// changed. When chosen is given it receives the node number of every pass.
double setten_sel_near(Session& s, int i, int amb, int idou, int jun_ban, double xx, double yy, double zz,
                       std::vector<int>* chosen = nullptr);

}  // namespace kv::commands
