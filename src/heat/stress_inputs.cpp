/*
 * Gathers inputs for the thermal-stress decks from two sources, the header lines of a deck and the
 * geometry of the loaded model. read_young parses the headers into the session's StressInputs and
 * passes values on to the heat settings, the boiler table and the script string slots.
 * define_case_kado and sus_kantai_check search the nodes and leave their numbers in the shared
 * xyz_work array, so the later call overwrites entries of the earlier one. write_line_get_temp
 * prints the stored state for diagnosis.
 */
#include "heat/stress_inputs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "common/heat_state.h"
#include "common/params_state.h"
#include "common/settings_record.h"
#include "script/info_state.h"
#include "import/deck_state.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "platform/files.h"
#include "platform/gcc12.h"
#include "platform/paths.h"
#include "script/literals.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "session/session.h"
#include "script/solver_pick.h"

namespace kv::heat {

namespace {

std::size_t u_stress_inputs(int i) { return static_cast<std::size_t>(i); }

// Gives the table column 1..11 of a key character; 0 means no key, so column 0 stays unused.
int key_index(char c) {
  if (c >= '1' && c <= '9') return c - '0';
  if (c == 'A') return 10;
  if (c == 'B') return 11;
  return 0;
}

bool header_tag(std::string_view l) {
  const std::string_view t = l.substr(0, 4);
  return t == "$$$_" || t == "***_" || t == "###_" || t == "### ";
}

// Folds the case of a alone, so b must be passed in lower case.
bool lower_is(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

double coord(model::ModelStore& m, int row, int c) { return m.node_xyz[u_stress_inputs(row)][u_stress_inputs(c)]; }

}  // namespace

std::string short_real_text(double x) {
  std::string t = model::number_text(x);
  const double a = std::fabs(x);
  // Zero, values from 1E-4 up and text that already has an exponent go out unchanged.
  if (!(a > 0 && a < 1e-4) || t.find('E') != std::string::npos) return t;
  // The general text keeps 0.0000dd here; the slots carry d.dE-n.
  const bool neg = t[0] == '-';
  // For 0.000012 the dot is at 1 and the first nonzero digit at 6, so e is -5, d is "12" and the
  // result "1.2E-5". A single digit gets no dot: "1E-5".
  const std::size_t dot = t.find('.');
  std::size_t i = dot + 1;
  while (i < t.size() && t[i] == '0') ++i;
  const int e = -static_cast<int>(i - dot);
  const std::string d = t.substr(i);
  std::string r = neg ? "-" : "";
  r += d[0];
  KV_GCC12_FALSE_RESTRICT(if (d.size() > 1) r += "." + d.substr(1);)
  return r + "E" + std::to_string(e);
}

// Two passes: the first collects one text per key, the second parses it, so a key given twice
// takes its later line. On a bad number the keys parsed before it stay stored and string slot 0 is
// not updated.
bool read_young(Session& s, const std::string& deck) {
  StressInputs& si = s.part<StressInputs>();
  // Cleared before the file is looked for, so constants of an earlier deck do not survive a
  // missing one.
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= kMatKeys; ++c) si.you_poa_bou[u_stress_inputs(r)][u_stress_inputs(c)] = 0;
  for (auto& t : si.key_text) t.clear();
  int high = 0;

  const auto p = platform::to_native_path(deck, s.app.drive_root);
  std::error_code ec;
  if (!p || p->empty()) return true;
  const std::filesystem::path file = platform::resolve_case_insensitive(*p, s.app.folder_listings);
  std::string bytes;
  if (!std::filesystem::is_regular_file(file, ec) || !platform::read_file_bytes(file, bytes)) return true;

  std::array<int, kMatKeys + 1> key_line{};
  const auto lines = platform::split_lines(bytes);
  for (std::size_t n = 0; n < lines.size() && n < 20; ++n) {
    const std::string_view l = lines[n];
    // Ten characters guarantee that the key at index 4 and the text from index 6 exist.
    if (l.size() < 10 || !header_tag(l)) continue;
    const int k = key_index(l[4]);
    if (k == 0) continue;
    // The added "_" closes the last value like the others: "$$$_1_E=206000_n=0.3_a=0.000012" is
    // kept as "E=206000_n=0.3_a=0.000012_".
    si.key_text[u_stress_inputs(k)] = std::string(l.substr(6)) + "_";
    key_line[u_stress_inputs(k)] = static_cast<int>(n) + 1;
    high = std::max(high, k);
  }

