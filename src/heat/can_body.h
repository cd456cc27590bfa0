// The can-body reference of a water-heater model: the comparison grid of the
// current and the imported can body, the compared values kept in row 1 of
// res_layer, the panel switch and the import itself.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::heat {

// The import panel's own controls (Session::part): the placement buttons
// "左配置" and "右配置" (pressed while lowered), the arrangement combo and the
// pipe-distance box.
struct ImportPanel {
  bool hida = false, migi = false;
  bool grey = true;          // the placement captions after a clear
  int combo10 = 0;           // ComboBox10: "一体", "分離", ""
  std::string edit43 = "30";
  bool edit43_shown = true;
};
inline constexpr const char* kArrangements[] = {"一体", "分離", ""};
// The imported name while post-processing a model with too many pipes.
inline constexpr const char* kImportRefused = "(ポスト時)給湯熱交取込不可";

// Fills grid row m (1 current, 2 imported) and layer m - 1 of the buffer; a
// negative m empties cells 1..7 of row -m. Only in the model-generator edition.
void elem_node_info(Session& s, int m);
// Compares the two rows and colours the grid and the name boxes; with
// hyouji every mismatch is also a notice. True when everything matches.
bool buffa_check(Session& s, bool hyouji);
// After a build or a save's rebuild: with the import panel shown and its box
// ticked, a can body that no longer matches the imported one is told, and
// the answer is false (a save ends there).
bool import_still_matches(Session& s);
inline constexpr const char* kImportMismatch =
    "高さ　又は　フランジ等　取込データと一致しません　設定が変化したと思われます　寸法一致させ　再構築願います";
// Shows the import panel for a model whose case reaches below 60; true then.
bool case_check(Session& s);
// The corner-radius fallback from nodes 101..501 and 905; -1 when none.
double define_uer(Session& s);
// The import of the current can body as the reference (the check box's).
void Buffa_torikomi(Session& s);
// After a build: without loaded design data the import panel goes.
void casing_panels_after_build(Session& s);
// A click on the import panel's check box, `checked` its new state.
void CheckBox1Click(Session& s, bool checked);
// The placement buttons each toggle; "戻す" raises both.
void hidaClick(Session& s);
void migiClick(Session& s);
void nakaClick(Session& s);
// The arrangement combo chose item index: the pipe-distance box is hidden
// for "分離".
void ComboBox10Click(Session& s, int index);

}  // namespace kv::heat
