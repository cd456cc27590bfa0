// Loading a script into the memo with the checks made before anything runs:
// the number of reads, include names, the pairing of loop lines, and the
// subroutine blocks written after the script's "end", which are stored.
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// Loads cur_script into the memo as the script window does: the lines, one
// line holding a blank, every line checked, then the pre-check. Counts the
// load in every case. False (with a reason in *why; the memo as it was) when
// the file is no readable regular script file.
bool Read_macrof(Session& s, std::string* why = nullptr);

// The pre-check of the memo's lines. i is 0 from the script window.
void loop_check(Session& s, int i);

// Subroutine names are written name(...): valid when longer than 2 bytes,
// ending in ")" and holding a "(" after the first byte (else an error for line i).
bool check_sub_name(Session& s, int i, std::string_view subroutine);
// The part before the first "(" of a name ending in ")"; the text otherwise.
std::string get_sub_name(std::string_view subroutine);
// The last stored block of that name (ASCII case ignored); 0 when none, with
// an error for line i when i >= 1.
int sub_to_k(Session& s, int i, std::string_view subroutine);

}  // namespace kv::script
