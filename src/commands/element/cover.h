// Covers of cylindrical openings: the division command (rcover_ij) that
// keeps the cover settings, the R-cover command that closes an arc or a full
// circle of selected contour nodes with quadrilateral shells, its row
// generator and its two core builders (quarter and half covers).
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// Handler of Rカバー分割数 / rcover_ij for line i. Returns i.
int Set_ec_bunkatu(Session& s, int i, int arg);

// Handler of Rカバー / rcover for line i. Returns i.
int Set_R_Cover(Session& s, int i, int arg);

// Rows, rings, core and ring elements of one arc from the contour in outline
// list 1, numbered from istart; theta1 in degrees.
void make_cover(Session& s, int i, int istart, int code, double sr, double theta1, bool rev);

// Core builders of a quarter and a half cover (theta1 in radians).
void Cover_make_90(Session& s, int i, int nstart, bool flat, bool rev, double sr, double z0, double theta1);
void cover_make_180(Session& s, int i, int nstart, bool flat, bool rev, double sr, double z0, double theta1);

// Reverses a 4-node element row: (a, b, c, d) becomes (b, a, d, c); any other
// count leaves it.
void elem_Rev(Session& s, int e, int count);

}  // namespace kv::commands
