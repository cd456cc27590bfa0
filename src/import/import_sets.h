// Named node and element sets, and face sets, of imported decks: the set a
// block header names, the members of one set data line, the faces of one
// surface line, and the property and material numbers that element set
// names carry ("shell_12", "mat_3").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/read_show.h"
#include "import/face_sets.h"
#include "platform/zero_array.h"

namespace kv {
struct Session;
}

namespace kv::model {
struct ModelStore;
}

namespace kv::import {

// Element rows by element number, for the set and surface lines of a deck.
class ElemLookup {
 public:
  // Every row 1..elem_count under its element number.
  void build(const model::ModelStore& m);
  // The row of element number n; 0 when there is none.
  int row(long long n) const {
    return n >= 0 && n < static_cast<long long>(rows_.size()) ? rows_[static_cast<std::size_t>(n)] : 0;
  }
  // Numbers from this one on have no row.
  std::size_t span() const { return rows_.size(); }
  // The element count it was built for (-1 before the first build).
  int built_for() const { return built_for_; }

 private:
  platform::ZeroArray<int> rows_;  // pages taken as numbers are written
  int built_for_ = -1;
};

// The set of a block header ("nset=", "ngrp=", "ngroup" node sets; "egrp=",
// "elset=", "egroup" element sets; the last word wins): kind 1 or 2, negative
// with "generate", 0 without such a word. An existing set of that name (case
// ignored) is taken; otherwise name and kind are stored in the entry after
// the last set, which the reader then counts in. index is also left in
// xyz_work entry 12.
struct SetHeader {
  int kind = 0;
  std::string name;
  int index = 0;
  bool existing = false;
};
SetHeader define_nesett_fromb(Session& s, std::string_view buf);

// A surface header ("name=" or "sgrp="): with exactly one such
// word its name is stored in the entry after the last face set. The number
// of such words, negative with "generate".
int define_faceset_fromb(Session& s, std::string_view buf);

// One data line of node set / element set jtarget: numbers (element sets
// also names of other element sets), or with `all` a start, end and step.
// Numbers without an element or node and unknown names are passed over.
// Limit, with the error reported, when set jtarget is not in the table.
app::ReadFault set_nsetx(Session& s, int jtarget, std::string_view buf, bool all);
app::ReadFault set_esetx(Session& s, int jtarget, std::string_view buf, bool all, const ElemLookup& lookup);

// Pairs of element number and face number from position j1 of faceset_face
// on: element row + face / 100 (0 for a pair that names no element).
// Returns the number of pairs; none, writing nothing, with the capacity
// error and its fault when they would not fit.
FaceWrite set_men_front(Session& s, int j1, std::string_view buf, const ElemLookup& lookup);

// Properties and materials from element set names, then the table of the
// material of each property (DeckState::real_group_tab); the first three
// properties used with two materials are reported.
void Real_group_to_real_msh(Session& s);

// Element rows into ascending element-number order (element sets follow)
// when they are not in that order already.
void elem_reorder(Session& s);

}  // namespace kv::import
