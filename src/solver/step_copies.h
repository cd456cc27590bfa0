// The sibling suite's step results: their names in the work folder and in
// the deck's save folder (a folder beside the deck named after it), the copy
// of one step, the removal of old steps, the copies into the save folder and
// the copy protocol that follows a run while it goes on.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::solver {

// Step i of slot k: 1.. temperature results, -1.. their companions, 10000
// and -10000 the initial pair, 30000 the run history.
std::string ktema_name(Session& s, int i, int k);  // in the work folder
std::string kdest_name(Session& s, int i, int k);  // in the save folder

// Copies step i of slot |k| to the save folder (k < 0: an existing copy is
// kept): 1 when copied. i = 0 writes nothing (the run's console is already
// its history file) and gives 0.
int copy_Two_File(Session& s, int k, int i);

// Removes steps a..b of slot k beside the deck and in its save folder
// (creating the folder); (k, 0, 0) also the old history beside the deck.
void all_delete(Session& s, int k, int a, int b);

// Copies into a save folder: "k-<batch file>" from the run series, or a
// saved deck's path with the files of its output table.
void copy_file_to_folda(Session& s, const std::string& text);

// True when the batch file of the run copies its files itself (two or more
// copy lines): the solver then works in the work folder.
bool copy_check(Session& s);

// The copy protocol around the wait of a code-77 run of slot k.
struct StepCopies {
  int k = 0;
  bool h = false;  // the solver works on copies in the work folder
  int j = 1;       // the newest step shown
  bool p = false;  // both files of step j appeared and its temperature was copied
  void before_launch(Session& s, int slot);
  void after_launch(Session& s);
  void pass(Session& s);      // once a second while the run goes on
  void after_wait(Session& s);  // the catch-up and the history copy, unless stopped
};

}  // namespace kv::solver
