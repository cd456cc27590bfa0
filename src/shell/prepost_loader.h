// Loading the PrePost panel: the PrePost scripts beside a main script become
// buttons; of each, only the first button line and up to four item lines
// among its first eight lines are executed, silently (negative line numbers).
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::app {

// Executes the definition lines of one PrePost script; false when the file
// could not be read (nothing executed).
bool Read_and_set_button(Session& s, std::string_view pfile);
// Sets the panel up afresh from the PrePost scripts of mfile's folder, lays it
// out and shows or hides it; nothing while the notice box Edit11 is shown.
void set_post_button_form18_all(Session& s, const std::string& mfile);
// The layout type for the highest PrePost number found and whether 2 or 4 was.
int prepost_layout_type(int highest, bool two_or_four);

}  // namespace kv::app
