// Small operations on CP932 texts: case-insensitive search, blank removal and
// trims, and the repair of Fortran-style number texts. Positions count bytes
// from 1. Case folding touches the ASCII letters A-Z only, and never the
// second byte of a double-byte character.
#pragma once

#include <string>
#include <string_view>

namespace kv::model {

// Searches ignoring ASCII case; a match starts on a character, never on the
// second byte of a double-byte one. Empty bufs, or bufs longer than buf: false / 0.
bool bufcheck_buf(std::string_view buf, std::string_view bufs);   // bufs occurs in buf
int bufcheck_bufi(std::string_view buf, std::string_view bufs);   // occurrences, overlapping
int bufcheck_bufjs(std::string_view buf, std::string_view bufs);  // start of the last one, 0 if none
int bufcheck_bufje(std::string_view buf, std::string_view bufs);  // its end (start + size - 1)

// One ASCII letter lower-cased (A-Z only).
constexpr char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

// Lower-cases A-Z in place, stepping over double-byte characters whole.
void fold_ascii_case(std::string& s);
// A folded copy.
std::string lower_copy(std::string_view s);
// Equal after that folding (the name comparison of the script language).
bool equal_ignoring_case(std::string_view a, std::string_view b);

std::string buf_short(std::string_view buf);    // without blanks (0x20)
std::string buf_short2(std::string_view buf);   // without blanks and tabs
void buf_short_in_place(std::string& buf);
void buf_short2_in_place(std::string& buf);

// Trims of blanks (0x20 only; tabs stay). An all-blank text comes back unchanged.
std::string buf_shortf(std::string_view buf);   // from the first non-blank byte
std::string buf_shorte(std::string_view buf);   // up to the last non-blank byte
std::string buf_shortef(std::string_view buf);  // both ends
// The same trims as views into buf (no copy).
std::string_view buf_shortf_view(std::string_view buf);
std::string_view buf_shorte_view(std::string_view buf);
std::string_view buf_shortef_view(std::string_view buf);

// "1.5D+03" -> "1.5E+03": the last "d"/"D" among positions 2..n-1 becomes "E".
std::string buf_to_bufed(std::string_view buf);
void buf_to_bufed_in_place(std::string& buf);

// "1.234-5" -> "1.234E-5": "E" before the last "+"/"-" standing between two
// characters that are each a digit or ".".
std::string buf_to_bufe(std::string_view buf);
void buf_to_bufe_in_place(std::string& buf);

}  // namespace kv::model
