// The size the view starts at and the screen offset that goes with it, for
// the program's entry, which places the offset before any painting code is
// loaded.
#pragma once

#include "model/view_transform.h"

namespace kv::view {

// The view of a main window at its start size on a 1280 x 1024 screen; the
// batch mode draws at this size.
inline constexpr int kStartViewWidth = 1000;
inline constexpr int kStartViewHeight = 653;

// The view's screen offset in the middle of a width x height picture.
inline void centre_view(model::ViewRecord& rec, int width, int height) {
  rec.view_ofs[4] = width / 2 + 10;
  rec.view_ofs[5] = height / 2 + 20;
}

}  // namespace kv::view
