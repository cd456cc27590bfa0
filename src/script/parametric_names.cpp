/*
 * Turns built-in script names into numbers taken or worked out from the loaded boiler data.
 * parametric_value is the way in: it answers a few names that need no loaded data, then hands the
 * rest to the name table or to the two readers of indexed names. False means that the name is not
 * known here; true can still come with kMissing, when the name is known but its value cannot be
 * had. Some values come from callbacks, which may be unset and are tested before use.
 */
#include "script/parametric_names.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

#include "common/heat_state.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "platform/english_words.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/window_asks.h"
#include "session/session.h"

namespace kv::script {
namespace {

// The ids only link kNames with the switch in table_value, so their order carries no meaning. A
// new id needs a row in the table and a case there.
enum class P {
  Nyusui, RvHi1, RvHi2, RvHi3, DZ1, DZ2, HantenD, Fint, Fint2, V, C, P12, Ngedan, NgedanF, NuedanF, Nuedan,
  Nuedan2, Dhaba, Dnaga, Ifmai, IfmaiSa, Nd4Sa, Nd4, Pitch, Pitch2, Pitch3, Upitch, Upitch2, Ypitch, Ypitch2,
  DpipeGe, DpipeGeCho, DpipeUeCho, DpipeGeq, DpipeUeq, DpipeUe, DpipeUe2, Dtaka0, Dtaka4, QQ, FQ, QT, FT, PtGe,
  PtUe, PtUe2, RvtGe, RvtUe, RvdGe, RvdUe, Ftakasa, Npipef, Bunri
};

struct Name {
  std::string_view name;
  P id;
};

// Names are compared byte for byte, so the item must be in lower case like the entries.
// parametric_value searches here only for names ending in rh_vetch; a row with another ending
// would not be reached. Nyusui and PtGe have two spellings each.
constexpr Name kNames[] = {
    {"q_newsui_rh_vetch", P::Nyusui}, {"nyusui_rh_vetch", P::Nyusui}, {"rv_hi_1_rh_vetch", P::RvHi1},
    {"rv_hi_2_rh_vetch", P::RvHi2}, {"rv_hi_3_rh_vetch", P::RvHi3}, {"d_z1_rh_vetch", P::DZ1},
    {"d_z2_rh_vetch", P::DZ2}, {"hanten_d_rh_vetch", P::HantenD}, {"fint_rh_vetch", P::Fint},
    {"fint2_rh_vetch", P::Fint2}, {"v_rh_vetch", P::V}, {"c_rh_vetch", P::C}, {"12_rh_vetch", P::P12},
    {"ngedan_rh_vetch", P::Ngedan}, {"ngedanf_rh_vetch", P::NgedanF}, {"nuedanf_rh_vetch", P::NuedanF},
    {"nuedan_rh_vetch", P::Nuedan}, {"nuedan2_rh_vetch", P::Nuedan2}, {"dhaba_rh_vetch", P::Dhaba},
    {"dnaga_rh_vetch", P::Dnaga}, {"ifmai_rh_vetch", P::Ifmai}, {"ifmai_sa_rh_vetch", P::IfmaiSa},
    {"nd4_sa_rh_vetch", P::Nd4Sa}, {"nd4_rh_vetch", P::Nd4}, {"pitch_rh_vetch", P::Pitch},
    {"pitch_2_rh_vetch", P::Pitch2}, {"pitch_3_rh_vetch", P::Pitch3}, {"upitch_rh_vetch", P::Upitch},
    {"upitch2_rh_vetch", P::Upitch2}, {"ypitch_rh_vetch", P::Ypitch}, {"ypitch2_rh_vetch", P::Ypitch2},
    {"dpipe_ge_rh_vetch", P::DpipeGe}, {"dpipe_ge_cho_rh_vetch", P::DpipeGeCho},
    {"dpipe_ue_cho_rh_vetch", P::DpipeUeCho}, {"dpipe_geq_rh_vetch", P::DpipeGeq},
    {"dpipe_ueq_rh_vetch", P::DpipeUeq}, {"dpipe_ue_rh_vetch", P::DpipeUe}, {"dpipe_ue2_rh_vetch", P::DpipeUe2},
    {"dtaka0_rh_vetch", P::Dtaka0}, {"dtaka4_rh_vetch", P::Dtaka4}, {"q_q_rh_vetch", P::QQ},
    {"f_q_rh_vetch", P::FQ}, {"q_t_rh_vetch", P::QT}, {"f_t_rh_vetch", P::FT}, {"pt_sita_rh_vetch", P::PtGe},
    {"pt_ge_rh_vetch", P::PtGe}, {"pt_ue_rh_vetch", P::PtUe}, {"pt_ue2_rh_vetch", P::PtUe2},
    {"rvt_ge_rh_vetch", P::RvtGe}, {"rvt_ue_rh_vetch", P::RvtUe}, {"rvd_ge_rh_vetch", P::RvdGe},
    {"rvd_ue_rh_vetch", P::RvdUe}, {"ftakasa_rh_vetch", P::Ftakasa}, {"npipef_rh_vetch", P::Npipef},
    {"bunri_rh_vetch", P::Bunri},
};

bool starts_with(std::string_view t, std::string_view p) { return t.substr(0, p.size()) == p; }
bool ends_with_parametric_names(std::string_view t, std::string_view p) {
  return t.size() >= p.size() && t.substr(t.size() - p.size()) == p;
}

// Elements outside the loaded data read as 0.
struct Data {
  const BoilerData& b;
  // A negative n becomes a huge size_t and also reads as 0, so callers need no range test.
  double p(int n) const { return static_cast<std::size_t>(n) < b.para.size() ? b.para[static_cast<std::size_t>(n)] : 0.0; }
  int f(int n) const { return static_cast<std::size_t>(n) < b.flag.size() ? b.flag[static_cast<std::size_t>(n)] : 0; }
  double heat(int n) const {
    return static_cast<std::size_t>(n) < b.heat_table.size() ? b.heat_table[static_cast<std::size_t>(n)] : 0.0;
  }
  // Thick fins widen the pipe values by twice the fin thickness.
  double fin(double v) const {
    // The thickness counts only when p(290) is -0.1 or lower: with -0.3 and a large enough
    // dpipe_ref, v grows by 0.6. A positive p(290) adds nothing.
    if (p(290) <= -0.1 && std::fabs(b.dpipe_ref) >= 2.964046) v += 2.0 * std::fabs(p(290));
    return v;
  }
};

// Below the limit the fallback is returned, not the limit: at_least(0, 1, 0.001) gives 1, while
// 0.001 itself is kept.
double at_least(double v, double fallback, double limit) { return v < limit ? fallback : v; }

// Component c of node row 1 in the top layer of the layered results.
double top_result(const Session& s, int c) {
  const auto& r = s.model.res_layer;
  const int top = s.model.caps.layer_top;
  // Row 1 exists only from two rows up. Without it, or without the layer, the answer is 0, which
  // the difference cases in table_value take as no result.
  if (r.rows() < 2 || top < 0 || static_cast<std::size_t>(top) >= r.layers()) return 0.0;
  return r.at(1, c, top);
}

// The name was recognised, so callers still return true after this, with v marked as missing.
void not_available(Session& s, int i, std::string_view item, double& v) {
  Write_Message(s, i, "ERROR ERROR " + std::string(item) + " is not available.");
  v = kMissing;
}

// A decimal integer as std::to_string writes it, at the start of t; its length in *len.
bool leading_int(std::string_view t, int& n, std::size_t& len) {
  // The first digit rules out signs, blanks, 0 and leading zeros. For "12][3]" n is 12 and len 2;
  // a number too large for int fails through ec.
  if (t.empty() || t[0] < '1' || t[0] > '9') return false;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  if (ec != std::errc()) return false;
  len = static_cast<std::size_t>(p - t.data());
  return true;
}

// "junb_rh_vetch[k][a][b]": k 1..50, a 3 or 4, b 0 or 1.
bool order_entry(const Session& s, std::string_view item, double& v) {
  constexpr std::string_view head = "junb_rh_vetch[";
  if (!starts_with(item, head)) return false;
  std::string_view t = item.substr(head.size());
  int k;
  std::size_t len;
  if (!leading_int(t, k, len) || k > 50) return false;
  t = t.substr(len);
  // Exactly seven bytes must follow the number. In "junb_rh_vetch[12][3][1]" they are "][3][1]",
  // with a at position 2 and b at 5, and order[12][3][1] is read.
  if (t.size() != 7 || t.substr(0, 2) != "][" || t.substr(3, 2) != "][" || t[6] != ']') return false;
  const char a = t[2], b = t[5];
  if ((a != '3' && a != '4') || (b != '0' && b != '1')) return false;
  v = s.heat.boiler.order[static_cast<std::size_t>(k)][static_cast<std::size_t>(a - '0')][static_cast<std::size_t>(b - '0')];
  return true;
}

// "upipe_xy_rv[j][c]": j 1..p[24] (rounded half to even), c 1 or 2.
bool upipe_position(Session& s, int i, std::string_view item, double& v) {
  constexpr std::string_view head = "upipe_xy_rv[";
  if (!starts_with(item, head)) return false;
  std::string_view t = item.substr(head.size());
  int j;
  std::size_t len;
  if (!leading_int(t, j, len)) return false;
  // With p(24) = 2.5 the bound rounds to 2, so j = 3 is refused. If the element is not loaded it
  // reads as 0 and no j passes.
  if (j > model::round_half_even(Data{s.heat.boiler}.p(24))) return false;
  t = t.substr(len);
  if (t.size() != 4 || t.substr(0, 2) != "][" || (t[2] != '1' && t[2] != '2') || t[3] != ']') return false;
  // Tested last, so that a badly formed name is passed on as unknown and only a proper one gets
  // the message.
  if (!s.heat.boiler.define_upipe_xy) {
    not_available(s, i, item, v);
    return true;
  }
  v = s.heat.boiler.define_upipe_xy(s, i, j, t[2] - '0');
  return true;
}

// Only tells the user that two diameters differ, with value as %1 and base as %2; the caller goes
// on with the value it has.
void notice_pipes(Session& s, const char* which, double value, double base) {
  std::string a, b;
  model::append_number_text(a, value);
  model::append_number_text(b, base);
  s.ui.notice(platform::worded(s.app.eng_mode,
                               std::string(which) + "の給湯パイプ径が、同一でないタイプは扱えません。【給湯部-風呂部パイプ径】=【%1-%2】",
                               {a, b}));
}

// The value of a name in the table; false for a name outside it.
bool table_value(Session& s, int i, std::string_view item, double& v) {
  const Name* hit = nullptr;
  for (const Name& n : kNames) {
    if (n.name == item) {
      hit = &n;
      break;
    }
  }
  if (!hit) return false;
  const Data d{s.heat.boiler};
  const ScriptWindowAsks& w = s.part<ScriptWindowAsks>();
  // Without the callback the box counts as not ticked.
  const bool checked = w.keep_results_checked && w.keep_results_checked(s);  // the import panel's CheckBox1
  switch (hit->id) {
    case P::Nyusui: v = at_least(d.p(204), 1, 0.001); break;
    case P::RvHi1: v = at_least(d.p(900), 1, 0.001); break;
    case P::RvHi2: v = at_least(d.p(901), 1, 0.001); break;
    // Two fallbacks in a row: with p(902) = 0 and p(900) = 0.8 the result is 0.8, and with both at
    // 0 it is 1.
    case P::RvHi3: v = at_least(at_least(d.p(902), d.p(900), 0.001), 1, 0.001); break;
    case P::DZ1: v = std::fabs(d.p(912)); break;
    case P::DZ2: v = std::fabs(d.p(916)); break;
    case P::HantenD: v = d.p(204) == 2 ? 1 : 0; break;
    case P::Fint: v = d.p(290); break;
    // The text replaces p(290) only if it starts with "0." and is a number to its last byte:
    // "0.12" is taken, "0.12mm" is not. x has no start value, so ec must be checked before it is
    // read.
    case P::Fint2: {
      v = d.p(290);
      const std::string t = w.ft_file_text ? w.ft_file_text(s) : std::string();
      double x;
      if (starts_with(t, "0.")) {
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), x);
        if (ec == std::errc() && p == t.data() + t.size()) v = x;
      }
      break;
    }
    case P::V: v = d.p(78); break;
    case P::C: v = d.p(855); break;
    case P::P12: v = d.p(228) > 10 ? 1 : 0; break;
    case P::Ngedan: v = d.p(12); break;
    case P::NgedanF:
    case P::NuedanF: {
      const bool lower = hit->id == P::NgedanF;
      // Stays 0 unless f(19) is at least 1. Then f(49) = 0 picks element 12 or 24, and 1 or more
      // picks 588 or 589; a negative f(49) matches neither test.
      v = 0;
      if (d.f(19) >= 1 && d.f(49) == 0) v = d.p(lower ? 12 : 24);
      if (d.f(19) >= 1 && d.f(49) >= 1) v = d.p(lower ? 588 : 589);
      break;
    }
    case P::Nuedan: v = d.p(24); break;
    case P::Nuedan2: v = d.p(468); break;
    case P::Dhaba: v = d.p(0); break;
    case P::Dnaga: v = d.p(288); break;
    case P::Ifmai: v = d.p(289); break;
    case P::IfmaiSa: {
      v = 0;
      if (checked) {
        // A stored 0 means there is nothing to compare with, so the value is missing. Otherwise
        // p(289) is rounded first: 80.4 against a stored 78 gives 2.
        const double r5 = top_result(s, 5);
        v = r5 == 0 ? kMissing : model::round_half_even(d.p(289)) - r5;
      }
      break;
    }
    case P::Nd4Sa: {
      v = 0;
      if (checked) {
        // Evaluated as a script name, with 0 as the line number. Here a stored 0 gives a
        // difference of 0, not a missing value.
        const int nd4 = Buf_to_Int(s, 0, "nd4");
        const double r0 = top_result(s, 0);
        v = r0 == 0 ? 0 : nd4 - r0;
      }
      break;
    }
    case P::Nd4: {
      const std::string& slot1 = s.script.script_slot[1];
      const std::string_view first = model::Aname_view(slot1);
      // nd4_mae is asked for only if the name in slot 1 starts with 12 and the version is above
      // 1.718. With the box ticked, the layered result then replaces either value.
      const bool mae = starts_with(first, "12") && s.script.script_version > 1.718;
      v = Buf_to_Int(s, 0, mae ? "nd4_mae" : "nd4");
      if (checked) v = top_result(s, 0);
      break;
    }
    case P::Pitch: v = d.p(13); break;
    // The separate value needs f(57) equal to 1 and must be at least 10: with p(684) = 8 the
    // answer is p(13).
    case P::Pitch2: v = d.f(57) == 1 && d.p(684) >= 10 ? d.p(684) : d.p(13); break;
    case P::Pitch3: v = d.f(57) == 1 && d.p(685) >= 10 ? d.p(685) : d.p(13); break;
    case P::Upitch: v = d.p(25); break;
    case P::Upitch2: v = d.p(469); break;
    case P::Ypitch: v = d.p(28) >= 1 ? d.p(28) : d.p(13); break;
    case P::Ypitch2: v = d.p(472); break;
    case P::DpipeGe: v = d.fin(d.p(14)); break;
    case P::DpipeGeCho:
    case P::DpipeUeCho:
      if (!s.heat.boiler.define_choukei) {
        not_available(s, i, item, v);
        break;
      }
      v = 2.0 * s.heat.boiler.define_choukei(hit->id == P::DpipeGeCho ? -1 : -2);
      break;
    case P::DpipeGeq:
      v = d.f(57) == 1 && d.p(688) >= 10 ? d.p(688) : d.p(14);
      // An exact comparison is enough, as v is a plain copy of p(14) unless p(688) was chosen.
      if (v != d.p(14)) notice_pipes(s, "下段", v, d.p(14));
      break;
    case P::DpipeUeq:
      v = d.f(57) == 1 && d.p(689) >= 10 ? d.p(689) : d.p(26);
      if (v != d.p(26)) notice_pipes(s, "上段", v, d.p(26));
      // Widened only after the comparison; done earlier, the added fin thickness alone would set
      // off the notice.
      v = d.fin(v);
      break;
    case P::DpipeUe: v = d.fin(d.p(26)); break;
    case P::DpipeUe2: v = d.fin(d.p(470)); break;
    case P::Dtaka0: v = d.p(3); break;
    case P::Dtaka4: v = d.f(29) >= 1 ? d.p(348) : d.p(180); break;
    // p(303) is a fraction taken off: 100 with 0.02 gives 98.
    case P::QQ: v = d.p(301) * (1 - d.p(303)); break;
    case P::FQ: v = d.p(304) * (1 - d.p(279)); break;
    // The mean of both: 30 and 20 give 25. An entry outside the heat table enters the mean as 0.
    case P::QT: v = (d.p(302) + d.heat(19)) / 2; break;
    case P::FT: v = (d.p(278) + d.heat(20)) / 2; break;
    case P::PtGe: v = d.p(15); break;
    case P::PtUe: v = at_least(d.p(27), d.p(15), 0.1); break;
    case P::PtUe2: v = at_least(d.p(471), d.p(27), 0.1); break;
    case P::RvtGe: v = d.p(229); break;
    case P::RvtUe: v = d.p(231); break;
    case P::RvdGe: v = d.fin(d.p(228)); break;
    case P::RvdUe: v = d.fin(d.p(230)); break;
    case P::Ftakasa: v = std::fabs(d.p(109)); break;
    case P::Npipef:
      v = 0;
      // The later lines win. With p(12) = 8 and p(24) = 6 the sum is 14; at p(230) exactly 10 both
      // tests hold and the second leaves 8. An f(49) of 1 or more overrides both.
      if (d.p(228) >= 10 && d.p(230) >= 10) v = d.p(12) + d.p(24);
      if (d.p(228) >= 10 && d.p(230) <= 10) v = d.p(12);
      if (d.f(49) >= 1) v = std::fabs(d.p(588));
      break;
    case P::Bunri: v = d.f(54); break;
  }
  return true;
}

}  // namespace

// v is written only when the result is true, so after false the caller still has its old value.
bool parametric_value(Session& s, int i, std::string_view item, double& v) {
  if (item == "ccx_check") {
    auto& check = s.heat.boiler.calc_2_8_check;
    if (!check) not_available(s, i, item, v);
    else v = std::max(check(1), check(2));
    return true;
  }
  // Answered before the test for loaded data, because this name tells a script whether there is
  // any.
  if (item == "qread") {
    v = s.heat.boiler_loaded ? 1 : 0;
    return true;
  }
  if (item == "rn_v_e_t_c_h") {
    v = 1;
    return true;
  }
  // The names below draw on the boiler data, so without it they are unknown, not missing.
  if (!s.heat.boiler_loaded) return false;
  if (ends_with_parametric_names(item, "rh_vetch") && table_value(s, i, item, v)) return true;
  if (starts_with(item, "junb_r")) return order_entry(s, item, v);
  if (starts_with(item, "upipe_xy_rv")) return upipe_position(s, i, item, v);
  return false;
}

}  // namespace kv::script
