// The help window's examples list run: a click on an example loads it and
// runs it provisionally through the main window.
#pragma once

namespace kv {
struct Session;
}

namespace kv::app {

// ListBox4Click: show the item, then run it when it is a runnable example.
void ListBox4Click(Session& s);
// kani_jikkou: runs the example loaded into slot 1 (nothing while busy).
void kani_jikkou(Session& s);

}  // namespace kv::app
