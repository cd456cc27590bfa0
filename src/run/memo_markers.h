// Markers in the text buffer of the main window's text panel: generated
// output can go after, before or in place of a marked line, one segment of
// the buffer per memo output.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// The file-input command loaded a buffer file into the text panel: its save
// button shows "*" ("**" with a "*" option) and the marker counters restart.
void memo_buffer_loaded(Session& s, bool star_option);

// The marker command "目印" of line i: items 1 or 2 the quoted text, 3 the
// longest line length to accept (empty: the line must equal the text), 4 the
// type "1" after, "2" before, "3" replace (anything else: 1).
void set_mejirusi(Session& s, int i);

// First buffer line at or after `first` that matches text (ASCII case
// ignored): equal to it when length is 0 or less, else no longer than length
// characters and beginning with it; -1 when none. Texts of 4 bytes or fewer
// are refused with a message for line i.
int search_memo(Session& s, std::string_view text, int i, int first, int length);

// Turns the output statement of line i, just appended to the output plan,
// into a memo output: the next segment of the buffer.
void Set_ShutuRyoku_memo(Session& s, int i);

}  // namespace kv::script
