// The contour display: the shown faces painted in bands of the plotted value
// with their iso-lines, outlines and the axes in depth order, then the legend,
// the marker and the data caption.
#pragma once

#include <vector>

class QPainter;

namespace kv {
struct Session;
}

namespace kv::results {
struct Arrow;
}

namespace kv::view {

class ElementView;

// The whole contour picture into v.BakBMP, then shown. Without elements the
// previous picture is shown again.
void Byouga_bunpu(Session& s, ElementView& v);
// The vector arrows into v.BakBMP with the axes and the legend, then shown.
void paint_arrows(Session& s, ElementView& v, const std::vector<results::Arrow>& arrows);
// Every face and axis row in the order of sort_index.
void Bunpu_New(Session& s, QPainter& p);

}  // namespace kv::view
