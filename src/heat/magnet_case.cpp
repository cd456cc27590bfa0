/*
 * Reads a text case of keyed lines and builds reference geometry from it in the model, next to the
 * part files it names. read_magnet_case must run first: it resets the MagnetCase, locates the
 * Parts folder and lets CaseReader fill the slots, the part list and the pole table.
 * build_magnet_case then hands the same case to CaseBuilder, which checks capacity, loads the
 * parts through the caller's read_part, compares their measured size with the settings and adds
 * discs, boxes, circles and pole outlines as named sets. Both stages report problems through
 * s.ui.notice and return false when the work must stop.
 */
#include "heat/magnet_case.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "common/window_asks.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/codepage.h"
#include "platform/english_words.h"
#include "platform/line_reader.h"
#include "platform/paths.h"
#include "script/literals.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::heat {
namespace {

namespace fs = std::filesystem;

// The native path of a case file or folder, its names found regardless of case.
fs::path case_native(const Session& s, std::string_view path) {
  // A path that cannot be converted becomes an empty path, which is_file and is_folder below treat
  // as not there.
  const auto p = platform::to_native_path(path, s.app.drive_root);
  if (!p || p->empty()) return {};
  return platform::resolve_case_insensitive(*p, s.app.folder_listings);
}

bool is_file(const Session& s, std::string_view path) {
  // The error_code form makes a failed file query answer false instead of throwing.
  std::error_code ec;
  const fs::path p = case_native(s, path);
  return !p.empty() && fs::is_regular_file(p, ec);
}

bool is_folder(const Session& s, std::string_view path) {
  std::error_code ec;
  const fs::path p = case_native(s, path);
  return !p.empty() && fs::is_directory(p, ec);
}

// Several keys fill the same slots, so the key is kept to tell in which order the values came and
// which plane they belong to.
enum class Key {
  Part, XyCenter, YzCenter, ZyCenter, ZPosition, XPosition, Diameter, BoxLxLy, BoxLyLz, BoxLzLy,
  Drum, FluidDiameter, FluidCenter, WidthBetween, WidthMagnet, Pitch, Mu, Poles, Br, OffsetRate
};

struct KeyDef {
  std::string_view text;
  Key key;
  int values, slot;  // values taken into slots slot, slot + 1, ...
};

// Every key text ends in its only colon, so none can be the start of another and the order of the
// rows does not affect the match. Lines that write the same slots override each other, the latest
// one winning.
constexpr KeyDef kKeys[] = {
    {"stl_file_name:", Key::Part, 0, 0},
    {"powder_region_xy_center:", Key::XyCenter, 2, 1},
    {"powder_region_yz_center:", Key::YzCenter, 2, 1},
    {"powder_region_zy_center:", Key::ZyCenter, 2, 1},
    {"powder_region_z_position:", Key::ZPosition, 1, 3},
    {"powder_region_x_position:", Key::XPosition, 1, 3},
    {"powder_region_cylinder_diameter:", Key::Diameter, 1, 4},
    {"powder_region_box_lxly:", Key::BoxLxLy, 2, 5},
    {"powder_region_box_lylz:", Key::BoxLyLz, 2, 5},
    {"powder_region_box_lzly:", Key::BoxLzLy, 2, 5},
    {"dram_outer_diameter:", Key::Drum, 1, 7},
    {"fluid_path_diameter:", Key::FluidDiameter, 1, 8},
    {"fluid_path_center:", Key::FluidCenter, 3, 9},
    {"width_between_magnet_in_axis_direction:", Key::WidthBetween, 1, 12},
    {"width_magnet_in_axis_direction:", Key::WidthMagnet, 1, 13},
    {"pitch_magnet:", Key::Pitch, 1, 14},
    {"mu:", Key::Mu, 1, 15},
    {"magnet_pole_number:", Key::Poles, 1, 16},
    {"br:", Key::Br, 1, 17},
    {"powder_region_cylinder_y-offset_rate:", Key::OffsetRate, 1, 18},
};

// The key must stand at the very start of the line; a leading blank makes the line unknown.
bool begins_with_key(std::string_view line, std::string_view key) {
  return line.size() >= key.size() && model::equal_ignoring_case(line.substr(0, key.size()), key);
}

const KeyDef* key_of(std::string_view line) {
  for (const KeyDef& k : kKeys)
    if (begins_with_key(line, k.text)) return &k;
  // The reader passes over a line without a known key and gives no notice.
  return nullptr;
}

// Only the blank character is skipped, not a tab; a text of blanks alone gives an empty view.
std::string_view skip_blanks(std::string_view t) {
  const std::size_t b = t.find_first_not_of(' ');
  return b == std::string_view::npos ? std::string_view() : t.substr(b);
}

// Words at runs of blanks; a tab separates nothing and leaves the word.
std::vector<std::string> words_of(std::string_view t) {
  std::vector<std::string> out;
  std::string w;
  for (char c : t) {
    if (c == ' ') {
      if (!w.empty()) out.push_back(std::move(w));
      // A moved-from string has no guaranteed content, so it is cleared before the next word is
      // gathered.
      w.clear();
    } else if (c != '\t') {
      w += c;
    }
  }
  if (!w.empty()) out.push_back(std::move(w));
  return out;
}

// The text before the first "[" (a unit note), stepping over double-byte characters.
std::string_view before_unit(std::string_view t) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '[') return t.substr(0, i);
    // The second byte of a CP932 character can have the same value as "[", so it is stepped over
    // and not taken for the start of a unit.
    if (platform::is_cp932_lead(static_cast<unsigned char>(t[i]))) ++i;
  }
  return t;
}