  for (int k = 1; k <= high; ++k) {
    const std::string& t = si.key_text[u_stress_inputs(k)];
    std::array<std::size_t, 3> eq{}, us{};
    int ne = 0, nu = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (t[i] == '=' && ne < 3) eq[u_stress_inputs(ne++)] = i;
      else if (t[i] == '=') ++ne;
      if (t[i] == '_' && nu < 3) us[u_stress_inputs(nu++)] = i;
      else if (t[i] == '_') ++nu;
    }
    // A key without three of both marks keeps zeros in the table and its old string slot, but it
    // still counts in high.
    if (ne < 3 || nu < 3) continue;
    for (int v = 0; v < 3; ++v) {
      // Value v runs from the v-th "=" to the v-th "_", in the sample from 2 to 8 for "206000".
      // The pairing holds only while the names themselves contain no "_".
      const std::size_t a = eq[u_stress_inputs(v)] + 1, b = us[u_stress_inputs(v)];
      const std::string_view text = b > a ? std::string_view(t).substr(a, b - a) : std::string_view();
      double x = 0;
      if (!script::to_real(text, x)) {
        const std::string line = std::to_string(key_line[u_stress_inputs(k)]);
        script::Write_Message(s, 0,
                              "ERROR '" + std::string(text) + "' is not a number. File " + deck + " line " + line,
                              "エラー　'" + std::string(text) + "' は数値に変換できません。ファイル " + deck + " の " + line + " 行目");
        return false;
      }
      si.you_poa_bou[u_stress_inputs(v + 1)][u_stress_inputs(k)] = x;
    }
    // Poisson's ratio is the larger of the second and third items.
    if (si.you_poa_bou[2][u_stress_inputs(k)] <= 0.01) std::swap(si.you_poa_bou[2][u_stress_inputs(k)], si.you_poa_bou[3][u_stress_inputs(k)]);
    // The three characters before the first "=" tell the kind of line, in either case. A shorter
    // name cannot equal the four-character words below.
    const std::size_t q = eq[0], from = q >= 3 ? q - 3 : 0;
    const std::string_view name = std::string_view(t).substr(from, q - from + 1);
    if (lower_is(name, "pip=") || lower_is(name, "dia=")) {
      // Read after the swap above: a second and third item of 0.000012 and 0.3 have by now become
      // 0.3 and 0.000012.
      s.heat.boiler.para_at(2, 3) = si.E(k);
      s.heat.boiler.para_at(2, 1) = si.nu(k);
      s.heat.boiler.para_at(2, 2) = si.alpha(k);
    } else if (lower_is(name, "sho=")) {
      s.params.heat.par_shoki_ondo_rv = si.E(k);
      s.params.heat.par_sui_atu_qrv = si.nu(k);
    }
    // Slot 0 is left for the summary below, and the bound keeps a key inside the slot table.
    if (k < script::kStringVars)
      s.script.moji_123[u_stress_inputs(k)] = short_real_text(si.E(k)) + "_" + short_real_text(si.nu(k)) + "_" + short_real_text(si.alpha(k)) + "_";
  }
  // The prefix is the highest key seen, not a count: lines for keys 1, 2 and 5 give "5-".
  s.script.moji_123[0] = std::to_string(high) + "-" + model::Aname_A(deck);
  // A missing key has ratio 0 and so blocks this. Both flags are raised here and not lowered.
  if (si.nu(1) > 0.1 && si.nu(2) > 0.1 && si.nu(3) > 0.1 && si.nu(4) > 0.1) {
    s.script.moji_123_enabled = true;
    si.list_yellow = true;
  }
  return true;
}

// Passing p twice narrows the property range to one property; the last argument picks the smallest
// or the largest value.
double casing_min(Session& s, int c, int p) { return model::prop_extent(s.model, c, p, p, false); }
double casing_max(Session& s, int c, int p) { return model::prop_extent(s.model, c, p, p, true); }

