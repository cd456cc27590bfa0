/*
 * Reads the settings lines of the init file into InitFileValues and writes the default text of
 * such a file. parse_init_lines reduces each line to a compact key with key_text and tries it
 * against every setting, so a later line overrides an earlier one, except for the capacity sizes,
 * which fill two preset rows in order of appearance. Values that do not read or are out of range
 * are skipped without a message. default_init_file produces text in this same form, so a change to
 * the keys must be made on both sides.
 */
#include "shell/init_file.h"

#include <algorithm>
#include <cstdint>

#include "platform/codepage.h"

namespace kv::app {
namespace {

// substr stops at the end of the text, so a line shorter than the prefix simply compares unequal.
bool starts(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool all_digits_init_file(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), is_digit); }

// Digits only, and small enough for a 32-bit Integer; larger values are ignored.
std::optional<int> digits_value(std::string_view s) {
  if (!all_digits_init_file(s)) return std::nullopt;
  std::int64_t v = 0;
  for (char c : s) {
    v = v * 10 + (c - '0');
    // Tested after every digit, so the 64-bit sum cannot overflow however long the digit string
    // is.
    if (v > INT32_MAX) return std::nullopt;
  }
  return static_cast<int>(v);
}

// The text before the first "!" without commas and blanks; lower-cased
// (ASCII letters, never a second byte) when fold.
std::string key_text(std::string_view line, bool fold) {
  // For example "Node_Ele_Max = 2,000,000 ! big" becomes "node_ele_max=2000000" when folded.
  std::string k;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    // Both bytes of a double-byte character are copied together, because the second can have the
    // value of an ASCII letter and folding would turn it into another character.
    if (platform::is_cp932_lead(c) && i + 1 < line.size()) {
      k += line.substr(i, 2);
      ++i;
      continue;
    }
    if (c == '!') break;
    if (c == ',' || c == ' ') continue;
    k += (fold && c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : static_cast<char>(c);
  }
  return k;
}

// One capacity setting: its key, the preset column it fills and the smallest value accepted.
struct CapacityKey {
  const char* key;
  int column;  // 0: no preset column
  int smallest;
};
// Each key is exactly 13 characters long including "="; capacity_line compares and cuts at that
// fixed length, so a new key must keep it.
constexpr CapacityKey kCapacityKeys[] = {
    {"node_ele_max=", 1, 100000}, {"node_num_max=", 2, 100000}, {"node_ele_dat=", 3, 100000},
    {"elem_men_max=", 4, 100000}, {"node_ele_set=", 5, 10},     {"node_ele_out=", 6, 10},
    {"task_num_max=", 0, 2},      {"ele_face_max=", 0, 100000}, {"elem_fac_max=", 0, 100000},
};

// The first accepted value of a key goes into preset row 0 and the second into row 1; later ones
// change no preset. A rejected value is not counted, so after "node_ele_max=99999", which is below
// 100000, the next good line still fills the same row.
void capacity_line(std::string_view key, InitFileValues& v) {
  if (key.size() < 14) return;
  for (const CapacityKey& c : kCapacityKeys) {
    if (key.substr(0, 13) != c.key) continue;
    const std::optional<int> value = digits_value(key.substr(13));
    if (!value || *value < c.smallest) return;
    if (c.column == 0) {
      if (std::string_view(c.key) == "task_num_max=" && *value == 2) v.second_copy_allowed = true;
      return;
    }
    int& n = v.accepted[static_cast<std::size_t>(c.column)];
    if (n < 2) v.presets[static_cast<std::size_t>(n)][static_cast<std::size_t>(c.column)] = *value;
    ++n;
    return;
  }
}

// "rireki=": one, two or four digits from the eighth character, the longest that reads.
void history_line(std::string_view key, InitFileValues& v) {
  // "rireki=10" reads first as 1, then as 10, and 10 is kept. "rireki=500" has no three-digit
  // reading, ends at 50 and is dropped by the range test, leaving the count as it was.
  const std::size_t n = key.size();
  int r = -1;
  constexpr std::size_t kReadings[][2] = {{1, 8}, {2, 9}, {4, 11}};  // digits, shortest key
  for (const auto& [len, need] : kReadings)
    if (n >= need)
      if (auto x = digits_value(key.substr(7, len))) r = *x;
  if ((r >= 3 && r <= 10) || r == 2000) v.history_count = r;
}

}  // namespace

// A row needs all three of these sizes, so the column with the fewest accepted values decides.
int InitFileValues::offered_rows() const { return std::min({accepted[1], accepted[2], accepted[3]}); }

