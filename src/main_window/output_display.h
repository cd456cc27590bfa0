// What the script prepared, shown on request: the rows of one output
// statement (the output panel), the node labels (the input-label toggle), the
// load and constraint mark toggles and the displacement choice of the focus.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::app {

// Both output draw buttons raised in their idle colours.
void rireki_up(Session& s);
// Combo_OUT chose entry index (from 0) with this text: the statement's rows
// become the selection (nodes for node statements and code 121, elements
// for codes above 11); nothing is drawn.
void Combo_OUTClick(Session& s, int index, std::string_view text);
// The red or blue draw button: the chosen statement's rows drawn.
void out_draw(Session& s, bool red);

// One node label as drawn: its text (with the labels of other nodes at the
// same place), colour ($BBGGRR) and screen position.
struct LabelDraw {
  std::string text;
  int colour = 0;
  double x = 0, y = 0;
};
// The labels in drawing order (last label first); labels of missing or
// hidden nodes are skipped. Rebuilds the node-number lookup.
std::vector<LabelDraw> nyuryoku_labels(Session& s);

// "入力情報": toggles the label display.
void nyuryoku_butClick(Session& s);
// "荷重", "拘束点": toggle their marks and draw the nodes again.
void P_kajyuuClick(Session& s);
void P_kousokuClick(Session& s);
// Menu items "変位考慮" (displaced true) / "変位未考慮".
void displacement_click(Session& s, bool displaced);

}  // namespace kv::app
