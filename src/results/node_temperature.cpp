/*
 * Loads node temperatures from a text file into node_vec column 4. read_Temperature skips the
 * header, has read_line split each remaining line that is not blank into number and value, and
 * looks the node up through the model's index, which is rebuilt first. The panel opens when the
 * count of such lines equals the node count.
 */
#include "results/node_temperature.h"

#include <string_view>

#include "model/coords.h"
#include "model/numbers.h"
#include "platform/clock.h"
#include "platform/line_reader.h"
#include "results/post_panel.h"
#include "results/result_files.h"
#include "script/evaluator.h"
#include "script/literals.h"
#include "common/window_asks.h"
#include "session/session.h"

namespace kv::results {
namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

// Number and value of a line "n<sep>value[<sep>]"; the separator is any run
// of commas, semicolons and blanks.
bool read_line(std::string_view l, long long& number, double& value) {
  std::size_t p = 0;
  while (p < l.size() && l[p] >= '0' && l[p] <= '9') ++p;
  // The number must start in the first column, and nine digits at most keep it within an int for
  // the later cast.
  if (p == 0 || p > 9) return false;
  number = 0;
  for (std::size_t k = 0; k < p; ++k) number = number * 10 + (l[k] - '0');
  std::size_t a = p;
  while (a < l.size() && (l[a] == ',' || l[a] == ';' || blank(l[a]))) ++a;
  // Without a separator the line is refused, so "12.5" is not taken as node 12.
  if (a == p) return false;
  std::size_t b = l.size();
  while (b > a && (l[b - 1] == ',' || l[b - 1] == ';' || blank(l[b - 1]) || l[b - 1] == '\r')) --b;
  // "12, 3.5;" gives node 12 and value 3.5; a line with nothing after its separators is refused.
  return b > a && script::to_real(l.substr(a, b - a), value);
}

}  // namespace

void read_Temperature(Session& s, int i, const std::string& Tname) {
  const auto native = result_native(s, Tname);
  if (!native) return;
  int header = 0;
  const std::string& item4 = s.script.line_tok[4];
  if (model::Intcheck_0_9(item4)) header = script::Buf_to_Int(s, i, item4);
  platform::LineReader r;
  if (!r.open(*native)) {
    s.ui.notice("File " + Tname + " could not be read.");
    return;
  }
  model::ModelStore& m = s.model;
  model::rebuild_node_index(m);
  std::string line;
  for (int k = 0; k < header && r.next(line); ++k) {
  }
  platform::PumpThrottle throttle;
  // Starting at the header count makes the reported line numbers those of the file.
  long long count = 0, line_no = header;
  while (r.next(line)) {
    ++line_no;
    if (throttle.due()) s.ui.pump();
    const std::string_view l = line;
    if (l.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    // Counts before the line is parsed, so unreadable lines and unknown nodes count too. The
    // comparison at the end is about lines, not values stored.
    ++count;
    long long number = 0;
    double value = 0;
    if (!read_line(l, number, value)) {
      s.ui.notice(Tname + " line " + std::to_string(line_no) + ": no node number and value: " + line);
      continue;
    }
    // The size test comes before the lookup, so a number beyond the index becomes row 0 and is
    // dropped without a notice.
    const int row = number < static_cast<long long>(m.node_index.size()) ? model::node_row(m, static_cast<int>(number)) : 0;
    if (row < 1 || row > m.node_count) continue;
    m.node_vec[static_cast<std::size_t>(row)][4] = value;
  }
  if (count == m.node_count) {
    show_post_panel(s, true);
    app::ask_main_window(s, &app::WindowAsks::show_param_picture, false);
  }
}

}  // namespace kv::results
