// The FrontISTR heat-transfer control file of the water-heater and boiler
// models: the heat-boundary statement works out one film condition per
// element face into the film table, and saving the ".msh" deck writes them
// into the control file beside it. With the small queries of those models.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::solver {

// Writing mode for a path ending ".msh" (the control file base + ".cnt" from
// the film table), evaluation mode otherwise (script line `line`).
void Make_CNT_HEAT(Session& s, int line, const std::string& path);

// Film table: element e's first entry is node_vec row e, its second row e +
// elem_count; columns 0 coefficient, 1 sink temperature, 2 face.
// A condition with a face for the elements first, first + step, .. last.
void Front_denFM(Session& s, int face, int first, int last, int step, double h, double t);
// A face-less (shell) condition: coefficient and temperature of the first entry.
void Front_denF(Session& s, int first, int last, int step, double h, double t);

// The k-th lowest distinct value above -200 of heat-table column m, the
// highest one up to 100 when there are fewer, -200 when there is none.
double set_qondo(const Session& s, int k, int m);

// Smallest / largest coordinate kx (1..3) of the nodes of the elements of
// property p (3 and 4 count together); 100000 / -100000 when none.
double case_kenti_ymin(Session& s, int kx, int p);
double case_kenti_ymax(Session& s, int kx, int p);

// The hottest water temperature of the first water path (at least 0).
double define_shuttou(const Session& s);

// Some element's property lies in p1..p2.
bool real_kenti(const Session& s, int p1, int p2);

// The save-time warning that the combustion regions of the design and of
// the model differ; empty when they agree.
std::string keikoku_nenshou_ryouiki(Session& s);

}  // namespace kv::solver
