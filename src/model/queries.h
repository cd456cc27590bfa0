// Questions about the current model that script expressions, writers and the
// drawing ask: node number extremes, selection counts, coordinate ranges and
// n-th extremes of the selected nodes, element centroids.
//
// "The base" is the node selection base of the selection record: the
// queries that take it skip nodes numbered below it. Messages go to script
// line `line` and are errors, so a running script stops after the command.
#pragma once

namespace kv::model {

struct MessageChannel;
struct ModelStore;

// Largest node number of all rows, from 0.
int Nodemax(const ModelStore& m);
// Smallest node number (only numbers at or above the base when the base is
// 1,000 or more), from node_num_max + 10,000.
int Nodemin(const ModelStore& m, int base);
// As Nodemax and Nodemin over the nodes made by the script file now running.
int Nodemax_v(const ModelStore& m);
int Nodemin_v(const ModelStore& m);
// Number of selected nodes.
int Nsel_s(const ModelStore& m);
// Largest and smallest selected node number at or above the base; -123456789
// with a message when there is none (Nodemin_s: also, silently, when the
// smallest is node_num_max or more).
int Nodemax_s(const ModelStore& m, int base, const MessageChannel& msg, int line);
int Nodemin_s(const ModelStore& m, int base, const MessageChannel& msg, int line);
// Largest minus smallest of those; -123456788 with a message when none.
int Nodemaxmin_s(const ModelStore& m, int base, const MessageChannel& msg, int line);

// Number of selected elements.
int Elem_sel(const ModelStore& m);
// First / last selected element in row order: its element number when the
// post-processing panel is shown or the element numbers have been rebuilt,
// otherwise its row; 0 when none.
int Elemmin_s(const ModelStore& m);
int Elemmax_s(const ModelStore& m);

// Axis 1..3: largest minus smallest coordinate of the selected nodes at or
// above the base; axis -1..-3: their midpoint. Radius, angle, axial in a
// cylindrical system; refused in a spherical one.
double xyzmax_min_s(ModelStore& m, int base, const MessageChannel& msg, int line, int axis);
// n-th largest (or smallest) coordinate of those nodes (axis 1..3), or the
// node number of that node when want_node; n above 10 is refused. Leaves the
// node number found in xyz_work[4]. The script's xyzmax_s / xyzmin_s.
double xyz_nth_extreme(ModelStore& m, int base, const MessageChannel& msg, int line, int axis, bool largest, int n,
                       bool want_node);

// Centroid coordinate (col 1..3) of element row `row`; -123456789 for a row
// outside 1..elem_count or an element without nodes.
double Elem_xyz(ModelStore& m, int row, int col);

}  // namespace kv::model
