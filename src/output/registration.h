// Output statements entering the plan: the limits, the output code of the
// statement words, the entry and its statement handler; and the digit
// statement with its replayed settings.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::output {

// The output code of an output statement (item 0 lower-cased for the English
// words); -1 when it has none. Reports the Marc and Fluent refusals itself
// (then *refused is set).
int output_code(Session& s, int i, bool english, bool* refused);

// An output statement of line i (english: the English table took the word).
// Returns i, or script::kHandlerGoOn when the word is no output statement
// or has no code, so that the dispatcher goes on.
int register_output(Session& s, int i, bool english);

// The digit statement of line i with its plan entry and its row of settings.
void register_keta(Session& s, int i);
void Set_keta(Session& s, int i);

// Appends a plan entry of code for line i (line -1: none) and returns its index.
int add_plan_entry(Session& s, int code, int line);

// Closes the plan slice of the current output at the current entry.
void extend_out_range(Session& s);

}  // namespace kv::output