// Blanks that follow a non-blank character.
int word_ends(std::string_view t) {
  // A last word with no blank after it is not counted: "0 36 1 1" gives 3, and the same text with
  // a trailing blank gives 4.
  int n = 0;
  for (std::size_t i = 1; i < t.size(); ++i)
    if (t[i] == ' ' && t[i - 1] != ' ') ++n;
  return n;
}

// Lines that fail this test are still tried as keyed lines, so the table may begin some lines
// after the pole count.
bool begins_table(std::string_view line) {
  return model::bufcheck_bufi(line, " ") >= 4 && (model::bufcheck_buf(line, "[deg]") || model::bufcheck_buf(line, "."));
}

// Two dots in a row are refused anywhere, so a name such as "a..stl" is turned down as well.
bool has_separator_or_up(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i)
    if (platform::is_separator_at(name, i)) return true;
  return name.find("..") != std::string_view::npos;
}

// One pass over the case file. Values go straight into the MagnetCase as lines arrive, so a later
// line can override an earlier one, and the flags below decide when the pole table may begin.
class CaseReader {
 public:
  CaseReader(Session& s, MagnetCase& c) : s_(s), c_(c) {}

  // False when a table word that is not a number ends the whole check.
  bool read(platform::LineReader& file) {
    file_ = &file;
    std::string line;
    while (next(line)) {
      if (counter_ >= 200) break;
      if (poles_known_ && !table_read_) {
        // With no poles there is no table to wait for, and the line goes on to the key handling
        // below.
        if (c_.poles <= 0) {
          table_read_ = true;
        } else if (begins_table(line)) {
          table_read_ = true;
          const Table t = read_table(line);
          if (t == Table::Bad) return false;
          // A malformed row ends the reading but not the check: read still returns true, with the
          // pole count set to 0.
          if (t == Table::Stop) break;
          continue;
        }
      }
      // Once kMaxParts parts are held, further part lines fall through to take, which ignores
      // them.
      if (begins_with_key(line, "stl_file_name:") && c_.parts.size() < static_cast<std::size_t>(kMaxParts)) {
        MagnetPart p;
        // 14 is the length of "stl_file_name:". Only leading blanks are dropped; blanks inside or
        // after the name stay part of it.
        p.file = std::string(skip_blanks(std::string_view(line).substr(14)));
        std::string kind;
        // The line after a part name tells whether the part is a magnet. The part is kept even
        // when the file ends here, and then it is not a magnet.
        const bool more = next(kind);
        if (more && counter_ < 200) p.magnet = model::bufcheck_buf(kind, "magnet");
        c_.parts.push_back(std::move(p));
        // The kind line past line 199 is not examined either.
        if (!more || counter_ >= 200) break;
        // The kind line takes the place of the part line, so if it carries a value key that value
        // is still stored.
        line = std::move(kind);
      }
      if (const KeyDef* k = key_of(line)) take(*k, line);
    }
    return true;
  }

 private:
  enum class Table { Read, Stop, Bad };

  bool next(std::string& line) {
    if (!file_->next(line)) return false;
    // Counted only after a successful read, so counter_ is the 1-based number of the latest line,
    // as the notices print it.
    ++counter_;
    return true;
  }

