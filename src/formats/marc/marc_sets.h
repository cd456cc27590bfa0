// The set blocks of a Marc input deck ("define node set", "define element
// set", "define face set" and their data lines of numbers, "to" ranges and
// element:face pairs, a line ending in "c" continued on the next), one line
// at a time for the Marc deck reader; and the test whether a ".dat" file is
// a Marc input deck at all.
#pragma once

#include <string_view>

#include "import/deck_lines.h"

namespace kv {
struct Session;
}

namespace kv::import {

class ElemLookup;

// Name (the header's last word onward) and kind (1 "node", 2 "elem", any
// case; 0 without) of the set after the last one; the reader then counts it
// in. False, storing nothing, when the set table is full.
bool set_Nename_set_marc(Session& s, std::string_view buf);
// The name of the face set after the last one; false when the table is full.
bool set_facename_set_marc(Session& s, std::string_view buf);

// Whether the token holds a digit.
bool exist0_9(std::string_view buf);

// One data line of set set_count: i = 1 node numbers (through node_index),
// 2 element numbers (through lookup); "a to b" marks a..b. Numbers without a
// node or element are passed over.
LineRead set_Neset_marc(Session& s, int i, std::string_view buf, const ElemLookup& lookup);

// One data line of face set face_set_count: each element:face pair appends
// the element's row + face / 100 to faceset_face after entry jm (0: after
// the entries in use), face numbers counted from 0 when mentat; with "to" in
// the line, a pair of the previous pair's face also appends the elements
// numbered between the two. The index of the last entry after the line;
// kFaceListFull (nothing stored) when the entries would reach ne_capacity
// - 10; kBadNumberResult when a number does not convert.
inline constexpr int kFaceListFull = -1;
int set_faceset_marc(Session& s, bool mentat, int jm, std::string_view buf, const ElemLookup& lookup);

// Whether the file (path CP932) is a Marc input deck: four of its first 25
// lines begin with "alloc", "sizin", "eleme" or "solve" (any case).
bool check_Marc(const Session& s, std::string_view data);

}  // namespace kv::import
