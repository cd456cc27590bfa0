/*
 * Draws the contour legend, the data caption, the max/min marker and the parameter box with
 * QPainter. Each has one private routine behind two entry points, one for the stored picture and
 * one for the window during a drag, and a flag tells them apart. The routine first asks for a
 * layout or plan and only then reads the box from the session, an order to keep. Text is drawn
 * after the box that lies behind it.
 */
#include "view/legend.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <string>

#include "commands/selection/selection_state.h"
#include "common/params_state.h"
#include "import/reader_state.h"
#include "main_window/main_window_state.h"
#include "model/colour_scale.h"
#include "model/numbers.h"
#include "params/box.h"
#include "results/contour_captions.h"
#include "results/contour_state.h"
#include "session/session.h"
#include "solver/solver_state.h"
#include "view/canvas.h"
#include "view/qt_text.h"

namespace kv::view {
namespace {

// Red sits in the low byte and blue in the high one, so 0x00FFFF is red plus green, which gives
// yellow.
constexpr int kBlack = 0, kWhite = 0xFFFFFF, kYellow = 0x00FFFF, kBlue = 0xFF0000, kRed = 0x0000FF;

// The script memo's font, fixed pitch, at the canvas size.
void caption_font(QPainter& p, int fs) {
  QFont f(QStringLiteral("Monospace"));
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  f.setPointSize(fs);
  p.setFont(f);
}

// Text with its top left at (x, y) on a background of colour bg.
void text_at(QPainter& p, int x, int y, const std::string& t, int ink, int bg) {
  p.setBackgroundMode(Qt::OpaqueMode);
  p.setBackground(to_qcolor(bg));
  p.setPen(QPen(to_qcolor(ink), 1));
  // drawText wants the baseline, so the ascent is added to the top: y 100 with an ascent of 12
  // draws at 112. The caption font must therefore be set before this call.
  p.drawText(QPoint(x, y + QFontMetrics(p.font()).ascent()), to_qstring(t));
  p.setBackgroundMode(Qt::TransparentMode);
}

// The rectangle (l, t) to (r, b), right and bottom edges excluded.
void box(QPainter& p, int l, int t, int r, int b, int pen, int brush) {
  p.setPen(QPen(to_qcolor(pen), 1));
  p.setBrush(to_qcolor(brush));
  // With a one-pixel pen drawRect covers one column and one row more than its size: l 10 and r 30
  // pass 19 and paint columns 10 to 29.
  p.drawRect(l, t, r - l - 1, b - t - 1);
}

void legend(Session& s, QPainter& p, bool drag) {
  results::ContourState& c = s.contour;
  const results::LegendLayout L = results::legend_layout(c, s.win.main_width, s.win.main_height, drag);
  const int bg = drag ? kYellow : kWhite;
  const int ink = drag ? kBlue : kBlack;
  const int fs = c.font_size;
  p.setRenderHint(QPainter::Antialiasing, false);
  caption_font(p, fs);
  const results::TCaptionBox& b = c.scale_box;
  box(p, b.left, b.top, b.left + b.width, b.top + b.height, ink, bg);
  // Half the font size is rounded half to even: size 9 takes 4 off L.t, size 11 takes 6.
  const int lift = L.t - static_cast<int>(model::round_half_even(fs / 2.0));
  const double m = c.cont_range[4], w = c.cont_range[5], M = c.cont_range[6];
  const int n = results::band_count(c);
  int y = L.y;
  int pen = ink;
  for (int i = 1; i <= n; ++i) {
    const double v = m + (i - 1) * w;
    // Rows climb the screen: band 1 is the lowest and each further band lies L.p higher. With m 0
    // and w 10, row 3 stands for the value 20.
    y -= L.p;
    const int yc = y + 2;
    const int sw = model::BColor_f(v, m, M);
    if (L.swatch_outline) pen = sw;
    box(p, L.xs, yc - L.up, L.xs + 15, yc + L.down, pen, sw);
    text_at(p, L.xt, y + lift, results::legend_row_label(c, i, drag), ink, bg);
  }
  if (c.fill) {
    y -= L.p;
    text_at(p, L.xt, y + lift, results::legend_top_label(c, drag), ink, bg);
  }
  // Both steps up are taken even when the kind label is empty, so the item text keeps its place:
  // with L.p 14 they are 18 and then 16 pixels.
  y -= L.p + 4;
  int dx = 0;
  const std::string kind = results::legend_kind_label(c, dx);
  if (!kind.empty()) text_at(p, L.xt + dx, y + lift, kind, ink, bg);
  y -= L.p + 2;
  text_at(p, L.xt, y + lift, c.item, ink, bg);
}

void fname(Session& s, QPainter& p, bool drag) {
  results::ContourState& c = s.contour;
  if (!drag && s.solver_pick.run_open) return;
  const std::string t = results::fname_text(c, s.readers.result_file, s.app.eng_mode);
  if (t.empty()) return;
  const int yt = results::fname_layout(c, s.win.main_width, s.win.main_height, t);
  const int ink = drag ? kRed : kBlack;
  const int bg = drag ? kYellow : kWhite;
  caption_font(p, c.font_size);
  const results::TCaptionBox& b = c.fname_box;
  box(p, b.left, b.top, b.left + b.width, b.top + b.height, ink, bg);
  text_at(p, b.left + 8, yt, t, ink, bg);
}

void marker(Session& s, QPainter& p, bool picture) {
  results::ContourState& c = s.contour;
  const results::MarkerPlan P = results::plan_max_min(c, s.model, s.sel.sel_rec.sel_count, s.app.eng_mode, picture);
  if (!P.draw) return;
  caption_font(p, c.font_size);
  p.setPen(QPen(to_qcolor(P.colour), 1));
  p.drawLine(P.x1, P.y1, P.x2, P.y2);
  const results::TCaptionBox& b = c.maxmin_box;
  box(p, b.left, b.top, b.left + b.width, b.top + b.height, P.colour, kWhite);
  text_at(p, b.left + 8, P.text_y, P.caption, P.colour, kWhite);
  // Leaves a neutral pen and brush, so that the marker's colour does not carry over into what is
  // drawn next with this painter.
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
}

}  // namespace

void Draw_Contour_Scale(Session& s, QPainter& p) {
  if (s.contour.contour_active) {
    legend(s, p, false);
    Draw_max_min(s, p);
  }
  draw_Fname(s, p);
}

void Draw_Contour_Scale_M(Session& s, QPainter& window) { legend(s, window, true); }
void draw_Fname(Session& s, QPainter& p) { fname(s, p, false); }
void draw_Fname_M(Session& s, QPainter& window) { fname(s, window, true); }
// Mind the flag: true means the picture here, while for legend() and fname() true means the drag
// on the window.
void Draw_max_min(Session& s, QPainter& p) { marker(s, p, true); }
void Draw_max_min_m(Session& s, QPainter& window) { marker(s, window, false); }

namespace {

int box_ink(params::BoxColour c) {
  return c == params::BoxColour::Red ? kRed : c == params::BoxColour::Blue ? kBlue : kBlack;
}

bool para_box(Session& s, QPainter& p, bool moving) {
  const int fs = s.contour.font_size;
  const params::BoxPlan plan = params::Para_out_x(s, fs, moving);
  if (!plan.draw) return false;
  p.setRenderHint(QPainter::Antialiasing, false);
  caption_font(p, fs);
  const results::TCaptionBox& b = s.params.para_box;
  const int bg = moving ? kYellow : kWhite;
  box(p, b.left, b.top, b.left + b.width, b.top + b.height, kWhite, bg);
  for (const params::BoxRow& r : plan.rows)
    if (!r.text.empty()) text_at(p, plan.x, r.y, r.text, box_ink(r.colour), bg);
  p.setPen(QPen(to_qcolor(moving ? kRed : kBlack), 1));
  p.setBrush(Qt::NoBrush);
  // Drawn after the rows, whose opaque backgrounds could otherwise cover it. Without the - 1 of
  // box(), the right and bottom sides lie just outside the fill: left 10 and width 100 fill
  // columns 10 to 109 and put the side at 110.
  p.drawRect(b.left, b.top, b.width, b.height);
  p.setPen(QPen(Qt::black, 1));
  return true;
}

}  // namespace

// The gate is asked first and a no skips the drawing; the moving form does not ask it.
bool Para_out(Session& s, QPainter& p) { return params::Para_out(s) && para_box(s, p, false); }
void Para_outm(Session& s, QPainter& window) { para_box(s, window, true); }

}  // namespace kv::view
