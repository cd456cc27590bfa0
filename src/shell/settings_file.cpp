/*
 * Turns the settings record into a text of fixed line order and back. The writer holds numbers to
 * their limits and to fixed widths, because the reader finds many values by their position in the
 * line; the two functions therefore have to change together. The reader works on a copy of the
 * caller's record, checks the shape of certain lines and gives up at the first that does not fit,
 * so the caller's record changes only when the text was accepted. The version number on the first
 * line decides which parts are read.
 */
#include "shell/settings_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "main_window/launch_entries.h"
#include "main_window/size_settings.h"
#include "model/numbers.h"
#include "model/text.h"
#include "platform/files.h"
#include "platform/gcc12.h"
#include "script/literals.h"

namespace kv::app {
namespace {

using model::Intcheck_s1;

// Works in long long, so callers such as fluid_output + 8LL cannot overflow before the limits
// apply; the cast is exact because the limits passed in fit an int.
int clamp_int(long long v, long long a, long long b) { return static_cast<int>(std::clamp(v, a, b)); }

// An integer text (blanks at the ends, one sign), held to the Integer range.
std::optional<int> int_value(std::string_view t) {
  if (!script::Intcheck(t)) return std::nullopt;
  t.remove_prefix(t.find_first_not_of(' '));
  t = t.substr(0, t.find_last_not_of(' ') + 1);
  bool neg = false;
  if (t[0] == '+' || t[0] == '-') {
    neg = t[0] == '-';
    t.remove_prefix(1);
  }
  long long v = 0;
  for (char c : t) {
    v = v * 10 + (c - '0');
    // Capped at each digit, so v can never grow past the range of long long: "99999999999" gives
    // 2147483647. With a minus sign the lowest result is -2147483647.
    if (v > INT32_MAX) v = INT32_MAX;
  }
  return static_cast<int>(neg ? -v : v);
}

// Digits alone; an empty text is no number.
std::optional<int> settings_digits(std::string_view t) {
  // Stricter than int_value: a sign or a blank makes it no number. Fields read with this keep
  // their old value when the file holds a negative one.
  if (!Intcheck_s1(t)) return std::nullopt;
  return int_value(t);
}

std::optional<double> real_value(std::string_view t) {
  double v = 0;
  if (!script::Floatcheck(t) || !script::to_real(t, v) || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Values "converted without check": a text that is no number leaves the target.
std::optional<double> unchecked_real(std::string_view t) {
  double v = 0;
  if (!script::to_real(t, v) || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string_view part(std::string_view line, std::size_t pos1, std::size_t len) {
  // Positions count from 1. A start past the end gives an empty view where substr would throw, so
  // fields missing from a short line read as no number. part("30,30,", 4, 2) is "30".
  if (pos1 == 0 || pos1 > line.size()) return {};
  return line.substr(pos1 - 1, len);
}

bool settings_is_digit(char c) { return c >= '0' && c <= '9'; }

// A text field never carries a line break into the file.
std::string one_line(std::string_view t) {
  // The reader counts lines, so one break inside a text would shift everything after it. A blank
  // takes its place and the length stays the same.
  std::string s(t);
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

void c3(std::string& out, long long v) { model::append_Num_keta(out, clamp_int(v, 0, 255), -3); }

// G4: at most 9999; a negative value keeps its last three digits.
void g4(std::string& out, long long v) {
  v = std::min<long long>(v, 9999);
  if (v >= 0) {
    model::append_Num_keta(out, v, 4);
  } else {
    out += '-';
    model::append_Num_keta(out, (-v) % 1000, 3);
  }
}

void field_i(std::string& out, long long v) {
  out += std::to_string(clamp_int(v, -999, 9999));
  out += ',';
}

// An edit's text when it is a short number, else the default.
std::string digits_or(const std::string& t, const char* fallback) {
  return Intcheck_s1(t) && t.size() <= 4 ? t : fallback;
}
std::string integer_or(const std::string& t, const char* fallback) {
  return script::Intcheck(t) && t.size() <= 4 ? t : fallback;
}

int rounded(double x) {
  const double r = model::round_half_even(x);
  // Tests for infinity and NaN, then limits to a thousand million before the cast, since
  // converting a double beyond the integer's range is undefined. Halves go to the even side: 2.5
  // gives 2 and 3.5 gives 4.
  if (!std::isfinite(r)) return 0;
  return clamp_int(static_cast<long long>(std::clamp(r, -1e9, 1e9)), INT32_MIN, INT32_MAX);
}

bool ends_with_nocase(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && model::equal_ignoring_case(s.substr(s.size() - tail.size()), tail);
}

constexpr double kVersionFields = 1.33373, kVersionMoveStep = 1.37685, kVersionListWidth = 1.3807,
                 kVersionPairs = 1.38986, kVersionProgramPath = 1.43127, kVersionGraph = 1.433866,
                 kVersionInputFile = 1.434061;

// Reads line by line; a line beyond the end is empty.
struct Lines {
  std::vector<std::string_view> v;
  std::size_t next = 0;
  // A text cut short thus yields empty lines, which fail the next length check instead of running
  // past the end.
  std::string_view get() { return next < v.size() ? v[next++] : std::string_view{}; }
};

}  // namespace

std::string int_to_buf(long long i, int keta) { return model::Num_keta(i, std::clamp(keta, 0, 16)); }

std::string settings_real(double x) {
  // The reader cuts ten characters per real, so a three-digit exponent must not appear. Magnitudes
  // below 1e-99 and non-finite values become 0, those from 1e100 become the fixed limits.
  if (!std::isfinite(x) || std::fabs(x) < 1e-99) x = 0.0;
  if (x >= 1e100) return "9.9999E+99";
  if (x <= -1e100) return "-9.999E+99";
  std::string t = model::henkan_xxx_k(x, 10);
  // Rounding may carry into a third exponent digit.
  if (t.size() > 10) return x > 0 ? "9.9999E+99" : "-9.999E+99";
  return t;
}

// Five for RNVetch, two for QLarinMesh and twenty for Main; the twenty also holds for QLarinMesh
// but is covered by its two.
bool enough_start_scripts(SettingsEdition e, int f) {
  return (e == SettingsEdition::RNVetch && f >= 5) || (e != SettingsEdition::RNVetch && f >= 20) ||
         (e == SettingsEdition::QLarinMesh && f >= 2);
}

SizeBoxes size_boxes_of(const SettingsFile& f) {
  SizeBoxes b;
  b.edit20 = std::to_string(f.edit20);
  b.edit21 = std::to_string(f.edit21);
  b.edit24 = std::to_string(f.button_sizes[0]);
  b.edit26 = std::to_string(f.button_sizes[1]);
  b.edit37 = std::to_string(f.button_sizes[2]);
  b.edit_koum = std::to_string(f.button_sizes[3]);
  b.edit49 = std::to_string(f.etaka);
  b.edit40 = f.edit40, b.edit39 = f.edit39, b.edit41 = f.edit41, b.edit38 = f.edit38, b.edit42 = f.edit42;
  b.edit_hika = f.edit_hika;
  return b;
}

namespace {

// The checks of a read run on the boxes and their results go back into the fields.

void boxes_into(const SizeBoxes& b, SettingsFile& f) {
  // Only these three come back; haba_Size_c is handed f.button_sizes itself. A width box that is
  // no number leaves its field unchanged.
  if (auto v = settings_digits(b.edit20)) f.edit20 = *v;
  if (auto v = settings_digits(b.edit21)) f.edit21 = *v;
  f.edit42 = b.edit42;
}

}  // namespace

std::string write_settings_text(const SettingsFile& f, const SettingsContext& c) {
  std::string o;
  auto end = [&o] { o += "\r\n"; };
  const int sw = c.sw, sh = c.sh;

  // Line 1.
  o += "45,15,";
  o += model::number_text(f.version);
  o += ',';
  field_i(o, std::max(f.edit20, 144));
  field_i(o, std::max(f.edit21, 144));
  field_i(o, std::max(f.button_sizes[0], 70));
  field_i(o, std::max(f.button_sizes[1], 90));
  field_i(o, f.fix_mark_width);
  field_i(o, f.fix_mark_angle);
  field_i(o, f.con_bar);
  field_i(o, (f.shade_xyz <= -1 || f.shade_xyz >= 3) ? 2 : f.shade_xyz);
  // This and the next field carry an offset that the reader knows: 1 goes out as 6 here and as 9
  // below, and just those values switch the option on. The 5 and 8 written for 0 change nothing on
  // reading.
  field_i(o, f.xjiku_combo + 5LL);
  field_i(o, f.fluid_output + 8LL);
  field_i(o, std::max(f.button_sizes[2], 70));
  for (const auto& [t, d] : {std::pair{&f.edit40, "300"}, {&f.edit39, "40"}, {&f.edit41, "290"}, {&f.edit38, "40"}})
    o += digits_or(*t, d) + ",";
  field_i(o, f.location_teikei);
  o += digits_or(f.edit42, "152") + ",";
  field_i(o, f.rireki ? 2 : 0);
  field_i(o, f.rv_zentai ? 1 : 0);
  field_i(o, f.style_y ? 1 : 0);
  field_i(o, f.ihaba[0]);
  field_i(o, f.ihaba[1]);
  field_i(o, f.keikoku);
  field_i(o, f.gokan_c);
  field_i(o, std::max(f.help_left, 0));
  field_i(o, std::max(f.help_top, 0));
  field_i(o, f.param_modern ? 2 : 1);
  field_i(o, std::max(f.set_min_max_f4, 0));
  field_i(o, std::min(f.edit45, c.main_client_width - 100));
  field_i(o, f.men_set_combo);
  o += "0,1,";
  field_i(o, f.power_shell_enabled ? f.power_shell : 0);
  field_i(o, f.c_spooles + 1LL);
  field_i(o, f.data_edit_combo + 10LL);
  field_i(o, std::clamp(f.button_sizes[3], 30, 65));
  o += "0,";
  field_i(o, std::max(f.combo_180360, 0));
  o += integer_or(f.edit2d, "3") + ",";
  o += integer_or(f.edit3d, "3") + ",";
  field_i(o, std::max(f.combo_shou, 0));
  end();

  // Line 2 and the fifteen theme lines.
  for (int k = 1; k <= 45; ++k) c3(o, f.design_rgb[k]);
  // The 45 colours of three characters put the theme number at offset 135; the reader needs at
  // least 136 characters.
  o += std::to_string(std::clamp(f.design_rgb[0], 1, 14));
  end();
  for (int t = 1; t <= 15; ++t) {
    for (int k = 13; k <= 45; ++k) c3(o, f.palette[t][k]);
    end();
  }

  // Line 18.
  const long long geometry[34] = {
      0,
      std::max(f.f1.left, 80),
      std::max(f.f1.top, 100),
      std::max(f.f2.left, 0),
      std::max(f.f2.top, 0),
      std::min(f.f1.width, sw),
      std::min(f.f2.width, sw - 200),
      std::min(f.f1.height, sh - 100),
      std::min(f.f2.height, sh - 100),
      std::max(f.f14.left, 80),
      std::max(f.f14.top, 100),
      std::max(f.f10.width, 0),
      std::max(f.f10.height, 0),
      std::max(f.f10.left, 0),
      std::min(std::max(f.f7.left, -8), sw - f.f7.width),
      std::min(std::max(f.f7.top, 10), sh - 100),
      f.jhaba,
      std::max(f.f13.left, 0),
      std::max(f.f13.top, 0),
      std::max(f.f6.left, 0),
      std::max(f.f6.top, 0),
      f.d_cal,
      std::max(f.design_combo, 0),
      f.etaka,
      f.shell_ucolor,
      f.help_linked ? 1 : 2,
      f.bch_wait,
      1,
      std::max(f.f10.top, 1),
      Intcheck_s1(f.edit_hika) && f.edit_hika.size() <= 4 ? std::stoi(f.edit_hika) : 30,
      std::max(f.work_qlarin + 10, 10),
      f.c_cal + 50LL,
      20,
      std::max(f.cont_bands, 2),
  };
  // Index 0 of the table is unused so that i is the field number. Field i begins at offset 4 * (i
  // - 1), and 33 fields make 132 characters, the length the reader asks for before it takes field
  // 33.
  for (int i = 1; i <= 33; ++i) g4(o, geometry[i]);
  end();

  // Lines 19 to 21.
  for (int k = 1; k <= 4; ++k) c3(o, rounded(f.axis_design[k][0] * 10));
  // The fifth value is not multiplied by ten. Five values of three characters make the 15 the
  // reader checks for. It takes nothing else from this line; the axis values come back through the
  // slot lines.
  c3(o, rounded(f.axis_design[5][0]));
  end();
  o += '0';
  o += f.v_zahyou ? '1' : '0';
  o += f.arrow_lines ? '2' : '1';
  o += int_to_buf(std::clamp(f.font_size, 0, 99), 2);
  o += '0';
  o += (f.macro_h && c.edition == SettingsEdition::RNVetch) ? '1' : '0';
  o += f.zent_global ? '0' : '1';
  end();
  o += "111";
  o += static_cast<char>('0' + std::clamp(f.design_color, 0, 9));
  end();

  // Folders and the search list.
  for (const std::string* t : {&f.script_dir0, &f.picture_folder, &f.data_folder}) {
    o += one_line(*t);
    end();
  }
  o += one_line(f.result_folder);
  // Both folders share a line, joined by "-_-". An input folder under four characters is left out,
  // and the reader then keeps the one it has.
  if (f.input_folder.size() >= 4) o += "-_-" + one_line(f.input_folder);
  end();
  o += "10";
  end();
  for (int k = 0; k <= 10; ++k) {
    o += one_line(f.search_list[static_cast<std::size_t>(k)]);
    end();
  }
  o += "30,30,";
  end();

  // The thirty start-up slots.
  for (int i = 1; i <= 30; ++i) {
    // Six fields of 8 + 1 characters take 54, the six reals of 10 + 1 take 66: 120 in all, the
    // length the reader demands before it takes the reals. The limits are the longest numbers of
    // eight characters, sign included.
    for (int j = 0; j < 6; ++j) o += int_to_buf(clamp_int(f.view_preset[i][j], -9999999, 99999999), 8) + ",";
    for (int k = 1; k <= 5; ++k) o += settings_real(f.axis_design[k][i]) + ",";
    o += settings_real(f.move_steps[i]) + ",";
    end();
  }
  for (int e = 1; e <= 30; ++e) {
    // The step sits in the last twelve characters, comma to comma, so the reader can find it from
    // the end even if the path has commas.
    o += one_line(f.kidou_script[e]) + "," + settings_real(f.move_steps[e]) + ",";
    end();
  }

  // Lines 99 to 101.
  o += f.post_check1 ? '1' : '0';
  o += f.post_check2 ? '1' : '0';
  // Two flags and seven reals, each a blank and ten characters, make 2 + 7 * 11 = 79, the exact
  // length the reader requires.
  KV_GCC12_FALSE_RESTRICT(for (double x : {f.rot_step, f.move_step, f.zoom, f.deform_mag, f.view_rot[1], f.view_rot[2], f.view_rot[3]})
    o += " " + settings_real(x);)
  end();
  const int frame[12] = {f.scale_box[0], f.scale_box[1], f.maxmin_box[0], f.maxmin_box[1],
                         f.fname_box[0], f.fname_box[1], f.draw_interval, 1,
                         f.copy_frame[0], f.copy_frame[1], f.copy_frame[2], f.copy_frame[3]};
  // Twelve fields of 5 + 1 characters make the 72 that the reader checks.
  for (int v : frame) o += int_to_buf(std::clamp(v, -9999, 99999), 5) + ",";
  end();
  const int n = std::clamp(f.filter_columns, 1, 6);
  // The column count stands twice; the reader takes the second, at offset 2. The 11 at offset 7 is
  // the number of solvers, which tells it how many line pairs follow the rows.
  o += int_to_buf(n, 2) + int_to_buf(n, 2) + "___11";
  end();
  for (int r = 1; r <= n; ++r) {
    const FilterRow& row = f.filter_rows[static_cast<std::size_t>(r)];
    o += one_line(row.combo) + "," + one_line(row.min) + "," + one_line(row.max) + "," + one_line(row.mid) + "," +
         one_line(row.mode);
    end();
  }
  for (int s = 1; s <= 11; ++s) {
    const SolverLines& l = f.solvers[static_cast<std::size_t>(s)];
    o += (l.chosen && s != 3 && s != 11) ? '1' : '0';
    o += int_to_buf(std::clamp(l.install_sel, 0, 99), 2) + one_line(l.path_box);
    end();
    o += one_line(l.other_path);
    end();
  }

  // The "10," line, the option line.
  o += "10,";
  // Three characters and ten reals of 11 make 113, the length that the reader wants before using
  // the line. The heat value is the fourth, at offset 3 + 3 * 11 = 36.
  for (double x : {f.par_sui_atu_qrv, f.par_reserve, 0.0, f.par_heat_s, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0})
    o += settings_real(x) + ",";
  end();
  o += static_cast<char>('0' + std::clamp(f.solid_check, 0, 9));
  o += ',';
  const int m = f.e_zokusei_mat;
  o += static_cast<char>('0' + ((m == 2 || m == 3 || m >= 5 || m < 0) ? 0 : m));
  o += ",11";
  o += static_cast<char>('0' + std::clamp(f.front_adv_keikoku, 0, 9));
  o += f.param_on_top ? '1' : '0';
  o += static_cast<char>('0' + std::clamp(f.para_mode, 0, 2));
  // With the two positions the line has 20 characters; its commas at offsets 1, 3, 9, 14 and 19
  // are what the reader tests.
  o += ',' + int_to_buf(std::clamp(f.param.left, -999, 9999), 4) + "," +
       int_to_buf(std::clamp(f.param.top, -999, 9999), 4) + ",";
  end();

  // Pairs, the program's path, the input file.
  for (int i = 1; i <= 30; ++i) {
    o += one_line(f.kidou_pair[i]);
    end();
  }
  o += one_line(f.program_path);
  end();
  o += one_line(f.input_file);
  end();
  return o;
}

SettingsReadResult read_settings_text(std::string_view text, SettingsFile& target, const SettingsContext& c) {
  SettingsReadResult res;
  res.found = true;
  // All changes go to f until the end, so a rejection part way leaves target as it was. Fields the
  // text lacks keep target's values.
  SettingsFile f = target;
  Lines in{platform::split_lines(text)};
  const bool own_pass = c.pass >= 0;
  auto reject = [&](const char* why) {
    res.rejected = true;
    res.failed_check = why;
    return res;
  };
  f.version = 1.0;

  // Line 1.
  std::string_view l1 = in.get();
  const auto commas = std::count(l1.begin(), l1.end(), ',');
  if (l1.size() < 50 || l1.size() > 249 || commas < 35 || commas > 50) return reject("line 1");
  int m = 45, m2 = 15;
  int k = 0;
  std::size_t from = 0;
  for (std::size_t p = l1.find(','); p != std::string_view::npos; p = l1.find(',', from)) {
    const std::string_view t = l1.substr(from, p - from);
    from = p + 1;
    ++k;
    if (k == 1) {
      if (auto v = int_value(t)) m = std::clamp(std::abs(*v), 1, 45);
      continue;
    }
    if (k == 2) {
      if (auto v = settings_digits(t)) m2 = std::min(*v, 15);
      continue;
    }
    if (k == 3) {
      if (auto v = real_value(t)) f.version = *v;
      continue;
    }
    if (f.version < kVersionFields || k > 44) continue;
    if (k == 42 || k == 43) {
      if (script::Intcheck(t)) (k == 42 ? f.edit2d : f.edit3d) = std::string(t);
      continue;
    }
    const auto v = settings_digits(t);
    if (!v) continue;
    const int x = *v;
    switch (k) {
      case 4: f.edit20 = x; break;
      case 5: {
        f.edit21 = x;
        // The check works on both widths, so it runs at field 5, when field 4 has already been
        // read. Field 7 does the same for the button widths.
        SizeBoxes b = size_boxes_of(f);
        Edit20_21_Check(b);
        boxes_into(b, f);
        break;
      }
      case 6: f.button_sizes[0] = x; break;
      case 7: {
        f.button_sizes[1] = x;
        SizeBoxes b = size_boxes_of(f);
        haba_Size_c(b, f.button_sizes, c.sw);
        boxes_into(b, f);
        break;
      }
      case 8: f.fix_mark_width = x; break;
      case 9: f.fix_mark_angle = x; break;
      case 10: f.con_bar = std::min(x, c.con_bar_max); break;
      case 11: f.shade_xyz = x >= 3 ? 2 : x; break;
      case 12: if (x == 6) f.xjiku_combo = 1; break;
      case 13: if (t == "9") f.fluid_output = 1; break;
      case 14: f.button_sizes[2] = x; break;
      case 15: f.edit40 = std::string(t); break;
      case 16: f.edit39 = std::string(t); break;
      case 17: f.edit41 = std::string(t); break;
      case 18: f.edit38 = std::string(t); break;
      case 19: f.location_teikei = std::clamp(x, 0, 1); break;
      case 20: f.edit42 = std::string(t); break;
      case 21: if (x == 2 && c.rireki_host) f.rireki = true; break;
      case 22: if (x <= 1) f.rv_zentai = x == 1; break;
      case 23: if (x <= 1) f.style_y = x == 1; break;
      case 24: f.ihaba[0] = x; break;
      case 25: f.ihaba[1] = x; break;
      case 26: f.keikoku = std::min(x, 1); break;
      case 27: f.gokan_c = std::min(x, 1); break;
      case 28: f.help_left = x; break;
      case 29: f.help_top = x; break;
      case 30: if (x == 2) f.param_modern = true; break;
      case 31: f.set_min_max_f4 = x; break;
      case 32: f.edit45 = x; break;
      case 33:
        if (c.edition != SettingsEdition::RNVetch && c.face_combo_black && x < c.face_items) f.men_set_combo = x;
        break;
      case 35: f.teikei_setp_lowered = true; break;
      case 36: if (f.power_shell_enabled) f.power_shell = std::min(x, 1); break;
      case 37: if (x >= 1 && x <= 4) f.c_spooles = std::min(x - 1, c.c_spooles_items - 1); break;
      case 38: if (x >= 10 && x < 10 + c.data_edit_items) f.data_edit_combo = x - 10; break;
      case 39: f.button_sizes[3] = std::clamp(x, 30, 65); break;
      case 41: f.combo_180360 = t == "0" ? 0 : 1; break;
      case 44: if (t == "1") f.combo_shou = 1; break;
      default: break;
    }
  }

  // Line 2 and the theme lines.
  std::string_view l2 = in.get();
  if (l2.size() < static_cast<std::size_t>(3 * m + 1)) return reject("line 2");
  for (int j = 1; j <= m; ++j)
    if (auto v = int_value(l2.substr(static_cast<std::size_t>(3 * j - 3), 3))) f.design_rgb[j] = std::clamp(*v, 1, 255);
  if (auto v = unchecked_real(l2.substr(static_cast<std::size_t>(3 * m))))
    f.design_rgb[0] = std::clamp(rounded(*v), 1, 14);
  for (int t = 1; t <= m2; ++t) {
    std::string_view l = in.get();
    // The line has already been taken from the text, so skipping one of the wrong length leaves
    // that theme's colours as they were without shifting the lines after it.
    if (m <= 12 || l.size() != static_cast<std::size_t>(3 * (m - 12))) continue;
    for (int j = 13; j <= m; ++j)
      if (auto v = int_value(l.substr(static_cast<std::size_t>(3 * j - 39), 3))) f.palette[t][j] = std::clamp(*v, 1, 255);
  }

  // Line 18.
  std::string_view l18 = in.get();
  if (l18.size() < 60) return reject("line 18");
  const int sw = c.sw, sh = c.sh;
  const bool graph = f.version > kVersionGraph;
  for (int i = 1; i <= 33; ++i) {
    // The line may be as short as 60 characters, fifteen fields. Past its end part gives an empty
    // text and the field is skipped. From field 29 on, length tests such as 116 = 29 * 4 and 120 =
    // 30 * 4 also keep a number cut in half from being taken.
    const auto g = int_value(part(l18, static_cast<std::size_t>(4 * i - 3), 4));
    if (!g) continue;
    const int v = *g;
    if (i <= 8 && !c.t_cal_black) continue;
    switch (i) {
      case 1: f.f1.left = std::min(std::max(v, 0), sw - 150); break;
      case 2: f.f1.top = std::min(std::max(v, 0), sh / 2); break;
      case 3: f.f2.left = std::min(std::max(v, 0), sw - 200); break;
      case 4: f.f2.top = std::min(std::max(v, 0), sh - 160); break;
      case 5: f.f1.width = std::min(std::max(v, 500), sw); break;
      case 6: f.f2.width = std::min(std::max(v, 500), sw); break;
      case 7: f.f1.height = std::min(std::max(v, 200), sh); break;
      case 8: f.f2.height = std::min(std::max(v, 200), sh - 200); break;
      case 9: f.f14.left = std::min(std::max(v, 0), sw - 100); break;
      case 10: f.f14.top = std::min(std::max(v, 0), sh - 90); break;
      case 11: if (graph) f.f10.width = std::min(std::max(v, 300), sw / 2); break;
      case 12: if (graph) f.f10.height = std::min(std::max(v, 200), sh / 2); break;
      case 13: if (graph) f.f10.left = std::min(std::max(v, 100), sw - 150); break;
      case 14:
        f.f7.left = std::min(std::max(v, -8), sw - 300);
        f.f4.left = f.f7.left + f.f7.width;
        break;
      case 15: {
        // The top must leave room for f7's height above f1 and stay in the upper third of the
        // screen. f1.top belongs to field 2, so it is already settled by now.
        const int w = std::min({v, f.f1.top - f.f7.height, sh / 3});
        f.f7.top = std::max(w, 0);
        f.f4.top = w;
        break;
      }
      case 16: f.jhaba = v; break;
      case 17: f.f13.left = v; break;
      case 18: f.f13.top = v; break;
      case 19: f.f6.left = v; break;
      case 20: f.f6.top = v; break;
      case 21: f.d_cal = std::max(std::min(v, c.d_cal_items - 1), 0); break;
      case 22: f.design_combo = std::max(v, 0); break;
      case 23: if (std::abs(v) >= 13 && std::abs(v) <= 21) f.etaka = v; break;
      case 24: f.shell_ucolor = std::clamp(v, 0, 1); break;
      case 25: if (v == 1 || v == 2) f.help_linked = v == 1; break;
      case 26: f.bch_wait = std::max(std::min(v, c.bch_wait_items - 1), 0); break;
      case 28:
        if (graph && std::min(v, sh - 100) >= 2) f.f10.top = std::min(v, sh - 100);
        break;
      case 29: if (l18.size() >= 116) f.edit_hika = std::to_string(v); break;
      case 30: if (l18.size() >= 120 && v >= 10) f.work_qlarin = std::clamp(v - 10, 0, 2); break;
      case 31: if (l18.size() >= 124 && v >= 50 && v <= 53) f.c_cal = v - 50; break;
      case 33:
        if (l18.size() >= 132) {
          f.cont_bands = std::clamp(v, 3, 20);
          f.cont_bands_red = true;
        }
        break;
      default: break;
    }
  }
  f.f11.left = f.f7.left;
  f.f11.top = f.f7.top + f.f7.height;

  // Lines 19 to 21.
  if (in.get().size() != 15) return reject("line 19");
  std::string_view l20 = in.get();
  if (l20.size() >= 6) {
    if (settings_is_digit(l20[1])) f.coord_mode = -2;
    if (settings_is_digit(l20[2])) f.arrow_lines = l20[2] == '2';
    if (auto v = int_value(l20.substr(3, 2))) f.font_size = *v;
    f.macro_h = l20.size() >= 7 && l20[6] == '1' && c.edition != SettingsEdition::RNVetch && c.pass != -3;
    if (l20.size() >= 800 && l20[7] == '0') f.zent_global = true;
  }
  std::string_view l21 = in.get();
  if (l21.size() >= 4 && Intcheck_s1(l21.substr(0, 4))) f.design_color = std::min(l21[3] - '0', 9);

  // Folders, search list, counts.
  f.script_dir3 = std::string(in.get());
  f.picture_folder = std::string(in.get());
  f.data_folder = std::string(in.get());
  std::string_view l25 = in.get();
  if (auto p = l25.find("-_-"); p != std::string_view::npos) {
    f.result_folder = std::string(l25.substr(0, p));
    f.input_folder = std::string(l25.substr(p + 3));
  } else {
    f.result_folder = std::string(l25);
  }
  const int last = std::clamp(int_value(in.get()).value_or(0), 0, 12);
  for (int j = 0; j <= last; ++j) {
    std::string_view l = in.get();
    f.search_list[static_cast<std::size_t>(j)] = l.empty() ? std::string(" ") : std::string(l);
  }
  std::string_view l38 = in.get();
  const int count1 = std::clamp(settings_digits(part(l38, 1, 2)).value_or(0), 0, 30);
  const int count2 = std::clamp(settings_digits(part(l38, 4, 2)).value_or(0), 0, 30);

  // The slots' view values and scripts.
  for (int i = 1; i <= count1; ++i) {
    std::string_view l = in.get();
    for (int j = 1; j <= 6; ++j)
      if (auto v = int_value(part(l, static_cast<std::size_t>(9 * j - 8), 8))) f.view_preset[i][j - 1] = *v;
    if (!own_pass || l.size() < 120) continue;
    for (int j = 1; j <= 6; ++j) {
      // Real j starts at character 11 * j + 44, counted from 1: 55 for the first, right after the
      // 54 of the view values. The sixth is the move step; the others must be above 0 to be taken.
      auto v = real_value(part(l, static_cast<std::size_t>(11 * j + 44), 10));
      if (!v) continue;
      if (j == 6) f.move_steps[i] = *v;
      else if (*v > 0) f.axis_design[j][i] = *v;
    }
  }
  for (int e = 1; e <= count2; ++e) {
    std::string_view l = in.get();
    std::string_view path = l;
    double step = 0;
    const std::size_t len = l.size();
    // Recognises the step by two commas, one twelve characters from the end and one at the end.
    // Without them, or in an older file, the whole line is the path.
    if (f.version > kVersionMoveStep && len >= 12 && l[len - 12] == ',' && l.back() == ',') {
      step = unchecked_real(l.substr(len - 11, 10)).value_or(0);
      path = l.substr(0, len - 12);
      if (path.size() >= 5 && path[2] == '-') path = path.substr(3, path.size() - 5);
    }
    // Only a path ending in kva, in capitals or not, fills a slot. Otherwise the slot keeps what
    // it had, which read_pass relies on for the slots it emptied.
    if (!own_pass || !ends_with_nocase(path, "kva")) continue;
    f.kidou_script[e] = std::string(path);
    if (step != 0) f.move_steps[e] = step;
  }

  // Line 99.
  std::string_view l99 = in.get();
  if (l99.size() != 79) return reject("line 99");
  if (own_pass) {
    if (l99[0] == '1') f.post_check1 = true;
    if (l99[1] == '1') f.post_check2 = true;
    // The steps are kept as saved: the combos that set them have no lower
    // limit either (a zoom of 0.8 zooms the other way).
    if (auto v = real_value(l99.substr(3, 10))) f.rot_step = *v;
    if (auto v = real_value(l99.substr(25, 10))) f.zoom = *v;
    if (auto v = real_value(l99.substr(36, 10))) f.deform_mag = *v;
    for (int a = 1; a <= 3; ++a)
      if (auto v = real_value(l99.substr(static_cast<std::size_t>(36 + 11 * a), 10))) f.view_rot[a] = *v;
  }

  // Line 100.
  std::string_view l100 = in.get();
  if (l100.size() != 72) return reject("line 100");
  int* const fields[13] = {nullptr,          &f.scale_box[0],  &f.scale_box[1],  &f.maxmin_box[0], &f.maxmin_box[1],
                           &f.fname_box[0],  &f.fname_box[1],  &f.draw_interval, nullptr,          &f.copy_frame[0],
                           &f.copy_frame[1], &f.copy_frame[2], &f.copy_frame[3]};
  for (int j = 1; j <= 12; ++j) {
    auto v = settings_digits(l100.substr(static_cast<std::size_t>(6 * j - 6), 5));
    if (!v || !fields[j]) continue;
    *fields[j] = (j == 7 && *v == 0) ? 50 : *v;
  }

  // Line 101, the filter rows, the solvers.
  std::string_view l101 = in.get();
  if (l101.size() < 8) return reject("line 101");
  if (auto v = unchecked_real(l101.substr(2, 2))) f.filter_columns = rounded(*v);
  const int n = std::clamp(f.filter_columns, 0, 6);
  if (std::fabs(f.version) < kVersionListWidth)
    if (auto v = int_value(l101.substr(4, 3))) f.ihaba[1] = *v;
  if (auto v = unchecked_real(l101.substr(7, 2))) f.solver_count = rounded(*v);
  f.solver_count = std::clamp(f.solver_count, 0, 11);
  for (int r = 1; r <= n; ++r) {
    std::string_view l = in.get();
    std::array<std::string, 5> parts;
    for (std::size_t q = 0; q < 5; ++q) {
      // No comma is sought for the fifth part, so it takes the rest of the line. The fourth, the
      // middle text, is cut off but not stored.
      const std::size_t p = q < 4 ? l.find(',') : std::string_view::npos;
      parts[q] = std::string(l.substr(0, p));
      l = p == std::string_view::npos ? std::string_view{} : l.substr(p + 1);
      if (parts[q].empty()) parts[q] = " ";
    }
    FilterRow& row = f.filter_rows[static_cast<std::size_t>(r)];
    row.combo = parts[0];
    row.min = parts[1];
    row.max = parts[2];
    row.mode = parts[4];
  }
  for (int s = 1; s <= f.solver_count; ++s) {
    SolverLines& sl = f.solvers[static_cast<std::size_t>(s)];
    std::string_view a = in.get();
    if (!a.empty() && a[0] == '1' && s != 3 && s != 11) sl.chosen = true;
    if (auto v = unchecked_real(part(a, 2, 2))) sl.install_sel = std::clamp(rounded(*v), 0, 99);
    if (a.size() >= 5) {
      const std::string path(a.substr(3));
      bool present = path.size() >= 2 && (path[1] == ':' || path[0] == '/');
      if (present) {
        // A dot fourth from the end, as in "/opt/a.exe", means a file; anything else, such as
        // "/opt/a", is looked up as a folder.
        const auto& probe = a[a.size() - 4] == '.' ? c.file_exists : c.folder_exists;
        present = probe && probe(path);
      }
      // Kinds 1, 2 and 5 take the path without its being found, kind 4 never fills its box here,
      // and the others need it to exist. An install choice of 90 also copies the path to
      // other_path, which the next line replaces when it has four characters or more.
      const bool always = s == 1 || s == 2 || s == 5;
      if (s != 4 && (always || present)) sl.path_box = path;
      if (present && s >= 9) sl.path_marked = true;
      if (present && s == 9) f.vtk_e1[1] = path;
      if (present && s == 11) f.vtk_e1[2] = path;
      if (sl.install_sel == 90) sl.other_path = path;
    }
    std::string_view b = in.get();
    if (b.size() >= 4) sl.other_path = std::string(b);
  }
  // Set to the number of rows actually read, so a count of 9 in the file ends as 6.
  f.filter_columns = n;

  // The "10," line.
  std::string_view l10 = in.get();
  if (l10.size() == 113) {
    if (auto v = unchecked_real(l10.substr(3, 10))) f.par_sui_atu_qrv = *v;
    if (auto v = unchecked_real(l10.substr(14, 10))) f.par_reserve = *v;
    double heat = f.par_heat_s;
    if (auto v = unchecked_real(l10.substr(36, 10))) heat = *v;
    const double r = model::round_half_even(heat);
    // Values that round to 4 or 8 stay as they are, unrounded: 4.2 remains 4.2, while 6 becomes 4.
    if (r != 4 && r != 8) heat = 4.0;
    f.par_shoki_ondo_rv = 0;
    f.par_heat_s = f.par_heat_s_saved = heat;
  }

  // The option line.
  std::string_view lo = in.get();
  // The last check that can reject the text, so from here on the copy is sure to replace the
  // caller's record.
  if (lo.size() < 10 || lo[1] != ',' || lo[3] != ',' || lo[9] != ',') return reject("the option line");
  if (settings_is_digit(lo[0])) f.solid_check = lo[0] - '0';
  if (settings_is_digit(lo[2])) f.e_zokusei_mat = lo[2] >= '4' ? 0 : lo[2] - '0';
  if (settings_is_digit(lo[6])) f.front_adv_keikoku = std::min(lo[6] - '0', c.front_adv_items - 1);
  f.param_on_top = lo[7] == '1';
  if (lo[8] >= '0' && lo[8] <= '2') f.para_mode = lo[8] - '0';
  // The position is taken only when both its commas are in place; a shorter line leaves the window
  // where the record had it.
  if (lo.size() >= 20 && lo[14] == ',' && lo[19] == ',') {
    if (auto v = settings_digits(lo.substr(10, 4))) f.param.left = std::max(*v, -90);
    if (auto v = settings_digits(lo.substr(15, 4))) f.param.top = std::max(*v, -50);
    f.param.left = std::min(f.param.left, sw + 100 - f.param.width);
    f.param.top = std::min(f.param.top, sh - 90);
  }

  // The scripts that exist decide whether the file is enough.
  for (int e = 1; e <= count2; ++e)
    if (!f.kidou_script[e].empty() && c.file_exists && c.file_exists(f.kidou_script[e])) ++res.scripts_found;
  // The count covers the slots up to count2, including scripts that this file did not name but the
  // record already held.
  res.enough_scripts = enough_start_scripts(c.edition, res.scripts_found);

  if (own_pass && f.version >= kVersionPairs) {
    for (int e = 1; e <= count2; ++e) set_sub_file(f.kidou_pair[e], in.get());
    if (f.version >= kVersionProgramPath) f.program_path = std::string(in.get());
    if (f.version >= kVersionInputFile) {
      // The line is taken only if it ends in one of the two keys and three more characters, for
      // example "kakuchousi=.dat".
      std::string_view l = in.get();
      for (std::string_view key : {std::string_view("kakuchousi=."), std::string_view("拡張子=.")})
        if (l.size() >= key.size() + 3 && l.substr(l.size() - key.size() - 3, key.size()) == key)
          f.input_file = std::string(l);
    }
  }
  if (f.version >= kVersionProgramPath && std::abs(c.pass) == 3) {
    const std::string& p = f.program_path;
    const std::string& now = c.running_program_path;
    // Set when the saved path contains both words and the running program's path neither, that is,
    // when the program last ran from such a folder and now runs from elsewhere. The passes with
    // older copies do not look at this.
    res.reinstall = p.size() >= 15 && model::bufcheck_buf(p, "program") && model::bufcheck_buf(p, "files") &&
                    !model::bufcheck_buf(now, "program") && !model::bufcheck_buf(now, "files");
  }
  target = std::move(f);
  return res;
}

}  // namespace kv::app