  // Row 1 is the line that read has already fetched; the others are fetched here. take has limited
  // the pole count to kMaxPoles. The 200-line limit is not tested between rows, only when control
  // is back in read.
  Table read_table(const std::string& first) {
    std::string row = first;
    for (int r = 1; r <= c_.poles; ++r) {
      if (r > 1 && !next(row)) {
        // At the end of the file an empty row is made up and the counter moved on, so the test
        // below refuses it and the notice names the line after the last.
        row.clear();
        ++counter_;
      }
      const std::string_view t = skip_blanks(row);
      // Four words must each be followed by a blank. A colon means the next keyed line came before
      // the table was complete.
      if (word_ends(t) < 4 || t.find(':') != std::string_view::npos) {
        s_.ui.notice(
            platform::worded(s_.app.eng_mode, "%1行目　Magnet記述部は、空白行なしで、記述願います %2", {std::to_string(counter_), row}));
        // With the count at 0, the rows already stored are no longer used.
        c_.poles = 0;
        return Table::Stop;
      }
      const std::vector<std::string> w = words_of(t);
      for (std::size_t k = 0; k < 4; ++k) {
        const std::string word = k < w.size() ? w[k] : std::string();  // a word of tabs only is empty
        // Words go to columns 1 to 4, column 0 staying unused: "0 36 1 1 " gives angles 0 and 36,
        // then 1 and 1.
        if (!script::to_real(word, c_.table[static_cast<std::size_t>(r)][k + 1])) {
          s_.ui.notice("'" + word + "' is not a valid floating point value");
          return Table::Bad;
        }
      }
    }
    return Table::Read;
  }

  void take(const KeyDef& k, const std::string& line) {
    // read has already dealt with part lines, and the key has no value slots.
    if (k.key == Key::Part) return;
    // The unit note is cut off before splitting, so "[m]" after the numbers is never taken for a
    // value.
    const std::vector<std::string> w = words_of(before_unit(skip_blanks(std::string_view(line).substr(k.text.size()))));
    for (int v = 0; v < k.values; ++v) {
      double& slot = c_.slot[static_cast<std::size_t>(k.slot + v)];
      // A value the line does not give counts as 0.
      if (static_cast<std::size_t>(v) >= w.size()) {
        slot = 0;
        continue;
      }
      const std::string& word = w[static_cast<std::size_t>(v)];
      double x = 0;
      if (!script::Floatcheck(word) || !script::to_real(word, x)) {
        s_.ui.notice(platform::worded(s_.app.eng_mode, "%1行目　記述不適切です%2", {std::to_string(counter_), line}));
        // A malformed word leaves its slot at the former value, and the remaining values of the
        // line are still read.
        continue;
      }
      // Slots 1 to 13 are lengths and are multiplied by 1000; counts, ratios and the rest from 14
      // on stay as written. "powder_region_box_lxly: 0.05 0.03 [m]" puts 50 into slot 5 and 30
      // into slot 6.
      slot = k.slot + v <= 13 ? x * 1000 : x;
    }
    const auto& sl = c_.slot;
    switch (k.key) {
      case Key::XyCenter:
      case Key::YzCenter:
      case Key::ZyCenter: {
        // Once a YZ, ZY or X-position line has set yz, nothing in the reader clears it, so later
        // XY centre lines also update the YZ centre.
        if (k.key != Key::XyCenter) c_.yz = true;
        if (!c_.yz) break;
        const bool zy = k.key == Key::ZyCenter;
        // A ZY line gives z first: the values 0.01 0.02 become slots 10 and 20, hence yz_cy = 20
        // and yz_cz = 10.
        c_.yz_cy = zy ? sl[2] : sl[1];
        c_.yz_cz = zy ? sl[1] : sl[2];
        break;
      }
      case Key::ZPosition:
      case Key::XPosition:
        if (k.key == Key::XPosition) c_.yz = true;
        if (c_.yz) c_.yz_x = sl[3];
        break;
      case Key::BoxLxLy:
      case Key::BoxLyLz:
      case Key::BoxLzLy: {
        // An LxLy line keeps the earlier order. With y_first_ still false its second value becomes
        // yz_ly, which is also where that line holds y.
        if (k.key != Key::BoxLxLy) y_first_ = k.key == Key::BoxLyLz;
        c_.yz_ly = y_first_ ? sl[5] : sl[6];
        c_.yz_lz = y_first_ ? sl[6] : sl[5];
        break;
      }
      case Key::Poles: {
        poles_known_ = true;
        // Half values round to the even neighbour, so 2.5 gives 2 poles.
        const double n = model::round_half_even(sl[16]);
        if (n > kMaxPoles) {
          s_.ui.notice(platform::in_language(s_.app.eng_mode, "magnet 記述に問題があります"));
          c_.poles = 0;
        } else {
          // The value is cast only once it is known to lie in 1..kMaxPoles; zero, a negative
          // number or NaN gives 0.
          c_.poles = n >= 1 ? static_cast<int>(n) : 0;
        }
        break;
      }
      default: break;
    }
  }

  Session& s_;
  MagnetCase& c_;
  // Set by read and used only while that call runs; the caller owns the reader.
  platform::LineReader* file_ = nullptr;
  int counter_ = 0;
  // poles_known_ opens the search for the table, and table_read_ closes it for the rest of the
  // file.
  bool poles_known_ = false, table_read_ = false;
  bool y_first_ = false;  // the latest of the Y-first and Z-first box lines was Y-first
};


constexpr double kPi = 3.14159265358979323846;
constexpr int kSegments = 60;  // of the reference circles