// Takes the casing box from property 100, then scans all nodes on its lowest y: corners into
// entries 1..4, the middles of the two x sides into 5 and 6, the face centre into 7.
void define_case_kado(Session& s) {
  model::ModelStore& m = s.model;
  std::array<double, 4> lo{}, hi{};
  for (int c = 1; c <= 3; ++c) lo[u_stress_inputs(c)] = casing_min(s, c, 100), hi[u_stress_inputs(c)] = casing_max(s, c, 100);
  const double zmid = (lo[3] + hi[3]) / 2, xmid = (lo[1] + hi[1]) / 2;
  std::array<double, 8> best;
  best.fill(100000000000.0);
  auto& w = m.xyz_work;
  for (int i = 1; i <= m.node_count; ++i) {
    const double x = coord(m, i, 1), y = coord(m, i, 2), z = coord(m, i, 3);
    // Without casing elements lo[2] is 100000, so ordinary nodes fail here and xyz_work stays as
    // it was.
    if (!(std::fabs(y - lo[2]) < 0.1)) continue;
    const double n = m.node_num[u_stress_inputs(i)];
    const bool xl = std::fabs(x - lo[1]) < 0.1, xh = std::fabs(x - hi[1]) < 0.1;
    const bool zl = std::fabs(z - lo[3]) < 0.1, zh = std::fabs(z - hi[3]) < 0.1;
    // Corners need a match within 0.1 in both x and z; the last matching node wins, and there is
    // no nearest-node fallback.
    if (xl && zl) w[1] = n;
    if (xh && zl) w[2] = n;
    if (xl && zh) w[3] = n;
    if (xh && zh) w[4] = n;
    // A node in these bands takes its entry outright, so node order matters. The distance search
    // below also fills the entry when no node lies in the band.
    if (std::fabs(z - zmid) < 2) {
      if (xl) w[5] = n;
      if (xh) w[6] = n;
      if (std::fabs(x - xmid) < 3) w[7] = n;
    }
    // Squared distance in the x-z plane. For a casing of x 0..40 and z 0..10 the targets are
    // (0,5), (40,5) and (20,5); a node at (1,7) is 5 from the first.
    const double dz = (z - zmid) * (z - zmid);
    const std::array<double, 3> xs{lo[1], hi[1], xmid};
    for (int k = 0; k < 3; ++k) {
      const double d = dz + (x - xs[u_stress_inputs(k)]) * (x - xs[u_stress_inputs(k)]);
      if (d < best[u_stress_inputs(5 + k)]) best[u_stress_inputs(5 + k)] = d, w[u_stress_inputs(5 + k)] = n;
    }
  }
}

// Compares the x widths of properties 3 and 4, then picks the nodes nearest to eight points on the
// top face. The nodes are stored whatever the test result.
bool sus_kantai_check(Session& s) {
  model::ModelStore& m = s.model;
  std::array<double, 5> xmin{}, xmax{};
  // A property with no node in the height band keeps 100 and -100, a width of -200.
  xmin[3] = xmin[4] = 100;
  xmax[3] = xmax[4] = -100;
  // ymax and zmax start at 0 and so never end below it.
  double ymax = 0, zmin = 1000, zmax = 0;
  for (int p = 3; p <= 4; ++p)
    for (int e = 1; e <= m.elem_count; ++e) {
      if (m.elem_attr[u_stress_inputs(e)][1] != p) continue;
      for (std::size_t slot = 1; slot <= 4; ++slot) {
        const int row = model::node_row(m, model::node_abs(m.elem_node[u_stress_inputs(e)][slot]));
        if (row < 1) continue;
        const double x = coord(m, row, 1), y = coord(m, row, 2), z = coord(m, row, 3);
        ymax = std::max(ymax, y), zmin = std::min(zmin, z), zmax = std::max(zmax, z);
        // Widths count only nodes with y between -7 and 20, while ymax and the z range take all
        // nodes of the walls.
        if (y > -7 && y < 20) xmin[u_stress_inputs(p)] = std::min(xmin[u_stress_inputs(p)], x), xmax[u_stress_inputs(p)] = std::max(xmax[u_stress_inputs(p)], x);
      }
    }
  const double w3 = xmax[3] - xmin[3], w4 = xmax[4] - xmin[4];
  // Widths of 60 and 90 differ by 30 and give true; 60 and 75 do not.
  bool sus = std::fabs(w3 - w4) > 20;
  // Node number 1 lying above y = 25 decides the test alone, whatever the widths.
  const int r1 = model::node_row(m, 1);
  if (r1 >= 1 && coord(m, r1, 2) > 25) sus = true;

  const double xm3 = (xmin[3] + xmax[3]) / 2;
  // Row 0 is a filler, so targets 1..8 line up with the xyz_work entries. The near edge is z = 0,
  // not zmin.
  const std::array<std::array<double, 2>, 9> target{{{0, 0},
                                                      {xmin[4], 0},
                                                      {xmax[4], 0},
                                                      {xmin[4], zmax},
                                                      {xmax[4], zmax},
                                                      {xm3, 0},
                                                      {xm3, zmax},
                                                      {xmin[4], zmax / 2},
                                                      {xmax[4], zmax / 2}}};
  std::array<double, 9> best;
  // The distances are squared, so a node about 31.6 or more from a target is not taken.
  best.fill(1000);
  std::array<int, 9> found{};
  for (int i = 1; i <= m.node_count; ++i) {
    if (!(std::fabs(coord(m, i, 2) - ymax) < 0.00001)) continue;
    const double x = coord(m, i, 1), z = coord(m, i, 3);
    for (int k = 1; k <= 8; ++k) {
      const double d = (x - target[u_stress_inputs(k)][0]) * (x - target[u_stress_inputs(k)][0]) + (z - target[u_stress_inputs(k)][1]) * (z - target[u_stress_inputs(k)][1]);
      // The strict comparison keeps the first of equally near nodes.
      if (d < best[u_stress_inputs(k)]) best[u_stress_inputs(k)] = d, found[u_stress_inputs(k)] = i;
    }
  }
  for (int k = 1; k <= 8; ++k)
    if (found[u_stress_inputs(k)] >= 1) m.xyz_work[u_stress_inputs(k)] = m.node_num[u_stress_inputs(found[u_stress_inputs(k)])];
  // This entry is a coordinate, not a node number; it stays 1000 when no wall node was found.
  m.xyz_work[9] = zmin;
  return sus;
}

