// The face list the painters draw: one face_tab row per polygon of the shown
// elements (corner node rows, signed colour attribute, selection flag), and
// the reduction that drops the faces that cannot be seen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/model_store.h"

namespace kv {
struct Session;
}

namespace kv::app {

// "ERROR Num of surface exceed limitation" with |face_limit|, on line 0.
void face_limit_error(Session& s);

// The element-row offset of the shell layer chosen on the post-processing
// panel (0, elem_count or 2 x elem_count in an expanded shell result),
// installed by the program (s.part<ShellLayerHook>(); unset, 0).
struct ShellLayerHook {
  std::function<int(Session&)> offset;
};

// Coincident faces of the shown elements as the last pairing found them: per
// element row a mask of its rows (bit k: row k in list order) that lie on a
// row of another shown element, found from the corner rows in one pass.
// Empty until a pairing ran (the builders then read column 0 of face_tab);
// afterwards the builders drop the faces nobody sees as they make them, so
// the list holds only what the reduction keeps. The stamp tells whether the
// shown elements changed since; then the pairing is done again.
struct FacePairs {
  std::vector<unsigned char> shared;
  std::uint64_t stamp = 0;
  bool by_material = false;  // pairs of two materials stay apart (Fluent)
  // A pairing was passed over while nothing of the model showed: the next
  // build that reduces pairs first.
  bool owed = false;
};

// Pairs the faces of the shown elements afresh into FacePairs; the number of
// pairs. by_material: two faces of elements of different materials are no pair.
int pair_shown_faces(Session& s, bool by_material);

// Set by the save's picture step: a face list cut short by the limit is
// noted here (cut, the reason) instead of being reported as an error. While
// box_only is on, only the parameter box's part of the picture is wanted;
// box_hides_model (installed by the view) tells whether the box covers that
// part, and while no_faces is on the builders make no list and pair nothing.
struct FaceBuildNote {
  bool quiet = false;
  bool box_only = false;
  bool no_faces = false;
  std::string cut;
  std::function<bool(Session&)> box_hides_model;
};

// Builds the list from the shown elements. mm 0: every row selected, coloured
// by element number, no reduction; 1: the chosen elements, coloured by the
// colour key; 2: the script's selection; 4: the elements not made before the
// running script file. Modes other than 0 end with mele_redu_all.
void men_make_mac(Session& s, int mm);

// As men_make_mac mode 1, solid faces attributed with their face numbers.
void men_make_px2f(Session& s);
// As men_make_px2f, each face selected when its corner nodes are shown
// (draw modes below 61); esel_count stays. Reduced by mele_redu_all3 in draw
// mode 11. Nothing happens without elements.
void Men_make_px3(Session& s);

// One row per shown element (the mesh display), no reduction.
void Men_make_px2t(Session& s);

// Drops hidden faces of rows 1..face_total and compacts the rest upwards.
void mele_redu_all(Session& s);
// The reduction of Men_make_px3 in draw mode 11: where some shown element
// has a hidden node, only turned-away faces between two selected elements go.
void mele_redu_all3(Session& s);

// Number of elements the last draw showed; when it changed from the figure
// of the selection record, the faces are rebuilt (ModelStore::rebuild_shown_faces).
int count_en_2(Session& s);

}  // namespace kv::app
