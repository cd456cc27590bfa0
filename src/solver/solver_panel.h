// The solver set-up panel kept in step with the installation choices and the
// run settings: stored choices shown, choices read back with the program
// each stands for, and what the chosen solver implies (file extensions,
// colours, menu captions, work folder and batch file fields).
#pragma once

#include <string>

#include "model/formats.h"

namespace kv {
struct Session;
}

namespace kv::solver {

struct SolverPanel;

enum class SolverRadio;

// The format of a solver's decks, which gives their extension and that of
// its results; null for NISA, OpenFOAM and other, which keep those of the
// solver before.
const model::FormatRow* solver_format(SolverRadio r);

// Entries of the choice boxes as the panel lists them.
extern const char* const kNeiEntries[11];
extern const char* const kNisEntries[7];
extern const char* const kAbaqEntries[6];
extern const char* const kCalEntries[4];
extern const char* const kFrontEntries[3];

// The stored choices shown in the boxes (after the settings were read).
void solve_set_b(Session& s);
// The boxes read back into the choices, the paths they stand for shown,
// then solve_color_set.
void solve_set(Session& s);
// Extensions, colours, captions and work-folder fields of the chosen solver.
void solve_color_set(Session& s);
// Shows the panel: placed beside the batch panel the first time, its colour
// set advanced by one.
void solve_panel_set(Session& s);
// The panel's colours while its set button (set) or close button (close) is pressed.
void mark_panel_pressed(SolverPanel& p, bool set);

// The automatic mode: while on, presses on the solver radios change nothing;
// switching it on raises every check button.
void auto_mode(Session& s, bool on);
// The automatic mode on for a scope (a check button, the solver command).
class AutoModeScope {
 public:
  explicit AutoModeScope(Session& s) : s_(s) { auto_mode(s, true); }
  ~AutoModeScope() { auto_mode(s_, false); }
  AutoModeScope(const AutoModeScope&) = delete;
  AutoModeScope& operator=(const AutoModeScope&) = delete;

 private:
  Session& s_;
};

// The drive text of a kind run through a batch-making file.
std::string batch_make_drive_text(const Session& s);

}  // namespace kv::solver
