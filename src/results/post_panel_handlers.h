// The post-processing panel's handler table: its buttons, boxes and panels,
// the user's action on each and the handler it calls; the panel
// (results/ui/post_panel) connects this table and nothing else of these
// handlers.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::results {

// The controls by their object names: the colour-scale arrows and Auto, the
// draw panel and its fill boxes, the item, side and node/element boxes, the
// marker rank, the stop, the deformation group and the step group.
enum class PostCtl : unsigned char {
  BitBtn7, BitBtn10, BitBtn8, BitBtn11, BitBtn9, BitBtn12, BitBtn16, b_button, CheckBox1, CheckBox2,
  post_koumoku_combo, ura_omo_combo, Node_Elem, BitBtn1, BitBtn2, Edit4, Teisi, Panel1, Panel2, h_up, h_down, Iter,
  Panel5, R_PANEL, D_PaneL
};

inline constexpr app::Named<PostCtl> kPostCtlNames[] = {
    {PostCtl::BitBtn7, "BitBtn7"}, {PostCtl::BitBtn10, "BitBtn10"}, {PostCtl::BitBtn8, "BitBtn8"},
    {PostCtl::BitBtn11, "BitBtn11"}, {PostCtl::BitBtn9, "BitBtn9"}, {PostCtl::BitBtn12, "BitBtn12"},
    {PostCtl::BitBtn16, "BitBtn16"}, {PostCtl::b_button, "b_button"}, {PostCtl::CheckBox1, "CheckBox1"},
    {PostCtl::CheckBox2, "CheckBox2"}, {PostCtl::post_koumoku_combo, "post_koumoku_combo"},
    {PostCtl::ura_omo_combo, "ura_omo_combo"}, {PostCtl::Node_Elem, "Node_Elem"}, {PostCtl::BitBtn1, "BitBtn1"},
    {PostCtl::BitBtn2, "BitBtn2"}, {PostCtl::Edit4, "Edit4"}, {PostCtl::Teisi, "Teisi"}, {PostCtl::Panel1, "Panel1"},
    {PostCtl::Panel2, "Panel2"}, {PostCtl::h_up, "h_up"}, {PostCtl::h_down, "h_down"}, {PostCtl::Iter, "Iter"},
    {PostCtl::Panel5, "Panel5"}, {PostCtl::R_PANEL, "R_PANEL"}, {PostCtl::D_PaneL, "D_PaneL"},
};
static_assert(std::size(kPostCtlNames) == static_cast<std::size_t>(PostCtl::D_PaneL) + 1);
static_assert(app::names_in_order(kPostCtlNames));

constexpr std::string_view name_of(PostCtl c) { return kPostCtlNames[static_cast<std::size_t>(c)].name; }

enum class PostHandler : unsigned char {
  BitBtn7Click, BitBtn10Click, BitBtn8Click, BitBtn11Click, BitBtn9Click, BitBtn12Click, BitBtn16Click, b_buttonClick,
  CheckBox1Click, CheckBox2Click, post_koumoku_comboChange, ura_omo_comboChange, Node_ElemChange, BitBtn1Click,
  BitBtn2Click, Edit4Change, TeisiClick, Panel1Click, Panel2Click, h_upClick, h_downClick, IterClick, Panel5Click,
  R_PANELClick, D_PaneLClick, Count
};

inline constexpr app::Handled<PostCtl, PostHandler> kPostHandlers[] = {
    {PostCtl::BitBtn7, app::Event::Click, PostHandler::BitBtn7Click},
    {PostCtl::BitBtn10, app::Event::Click, PostHandler::BitBtn10Click},
    {PostCtl::BitBtn8, app::Event::Click, PostHandler::BitBtn8Click},
    {PostCtl::BitBtn11, app::Event::Click, PostHandler::BitBtn11Click},
    {PostCtl::BitBtn9, app::Event::Click, PostHandler::BitBtn9Click},
    {PostCtl::BitBtn12, app::Event::Click, PostHandler::BitBtn12Click},
    {PostCtl::BitBtn16, app::Event::Click, PostHandler::BitBtn16Click},
    {PostCtl::b_button, app::Event::Click, PostHandler::b_buttonClick},
    // A mark set by the panel's own refresh changes nothing: the handler
    // skips it.
    {PostCtl::CheckBox1, app::Event::Toggle, PostHandler::CheckBox1Click},
    {PostCtl::CheckBox2, app::Event::Toggle, PostHandler::CheckBox2Click},
    {PostCtl::post_koumoku_combo, app::Event::Choose, PostHandler::post_koumoku_comboChange},
    {PostCtl::ura_omo_combo, app::Event::Choose, PostHandler::ura_omo_comboChange},
    {PostCtl::Node_Elem, app::Event::Choose, PostHandler::Node_ElemChange},
    {PostCtl::BitBtn1, app::Event::Click, PostHandler::BitBtn1Click},
    {PostCtl::BitBtn2, app::Event::Click, PostHandler::BitBtn2Click},
    {PostCtl::Edit4, app::Event::Finish, PostHandler::Edit4Change},
    {PostCtl::Teisi, app::Event::Click, PostHandler::TeisiClick},
    {PostCtl::Panel1, app::Event::Click, PostHandler::Panel1Click},
    {PostCtl::Panel2, app::Event::Click, PostHandler::Panel2Click},
    {PostCtl::h_up, app::Event::Click, PostHandler::h_upClick},
    {PostCtl::h_down, app::Event::Click, PostHandler::h_downClick},
    {PostCtl::Iter, app::Event::Choose, PostHandler::IterClick},
    {PostCtl::Panel5, app::Event::Click, PostHandler::Panel5Click},
    {PostCtl::R_PANEL, app::Event::Click, PostHandler::R_PANELClick},
    {PostCtl::D_PaneL, app::Event::Click, PostHandler::D_PaneLClick},
};
static_assert(app::every_handler_listed(kPostHandlers, static_cast<int>(PostHandler::Count)));
static_assert(app::no_control_twice(kPostHandlers));

}  // namespace kv::results
