// The PrePost routine script's own definition commands: the button command
// gives button n its caption, the item command fills item list A or B of
// button n or sets one of its text boxes; and the check a draw line makes
// in run mode 6. n always comes from the routine file of script slot 6.
#pragma once

namespace kv {
struct Session;
}

namespace kv::script {

// Line i (negative while the panel is loaded: only errors are listed).
void Define_button_f18(Session& s, int i);
void Define_item_text_f18(Session& s, int i);
// False after the error of list B shown without list A (run mode 6 only).
bool item_check(Session& s, int i);

}  // namespace kv::script
