// The two saves of the output menu: under a chosen name, and over the files
// of the previous save. Both run the script again first, so that the deck is
// that of the current parameter values; questions and notices go through the
// UiHost.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "output/save.h"

namespace kv {
struct Session;
}

namespace kv::app {

// What the output save dialog SaveDialog1 is asked to show (CP932 texts).
struct DeckSaveRequest {
  std::string filter;          // "inp|*.inp": name and pattern pairs
  std::string default_ext;     // without its period
  std::string initial_folder;  // "" the dialog's own
  std::string proposed;        // the name offered
};

// The dialog, reached as s.part<DeckSaveDialog>(): the chosen path (CP932),
// none when cancelled. Unset: every dialog is cancelled.
struct DeckSaveDialog {
  std::function<std::optional<std::string>(Session&, const DeckSaveRequest&)> ask;
  // The deck last saved under a name and the script it was saved for.
  std::string saved_deck, saved_for;
};

// What the dialog of a save under a name shows: the data extension of the
// solver command and, as the name, the deck this script was last saved to,
// else the solver command's deck name in the script's folder (never another
// script's deck, which one Return would overwrite).
DeckSaveRequest deck_save_request(Session& s);

// The output menu's save under a name: the guard of a script in the script
// window, the dialog (none when a deck read in named the output), then
// save_rename.
output::SaveResult Output_2Click(Session& s);

// name: the file the save dialog gave (empty: cancelled, or out_name[1] when
// it was taken from a deck read in). Saved only when every check passed.
output::SaveResult save_rename(Session& s, const std::string& name);

// Writes the outputs of the previous save again, under the same names.
output::SaveResult save_rewrite(Session& s);

// The output menu's overwrite save of the last data file: refused, writing
// nothing, when a deck read in named the output or no model was built yet.
output::SaveResult Output_1Click(Session& s);

// The overwrite item's caption for the saved file: its name without folder
// and extension, cut after 30 characters.
std::string overwrite_caption(const std::string& saved, bool eng);

// True when name ends as the solver command asks (base name and extension);
// otherwise shows why.
bool kakuchousi_check(Session& s, const std::string& name);

}  // namespace kv::app
