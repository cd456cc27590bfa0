// One format's entry in the registry of formats: the callable that reads a
// file of it into the model store and the window's read that takes it,
// beside the row of its names, extensions and first-lines code
// (model/formats.h); and likewise a result kind's entry, the callable that
// reads a result of it (model/result_kinds.h). Each reader gives its own
// entry next to its entry point; formats/registry.h gathers them in the
// rows' order.
#pragma once

#include <cstdint>
#include <string>

#include "common/read_show.h"
#include "model/formats.h"
#include "model/result_kinds.h"

namespace kv {
struct Session;
}

namespace kv::app {

// Reads a file of the format into the model store; the caller has emptied
// the store and shows the read's end.
using FormatRead = ReadFault (*)(Session& s, const std::string& path, const ReadShow& show);

// Which of the window's reads takes a file of the format.
enum class WindowRead : std::uint8_t {
  None,     // no read: the import refuses the file
  Folder,   // an OpenFOAM case, read from its folder
  Nastran,  // a NASTRAN deck, of any extension from its own item
  Marc,     // a Marc deck, checked first
  Common,   // a file read as its entry says, with its own follow-ups
  Mesh,     // a ".msh" file, whose first lines tell which entry reads it
  Count,
};

struct FormatEntry {
  model::Format kind;
  WindowRead window;
  FormatRead read;     // null: nothing of its own reads it
  bool deck;           // a solver deck the file-input command reads
  const char* word;    // the file-input command's third word choosing it for a ".msh" file; null for none
};

// Reads the reader state's result file (result_file) of one kind into the
// model store emptied for it; false ends the whole read at once.
using ResultRead = bool (*)(Session& s);

// One result kind's entry (model/result_kinds.h), given by its reader beside
// its entry point; formats/registry.h gathers them in the kinds' order.
struct ResultEntry {
  model::ResultKind kind;
  ResultRead read;  // null: the kind reads nothing
};

}  // namespace kv::app
