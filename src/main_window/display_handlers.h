// The display panels' handler table: the property panel with its value list,
// the face, solid, cylindrical-axis and node and element set panels, the
// output panel and the toolbar's mark toggles, the user's action on each and
// the handler it calls; the panels (main_window/ui/display_panels) connect
// this table and nothing else of these handlers.
#pragma once

#include "common/handler_table.h"
#include "main_window/main_controls.h"

namespace kv::app {

enum class DisplayHandler : unsigned char {
  e_zokusei_matClick, i_Panel_3Click, elf_realClick, face_labelClick, me_allClick, men_color_hyouji_j,
  solid_checkClick, mesh_butClick, Entou_LargeClick, entou_smallClick, zent_hyoujiClick, ent_hyoujiClick, j_onof,
  Combo_NEClick, NE_set_byouga_but_blueClick, NE_set_byouga_but_RedClick, Combo_OUTClick, Out_BT_RedClick,
  out_BT_BlueClick, P_kajyuuClick, P_kousokuClick, nyuryoku_butClick, Count
};

inline constexpr Handled<Ctl, DisplayHandler> kDisplayHandlers[] = {
    // The property panel: attribute combo, "描画", the value list.
    {Ctl::e_zokusei_mat, Event::Choose, DisplayHandler::e_zokusei_matClick},
    {Ctl::i_Panel_3, Event::Click, DisplayHandler::i_Panel_3Click},
    {Ctl::elf_real, Event::Choose, DisplayHandler::elf_realClick},
    // The face panel: convention, all face numbers, one face number.
    {Ctl::face_label, Event::Choose, DisplayHandler::face_labelClick},
    {Ctl::me_all, Event::Click, DisplayHandler::me_allClick},
    {Ctl::me1, Event::Click, DisplayHandler::men_color_hyouji_j, 6},
    // The solid panel.
    {Ctl::solid_check, Event::Choose, DisplayHandler::solid_checkClick},
    {Ctl::mesh_but, Event::Click, DisplayHandler::mesh_butClick},
    // The cylindrical-axis panel.
    {Ctl::Entou_Large, Event::Choose, DisplayHandler::Entou_LargeClick},
    {Ctl::entou_small, Event::Choose, DisplayHandler::entou_smallClick},
    {Ctl::zent_hyouji, Event::Click, DisplayHandler::zent_hyoujiClick},
    {Ctl::ent_hyouji, Event::Click, DisplayHandler::ent_hyoujiClick},
    {Ctl::j_panel2, Event::Click, DisplayHandler::j_onof},
    // The node and element set panel.
    {Ctl::Combo_NE, Event::Choose, DisplayHandler::Combo_NEClick},
    {Ctl::NE_set_byouga_but_blue, Event::Click, DisplayHandler::NE_set_byouga_but_blueClick},
    {Ctl::NE_set_byouga_but_Red, Event::Click, DisplayHandler::NE_set_byouga_but_RedClick},
    // The output panel and the toolbar's mark toggles.
    {Ctl::Combo_OUT, Event::Choose, DisplayHandler::Combo_OUTClick},
    {Ctl::Out_BT_Red, Event::Click, DisplayHandler::Out_BT_RedClick},
    {Ctl::out_BT_Blue, Event::Click, DisplayHandler::out_BT_BlueClick},
    {Ctl::P_kajyuu, Event::Click, DisplayHandler::P_kajyuuClick},
    {Ctl::P_kousoku, Event::Click, DisplayHandler::P_kousokuClick},
    {Ctl::nyuryoku_but, Event::Click, DisplayHandler::nyuryoku_butClick},
};
static_assert(every_handler_listed(kDisplayHandlers, static_cast<int>(DisplayHandler::Count)));
static_assert(no_control_twice(kDisplayHandlers));

}  // namespace kv::app
