// What the conversion forms of the element copy command share: the element
// rows they act on, the add-mode words and the clearing of rows an
// add-mode failure wrote past the element count.
#pragma once

#include <string>
#include <vector>

#include "model/model_store.h"

namespace kv {
struct Session;
}

namespace kv::commands {

// The selected rows among 1..elem_count, in row order.
std::vector<int> selected_rows(const model::ModelStore& m);
// Rows first..last that exist, in row order.
std::vector<int> range_rows(const model::ModelStore& m, long long first, long long last);
// The last n rows, from the last one down.
std::vector<int> last_rows_down(const model::ModelStore& m, long long n);

// Item k (lower-cased) is "a" or "add" (`short_word`) or "add".
bool is_add_item(const Session& s, int k, bool short_word = true);

// Rows from..to written by an add mode that failed: cleared again.
void clear_rows(model::ModelStore& m, int from, int to);

}  // namespace kv::commands
