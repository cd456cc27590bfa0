// Face-set entries that the deck readers write: the face a label names, the
// faces of one SURFACE data line, every member of an element set with one
// face code, and the room left in faceset_face. An entry is the element ROW
// plus the face number / 100; a 0 entry follows the last one written.
#pragma once

#include <string_view>

#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::model {
struct ModelStore;
}

namespace kv::import {

class ElemLookup;

// 0.01 .. 0.06 for the last "s1" .. "s6" in the label (any case), else 0.
double define_men_calx_aba(std::string_view buf);

// The first position p >= 0 whose next entry is 0: where a new face set
// starts.
int faceset_fill_start(const model::ModelStore& m);

// Whether entries up to position last and the two 0 entries after them fit
// (the entries stay below ne_capacity - 10): None; otherwise the capacity
// error is reported, Limit is returned and nothing may be written.
app::ReadFault face_entries_fit(Session& s, long long last);

// The entries a line wrote, and the fault of the error it reported (then
// nothing was written).
struct FaceWrite {
  int count = 0;
  app::ReadFault fault = app::ReadFault::None;
};

// One SURFACE data line (element number or element set, face label) into
// face set face_set_count from position j1 (0: the first free one) on. The
// number of entries written; none, with the capacity error and its fault,
// when the face-set table is full or the entries would not fit. An element the model does not
// hold, a label other than S1..S6 or a name that is no element set adds
// nothing.
FaceWrite set_facesetx(Session& s, int j1, std::string_view buf, const ElemLookup& lookup);

// Every member row of the set named buf, plus mend, from position start + 1
// on; the number written (the caller writes the 0 after them). None for an
// unknown name; none, with the capacity error and its fault, when they would
// not fit.
FaceWrite sum_of_men(Session& s, std::string_view buf, int start, double mend);

}  // namespace kv::import
