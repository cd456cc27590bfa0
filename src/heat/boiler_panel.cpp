/*
 * Turns the loaded design's parameter table into the texts, colours and positions of the boiler
 * panel, and carries two zone limits from the design into the script's named values.
 * show_boiler_panel settles visibility and calls Para_tp_RN_panel only while a design is loaded.
 * The results are stored in BoilerPanels; nothing is drawn here. The script's name tables are read
 * from index 1.
 */
#include "heat/boiler_panel.h"

#include <cmath>
#include <string>
#include <string_view>

#include "common/heat_state.h"
#include "model/numbers.h"
#include "model/text.h"
#include "script/evaluator.h"
#include "session/session.h"

namespace kv::heat {
namespace {

std::string num(double v) { return model::number_text(v); }

void place(PanelText& p, int left, int top, int width) {
  p.left = left;
  p.top = top;
  p.width = width;
}

}  // namespace

bool script_defines(const Session& s, std::string_view name) {
  const auto& st = s.script;
  // The size test ends the loop when the count exceeds the table, so no index passes its end.
  for (int k = 1; k <= st.jyousuu_count && static_cast<std::size_t>(k) < st.jyousuu_name.size(); ++k)
    if (model::equal_ignoring_case(st.jyousuu_name[static_cast<std::size_t>(k)], name)) return true;
  for (int k = 1; k <= st.hensuu_count && static_cast<std::size_t>(k) < st.hensuu_name.size(); ++k)
    if (model::equal_ignoring_case(st.hensuu_name[static_cast<std::size_t>(k)], name)) return true;
  return false;
}

void Para_tp_RN_panel(Session& s) {
  BoilerData& b = s.heat.boiler;
  BoilerPanels& p = b.panels;
  // The values.
  p.panel8.text = num(b.para_at(26, 2));
  p.panel9.text = num(b.para_at(26, 3));
  p.panel10.text = num(b.para_at(26, 4));
  p.panel11.text = num(b.para_at(26, 5));
  p.panel12.text = num(b.para_at(24, 3));
  p.panel13.text = num(b.para_at(24, 4));
  p.panel14.text = num(b.para_at(25, 1)) + "-" + num(b.para_at(1, 1));
  p.panel16.text = num(b.para_at(25, 4));
  p.panel15.text = num(b.para_at(25, 2));
  // CO2 in per cent and the combustion temperature in degrees Celsius.
  p.panel_g.text = num(std::fabs(b.para_at(26, 1))) + "% " + num(b.rows[kSectionRows].a - 273) + "℃";
  // Fin thickness and heat input with its unit.
  const double design_fint = std::fabs(b.para_at(25, 3));
  p.fint_st.text = num(design_fint);
  p.panel20.text = num(b.para_at(25, 5));
  // The unit code is held as a real, hence the rounding before the switch; a code outside 1 to 4
  // leaves the number without a unit.
  switch (static_cast<int>(model::round_half_even(b.para_at(24, 5)))) {
    case 1: p.panel20.text += " kcal/ｈ"; break;
    case 2: p.panel20.text += " kw"; break;
    case 3: p.panel20.text += " cc/min"; break;
    case 4: p.panel20.text += " 号"; break;
    default: break;
  }
  // A script fin thickness other than the design's shows in green.
  const double fint = script_defines(s, "fint") ? script::Buf_To_Float(s, 0, "fint") : model::kMissing;
  // Magnitudes are compared exactly, so a difference in sign alone keeps the white design value.
  // The green text shows the script's value with its own sign.
  if (std::fabs(fint) != design_fint) {
    p.fint_st.colour = rgb(155, 255, 155);
    p.fint_st.text = num(fint);
  } else {
    p.fint_st.colour = rgb(255, 255, 255);
  }
  // Layout: the top row at 15, the bottom row at 45; the value panels
  // start where the window was designed.
  const int top = 15, bottom = 45, h = 15;
  place(p.panel8, 18, top, 36);
  place(p.panel9, 55, top, 36);
  place(p.panel10, 92, top, 36);
  place(p.panel14, 130, top, 66);
  // Each panel starts where its neighbour ends: 130 + 66 = 196 here, then 240 for panel_gas and
  // 304 for panel_g, whose right edge, 414, bounds both rows.
  place(p.panel16, p.panel14.left + p.panel14.width, top, 44);
  place(p.panel_gas, p.panel16.left + p.panel16.width, top, 64);
  place(p.panel_g, p.panel_gas.left + p.panel_gas.width, top, 110);
  p.label17_left = p.panel_gas.left + 15;
  const int right = p.panel_g.left + p.panel_g.width;
  place(p.panel11, 18, bottom, 36);
  place(p.panel12, 55, bottom, 36);
  place(p.panel13, 92, bottom, 36);
  place(p.fint_st, 130, bottom, 32);
  place(p.fint_mt, 163, bottom, 32);
  place(p.panel15, 196, bottom, 36);
  // From here the bottom row is packed from the right edge: 414 gives lefts of 374 and 342, and
  // panel20 takes the remaining 342 - 233 = 109.
  place(p.teihatu_kouhatu, right - 40, bottom, 40);
  place(p.gyaku_panel, p.teihatu_kouhatu.left - 32, bottom, 32);
  place(p.panel20, 233, bottom, p.gyaku_panel.left - 233);
  for (PanelText* t : {&p.panel8, &p.panel9, &p.panel10, &p.panel14, &p.panel16, &p.panel_gas, &p.panel_g,
                       &p.panel11, &p.panel12, &p.panel13, &p.fint_st, &p.fint_mt, &p.panel15, &p.panel20,
                       &p.gyaku_panel, &p.teihatu_kouhatu})
    t->height = h;
  p.somitu_panel.width = 100;
  p.somitu_panel.left = right - 100;
  // The height loop must have run before this: with a height of 15 the top becomes 30, just above
  // the bottom row.
  p.somitu_panel.height = p.gyaku_panel.height;
  p.somitu_panel.top = bottom - p.somitu_panel.height;
  p.label18_left = p.panel20.left + 8;
  p.label16_left = 118;
  p.label13_left = p.label14_left = 5;
  p.rv_panel_2_width = right;
  p.rv_panel_width = right + 4;
  p.somitu_panel.colour = p.rv_panel_2_colour;
}

void show_boiler_panel(Session& s) {
  // An early return leaves the shown flags as they were; it does not hide the panel.
  if (s.app.edition != Edition::RNVetch || s.model.post_panel_shown || s.status.error_box_shown) return;
  BoilerPanels& p = s.heat.boiler.panels;
  p.rv_panel_shown = s.heat.boiler_loaded;
  p.rv_panel_b_shown = s.heat.boiler_loaded;
  if (p.rv_panel_shown) Para_tp_RN_panel(s);
}

void set_nenshou(Session& s, double para_file_version) {
  if (para_file_version > 1.3275) return;
  auto& st = s.script;
  const BoilerData& b = s.heat.boiler;
  // The scan does not stop at a match, so repeated names are all set; a name absent from the table
  // is not added.
  for (int k = 1; k <= st.jyousuu_count && static_cast<std::size_t>(k) < st.jyousuu_name.size(); ++k) {
    const std::string& name = st.jyousuu_name[static_cast<std::size_t>(k)];
    if (name == "dd_z1_shoki") st.jyousuu_value[static_cast<std::size_t>(k)] = std::fabs(b.dd_z1());
    if (name == "dd_z2_shoki") st.jyousuu_value[static_cast<std::size_t>(k)] = std::fabs(b.dd_z2());
  }
}

}  // namespace kv::heat
