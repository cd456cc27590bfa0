// The batch panel's start button: the run series with the main window
// locked while it runs and given back afterwards, the menus as they were.
#pragma once

namespace kv {
struct Session;
}

namespace kv::app {

// False, after a message, while a calculation job may still be running.
bool teisi_kenti(Session& s);

// The start button: runs the checked slots when none runs yet.
void B_StartClick(Session& s);

// The main window's part of a series: locked before the first slot, the
// looks of each slot's run, given back after the last. Installed as the
// series' hooks by the program's assembly.
void series_lock(Session& s);
void series_slot_starting(Session& s);
void series_unlock(Session& s);

}  // namespace kv::app
