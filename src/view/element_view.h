// The element view: the off-screen picture BakBMP, the redraw entries the
// whole program calls, the face painters (flat and shaded) and the picture
// saved as JPEG.
#pragma once

#include <QImage>
#include <functional>
#include <string_view>
#include <utility>

#include "view/start_view.h"

class QPainter;

namespace kv {
struct Session;
namespace model {
struct ModelStore;
}
}  // namespace kv

namespace kv::view {

class ElementView {
 public:
  // The picture is white at width x height; with picture_later it is made at
  // the first painting or save (ensure_picture), so that a run that draws
  // nothing never fills it.
  ElementView(Session& s, int width, int height, bool picture_later = false);

  // Depth keys, facing flags, the depth sort, the chosen painter, the axes
  // and the face counts in the status line.
  void Byouga_e();
  // Whatever the draw mode shows.
  void byouga_all();
  // The ordinary redraw after a change of the view or the display.
  void byouga_x();
  // The whole picture as a JPEG file (CP932 path); outside a script run an
  // existing file is replaced only when the user agrees. False when nothing
  // was written.
  bool jpeg_Save_all(std::string_view path);
  // A save's picture without a window: the parameter box alone painted on
  // white; true when the box covers the part of the view the picture takes.
  bool box_hides_model();

  QImage BakBMP;
  QImage BBAKBMP;  // the part of BakBMP that a copy or a picture file takes
  // Copies the finished picture onto the window; unset without a window.
  std::function<void(const QImage&)> show;
  // Shows BakBMP stretched into the rectangle (the zoom after a save); unset without a window.
  std::function<void(const QRect&)> show_zoomed;
  // Runs before the first painting (the batch mode makes its Qt application
  // there, so that runs that draw nothing do not pay for it).
  std::function<void()> before_paint;
  void begin_paint() {
    ensure_picture();
    if (!before_paint) return;
    auto f = std::move(before_paint);
    before_paint = nullptr;
    f();
  }

  // BakBMP made white at the start size when it was left for later.
  void ensure_picture();
  // The picture's size, also while it is left for later.
  int picture_width() const { return later_width_ ? later_width_ : BakBMP.width(); }
  int picture_height() const { return later_width_ ? later_height_ : BakBMP.height(); }

 private:
  Session& s_;
  int later_width_ = 0, later_height_ = 0;
};

// The flat painter and the painters shaded with the light along screen x, y, z.
void Byouga_em(Session& s, QPainter& p, bool doushoku);
void Byouga_em_x(Session& s, QPainter& p, bool doushoku);
void Byouga_em_y(Session& s, QPainter& p, bool doushoku);
void Byouga_em_z(Session& s, QPainter& p, bool doushoku);

// The depth order of face rows 1..n (axis rows beyond face_count included):
// faces wholly outside a w x h picture first in row order, the others
// sorted by sort_key.
void sort_visible_faces(model::ModelStore& m, int n, int w, int h);

// The walks over the depth order visit face rows and their corner nodes out
// of row order: this asks the memory for those of positions a little after i
// (up to n), so that the walk does not wait on them.
void fetch_face_ahead(const model::ModelStore& m, int i, int n);

class ShapeTarget;
class FaceRaster;
// One axis row among the faces (f beyond face_count), as every painter draws
// it; or into one lane of the rows' painter.
void draw_axis_row(const Session& s, ShapeTarget& t, int f, bool filled);
void draw_axis_row(const Session& s, FaceRaster& r, int lane, int f, bool filled);

// Fills the draw command's element drawing and picture hooks with v and puts
// the view's screen offset in the middle of its picture.
void connect_element_view(Session& s, ElementView& v);
// The hooks alone, for a view made after the offset was placed.
void connect_element_hooks(Session& s, ElementView& v);

}  // namespace kv::view
