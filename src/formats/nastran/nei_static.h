// The printed output (".out") of an NEi Nastran or ADS NASTRAN static or
// eigenvalue run: the model from the deck beside it or from the tables the
// solver prints, displacements or eigenvectors, element stresses averaged
// onto the nodes per shell fibre, grid-point stresses per layer, and the
// line and byte marks of every step for the step reads.
#pragma once

#include <string_view>

#include "common/format_entry.h"
#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::results {

// Reads a NASTRAN bulk-data deck into the model store (the mesh import's).
using DeckReader = bool (*)(Session& s, std::string_view path, bool node_only, const app::ReadShow& show);

// iter_target -1: the first read of result_file (the deck ".nas" beside it
// is read with read_deck when it exists); k >= 1: the values of step k over
// the model held, from the marks the first read left. The deck's read shows
// what the result's read shows. A read that ends short says why in the
// messages or a notice and returns its fault.
app::ReadFault Read_result_NEi_Static(Session& s, int iter_target, DeckReader read_deck, const app::ReadShow& show = {});

// The read of kind NEi static: the first read with the mesh import's deck reader.
bool read_nei_static_result(Session& s);
inline constexpr app::ResultEntry kNeiStaticResultEntry{model::ResultKind::NeiStatic, read_nei_static_result};

}  // namespace kv::results
