// A caption box on the view: the scale, the file name, the extremes and the
// parameter box each keep one.
#pragma once

namespace kv::results {

// A caption box in pixels of the main window's client area.
struct TCaptionBox {
  int left = 0, top = 0, width = 0, height = 20;
};

}  // namespace kv::results
