// The heat boundary section of a boiler deck: the output plan hands the
// open deck's line writer to the writer of the current solver, which the
// program installs once (s.part<HeatBoundaryHook>(); unset, nothing is written).
#pragma once

#include <functional>
#include <string>

namespace kv {
struct Session;
}

namespace kv::app {

// Appends one line to the open deck; the text may be changed by the call
// (the writer builds its next line in it). False once the deck failed.
using DeckLine = std::function<bool(std::string& text)>;

struct HeatBoundaryHook {
  // out_name: the deck's file name, which picks the format with the solver code.
  std::function<void(Session&, const std::string& out_name, const DeckLine& line)> write;
};

}  // namespace kv::app
