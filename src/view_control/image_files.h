// The rules of the image copy window and the picture files that need no
// picture: the crop frame's limits and arrow buttons, the save dialog's file
// name, the overwrite question and status texts, the parameter-box picture's
// rectangle and name, and the zoom steps shown after a whole-view save.
#pragma once

#include <string>
#include <string_view>

#include "model/picture_name.h"
#include "results/contour_state.h"

namespace kv {
struct Session;
struct CopyFrame;
}

namespace kv::app {

enum class PictureKind { Bmp, Jpeg };

struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

// Orders the corners and keeps the frame inside a W x H client area: it
// starts at column 1 and row 29 at least and ends 2 px from the right and
// 60 px from the bottom at most; width and height follow.
void normalise_copy_frame(CopyFrame& f, int W, int H);

// The window's eight arrow buttons: the top-left (Y_Plus up, y_minus down,
// x_minus left, x_plus right) or the bottom-right corner (Ttaka_plus up,
// Ttaka_minus down, THaba_Minus left, Thaba_plus right) moves one pixel;
// the frame is then redrawn through the mouse hooks.
enum class FrameArrow { y_Plus, y_minus, x_minus, x_plus, Ttaka_plus, Ttaka_minus, THaba_Minus, Thaba_plus };
void frame_arrow(Session& s, FrameArrow a);

// The dialog's file name as it opens: a name of the other kind (".jpg" for
// a BMP save, ".bmp" for a JPEG save, judged by its third byte from the end)
// is cleared.
std::string dialog_start_name(std::string_view name, PictureKind k);
// The question before an existing file is replaced, and the status text
// after a save through the dialog.
std::string overwrite_question(bool eng, std::string_view file, PictureKind k);
std::string saved_status(bool eng, std::string_view file, PictureKind k);

// The part of the view under the parameter box that its picture holds: at
// least 40 x 20 px; 4 px narrower on the left with 20 named parameters or more.
PixelRect para_picture_rect(const results::TCaptionBox& b, int jyousuu_count);
// The picture beside a deck (model/picture_name).
using model::para_picture_name;

// Step i of n of the zoom after a save: the picture of Wb x Hb scaled by
// i / n, centred (halves rounded away from zero).
PixelRect zoom_rect(int i, int n, int Wb, int Hb);

}  // namespace kv::app
