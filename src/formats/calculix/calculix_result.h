// The result of a CalculiX run: its input deck into the model, the ".frd"
// file over it, the element temperatures of a heat-to-stress chain and the
// item list of the last step.
#pragma once

#include "common/format_entry.h"

namespace kv {
struct Session;
}

namespace kv::results {

// Reads result_file (kind CalculiX). A missing deck, or a heat mesh and element
// temperature file that disagree with each other or with the deck, are
// reported and leave the model empty or holding only the deck.
void Read_Result_CalculiX(Session& s);
bool read_calculix_result(Session& s);
inline constexpr app::ResultEntry kCalculixResultEntry{model::ResultKind::Calculix, read_calculix_result};

}  // namespace kv::results
