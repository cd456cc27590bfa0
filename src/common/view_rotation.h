// The view transforms on the view panel: project and turn frames, nodes and
// axis points by the panel's angles, with the panel's boxes kept in step.
#pragma once

namespace kv {
struct Session;
}

namespace kv::app {

// The full transform: projects frames, nodes and axis points, finds the
// rotation centre from the nodes the draw mode marks (all nodes when none),
// turns everything about it; writes the view panel boxes and view_rot[a][3].
void Kaiten(Session& s, double xj, double yj, double zj);
// As Kaiten, keeping the rotation centre of the last full transform.
void Kaiten_no_Scale(Session& s, double xj, double yj, double zj);
// Frame lines and axis points only (the wire frame while the view is dragged).
void Kaiten_no_Scale_Fr(Session& s, double xj, double yj, double zj);
// Unscaled coordinates turned about the stored centre and moved to the middle
// of the model extent, for the fit routines.
void Kaiten_2(Session& s, double xj, double yj, double zj);
// One model point by the current angles: screen x, y into xyz_work[4], [5].
void Kaiten_xyz(Session& s, double x, double y, double z);
// The depth column alone with the stored centre (zj does not change depth).
void Kaiten_zahyou_6(Session& s, double xj, double yj, double zj);

// model_extent over the node rows, seeded with the first node.
void define_max_min_xyz(Session& s);

// The deformed view is on (post-processing panel shown, its toggle pressed
// and its box shown).
bool deformed_view_on(const Session& s);

}  // namespace kv::app
