// One element writer of the output plan: the plan code (output/plan_codes)
// it writes, the format it writes, its status text, and the callable that
// writes statement k = out_count's elements into the open deck. Each
// format's writer gives its rows beside its entry points in its folder under
// formats/; formats/writer_table.h gathers them.
#pragma once

#include <span>

#include "model/formats.h"
#include "output/plan_codes.h"

namespace kv {
struct Session;
}

namespace kv::output {

class DeckFiles;
struct WriterRow;

using ElemWrite = void (*)(Session& s, DeckFiles& deck, const WriterRow& row);

struct WriterRow {
  int code;
  model::Format kind;
  const char* status;
  ElemWrite write;
  int nastran_kind;  // a NASTRAN row: the element kind of its cards
  int dataset;       // a universal-file row: its dataset
  bool ansi;         // opens the output's file in ANSI when first
};

// The writers the plan runs: the format folders stand above the plan, so
// shell/assemble hands their table (formats/writer_table.h) down here. Held
// as Session::part<Writers>(); set in every session.
struct Writers {
  std::span<const WriterRow> rows;
};

// The writer row of a plan code in the session's table; null for a code
// that runs no writer.
const WriterRow* writer_of(Session& s, PlanCode c);

}  // namespace kv::output
