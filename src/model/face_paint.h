// What the face painters decide without a canvas: depth keys and facing
// flags of the face rows, the face colours (attribute ramp, face numbers,
// solid and shell colours, brightness by the face normal) and, per face of
// the depth order, the fill, the pen and the shape to paint.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/model_store.h"

namespace kv::model {

// The look of the element view ($BBGGRR colours) until the colour settings
// dialog fills it, and what the painters leave behind.
struct DrawLook {
  int p_sol = 0x32FFFF;  // solid RGB(255,255,50)
  int p_omo = 0xFFFFFF;  // shell front
  int p_ura = 0x666666;  // shell back: front x 0.4
  // Face-number colours [1..6] as RGB triples; the face buttons me1..me6
  // show the same colours.
  std::array<std::array<int, 3>, 7> face_rgb{
      {{}, {0, 90, 255}, {50, 240, 0}, {255, 0, 0}, {150, 0, 255}, {130, 130, 130}, {170, 170, 0}}};
  int shade_xyz = 3;            // light axis: 1 "X", 2 "Y", 3 "Z", 4 "なし"
  bool shading_off = false;     // "シェーディングなし" shown
  bool same_colour = false;     // shell back "同色" (else "別の色")
  bool face_label_red = false;  // the face-label box in red: flat colours
  int contrast = 50;            // "コントラスト"
  double brightness = 0.4;      // shell back seen from behind
  double akarusa = 1.0;         // brightness the colour functions apply
  int axis_row_count = 0;       // axis rows after the faces at the last draw
  std::string elem_list_line;   // first line of the element list of the information window
  std::int64_t draw_ms = 0;     // drawing time in total
};

inline constexpr int kRed = 0x0000FF;
inline constexpr int kBlack = 0;
inline constexpr int kGrey = 0x787878;  // RGB(120,120,120)

// Colour of face number i (1..6) without brightness; the face buttons me1..me6.
int face_color(const DrawLook& l, int i);
// Attribute colour on the blue, cyan, yellow, red ramp over colour indices.
int BColor_Pro(const ModelStore& m, double akarusa, int atai);
// Face-number colour i (1..6) times akarusa.
int Color_Men(const DrawLook& l, int i);
// White when attribute colouring is "none" and face numbers are shown.
int Color_Solid(const ModelStore& m, const DrawLook& l);

// Brightness of face row |ii| with the light along screen axis 1 x, 2 y,
// 3 z; ii >= 0 a solid face, < 0 a shell face.
double face_brightness(const ModelStore& m, const DrawLook& l, int axis, int ii);

// Depth keys (sort_key[1..face_count]) and facing flags (face_flag[f][0]).
void face_depth_keys(ModelStore& m);

// 51/52 node sharing, 61/62 and 71/72 the mesh boundaries.
inline bool is_mesh_check_mode(int d) { return (d >= 51 && d <= 52) || (d >= 61 && d <= 62) || (d >= 71 && d <= 72); }

// Node-sharing counts: sort_tmp_index[r] := elements that use node row r.
void check_mesh_1b(ModelStore& m);

enum class FaceShape { None, Polygon, Quarters, Outline };
struct FaceStyle {
  FaceShape shape = FaceShape::None;
  int brush = 0;
  int pen = kBlack;
};

// One walk of a painter over the depth order. painter 0 flat, 1..3 shaded
// along x, y, z.
struct FaceWalk {
  const ModelStore& m;
  DrawLook& look;
  int painter = 0;
  int mode = 0;       // draw mode, mesh-check modes brought to 11/12
  int draw_mode = 0;  // as set
  bool doushoku = false;
  bool drawn = false;
  FaceWalk(const ModelStore& m_, DrawLook& l, int painter_, int draw_mode_, bool doushoku_);
  // Style of face row f at position i of the order (1 <= f <= face_count).
  FaceStyle face(int i, int f);

 private:
  FaceStyle flat(int i, int f);
  FaceStyle shaded(int i, int f);
  int face_button(bool top_bottom_conv) const;
  bool skip_repeated_bar(int i, int f) const;
};

// The text when no face was marked: the flat painter's, or that of the
// shaded painter along axis 1..3.
const char* nothing_marked_text(int painter);

}  // namespace kv::model