// The sums of the magnet table's magnitude and sign columns each match the
// pole count when the table is written right (an empty table passes).
bool table_passes(const MagnetCase& c, int poles) {
  double s3 = 0, s4 = 0;
  for (int r = 1; r <= poles; ++r) {
    s3 += std::fabs(c.table[static_cast<std::size_t>(r)][3]);
    s4 += std::fabs(c.table[static_cast<std::size_t>(r)][4]);
  }
  // One matching column is enough. Four poles with signs 1, -1, 1, -1 make s4 = 4 and pass
  // whatever column 3 holds; with 0 poles both sums are 0 and pass.
  return std::fabs(s3 - poles) < 0.1 || std::fabs(s4 - poles) < 0.1;
}

// Adds everything in one fixed order. node and elem write rows without a bounds check, so room
// must have approved the totals first, and add_set must have chosen the set before any element is
// made.
class CaseBuilder {
 public:
  CaseBuilder(Session& s, MagnetCase& c) : s_(s), c_(c), m_(s.model) {}

  bool build(const PartReader& read_part) {
    // Which part files are there, and so how much the check will add.
    std::vector<char> found(c_.parts.size(), 0);
    std::string missing;
    int missing_n = 0, found_n = 0;
    bool magnet_missing = false;
    for (std::size_t i = 0; i < c_.parts.size(); ++i) {
      const MagnetPart& p = c_.parts[i];
      // A name that would leave the parts folder counts as missing.
      found[i] = !has_separator_or_up(p.file) && is_file(s_, c_.parts_folder + p.file);
      if (found[i]) {
        ++found_n;
        continue;
      }
      missing += " " + p.file;
      ++missing_n;
      if (p.magnet) magnet_missing = true;
    }
    // Must come before table_passes: with 0 poles the table test passes and no outline is drawn.
    if (magnet_missing) c_.poles = 0;
    // True only when parts are listed and none is found. A case that lists no parts still gets its
    // reference geometry.
    const bool ends_early = !c_.parts.empty() && found_n == 0;
    const bool poles_drawn = table_passes(c_, c_.poles);
    const double magnets = magnet_missing ? 0 : std::max(0.0, model::round_half_even(c_.slot[14]));
    const double poles = poles_drawn ? c_.poles : 0;
    // One set for each part found, one for the magnet row, six for the powder region, drum and
    // fluid path, and one a pole.
    const double sets = found_n + (ends_early ? 0 : (magnet_missing ? 0 : 1) + 6 + poles);
    // 197 is 70 nodes for the powder region (1 centre, 61 rim, 4 corners, 4 marks), 61 for the
    // drum, 65 for the fluid path and 1 origin. Change this sum together with the drawing code.
    const double nodes = ends_early ? 0 : 197 + 2 * magnets + 12 * poles;
    // 185 is 63 elements for the powder region, 60 for the drum and 62 for the fluid path. A pole
    // has two arcs of 5 lines and 4 closing lines, 14 in all.
    const double elems = ends_early ? 0 : 185 + magnets + 14 * poles;
    if (!room(nodes, elems, sets)) return false;

    // 1. The parts.
    for (std::size_t i = 0; i < c_.parts.size(); ++i) {
      if (!found[i]) continue;
      // Taken before the read, so that the rows from here to the new elem_count are the ones this
      // part added.
      const int first = m_.elem_count + 1;
      read_part(s_, c_.parts_folder + c_.parts[i].file);
      const int j = add_set(model::Aname(c_.parts[i].file));
      for (int e = first; e <= m_.elem_count; ++e) {
        s_.sets.set_member(j, static_cast<std::size_t>(e), true);
        // The type is the part's place in the case list, missing files included; magnet_extents
        // finds the magnet parts by it.
        m_.elem_attr[static_cast<std::size_t>(e)][3] = static_cast<int>(i) + 1;
      }
    }
    if (missing_n > 0) {
      if (magnet_missing) missing = " (including magnet files)   " + missing;
      s_.ui.notice(std::to_string(missing_n) + (missing_n >= 2 ? " files does not exist. " : " file does not exist. ") + missing);
      app::ask_main_window(s_, &app::WindowAsks::set_script_display_colour, model::RColor(215, 255, 255));
      if (ends_early) return false;
    }
    // The parts may have filled the store: the geometry is counted again.
    if (!room(nodes, elems, 0)) return false;

    // Both measuring steps go over the whole model, so they must run before reference nodes are
    // added; a drum circle, for instance, could shift the least z and the inflow face with it.
    magnet_extents();
    inflow_checks();
    // The count is narrowed to int only here, after room has accepted the node total that includes
    // it.
    if (!magnet_missing) magnet_row(static_cast<int>(magnets));
    powder_region();
    drum_and_fluid_path();
    origin_ = node(0, 0, 0);
    // A table that fails its test stops the build here, but the parts and reference shapes already
    // added stay in the model.
    if (!poles_drawn) {
      s_.ui.notice(platform::in_language(s_.app.eng_mode, "magnet 記述に問題があります"));
      return false;
    }
    for (int i = 1; i <= c_.poles; ++i) pole_outline(i);
    return true;
  }

