// The graph window's controls that have handlers, by their object names; its
// handler rows stand beside the window (results/ui/graph_window).
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/handler_table.h"

namespace kv::results {

// The controls by their object names: the table list, the draw button and
// the value grid.
enum class GraphCtl : unsigned char { Gnum_set, draw, StringGrid_T };

inline constexpr app::Named<GraphCtl> kGraphCtlNames[] = {
    {GraphCtl::Gnum_set, "Gnum_set"}, {GraphCtl::draw, "draw"}, {GraphCtl::StringGrid_T, "StringGrid_T"},
};
static_assert(std::size(kGraphCtlNames) == static_cast<std::size_t>(GraphCtl::StringGrid_T) + 1);
static_assert(app::names_in_order(kGraphCtlNames));

constexpr std::string_view name_of(GraphCtl c) { return kGraphCtlNames[static_cast<std::size_t>(c)].name; }

}  // namespace kv::results
