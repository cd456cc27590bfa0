/*
 * Scores up to ten leading lines against the markers of each format, through the cursor of the
 * shared line reader. The first line that gives a code settles the file, except that a Fluent code
 * keeps the search going for the dimension.
 */
#include "import/mesh_format.h"

#include <algorithm>
#include <string>

#include "import/text_lines.h"
#include "model/text.h"
#include "session/session.h"

namespace kv::import {

int adv_Line_check(std::string_view bline) {
  // Blanks before a section head do not hide it.
  const std::string h = model::lower_copy(model::buf_shortf_view(bline));
  const std::size_t n = h.size();
  auto starts = [&](std::string_view w) { return h.compare(0, w.size(), w) == 0; };
  int code = 0;
  // The tests run in order and a later match replaces an earlier code.
  if (starts("!node") || starts("!head")) code = 2;
  if (starts("*node")) code = 3;
  if (starts("$nod") || starts("$end") || starts("$mesh")) code = 5;
  if (n >= 2 && h[0] == '(' && (h[1] == '0' || h[1] == '1' || h[1] == '2')) code = 4;
  if (n >= 10)
    for (std::string_view w : {"fluent", "gambit", "tgrid", "dimension:"})
      if (h.find(w) != std::string::npos) code = 4;
  // A bare count such as "1024" gives 1; "12 34" does not, because of the blank.
  if (code == 0 && n >= 1 && n <= 12 && std::all_of(h.begin(), h.end(), [](char c) { return c >= '0' && c <= '9'; }))
    code = 1;
  return code;
}

int adv_check(const Session& s, std::string_view data) {
  std::string bytes;
  if (!read_mesh_file(s, data, bytes)) return kMeshUnknown;
  LineCursor cur(bytes);
  std::string_view line;
  int r = 0;
  for (int k = 0; k < 10 && cur.next(line); ++k) {
    // Taking the maximum keeps a Fluent code while unmarked lines follow; only a 5 can still
    // replace it.
    r = std::max(r, adv_Line_check(line));
    if (r == kMeshFluent) {
      if (line.find("(2 2)") != std::string_view::npos) return kMeshFluent2d;
      if (line.find("(2 3)") != std::string_view::npos) break;
    } else if (r >= 1) {
      break;
    }
  }
  return r;
}

}  // namespace kv::import
