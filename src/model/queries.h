// Questions about the current model that script expressions, writers and the
// drawing ask: node number extremes, selection counts, coordinate ranges and
// n-th extremes of the selected nodes, element centroids.
//
// "The base" is the node selection base of the selection record: the
// queries that name it skip nodes numbered below it. Messages go to script
// line `line` and are errors, so a running script stops after the command.
#pragma once

namespace kv {
struct Session;
}

namespace kv::model {

struct ModelStore;

// Largest node number of all rows, from 0.
int Nodemax(const ModelStore& m);
// Smallest node number (only numbers at or above the base when the base is
// 1,000 or more), from node_num_max + 10,000.
int Nodemin(const Session& s);
// As Nodemax and Nodemin over the nodes made by the script file now running.
int Nodemax_v(const ModelStore& m);
int Nodemin_v(const ModelStore& m);
// Number of selected nodes.
int Nsel_s(const ModelStore& m);
// Largest and smallest selected node number at or above the base; -123456789
// with a message when there is none (Nodemin_s: also, silently, when the
// smallest is node_num_max or more).
int Nodemax_s(Session& s, int line);
int Nodemin_s(Session& s, int line);
// Largest minus smallest of those; -123456788 with a message when none.
int Nodemaxmin_s(Session& s, int line);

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
double xyzmax_min_s(Session& s, int line, int axis);
// n-th largest / smallest coordinate of those nodes (axis 1..3), or the node
// number of that node when item 4 of the line is "node". n comes from item 3
// of a "temp" or "変数" line; 1 otherwise. Leaves the node number found in
// xyz_work[4].
double xyzmax_s(Session& s, int line, int axis);
double xyzmin_s(Session& s, int line, int axis);

// Centroid coordinate (col 1..3) of element row `row`; -123456789 for a row
// outside 1..elem_count or an element without nodes.
double Elem_xyz(ModelStore& m, int row, int col);

// Number of elements the last draw showed; when it changed from the figure
// of the selection record, the faces are rebuilt (ModelStore::rebuild_shown_faces).
int count_en_2(Session& s);

}  // namespace kv::model