 private:
  // Whether the store and the set table take what is still to be added.
  bool room(double nodes, double elems, double sets) {
    // The totals are compared as doubles, so a very large magnet count from the file cannot
    // overflow an int before it is refused.
    const auto& k = m_.caps;
    // Node numbers are rows, so they must also fit the node-number lookup.
    const double node_rows = std::min({static_cast<double>(std::min(k.ne_capacity, k.node_num_max)), last_row(m_.node_xyz),
                                       last_row(m_.node_num), last_row(m_.node_index)});
    const double elem_rows = std::min({static_cast<double>(k.ne_capacity), last_row(m_.elem_node), last_row(m_.elem_attr),
                                       static_cast<double>(s_.sets.rows()) - 1});
    const double set_rows = std::min(k.set_capacity, s_.sets.set_capacity);
    if (m_.node_count + nodes <= node_rows && m_.elem_count + elems <= elem_rows && s_.sets.set_count + sets <= set_rows)
      return true;
    s_.ui.notice(s_.app.eng_mode ? "ERROR Model capacity (nodes, elements or sets) exceeded."
                                 : "エラー　モデル容量（節点・要素・セット）を超えます");
    return false;
  }

  template <class Rows>
  static double last_row(const Rows& r) {
    // Row 0 is unused, so the last usable row is size - 1. Converting to double first makes an
    // empty store give -1 and not wrap round.
    return static_cast<double>(r.size()) - 1;
  }

  int node(double x, double y, double z) {
    // The new node's number equals its row, so the returned value serves both as a row and as the
    // number stored in elements.
    const int r = ++m_.node_count;
    const auto R = static_cast<std::size_t>(r);
    m_.node_num[R] = r;
    m_.node_index[R] = r;
    m_.node_xyz[R] = {0, x, y, z, 0, 0, 0};
    return r;
  }

  // An element of up to four nodes (the rest of its slots empty) with its
  // type number, in the current set.
  int elem(int a, int b, int c, int d, int type) {
    const int e = ++m_.elem_count;
    const auto E = static_cast<std::size_t>(e);
    m_.elem_node[E] = {0, a, b, c, d, 0, 0, 0, 0, 0, 0};
    m_.elem_attr[E][3] = type;
    // Membership goes to the set chosen by the latest add_set. Nodes belong to no set here and may
    // be made before it.
    s_.sets.set_member(set_, E, true);
    return e;
  }
  int line(int a, int b, int type) { return elem(a, b, 0, 0, type); }

  int add_set(const std::string& name) {
    set_ = s_.sets.add(name, 2);
    return set_;
  }

  double slot(int k) const { return c_.slot[static_cast<std::size_t>(k)]; }
  // In radians for k = 0..60; k = 15 is a quarter turn.
  static double angle(int k) { return 2 * kPi * k / kSegments; }

  // 2. Entries 1..4 of the work vector: least and greatest x and distance
  // from the X axis over the magnet parts' nodes.
  void magnet_extents() {
    auto& w = m_.xyz_work;
    // Starting bounds that the first magnet nodes replace. When no magnet element is found they
    // stay as they are.
    w[1] = 100, w[2] = -100, w[3] = 1000, w[4] = -1000;
    std::vector<char> magnet(kMaxParts + 1, 0);
    // Shifted by one because part types start at 1.
    for (std::size_t i = 0; i < c_.parts.size(); ++i) magnet[i + 1] = c_.parts[i].magnet;
    for (int e = 1; e <= m_.elem_count; ++e) {
      const int type = m_.elem_attr[static_cast<std::size_t>(e)][3];
      if (type < 1 || type > kMaxParts || !magnet[static_cast<std::size_t>(type)]) continue;
      const auto& row = m_.elem_node[static_cast<std::size_t>(e)];
      for (std::size_t j = 1; j <= 4; ++j) {
        const int n = row[j];
        // Skips empty slots and numbers outside the lookup before node_index is read.
        if (n < 1 || n > m_.caps.node_num_max) continue;
        const int r = m_.node_index[static_cast<std::size_t>(n)];
        if (r < 1 || r > m_.node_count) continue;
        const auto& p = m_.node_xyz[static_cast<std::size_t>(r)];
        const double d = std::sqrt(p[2] * p[2] + p[3] * p[3]);
        w[1] = std::min(w[1], p[1]);
        w[2] = std::max(w[2], p[1]);
        w[3] = std::min(w[3], d);
        w[4] = std::max(w[4], d);
      }
    }
  }

