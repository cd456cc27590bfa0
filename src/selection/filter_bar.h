// The filter bar's engine: the kinds list, the range parsers, the node and
// element filters of a column, the element-node sharing counts and the value
// lister. The window only shows and edits the column state of
// `SelectionState::filter_rows`; every decision is made here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::selection {

// --- columns, kinds and ranges ---

// Builds the kinds list (kk 2 normally, 10 model generator, 3 result file,
// 1 result display) and the mode captions; fills the column boxes' lists.
void combo_set_nen(Session& s, int kk);
// The bar's initial column texts (Japanese design, English equivalents).
void init_columns(Session& s);
// sel_mode from a mode caption; any other caption leaves it.
void set_mode_from_caption(Session& s, std::string_view caption);
// Range parsers of column m into sel_range / coord_range / the check limits.
void nmax12(Session& s, int m);
void nmax_ep(Session& s, int m, int kpr);
void Max_Min_Set(Session& s, int m, int kx);
void Kmax_set(Session& s, int m);
// Adapts column m's boxes to its kind.
void Change_combo_f(Session& s, int m);
// After the script's element check found bad elements: the angle and length
// kind with items 1 and 2 of the current line as its limits, in the last of
// the first `columns` columns holding that kind (else the last one in use;
// column 1 is never written), then the kind change of that column.
void set_kcheck_combo(Session& s, int columns);
// Makes column k current (0 none) and refreshes the shown flags.
void E_Check(Session& s, int k);
void Label_junban_0(Session& s);
// Fix-ups of the kind texts after a result display and before the settings
// are saved.
void combo_set_mac(Session& s);
void form4_cut_elem(Session& s);
// The core part of the bar's creation: the hexahedron face table, the
// kinds list and the column texts.
void form4_create(Session& s);
// Resets the bar for a newly read model.
void First_show(Session& s);

// --- node filter ---

// Node flags under sel_mode: 0 numbers of sel_range, 1..3 coordinate window,
// 4 the script selection, -4 the nodes of the running file, 5 all.
void setten_sel(Session& s, int kx);
// Applies column m to the nodes (draw_mode 1 or 2 set by the caller).
void byouga_setten(Session& s, int m);

// --- element filter ---

// Elements by value range or the three-value list of sel_range.
void elem_sel_p(Session& s, int kpr);
// Applies column m to the elements (draw_mode 11 or 12 set by the caller).
void byouga_elem(Session& s, int m);
// Refreshes the count boxes of every connectivity column.
void panel_set_youso_setten(Session& s);
// Chooses (draw 0) by the sharing counts, or (draw 1) paints the nodes
// coloured by their sharing counts.
void Byouga_nmaru_t(Session& s, bool draw);
// Elements with a node (nodes) whose sharing count lies in the node range of
// sel_range, combined by sel_mode into flag column m (1 or 2); the count of
// set flags. An element is judged by 2, 4 or 8 of its nodes by its filled slots.
int sellect_em(Session& s, int m);
int sellect_nm(Session& s, int m);
// Second faces of the double shells for the drawing (the model rows stay).
void shell_shell_change(Session& s, int j);

// --- sharing counts and value lists ---

// Per-node element-sharing counts into sort_tmp_index.
void check_mesh_1b(Session& s);
// The counts and the list of the counts that occur (elf_real_4).
void check_mesh_1(Session& s);
// The values that occur of attribute |kpr| (10: sharing counts).
void define_elf_Panel(Session& s, int kpr);
// The main window's attribute combo (e_zokusei_mat): its chosen entry, or
// the text typed (index -1).
std::string attr_combo_text(const Session& s);
void elf_set(Session& s, int a);
void elf_to_edit(Session& s, int m);

}  // namespace kv::selection
