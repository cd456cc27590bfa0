/*
 * Writes a control to a stream as its object name.
 */
#include "main_window/main_controls.h"

#include <ostream>

namespace kv::app {

std::ostream& operator<<(std::ostream& out, Ctl c) { return out << name_of(c); }

}  // namespace kv::app
