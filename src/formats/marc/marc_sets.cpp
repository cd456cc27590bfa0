/*
 * Parses the set definitions of a Marc deck into the session's set tables, one line per call, and
 * tests whether a file looks like such a deck. A header call writes into the row after the last
 * counted set without raising the count; the caller raises it, and the data-line calls then work
 * on the row at the count. Node and element sets become membership flags, face sets entries in one
 * shared list closed by a zero. No parse state passes between lines, so a range has to begin and
 * end on one line.
 */
#include "formats/marc/marc_sets.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "import/import_sets.h"
#include "import/line_file.h"
#include "model/model_store.h"
#include "model/text.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::import {
namespace {

using std::size_t;

bool ends_with(std::string_view t, std::string_view w) { return t.size() >= w.size() && t.substr(t.size() - w.size()) == w; }

bool separator(char c) { return c == ' ' || c == ','; }

// The header's name: from the last separator that a non-separator follows.
std::string header_name(std::string_view buf) {
  std::string name;
  // A later word start overwrites the name, so the last one wins: "define node set abc" gives
  // "abc". Blanks after the name stay in it, and a line without a separator gives an empty name.
  for (size_t p = 1; p < buf.size(); ++p)
    if (separator(buf[p - 1]) && !separator(buf[p])) name.assign(buf.substr(p));
  return name;
}

// A number token: its value; false when it does not convert.
bool token_number(std::string_view t, long long& n) {
  int v = 0;
  if (!field_to_int(t, v)) return false;
  n = v;
  return true;
}

}  // namespace

