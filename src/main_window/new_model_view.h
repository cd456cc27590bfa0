// The view after a build or a result read: every node and element shown and
// chosen by the filter bar, the view focused on them and sized to the main
// window, the model drawn (its faces, or its node marks when it has no
// elements). The windowed program's answer to UiHost::fit_view.
#pragma once

namespace kv {
struct Session;
}

namespace kv::app {

// Nothing for a model without nodes, nor after an element check that found
// bad elements (that check shows its own view).
void show_new_model(Session& s);

}  // namespace kv::app
