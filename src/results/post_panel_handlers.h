// The post-processing panel's buttons, boxes and panels that have handlers;
// its handler rows stand beside the panel (results/ui/post_panel).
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

}  // namespace kv::results
