// What the node commands share: reading their items, checking node numbers
// and capacities before anything is written, looking nodes up and appending
// node and element rows.
#pragma once

#include <string>
#include <vector>
#include <string_view>

#include "model/model_store.h"

namespace kv {
struct Session;
}

namespace kv::commands {

// Item k of the current line as a real or an integer; an empty item is 0
// and is not evaluated.
double item_real(Session& s, int i, int k);
int item_int(Session& s, int i, int k);
// Item k lower-cased (ASCII letters only).
std::string item_lower(const Session& s, int k);

// Row of node number n, 0 when it has none. Trusts node_index, which every
// node writer keeps through set_node_index, so a new number costs no
// rebuild; only an entry that no longer holds n rebuilds the lookup.
int find_node_row(model::ModelStore& m, long long n);

// A number a node may be given: 1..node_num_max - 1.
bool node_number_ok(const model::ModelStore& m, long long n);
// "Error Error Node Number must be greater than 0. ..." with node_num_max.
void node_number_error(Session& s, int i);

// Largest node_count the node commands build up to: a run whose node count
// reaches ne_capacity - 1 is refused at its end, and the arrays bound it too.
int node_row_limit(const model::ModelStore& m);
// The store's "too many nodes" refusal; `en` is the English wording.
void node_capacity_error(Session& s, int i, std::string_view en = "Error Error Total number of nodes exceed Limitation ");

// Appends a row for node number num (already checked): coordinates zeroed,
// node_num and node_index set. 0, with nothing written, when the store is full.
int append_node_row(model::ModelStore& m, int num);
// The pages of up to `rows` rows appended next, and of the node index from
// number `low` to `high`, taken now on every core (a long copy's rows are
// then written without a page fault each); nothing for a short copy or one
// whose first or last number has a node already or is no number a node may
// have, and the index only when the numbers lie close together.
void take_node_rows(model::ModelStore& m, long long rows, long long low, long long high);

// Largest elem_count the element makers build up to (as node_row_limit).
int elem_row_limit(const model::ModelStore& m);
// "Error Total Number of Elements exceed limitation." and its Japanese form.
void elem_capacity_error(Session& s, int i);

// Orders items ascending by keys (both of one length, parallel) with the
// store's shared merge sort, so equal keys come out as that sort leaves them;
// a stable sort when the sort arrays are too short.
void sort_items_by_key(model::ModelStore& m, std::vector<int>& items, std::vector<double>& keys);

}  // namespace kv::commands
