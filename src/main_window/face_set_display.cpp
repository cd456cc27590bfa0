/*
 * Turns the chosen face set into shown flags on elements and nodes, then draws it. push_surface
 * finds the set's stretch of packed entries through get_j1 and get_j2, splits each entry into an
 * element row and a face code, and lets the marking helpers translate the code into corner nodes.
 * The shared flags are cleared before marking and filled before the list and the drawing are
 * refreshed.
 */
#include "main_window/face_set_display.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <span>

#include "common/face_build.h"
#include "common/face_numbering.h"
#include "common/view_panel_state.h"
#include "import/deck_state.h"
#include "main_window/colouring.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "main_window/output_display.h"
#include "model/face_list.h"
#include "model/faces.h"
#include "model/text.h"
#include "selection/info_list.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::app {
namespace {

enum class ElemClass { None, Shell, Tetra, Wedge, Pyramid, Hexa };

// The first value alone is ambiguous, so signs decide: 4 is a shell with a[1] >= 0 and a tetra
// below that; 8 is a shell with a[3] <= -1 and a hexa otherwise. Unmatched combinations give None
// and mark no nodes.
ElemClass element_class(const model::TElemAttrRow& a) {
  const int n = a[0], p = a[1], t = a[3];
  if ((n == 4 && p >= 0) || (n == 8 && t <= -1)) return ElemClass::Shell;
  if ((n == 4 || n == 10) && p <= -1) return ElemClass::Tetra;
  if (n == 6) return ElemClass::Wedge;
  if (n == 5) return ElemClass::Pyramid;
  if (n == 8 && t >= 0) return ElemClass::Hexa;
  return ElemClass::None;
}

// Corner slots of face code c (from 1) per class and convention; 0 ends a face.
using Face = std::array<int, 4>;
constexpr std::array<std::array<Face, 6>, 2> kHexa{{
    {{{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}}},
    {{{1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}, {1, 2, 3, 4}, {5, 6, 7, 8}}},
}};
constexpr std::array<std::array<Face, 5>, 2> kWedge{{
    {{{1, 2, 3}, {5, 6, 7}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 1, 5, 7}}},
    {{{1, 2, 6, 5}, {2, 3, 7, 6}, {3, 1, 5, 7}, {1, 2, 3}, {5, 6, 7}}},
}};
constexpr std::array<std::array<Face, 5>, 2> kPyramid{{
    {{{1, 2, 3, 4}, {1, 2, 7}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}}},
    {{{1, 2, 7}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}, {1, 2, 3, 4}}},
}};
constexpr std::array<std::array<Face, 4>, 2> kTetra{{
    {{{1, 2, 3}, {1, 2, 4}, {3, 2, 4}, {1, 3, 4}}},
    {{{1, 2, 4}, {3, 2, 4}, {1, 3, 4}, {1, 2, 3}}},
}};

// The sign of a stored node number is ignored. An empty slot (0), or a number without a valid node
// row, is skipped.
void mark_slot(model::ModelStore& m, int row, int slot) {
  const int num = std::abs(m.elem_node[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)]);
  if (num < 1 || static_cast<std::size_t>(num) >= m.node_index.size()) return;
  const int nrow = m.node_index[static_cast<std::size_t>(num)];
  if (nrow >= 1 && nrow <= m.node_count) m.node_flag[static_cast<std::size_t>(nrow)][1] = true;
}

template <std::size_t N>
void mark_face(model::ModelStore& m, int row, const std::array<Face, N>& faces, int c) {
  // An unknown code marks no nodes, though push_surface has already flagged the element itself.
  if (c < 1 || c > static_cast<int>(N)) return;
  for (int slot : faces[static_cast<std::size_t>(c - 1)])
    if (slot > 0) mark_slot(m, row, slot);
}

// The convention picks the table: code 3 on a hexa means slots 1, 2, 6, 5 in the first and 3, 4,
// 8, 7 in the second. Shells ignore the code and mark slots 1 to 4.
void mark_entry(model::ModelStore& m, int row, int c) {
  const int conv = m.face_conv ? 1 : 0;
  switch (element_class(m.elem_attr[static_cast<std::size_t>(row)])) {
    case ElemClass::Shell:
      for (int slot = 1; slot <= 4; ++slot) mark_slot(m, row, slot);
      break;
    case ElemClass::Hexa:
      mark_face(m, row, kHexa[conv], c);
      if (conv == 1 && c >= 1 && c <= 6)
        for (int k = 1; k <= 4; ++k) mark_slot(m, row, m.face_def[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)]);
      break;
    case ElemClass::Wedge: mark_face(m, row, kWedge[conv], c); break;
    case ElemClass::Pyramid: mark_face(m, row, kPyramid[conv], c); break;
    case ElemClass::Tetra: mark_face(m, row, kTetra[conv], c); break;
    case ElemClass::None: break;
  }
}

}  // namespace

