// The graph window's handler table: its controls, the user's action on each
// and the handler it calls; the window (results/ui/graph_window) connects
// this table and nothing else of these handlers.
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

enum class GraphHandler : unsigned char { Gnum_setClick, drawClick, StringGrid_TClick, Count };

inline constexpr app::Handled<GraphCtl, GraphHandler> kGraphHandlers[] = {
    {GraphCtl::Gnum_set, app::Event::Choose, GraphHandler::Gnum_setClick},
    {GraphCtl::draw, app::Event::Click, GraphHandler::drawClick},
    {GraphCtl::StringGrid_T, app::Event::Click, GraphHandler::StringGrid_TClick},
};
static_assert(app::every_handler_listed(kGraphHandlers, static_cast<int>(GraphHandler::Count)));
static_assert(app::no_control_twice(kGraphHandlers));

}  // namespace kv::results
