// The run history switch on the main window: the menu pair rireki_set_no /
// rireki_set_yes and the settings panel's group Rireki_group. The switch is
// SettingsFile::rireki, which the settings file keeps as 2 or 0.
#pragma once

namespace kv {
struct Session;
}

namespace kv::app {

// Start-up: the submenu is enabled when the host can be started; the group's font turns black.
void rireki_startup(Session& s);

// The menu items. Turning it on needs the host, and confirms while the settings panel is hidden.
void rireki_set_yesClick(Session& s);
void rireki_set_noClick(Session& s);

// The group's item 0 (on, confirmed while the settings panel is shown) or 1 (off).
void Rireki_groupClick(Session& s, int item);

}  // namespace kv::app
