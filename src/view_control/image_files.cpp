/*
 * Works out the geometry and texts for copying and saving pictures of the view. Apart from
 * frame_arrow, which changes the session's copy frame and asks for a redraw, the functions depend
 * only on their arguments.
 */
#include "view_control/image_files.h"

#include <algorithm>
#include <cmath>

#include "common/view_panel_state.h"
#include "model/path_names.h"
#include "selection/bar_state.h"
#include "session/session.h"

namespace kv::app {

void normalise_copy_frame(CopyFrame& f, int W, int H) {
  // The smaller corner is saved before right and bottom are overwritten. With W = 800, left 900
  // and right 100 become left 100, right 798 and width 698.
  const int a = std::min(f.left, f.right);
  const int b = std::min(f.top, f.bottom);
  f.right = std::min(std::max(f.left, f.right), W - 2);
  f.bottom = std::min(std::max(f.top, f.bottom), H - 60);
  f.left = std::max(a, 1);
  f.top = std::max(b, 29);
  f.width = std::abs(f.right - f.left);
  f.height = std::abs(f.bottom - f.top);
}

void frame_arrow(Session& s, FrameArrow a) {
  CopyFrame& f = s.view_panel.mouse.copy_frame;
  switch (a) {
    case FrameArrow::y_Plus: --f.top; break;
    case FrameArrow::y_minus: ++f.top; break;
    case FrameArrow::x_minus: --f.left; break;
    case FrameArrow::x_plus: ++f.left; break;
    case FrameArrow::Ttaka_plus: --f.bottom; break;
    case FrameArrow::Ttaka_minus: ++f.bottom; break;
    case FrameArrow::THaba_Minus: --f.right; break;
    case FrameArrow::Thaba_plus: ++f.right; break;
  }
  // No limits are applied here; the corner simply moves by one and the hook, if set, takes over.
  s.bar.copy_frame = 3;
  if (s.view_panel.mouse_hooks.copy_frame_set) s.view_panel.mouse_hooks.copy_frame_set();
}

std::string dialog_start_name(std::string_view name, PictureKind k) {
  if (name.size() < 3) return std::string(name);
  // The third byte from the end is "j" for .jpg but "p" for .jpeg, so a .jpeg name is kept. Both
  // letter cases match.
  const char c = name[name.size() - 3];
  const char other = k == PictureKind::Bmp ? 'j' : 'b';
  if (c == other || c == other - 'a' + 'A') return {};
  return std::string(name);
}

std::string overwrite_question(bool eng, std::string_view file, PictureKind k) {
  const std::string f(file);
  if (!eng) return f + " に上書きします";
  return (k == PictureKind::Jpeg ? " OverWrite  " : "OverWrite  ") + f + " ? ";
}

std::string saved_status(bool eng, std::string_view file, PictureKind k) {
  const std::string f(file);
  if (k == PictureKind::Bmp) return "　Save Picture　" + f;
  return eng ? "save " + f + "  (Jpeg data)" : "　画像を　" + f + "　として保存しました。";
}

PixelRect para_picture_rect(const results::TCaptionBox& b, int jyousuu_count) {
  PixelRect r;
  r.left = b.left + 3;
  r.right = std::max(b.left + b.width - 5, r.left + 40);
  r.top = b.top + 4;
  r.bottom = std::max(b.top + b.height - 3, r.top + 20);
  // Moved after right was fixed, so the smallest width here is 36 rather than 40.
  if (jyousuu_count >= 20) r.left = b.left + 7;
  return r;
}

PixelRect zoom_rect(int i, int n, int Wb, int Hb) {
  // For i = 1, n = 3 and 100 x 50 this gives 33 x 17 at left 34, top 17. n must not be 0.
  const int w = static_cast<int>(std::round(static_cast<double>(Wb) * i / n));
  const int h = static_cast<int>(std::round(static_cast<double>(Hb) * i / n));
  PixelRect r;
  r.left = static_cast<int>(std::round((Wb - w) / 2.0));
  r.top = static_cast<int>(std::round((Hb - h) / 2.0));
  r.right = r.left + w;
  r.bottom = r.top + h;
  return r;
}

}  // namespace kv::app
