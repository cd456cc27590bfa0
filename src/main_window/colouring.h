// The colourings of the model started from the main window: elements by an
// attribute, node sharing or surface (the property panel), faces by face
// number (the face panel) and solids by direction, top or bottom (the solid
// panel), with the button states that show which one is on.
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::app {

// The key a colouring text names, by its CP932 bytes (a double-byte
// character counts two): 2 material, 1 property, 3 type, 10 node sharing,
// 11 and 12 the surface displays; 0 when it names none.
int define_kpr_key(std::string_view text);
// Decodes the attribute combo (0 is returned as 1), keeps color_key and
// refreshes the value list when it is stale.
int define_kpr(Session& s);
// A choice in the attribute combo: an entry's index, or -1 and a typed text.
void e_zokusei_matClick(Session& s, int index, std::string_view text);

// Prepares and draws the attribute colouring.
void ipanel_push(Session& s);
// Whether ipanel_push lists the faces again from the elements (men_make_mac)
// and draws them: an attribute key (or none) outside the surface state.
bool ipanel_push_lists_and_draws(const Session& s);
// "描画" of the property panel: refused for keys above 3 in the
// surface-extraction state.
void i_Panel_3Click(Session& s);
// The value list chose an entry: its colour on the value panel.
void elf_panel_color_set(Session& s);

// The face buttons: j 0 "全て" lowered, 1..6 that face button, else none.
void color_button_bevel(Session& s, int j);
void Pro_button_low(Session& s, bool lower);
void Mesh_button_low(Session& s, bool lower);
// Face-number colouring: 0 every face number, 1..6 one.
void men_color_hyouji_j(Session& s, int j);
// "全て" clicked.
void me_allClick(Session& s);
// The solid panel's "描画" with solid_check item 0 direction, 1 top, 2 bottom.
void mesh_butClick(Session& s, int solid_item);
// The value list chose a value; the face-label, solid and face-set combos chose an entry.
void elf_realClick(Session& s, std::string_view text);
void face_labelClick(Session& s);
void solid_checkClick(Session& s);
void Combo_menClick(Session& s, std::string_view set_name);

}  // namespace kv::app
