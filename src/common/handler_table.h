// A window's handlers: which control calls which handler on which user
// action. Each window keeps one table of these entries beside its control
// list; its Qt window connects every entry and nothing else, so a handler
// without an entry cannot be reached and an entry whose control is gone
// fails the handler walk of the end-to-end tests.
#pragma once

#include <cstddef>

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

// One entry: `count` consecutive controls of the list from `control` on (a
// numbered family such as the thirty start-up buttons) share the handler.
template <class Control, class Handler>
struct Handled {
  Control control;
  Event event;
  Handler handler;
  int count = 1;
};

// Every handler of the list (its values 0..handlers-1) has an entry.
template <class Entry, std::size_t N>
constexpr bool every_handler_listed(const Entry (&table)[N], int handlers) {
  for (int h = 0; h < handlers; ++h) {
    bool found = false;
    for (const Entry& e : table) found = found || static_cast<int>(e.handler) == h;
    if (!found) return false;
  }
  return true;
}

// No control has two entries for one event.
template <class Entry, std::size_t N>
constexpr bool no_control_twice(const Entry (&table)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = i + 1; j < N; ++j) {
      const Entry& a = table[i];
      const Entry& b = table[j];
      const int a0 = static_cast<int>(a.control), b0 = static_cast<int>(b.control);
      if (a.event == b.event && a0 < b0 + b.count && b0 < a0 + a.count) return false;
    }
  return true;
}

}  // namespace kv::app
