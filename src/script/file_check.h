// The script window's file boxes: which file the editor holds, coloured by how
// it relates to the files the last run read, and the translation menu caption.
#pragma once

namespace kv {
struct Session;
}

namespace kv::script {

// Colours of the file boxes (RColor values).
int file_blue();
int file_green();
int file_red();
int file_black();
int file_bg_known();    // light green: a file not read by the run
int file_bg_prepost();  // light blue-grey: a PrePost routine script

// Fills the file name box and path panel from cur_script (when the file
// exists) and colours them: blue, read by the last run (backgrounds left);
// green, a read file has its name; red, neither; black, a PrePost script.
void edit10check(Session& s);

}  // namespace kv::script
