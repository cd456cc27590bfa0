// The parameter files written beside every saved deck: the full file base +
// "_Pam.txt" and, when the script set a suffix, base + suffix; and the
// emergency save of the Output menu.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::params {

// The program version the files carry (negative in the full file).
inline constexpr double kParaFileVersion = 1.434309;

// The bytes of one parameter file (CP932, CR LF); full: the "_Pam.txt" variant.
std::string para_file_text(Session& s, bool full);

// Writes one parameter file atomically; the variant and the value width follow
// from the path. False when it could not be written: the old file stays and a
// message names it.
bool Write_combo_jyousuu_M(Session& s, const std::string& tfile, bool mmm);

// The parameter files of output k (1..3) and the displays of their name.
void Write_combo_jyousuu(Session& s, int k);

// "緊急用パラメータ保存": the parameter files into the work folder after a question.
void out_kinkyuuClick(Session& s);

}  // namespace kv::params