  // 3. The inflow face: the bottom face (least z) for a powder region in
  // the XY plane, the face of greatest x for one in the YZ plane.
  void inflow_checks() {
    double zmin = 0, xmax = 0;
    for (int r = 1; r <= m_.node_count; ++r) {
      const auto& p = m_.node_xyz[static_cast<std::size_t>(r)];
      zmin = std::min(zmin, p[3]);
      xmax = std::max(xmax, p[1]);
    }
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 1000, z1 = -1000;
    const bool yz = c_.yz;
    // From here axis and at describe the inflow plane, so one loop serves both orientations.
    const double at = yz ? xmax : zmin;
    const std::size_t axis = yz ? 1 : 3;
    for (int r = 1; r <= m_.node_count; ++r) {
      const auto& p = m_.node_xyz[static_cast<std::size_t>(r)];
      if (!(std::fabs(p[axis] - at) < 0.00001)) continue;
      if (!yz) x0 = std::min(x0, p[1]), x1 = std::max(x1, p[1]);
      if (yz) z0 = std::min(z0, p[3]), z1 = std::max(z1, p[3]);
      y0 = std::min(y0, p[2]), y1 = std::max(y1, p[2]);
    }
    // Rounds small offsets of a mesh that is meant to be centred: a centre of 0.03 becomes 0,
    // while 0.06 stays.
    auto near_zero = [](double v) { return std::fabs(v) < 0.05 ? 0.0 : v; };
    // The face centre (u, v): (x, y) on an XY face, (y, z) on a YZ face.
    const double u = near_zero(yz ? (y0 + y1) / 2 : (x0 + x1) / 2);
    const double v = near_zero(yz ? (z0 + z1) / 2 : (y0 + y1) / 2);
    const double plane = near_zero(at);
    const double wx = x1 - x0, wy = y1 - y0, wz = z1 - z0;
    double d = -1000;
    for (int r = 1; r <= m_.node_count; ++r) {
      const auto& p = m_.node_xyz[static_cast<std::size_t>(r)];
      if (!(std::fabs(p[axis] - plane) < 0.00001)) continue;
      const double du = (yz ? p[2] : p[1]) - u, dv = (yz ? p[3] : p[2]) - v;
      // Twice the greatest distance from the face centre, which is the diameter when the face is a
      // circle.
      d = std::max(d, 2 * std::sqrt(du * du + dv * dv));
    }
    using model::number_text;
    const int pink = model::RColor(255, 220, 220);
    if (yz) {
      if (slot(4) > std::max(wz, wy)) {
        s_.ui.notice(platform::worded(s_.app.eng_mode, "流入幅_ZY=%1,%2  粒子投入域径=%3  粒子投入域が、流入幅超過です。",
                                      {number_text(wz), number_text(wy), number_text(slot(4))}));
        app::ask_main_window(s_, &app::WindowAsks::set_script_display_colour, pink);
      }
      // A YZ region is checked by its diameter alone; the round and box tests below are for XY
      // faces.
      return;
    }
    // A circle of diameter 100 gives d = wx = wy = 100. A square of side 100 gives d of about
    // 141.4 across its corners, so it is not round and its box widths are compared instead.
    const bool round = std::fabs(d - wx) < 0.3 && std::fabs(wx - wy) < 0.3;
    if (round && slot(4) > std::max(wx, wy)) {
      s_.ui.notice(platform::worded(s_.app.eng_mode, "STLメッシュ流入径=%1 設定投入径=%2 投入域＞流入径  流入中心(X,Z)=(%3, %4)",
                                    {number_text(d), number_text(slot(4)), number_text(u), number_text(plane)}));
      app::ask_main_window(s_, &app::WindowAsks::set_script_display_colour, pink);
    }
    if (!round && (slot(5) > wx || slot(6) > wy)) {
      s_.ui.notice(platform::worded(s_.app.eng_mode, "STLメッシュ流入幅_XY=%1, %2  粒子投入域幅=%3-%4  粒子投入域が、流入幅超過です。",
                                    {number_text(wx), number_text(wy), number_text(slot(5)), number_text(slot(6))}));
      app::ask_main_window(s_, &app::WindowAsks::set_script_display_colour, pink);
    }
    if (s_.script.macro_h)
      s_.ui.notice(platform::worded(s_.app.eng_mode, "流入幅_XY=%1,%2 差=%3 流入径=%4",
                                    {number_text(wx), number_text(wy), number_text(wx - wy), number_text(d)}));
  }