bool exist0_9(std::string_view buf) {
  return std::any_of(buf.begin(), buf.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool set_Nename_set_marc(Session& s, std::string_view buf) {
  model::SetStore& sets = s.sets;
  const int j = sets.set_count + 1;
  const auto J = static_cast<size_t>(j);
  if (sets.set_count >= sets.set_capacity || !sets.valid(j)) return false;
  int kind = 0;
  for (size_t p = 0; p + 4 <= buf.size(); ++p) {
    if (model::equal_ignoring_case(buf.substr(p, 4), "node")) kind = 1;
    if (model::equal_ignoring_case(buf.substr(p, 4), "elem")) kind = 2;
  }
  sets.set_name[J] = header_name(buf);
  sets.set_kind[J] = kind;
  // Flags left in this row by earlier use would otherwise show up as members of the new set.
  if (sets.rows() > 0) sets.clear_members(j, 0, sets.rows() - 1);
  return true;
}

bool set_facename_set_marc(Session& s, std::string_view buf) {
  model::ModelStore& m = s.model;
  const auto F = static_cast<size_t>(m.face_set_count) + 1;
  if (m.face_set_count >= m.caps.set_capacity || F >= m.faceset_name.size() || F >= m.faceset_count.size()) return false;
  m.faceset_name[F] = header_name(buf);
  // set_faceset_marc adds to this count line by line, so it has to start at 0.
  m.faceset_count[F] = 0;
  return true;
}

LineRead set_Neset_marc(Session& s, int i, std::string_view buf, const ElemLookup& lookup) {
  model::ModelStore& m = s.model;
  const int J = s.sets.set_count;
  if (!s.sets.valid(J)) return LineRead::Ok;
  std::string_view t = buf;
  // The continuation mark is cut off first, or its "c" would end up among the tokens: "1 to 5 c"
  // leaves "1 to 5".
  if (ends_with(t, " c") || ends_with(t, "c,")) t.remove_suffix(2);
  else if (ends_with(t, "c")) t.remove_suffix(1);
  const bool commas = t.find(',') != std::string_view::npos || ends_with(buf, "c,");

  // Numbers above the lookups have no row; ranges stop there.
  const long long span = i == 1 ? static_cast<long long>(m.node_index.size()) : static_cast<long long>(lookup.span());
  auto mark = [&](long long n) {
    if (n < 1 || n >= span) return;
    const int row = i == 1 ? m.node_index[static_cast<size_t>(n)] : lookup.row(n);
    if (row >= 1) s.sets.set_member(J, static_cast<size_t>(row), true);
  };

  long long prev = 0;
  size_t prev_start = 0;
  bool have_prev = false;
  // Tokens: the texts between commas (the last one included), or each word
  // with the blanks before it.
  size_t start = 0;
  while (start <= t.size()) {
    size_t end = 0;
    if (commas) {
      const size_t c = t.find(',', start);
      end = c == std::string_view::npos ? t.size() : c;
    } else {
      size_t e = start;
      while (e < t.size() && t[e] == ' ') ++e;
      while (e < t.size() && t[e] != ' ') ++e;
      end = e;
    }
    const std::string_view token = t.substr(start, end - start);
    // A token without a digit, such as "to", leaves prev_start alone, so the text tested below
    // still spans it.
    if (exist0_9(token)) {
      long long n = 0;
      if (!token_number(token, n)) return LineRead::BadNumber;
      mark(n);
      // In "1 to 5" the tokens are "1", " to" and " 5". At " 5" the text from the previous number
      // on is "1 to ", so 2, 3 and 4 are marked here; 1 and 5 are marked by their own tokens. A
      // range that does not rise adds nothing between its ends.
      if (have_prev && model::bufcheck_buf(t.substr(prev_start, start - prev_start + 1), "to"))
        for (long long v = prev + 1; v < std::min(n, span); ++v) mark(v);
      prev = n;
      prev_start = start;
      have_prev = true;
    }
    if (end >= t.size()) break;
    start = commas ? end + 1 : end;
  }
  return LineRead::Ok;
}

int set_faceset_marc(Session& s, bool mentat, int jm, std::string_view buf, const ElemLookup& lookup) {
  model::ModelStore& m = s.model;
  std::string_view t = buf;
  bool commas = false;
  if (ends_with(buf, ",")) {
    t.remove_suffix(1);
    commas = true;
  } else if (ends_with(buf, " c")) {
    t.remove_suffix(2);
  } else if (ends_with(buf, "c")) {
    t.remove_suffix(1);
  }
  std::vector<size_t> colon, comma;
  bool to = false;
  for (size_t p = 0; p < t.size(); ++p) {
    if (t[p] == ':') colon.push_back(p);
    if (t[p] == ',') comma.push_back(p), commas = true;
    if (t.substr(p, 2) == "to") to = true;
  }

  struct Pair {
    long long elem;
    int face;
  };
  std::vector<Pair> pairs;
  pairs.reserve(colon.size());
  for (size_t k = 0; k < colon.size(); ++k) {
    size_t from = 0;
    // The element number starts after the matching comma, or two characters past the previous
    // colon, beyond its one-digit face. In "1:2 to 5:2" the second text is " to 5", of which " 5"
    // stays once "to" is cut off.
    if (k > 0) from = commas && k - 1 < comma.size() ? comma[k - 1] + 1 : colon[k - 1] + 2;
    // Keeps the length below from wrapping round when commas and colons do not pair up.
    from = std::min(from, colon[k]);
    std::string_view et = t.substr(from, colon[k] - from);
    if (to) {
      const size_t w = et.find("to");
      if (w != std::string_view::npos) et = et.substr(w + 2);
    }
    long long e = 0;
    if (colon[k] + 1 >= t.size()) return kBadNumberResult;
    const char f = t[colon[k] + 1];
    if (f < '0' || f > '9' || !token_number(et, e)) return kBadNumberResult;
    pairs.push_back({e, f - '0' + (mentat ? 1 : 0)});
  }

  if (jm == 0)
    while (static_cast<size_t>(jm) + 1 < m.faceset_face.size() && m.faceset_face[static_cast<size_t>(jm) + 1] != 0) ++jm;
  // Every entry the line adds, the filled ranges included, must fit.
  long long total = 0;
  {
    long long pe = 0;
    int pf = 0;
    for (const Pair& p : pairs) {
      total += 1;
      // Uses the same test as the storing loop below, so both agree: "1:2 to 5:2" needs 1 + 1 + 3
      // = 5 entries.
      if (to && p.face == pf) total += std::max(0LL, p.elem - pe - 1);
      pe = p.elem;
      pf = p.face;
    }
  }
  if (jm + total >= m.caps.ne_capacity - 10 || static_cast<size_t>(jm + total) + 1 >= m.faceset_face.size())
    return kFaceListFull;

  size_t at = static_cast<size_t>(jm);
  // Row 12 with face 3 is stored as 12.03.
  auto put = [&](long long e, int face) { m.faceset_face[++at] = lookup.row(e) + face / 100.0; };
  long long pe = 0;
  int pf = 0;
  for (const Pair& p : pairs) {
    // The end element goes in ahead of those between, so "1:2 to 5:2" is stored in the order 1, 5,
    // 2, 3, 4.
    put(p.elem, p.face);
    if (to && p.face == pf)
      for (long long e = pe + 1; e < p.elem; ++e) put(e, p.face);
    pe = p.elem;
    pf = p.face;
  }
  // Closes the list again behind the new entries; a call with jm = 0 searches for this zero.
  m.faceset_face[at + 1] = 0;
  const auto F = static_cast<size_t>(m.face_set_count);
  if (F < m.faceset_count.size()) m.faceset_count[F] += static_cast<int>(total);
  return static_cast<int>(at);
}

bool check_Marc(const Session& s, std::string_view data) {
  LineFile f;
  if (!f.open(s, std::string(data))) return false;
  std::string line;
  int counted = 0;
  for (int k = 0; k < 25 && f.next(line); ++k) {
    const std::string_view head = std::string_view(line).substr(0, 5);
    for (std::string_view w : {"alloc", "sizin", "eleme", "solve"})
      if (model::equal_ignoring_case(head, w)) ++counted;
    if (counted >= 4) return true;
  }
  return false;
}

}  // namespace kv::import
