// A window's handlers: which control runs which function on which user
// action. Each window keeps one table of rows beside its control list; its
// Qt window connects every row and nothing else, so a handler is its row,
// and a row whose control is gone fails the handler walk of the end-to-end
// tests. A row whose `count` is above one serves that many consecutive
// controls of the list (a numbered family such as the thirty start-up
// buttons).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace kv::app {

// What the user does to the control.
enum class Event : unsigned char {
  Click,        // a button, check box, radio button, menu item or panel that acts as one; a list row;
                // a press on a box, label or panel with no click of its own
  DoubleClick,  // a list row; a panel; a box, an editable combo box or a memo
  Choose,       // a combo box's entry picked (its index); a tab bar's tab made current; a list's
                // current row changed, by hand or by code
  Toggle,       // a check box's or a checkable item's mark changed, by hand or by code
  Edit,         // a text box's or an editable combo's text typed; a memo's text changed
  Change,       // a text box's text changed, typed or set by code
  Finish,       // a text box, or an editable combo box's text, left or Enter pressed
  Open,         // a menu about to open
  Scroll,       // a scroll bar's position changed, by hand or by code
  Press,        // a mouse button pressed on the control, where (and on a memo, the line under it)
  Move,         // the mouse moved over the control, where
  Key,          // a key pressed in the control
};

// The checks below sort a copy of the table and compare neighbours only: a
// check over every pair of a long table runs past clang's limit on the steps
// of a constant evaluation.

// No control has two entries for one event.
template <class Entry, std::size_t N>
constexpr bool no_control_twice(const Entry (&table)[N]) {
  struct Span {
    int event, first, end;
  };
  std::array<Span, N> spans{};
  for (std::size_t i = 0; i < N; ++i) {
    const int first = static_cast<int>(table[i].control);
    spans[i] = {static_cast<int>(table[i].event), first, first + table[i].count};
  }
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
    return a.event != b.event ? a.event < b.event : a.first < b.first;
  });
  int reach = 0;  // the end of the furthest span of this event so far
  for (std::size_t i = 0; i < N; ++i) {
    const bool same_event = i > 0 && spans[i].event == spans[i - 1].event;
    if (same_event && spans[i].first < reach) return false;
    reach = same_event ? std::max(reach, spans[i].end) : spans[i].end;
  }
  return true;
}

// No two of the keys are equal.
template <class Key, std::size_t N>
constexpr bool all_different(std::array<Key, N> keys) {
  std::sort(keys.begin(), keys.end());
  return std::adjacent_find(keys.begin(), keys.end()) == keys.end();
}

// A control of a window's list with its widget's object name, written side
// by side so that a name cannot slip onto its neighbour's control.
template <class Control>
struct Named {
  Control ctl;
  std::string_view name;
};

// Every control at its own place in its list, every name once: a swapped or
// missing pair fails the build.
template <class Control, std::size_t N>
constexpr bool names_in_order(const Named<Control> (&list)[N]) {
  std::array<std::string_view, N> names{};
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(list[i].ctl) != i) return false;
    names[i] = list[i].name;
  }
  return all_different(names);
}

}  // namespace kv::app