  // 4. One line a magnet along the axis, from the least x of the magnet parts.
  void magnet_row(int n) {
    add_set("Pitch_Width_Width_Between_Magnet");
    const auto& w = m_.xyz_work;
    double b = 0;
    for (int k = 1; k <= n; ++k) {
      // Magnets follow each other at width plus gap: from x = 0 with width 20 and gap 5, the third
      // runs from 50 to 70.
      const double a = w[1] + (k - 1) * (slot(13) + slot(12));
      b = a + slot(13);
      // Made in a statement of its own so that the start node is numbered before the end node.
      const int na = node(a, 0, -10);
      line(na, node(b, 0, -10), 105);
    }
    // Without a magnet there is no row end to compare.
    if (n < 1 || !(std::fabs(w[2] - b) > 0.1)) return;
    using model::number_text;
    s_.ui.notice(platform::worded(
        s_.app.eng_mode, " 設定値と実寸差あり、磁石並び数(pitch_magnet) =%1 磁石幅=%2 磁石隙間=%3 総磁石幅STL実寸=%4 設定幅=%5",
        {number_text(slot(14)), number_text(slot(13)), number_text(slot(12)), number_text(w[2] - w[1]), number_text(b - w[1])}));
  }

  // Two lines of half-length 80 through (x, y, z), along axis a then axis b (1 x, 2 y, 3 z).
  void centre_marks(double x, double y, double z, std::size_t a, std::size_t b) {
    for (std::size_t axis : {a, b}) {
      std::array<double, 4> lo{0, x, y, z}, hi{0, x, y, z};
      lo[axis] -= 80;
      hi[axis] += 80;
      const int n1 = node(lo[1], lo[2], lo[3]);
      line(n1, node(hi[1], hi[2], hi[3]), 100);
    }
  }

  // 61 nodes round a circle in a plane x = x0 (the last on the first) joined by 60 lines.
  void circle(double x0, double y0, double z0, double r, int type) {
    int prev = 0;
    for (int k = 0; k <= kSegments; ++k) {
      // The angle starts at the +z direction and turns towards +y.
      const int n = node(x0, y0 + r * std::sin(angle(k)), z0 + r * std::cos(angle(k)));
      if (k > 0) line(prev, n, type);
      prev = n;
    }
  }

  // 5. The powder region: disc, box and centre marks.
  void powder_region() {
    using model::number_text;
    const bool yz = c_.yz;
    // The YZ values were put into y, z order by the reader; the raw slots may hold z before y.
    const double cx = yz ? c_.yz_x : slot(1), cy = yz ? c_.yz_cy : slot(2), cz = yz ? c_.yz_cz : slot(3);
    const int centre = node(cx, cy, cz);
    // The radius is at least 1, so a diameter of 0 still draws a disc, while the set name shows
    // the diameter as given.
    const double r = slot(4) / 2 > 1 ? slot(4) / 2 : 1;
    std::array<int, kSegments + 1> rim{};
    for (int k = 0; k <= kSegments; ++k) {
      const double sn = r * std::sin(angle(k)), cs = r * std::cos(angle(k));
      rim[static_cast<std::size_t>(k)] = yz ? node(cx, cy + sn, cz + cs) : node(cx + cs, cy + sn, cz);
    }
    add_set("Powder_Region_Cylinder_Diameter=" + number_text(slot(4)) + "mm");
    // Each sector is a triangle; the centre is given twice to fill the fourth corner.
    for (std::size_t k = 0; k < kSegments; ++k) elem(rim[k + 1], rim[k], centre, centre, 102);

    std::array<int, 4> corner{};
    if (!yz) {
      const double hx = slot(5) / 2, hy = slot(6) / 2;
      // A braced list is evaluated from left to right, so the corners get consecutive numbers in
      // the order written.
      corner = {node(cx - hx, cy - hy, cz), node(cx + hx, cy - hy, cz), node(cx - hx, cy + hy, cz),
                node(cx + hx, cy + hy, cz)};
      add_set("Powder_Region_box_LxLy");
    } else {
      const double hy = c_.yz_ly / 2, hz = c_.yz_lz / 2;
      corner = {node(cx, cy - hy, cz - hz), node(cx, cy - hy, cz + hz), node(cx, cy + hy, cz - hz),
                node(cx, cy + hy, cz + hz)};
      add_set("Powder_Region_box_LyLz");
    }
    // The corners are stored row by row, so 2, 3, 1, 0 walks round the outline; plain order 0, 1,
    // 2, 3 would cross over itself.
    elem(corner[2], corner[3], corner[1], corner[0], 101);

    add_set("Powder_Region_xyz_center");
    // The marks run along the two axes of the region's own plane.
    if (yz)
      centre_marks(cx, cy, cz, 3, 2);
    else
      centre_marks(cx, cy, cz, 1, 2);
  }

