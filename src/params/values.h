// Parameter lines shown in the main window's row, the typed values applied to
// the script's named parameters, the parameters rebuilt from the line tables
// with the title line, the restore list and the base values.
#pragma once

namespace kv {
struct Session;
}

namespace kv::params {

// Shows line i in the parameter row (boxes, values, layout); nothing while a
// repeated run goes or when the combo holds no line.
void Combo_set2(Session& s, int i);
// Shows the line the combo has chosen.
void Combo_set(Session& s);
// Applies the texts of the visible value boxes to the shown line and its
// parameters, opening an undo record when a value changed.
void Combo_to_jyousuu(Session& s);
// Rebuilds the named parameters from the line tables and builds title_line;
// data_source: the rebuild after a data-source read.
void Combo_jyousuu_Shoki(Session& s, bool data_source);
// The slot of the last parameter named as cell (line, cell), 0 when none.
int jk_to_i(const Session& s, int line, int cell);
// Sets the parameters of the restore list back to their recorded values.
void jyousuu_shokika_para(Session& s);
// Takes the current values of cells 1..7 of every line as base values.
void kihon_set_0(Session& s);

}  // namespace kv::params
