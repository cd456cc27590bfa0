// Bookkeeping after every run, import and result read: the node-number
// lookup, the ranges of the element attributes and numbers, and the colour
// indices of the values that colour the elements.
#pragma once

#include <string>
#include <vector>

#include "model/model_store.h"

namespace kv::model {

// Rebuilds node_index (numbers 1..node_num_max; of two rows with one number
// the later wins), attr_min/attr_max and prop_range; numbers the elements
// 1..n when the largest number is below the element count. The status text
// says what it does.
void Define_EPmax(ModelStore& m, std::string& status);

// Colouring by attribute column kpr (1..3), or for 10 by the node-sharing
// counts (sort_tmp_index per node row): elem_color, the colour index of
// every value present (ranks in ascending order; other values map to
// themselves), and the list elf_real of the values present.
void define_max_min_e(ModelStore& m, std::vector<std::string>& elf_real, int kpr);

// Colour index of colouring value v as define_max_min_e left it.
float colour_index(const ModelStore& m, int v);

}  // namespace kv::model