// With counts 3, 2 and 4, set 2 runs from 4 to 5. An empty set ends one before its start, so a
// loop over it does nothing.
int get_j1(const Session& s, int j) {
  int sum = 1;
  for (int k = 1; k < j && static_cast<std::size_t>(k) < s.model.faceset_count.size(); ++k) sum += s.model.faceset_count[static_cast<std::size_t>(k)];
  return sum;
}

int get_j2(const Session& s, int j) {
  int sum = 0;
  for (int k = 1; k <= j && static_cast<std::size_t>(k) < s.model.faceset_count.size(); ++k) sum += s.model.faceset_count[static_cast<std::size_t>(k)];
  return sum;
}

void push_surface(Session& s, int btyp) {
  if (s.status.stop_button_shown || !shown(s, Ctl::BitBtn1) || s.win.form.busy) return;
  ViewPanelState& vp = s.view_panel;
  if (btyp <= 99) vp.surface_blue_lowered = vp.surface_red_lowered = false;

  model::ModelStore& m = s.model;
  const std::size_t size = m.faceset_face.size();
  bool code0 = false;
  // An entry holds the row before the point and the face code in hundredths: 12.03 is row 12, face
  // 3. A zero entry ends the scan.
  for (std::size_t k = 1; k < size && m.faceset_face[k] != 0; ++k) {
    const double e = m.faceset_face[k];
    if (std::lround((e - std::round(e)) * 100) == 0) code0 = true;
  }
  // Face codes counted from 0 are moved up by 1 to fit the tables, so 12.00 becomes face 1.
  int shift = model::lower_copy(std::string_view(s.win.face_label).substr(0, 3)) == "men" ? 1 : 0;
  if (code0 && s.deck.last_import_marc) {
    shift = 1;
    s.win.face_label = "Mentat 面番号";
  }
  app::face_no_set(s);

  // The combo index counts from 0; with nothing chosen (-1), j is 0 and the call ends below.
  const int j = vp.combo_men_index + 1;
  const int kind = vp.display.colouring.combo_me;  // 0 faces, 1 elements, 2 off, 3 nodes
  if (btyp == 0 || j < 1 || kind == 2) return;
  if (btyp == 1) vp.surface_blue_lowered = true;
  if (btyp == 2) vp.surface_red_lowered = true;

  // Marks of the previous set must go first, or both sets would show together.
  for (int r = 1; r <= m.elem_count; ++r) m.elem_flag[static_cast<std::size_t>(r)][1] = false;
  for (int r = 1; r <= m.node_count; ++r) m.node_flag[static_cast<std::size_t>(r)][1] = false;
  const int last = get_j2(s, j);
  for (int k = get_j1(s, j); k <= last && static_cast<std::size_t>(k) < size; ++k) {
    const double e = m.faceset_face[static_cast<std::size_t>(k)];
    const long row = std::lround(e);
    // Rounding before the cast matters, since 12.03 - 12 is not exactly 0.03 in binary.
    const int c = static_cast<int>(std::lround((e - static_cast<double>(row)) * 100)) + shift;
    if (row < 1 || row > m.elem_count) continue;
    m.elem_flag[static_cast<std::size_t>(row)][1] = true;
    mark_entry(m, static_cast<int>(row), c);
  }
  selection::jyouhou_list(s);
  // The marks and the list are up to date by now; drawing state and buttons stay untouched.
  if (btyp == 100) return;

  m.face_sel[7] = m.face_sel[8] = -1;
  const ViewHooks& h = vp.hooks;
  if (kind == 0) {
    vp.draw_mode = btyp + 10;
    vp.filter_kind = 27;
    app::Men_make_px3(s);
    if (h.byouga_e) h.byouga_e(1);
  } else if (kind == 1) {
    vp.draw_mode = btyp + 10;
    vp.filter_kind = 6;
    app::men_make_mac(s, 1);
    if (h.byouga_e) h.byouga_e(1);
  } else {
    // Nodes use modes 1 and 2, while faces and elements use 11 and 12.
    vp.draw_mode = btyp;
    vp.filter_kind = 1;
    if (h.byouga_nmaru) h.byouga_nmaru();
  }
  Pro_button_low(s, false);
  Mesh_button_low(s, false);
  color_button_bevel(s, -1);
  rireki_up(s);
}

// Only ever shows panels; a count of zero leaves them as they were.
void neset_visible(Session& s) {
  const bool eng = s.app.eng_mode;
  if (s.sets.set_count >= 1) {
    place(s, Ctl::NodeElem_setp).visible = true;
    text_of(s.win.form, Ctl::Combo_NE).caption = eng ? "Node_Elm_Set" : "節点・要素セット";
  }
  if (s.model.face_set_count >= 1) {
    place(s, Ctl::men_setp).visible = true;
    text_of(s.win.form, Ctl::Combo_men).caption = eng ? "Elm_Surface_Set" : "要素面セット";
  }
}

}  // namespace kv::app