// Also true when neither window is shown and nothing is written, so false means a failed write.
bool write_line_get_temp(Session& s, int k) {
  if (!s.script.script_window_shown && !s.info.shown) return true;
  const auto r = short_real_text;
  const auto w5 = [](std::string& l, long long n) { model::append_Num_keta(l, n, 5); };
  std::string text = "HELP_表示時のみ表示  " + s.info.edit_save + "\r\n";
  const StressInputs& si = s.part<StressInputs>();
  for (int i = 1; i <= kMatKeys; ++i) {
    w5(text, i);
    // Appended piece by piece: "_" + a temporary sets off a false -Wrestrict at -O3.
    for (int row = 1; row <= 3; ++row) {
      text += '_';
      text += r(si.you_poa_bou[u_stress_inputs(row)][u_stress_inputs(i)]);
    }
    text += "\r\n";
  }
  // The saved heat values in the order of their settings line; its later
  // slots are always 0.
  const std::array<double, 8> src{s.params.heat.par_sui_atu_qrv, s.app.settings.par_reserve,
                                  s.params.heat.par_shoki_ondo_rv, s.params.heat.par_heat_s, 0, 0, 0, 0};
  for (int i = 1; i <= 8; ++i) text += std::to_string(i) + "_" + r(src[u_stress_inputs(i - 1)]) + " ";
  text += "\r\n";
  const auto& para = s.heat.boiler.para;
  // Prints 0 for an entry beyond the end of the table.
  const auto bp = [&para](std::size_t i) { return i < para.size() ? para[i] : 0.0; };
  text += "2_3=" + r(bp(14)) + "  2_1=" + r(bp(12)) + "  2_2=" + r(bp(13)) + " keisan_s[10]=" + r(s.solver_pick.solver_code[10]) + "\r\n";
  const import::DeckState& d = s.deck;
  const int n = d.section_count();
  text += "kosu=";
  w5(text, n);
  text += "_";
  w5(text, d.real_group_used);
  text += "\r\n";
  for (int i = 1; i <= n; ++i) {
    const import::SectionRow& row = d.section_tab[u_stress_inputs(i)];
    // A group index outside the table prints material 0 instead of reading past its end.
    const int material = row.group >= 0 && u_stress_inputs(row.group) < d.real_group_tab.size() ? d.real_group_tab[u_stress_inputs(row.group)] : 0;
    w5(text, row.group);
    text += " ";
    w5(text, row.kind);
    text += " ";
    w5(text, material);
    text += ' ';
    text += r(row.thickness);
    text += ' ';
    text += r(row.not_shell ? 1.0 : 0.0);
    text += "\r\n";
  }
  const std::string path = s.app.work_folder + "temp_line_" + std::to_string(k) + ".txt";
  // This reason stands when the path cannot be converted and no write is tried.
  std::string why = "no such folder";
  const auto native = platform::to_native_path(path, s.app.drive_root);
  if (native && platform::write_file_atomic(*native, text, &why)) return true;
  s.ui.notice("ERROR Cannot write " + path + " " + why);
  return false;
}

}  // namespace kv::heat
