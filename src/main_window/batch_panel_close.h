// The batch panel's close button: both run-slot panels hidden with a short
// flash, the menu item unticked; the slots themselves are kept.
#pragma once

namespace kv {
struct Session;
}

namespace kv::app {

void B_shokyoClick(Session& s);

}  // namespace kv::app
