// Saving the output deck: the location rule of an output path, the writing
// of every output of the plan, and the command line's save.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::output {

enum class SaveResult { Saved, Failed, Unwritable };

// What a save writes beside each output k, installed by the program
// (s.part<SaveSeams>(); unset, nothing): the parameter-box picture B +
// "_temp.jpg" (the old one removed first, the model shown again), and the
// property read-back of a NASTRAN deck. picture_ahead is called before the
// decks are written when pictures will follow; it starts loading the view
// that draws them (view_ahead, set by a program that loads its view on first
// need) so that the pictures do not wait for it after the decks.
struct SaveSeams {
  std::function<void(Session&, int k)> picture;
  std::function<void(Session&)> picture_ahead;
  std::function<void()> view_ahead;
  std::function<void(Session&, const std::string& deck)> read_properties;
};

class DeckFiles;

// The save in progress while the files beside its decks are made: they join
// its pending files (s.part<SaveStage>(); null outside a save, when they are
// written at once).
struct SaveStage {
  DeckFiles* deck = nullptr;
  // While the pictures of a save are made, its decks are put in place beside
  // them: this waits until they are, false when they could not be (the
  // picture files are then left as they were). Unset outside a save.
  std::function<bool()> placed;
};

// True when the output may be written at buf; otherwise false with the
// reasons in *reason.
bool location_check(Session& s, std::string_view buf, std::string* reason);

// Writes every output of the plan into out_name[1..n]; the files appear only
// when the whole save succeeded.
SaveResult hozon_j(Session& s);

// The command line's save after the run: the empty-plan error, the names of
// outputs 2..n from output 1's, then hozon_j.
SaveResult save_after_batch_run(Session& s);

}  // namespace kv::output