InitFileValues parse_init_lines(const std::vector<std::string_view>& lines, bool rn_vetch_edition) {
  InitFileValues v;
  for (std::string_view line : lines) {
    const std::string key = key_text(line, true);
    const std::size_t n = key.size();
    if (starts(key, "end")) break;
    if (!line.empty() && line[0] == '!') {
      // Tested on the raw line, because the key of a line that begins with "!" is empty.
      if (starts(line, "! 起動")) v.eng_mode = false;
      continue;
    }
    if (n >= 3 && starts(key, "eng") && !rn_vetch_edition) v.eng_mode = true;
    if (n >= 3 && starts(key, "jap")) v.eng_mode = false;
    if (n >= 3 && starts(key, "rn_vetch")) v.rn_vetch_requested = true;
    // Only a drive letter may stand before ":\kestotemp": every drive is the one root.
    if (n >= 12 && key.substr(1, 11) == ":\\kestotemp" && key[0] >= 'a' && key[0] <= 'z')
      v.work_folder = key.substr(0, 12) + "\\";
    // The key is built again without folding to keep the case of the value; folding never changes
    // the length, so the same offset fits both forms.
    if (n > 10 && starts(key, "info_code=")) v.info_code = key_text(line, false).substr(10);
    if (n >= 3 && (starts(key, "user=") || starts(key, "vuser="))) {
      // Blanks and commas are lost here as well: "User=Ab Cd" gives "AbCd".
      const std::string kept = key_text(line, false);
      v.user_text = kept.substr(starts(key, "user=") ? 5 : 6);
    }
    const bool short_digit = n >= 6 && n <= 11 && is_digit(key[n - 1]);
    if (short_digit && key[n - 2] == '=' &&
        (starts(key, "shoki") || starts(key, "size") || starts(key, "default") || key.substr(1, 4) == "size"))
      v.start_preset = key[n - 1] - '0';
    if (short_digit && (starts(key, "gwidth=") || starts(key, "fwidth="))) {
      int w = 0;
      // The width is the three characters after "=", so "gwidth=150" gives 150, while "gwidth=80"
      // is too short, stays 0 and fails the range test.
      if (n >= 10) w = digits_value(key.substr(7, 3)).value_or(0);
      if (w >= 100 && w <= 500) (key[0] == 'g' ? v.gwidth : v.fwidth) = w;
    }
    if (short_digit && starts(key, "rireki=")) history_line(key, v);
    // The length limits fit spellings from "fluid=on" with 8 characters to "ryuutai=on" with 10.
    if (n >= 8 && n <= 10 && key.substr(n - 2) == "on" &&
        (starts(key, "ryuuta") || starts(key, "ruutai") || starts(key, "ryutai") || starts(key, "fluid")))
      v.fluid_output_on = true;
    // "Parametric_Size" matches, with "ic_siz" at positions 8 to 13; the length test keeps the
    // substr calls within the key.
    if (n >= 14 && starts(key, "paramet") && (key.substr(8, 6) == "ic_siz" || key.substr(8, 6) == "ic_sta"))
      v.panel_requested = true;
    capacity_line(key, v);
  }
  return v;
}

const char* init_file_name(InitFlavour f) {
  switch (f) {
    case InitFlavour::Main64: return "Kestrovan_64H.ini";
    case InitFlavour::Main32: return "Kestrovan_32H.ini";
    case InitFlavour::RNVetch64: return "RNVETCH_64G.ini";
    case InitFlavour::RNVetch32: return "RNVETCH_32.ini";
    case InitFlavour::QLarinMesh: return "QLARIN_64H.ini";
  }
  return "Kestrovan_64H.ini";
}

// The starting values serve the two 32-bit flavours, and the others replace them. The x value is
// written twice, as node_ele_max and as node_ele_dat.
std::string default_init_file(InitFlavour f) {
  int x2 = 800000, y2 = 1300000, x3 = 1000000, y3 = 2000000;
  if (f == InitFlavour::Main64) x2 = 2000000, y2 = 4500000, x3 = 3000000, y3 = 6000000;
  if (f == InitFlavour::RNVetch64) x2 = 2000000, y2 = 5000000, x3 = 3000000, y3 = 8000000;
  if (f == InitFlavour::QLarinMesh) x2 = 500000, y2 = 1000000, x3 = 1000000, y3 = 2000000;
  auto set = [](const char* label, int x, int y) {
    const std::string xs = std::to_string(x);
    return std::vector<std::string>{label, "node_ele_max=" + xs, "node_num_max=" + std::to_string(y),
                                    "node_ele_dat=" + xs, "node_ele_set=200", "node_ele_out=200", ""};
  };
  std::vector<std::string> lines{"", "", "Parametric_Size", "", "! Setting of Maximum ModeL Size"};
  // Set-2 must come before Set-3: the parser ignores these labels and fills its rows by order
  // alone. For Main64 that puts 2000000 into row 0 and 3000000 into row 1.
  for (auto* part : {&x2, &x3}) {
    auto rows = part == &x2 ? set("Set-2", x2, y2) : set("Set-3", x3, y3);
    lines.insert(lines.end(), rows.begin(), rows.end());
  }
  lines.push_back("Shoki=1");
  lines.push_back("Rireki=5");
  if (f == InitFlavour::RNVetch64 || f == InitFlavour::RNVetch32) lines.push_back("Shoki_men=2");
  // Each comment in both languages: the file is read before either is chosen.
  lines.insert(lines.end(), {"", "! 上の値を書き換えると、モデル規模の上限を大きくできます",
                             "! Raise the values above for larger models.", "",
                             "! Englishと記述なら英語となる", "! Write English instead of Japanese below for the English interface.",
                             "Japanese", "", "end"});
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

}  // namespace kv::app
