// The comparison of the current parameter values with a snapshot of them or
// with reference parameter files: the entries, the marks of the lines that
// differ, the comparison panel's layout and the value-box mask.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::params {

inline constexpr int kCompareEntries = 11;  // the snapshot and ten files

// The data name of a parameter file: its file name less as many trailing
// characters as the current suffix has.
std::string define_param_name(const Session& s, const std::string& path);
// "*": start with the current values; otherwise add or re-read a reference file.
void set_hikaku(Session& s, const std::string& buf);
// Position of the entry titled title (appended when new); -1 when the list is full.
int para_set_hikaku(Session& s, const std::string& title);
// Refreshes the boxes of line jy (0 the shown line) and the marks; 1 when some line differs.
int para_henka_check(Session& s, int jm, int jy);
// No comparison: the panel, marks and entries cleared.
void sansho_clear(Session& s);
// Layout of the comparison panel.
void para_style_x(Session& s);
void para_style(Session& s, int w);
// The value boxes of both rows follow the mask, one character per cell.
void edit_set_ndb(Session& s, const std::string& kbuf);

// Handlers of the main window's comparison panel and build options.
void sansho_setClick(Session& s);
void hikaku_comboClick(Session& s, int index);
void hikaku_comboDblClick(Session& s);
void hikaku_panelDblClick(Session& s);
void rv_kariClick(Session& s);
void rv_zentaiClick(Session& s);

}  // namespace kv::params
