// The script version command with its view and quit options, the quit limit,
// and the message of an abolished command.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::script {

void Set_version(Session& s, int i);
// A version as the information window shows it: 6 significant digits, 4 decimals.
std::string version_text(double v);
// Sets the quit limit to j (not while the script window checks a hand run).
void Set_quit(Session& s, int j);
// The quit limit from a variable value; returns the note for the message.
std::string Set_quit_d(Session& s, double atai);
void torikomi(Session& s, int i);

}  // namespace kv::script
