// State of the command dispatch: the flags that dispatcher rows set for the
// element commands, the node order of copied elements, and the reusable
// buffers of the lower-cased command word and items.
#pragma once

#include <array>
#include <string>

#include "script/handlers.h"

namespace kv::script {

// Node order of copied elements: node k of a copy is node ecopy_order[k] of
// its source element; index 0 holds the option's mode digit.
struct CopyOptions {
  std::array<int, 11> ecopy_order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  std::array<int, 11> ecopy_opt{};  // work array of the reversing forms
};

struct DispatchState {
  HandlerTable handlers;  // filled once when the session is put together
  bool elem_reverse = false;  // "要素反転" / "...reverse": the element builders reverse new elements
  CopyOptions copy;

  // The lower-cased command word, one buffer per nesting level (a word one
  // dispatcher does not know is handed to the other), so no call allocates.
  static constexpr int kWordBuffers = 4;
  std::array<std::string, kWordBuffers> word_lower;
  int depth = 0;
  // Items 1..3 lower-cased for the sub-keyword routings (entry 0 unused).
  std::array<std::string, 4> item_lower;
};

// The part of the run reset that concerns the copy options.
inline void reset_copy_options_for_run(CopyOptions& c) { c.ecopy_opt[0] = 0; }

}  // namespace kv::script