  // 6, 7. The drum outline and the fluid path.
  void drum_and_fluid_path() {
    using model::number_text;
    add_set("Dram_Outer_Diameter=" + number_text(slot(7)) + "mm");
    // The drum circle lies in the plane x = 0 round the X axis.
    circle(0, 0, 0, slot(7) / 2, 103);
    add_set("Fluid_Path_Center");
    centre_marks(slot(9), slot(10), slot(11), 3, 2);
    add_set("Fluid_Path_Diameter=" + number_text(slot(8)) + "mm");
    circle(slot(9), slot(10), slot(11), slot(8) / 2, 104);
  }

  // 10. Pole i: inner and outer arcs over its angles at the magnets' least
  // and greatest distance from the axis, closed to each other and to the origin.
  void pole_outline(int i) {
    using model::number_text;
    const auto& row = c_.table[static_cast<std::size_t>(i)];
    std::string name = std::to_string(i) + "_" + number_text(row[1]) + "_" + number_text(row[2]);
    // Only an exact 1 or -1 in column 4 puts a sign in front of the set name; other values leave
    // it plain.
    if (row[4] == 1) name = "+1(5)_" + name;
    if (row[4] == -1) name = "-1(5)_" + name;
    add_set(name);
    const int type = 200 + i;
    const double t1 = row[1] * kPi / 180, t2 = row[2] * kPi / 180;
    auto arc = [&](double radius) {
      std::array<int, 6> n{};
      for (int j = 0; j <= 5; ++j) {
        // Five equal steps between the two angles: from 0 to 40 degrees, j = 2 gives (0 * 3 + 40 *
        // 2) / 5 = 16.
        const double t = (t1 * (5 - j) + t2 * j) / 5;
        // Angles here start at +y and turn towards +z, unlike those in circle.
        n[static_cast<std::size_t>(j)] = node(0, radius * std::cos(t), radius * std::sin(t));
        if (j > 0) line(n[static_cast<std::size_t>(j - 1)], n[static_cast<std::size_t>(j)], type);
      }
      return n;
    };
    // The radii are the ones magnet_extents left in the work vector, so those entries must not be
    // overwritten in between.
    const auto inner = arc(m_.xyz_work[3]);
    const auto outer = arc(m_.xyz_work[4]);
    line(inner[0], outer[0], type);
    line(inner[5], outer[5], type);
    line(origin_, inner[0], type);
    line(origin_, inner[5], type);
    // The 14 elements just made are two arcs of 5 lines and 4 closing lines; the 13 must follow
    // any change in their number.
    for (int e = m_.elem_count - 13; e <= m_.elem_count; ++e) m_.elem_attr[static_cast<std::size_t>(e)][2] = 10 + i;
  }

  Session& s_;
  MagnetCase& c_;
  model::ModelStore& m_;
  int set_ = 0;     // the set the elements made now belong to
  int origin_ = 0;  // the origin node
};

}  // namespace

bool read_magnet_case(Session& s, const std::string& data, MagnetCase& c) {
  const bool e = s.app.eng_mode;
  // Clears all that an earlier case left, since the reader writes only the slots it finds lines
  // for.
  c = MagnetCase{};
  c.input_path = data;
  if (data.size() <= 16 || !is_file(s, data)) {
    s.ui.notice(e ? "Please select input.txt at input flora." : "フォルダ　input内　input.txt　選択願います");
    return false;
  }
  const std::size_t name = model::Aname_A(data).size();
  // Cuts the name and six more characters, as many as "input\" has. If Aname_A gives the 9
  // characters of input.txt, "C:\case\input\input.txt" becomes "C:\case\Parts\". The min keeps the
  // subtraction from wrapping on a short path.
  c.parts_folder = data.substr(0, data.size() - std::min(data.size(), name + 6)) + "Parts\\";
  // The folder is looked up without its trailing separator, which parts_folder keeps so that file
  // names can be appended directly.
  if (!is_folder(s, std::string_view(c.parts_folder).substr(0, c.parts_folder.size() - 1))) {
    s.ui.notice(e ? "Folder parts does not exist.　Please select input.txt at input folder."
                  : "フォルダ　Parts 存在しません。　input内　input.txt　選択願います");
    return false;
  }
  app::ask_main_window(s, &app::WindowAsks::set_script_display_colour, model::RColor(255, 255, 255));
  platform::LineReader file;
  if (!file.open(case_native(s, data))) {
    s.ui.notice(e ? "Please select input.txt at input flora." : "フォルダ　input内　input.txt　選択願います");
    return false;
  }
  // Refused values and a broken table row are reported but still return true; only a table word
  // that is not a number gives false.
  return CaseReader(s, c).read(file);
}

// c is changed as well: its pole count becomes 0 when a magnet part is missing. Other missing
// parts are reported and the build goes on as long as at least one part was found.
bool build_magnet_case(Session& s, MagnetCase& c, const PartReader& read_part) {
  return CaseBuilder(s, c).build(read_part);
}

}  // namespace kv::heat
