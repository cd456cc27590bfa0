// Built-in values that do not read the model: whether a file or folder
// exists, whether a named parameter changed (or a start-up script runs), and
// the digits of an integer. Each reads the items of the current line (item 2
// the name) and ends as define_atai expects.
#pragma once

namespace kv {
struct Session;
}

namespace kv::script {

// Names ending exist or exists: file... tests a file, folder... or direct...
// a folder, by the path of item 3 on the work drive.
double exists_value(Session& s, int i);
// Item 2 names a parameter and item 3 is "change"; item 4 "kido" or "kido_only".
double parameter_change_value(Session& s, int i);
// digi_n: the number of characters of item 3 (position 0), or its digit at
// the position of item 4 from the left (> 0) or from the right (< 0).
double digits_value(Session& s, int i);

}  // namespace kv::script
