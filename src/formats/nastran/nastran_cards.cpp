/*
 * Turns single Nastran cards into rows of the model and of the property table. The reader counts a
 * node or element in first, and these functions then fill the row at that count. Fixed cards are
 * cut at eight columns; comma lines are compressed and scanned by separator, and when too few
 * fields come out, a copy with commas in place of blanks is tried. Within one attempt, numbers are
 * converted before the row is written. The buffers in NastranCards::work are shared, so a
 * function's input must not lie in one it overwrites.
 */
#include "formats/nastran/nastran_cards.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "import/deck_lines.h"
#include "import/deck_state.h"
#include "model/coords.h"
#include "model/model_store.h"
#include "model/numbers.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "script/literals.h"
#include "session/session.h"

namespace kv::import {
namespace {

using std::size_t;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool blank_nastran_cards(std::string_view f) { return f.find_first_not_of(" \t") == std::string_view::npos; }

// Fixed field i: columns 8i+1 .. 8i+8 (what of them the line holds).
std::string_view fixed_field(std::string_view buf, int i) {
  const size_t at = 8 * static_cast<size_t>(i);
  return at < buf.size() ? buf.substr(at, 8) : std::string_view();
}

// A real field: blank reads as 0.
bool real_or_zero(std::string_view f, double& v) {
  v = 0;
  return blank_nastran_cards(f) || field_to_real(f, v);
}

// Room for node number num in row node_count; otherwise the limits are
// reported once and stop_flag is set.
bool grid_room(Session& s, long long num) {
  model::ModelStore& m = s.model;
  const int cap = m.caps.ne_capacity, max_num = m.caps.node_num_max;
  const bool row_ok = m.node_count >= 1 && static_cast<size_t>(m.node_count) < m.node_num.size();
  const bool full = m.node_count >= cap - 1;
  const bool high = num >= max_num;
  if (row_ok && !full && !high) return true;
  // Here neither limit is reached but there is no row at node_count, for example because no node
  // was counted in. The node is refused without a notice and without setting stop_flag.
  if (!row_ok && !full && !high) return false;
  if (!s.app.stop_flag) {
    if (high) s.ui.notice(platform::worded(s.app.eng_mode, "エラー　節点番号上限 %1 を超えました", {std::to_string(max_num)}));
    if (full) s.ui.notice(platform::worded(s.app.eng_mode, "エラー　節点番号総数が　上限 %1 を超えました", {std::to_string(cap)}));
  }
  s.app.stop_flag = true;
  return false;
}

void store_node(model::ModelStore& m, int num, const double xyz[3]) {
  const auto r = static_cast<size_t>(m.node_count);
  m.node_num[r] = num;
  model::set_node_index(m, num, m.node_count);
  m.node_xyz[r][1] = xyz[0];
  m.node_xyz[r][2] = xyz[1];
  m.node_xyz[r][3] = xyz[2];
}

// Row elem_count when the reader has counted one in.
model::TElemNodeRow* elem_row(model::ModelStore& m) {
  if (m.elem_count < 1 || static_cast<size_t>(m.elem_count) >= m.elem_node.size()) return nullptr;
  return &m.elem_node[static_cast<size_t>(m.elem_count)];
}

// Node slot k (1..10) of the row, with the import offset.
void put_node(Session& s, model::TElemNodeRow& row, int k, int n) {
  // Slots past the model's limit are dropped silently, so callers may pass more nodes than a row
  // takes.
  if (k >= 1 && k <= std::min(s.model.node_slots, 10)) row[static_cast<size_t>(k)] = n + s.deck.import_node_offset;
}

// Comma-ended fields of a compressed line (closing comma appended) from
// position 5 on, positions counted from 1: a field counts when its comma
// lies lo..hi places after the previous separator; the card name never
// counts. f(k, text) gets counted field k and returns false to end the scan.
template <class Sep, class F>
int scan_fields(std::string_view t, int lo, int hi, Sep is_sep, F f) {
  // Starting at -20 puts the first separator at least 25 places away, beyond the hi of all
  // callers, which keeps the card name out.
  long long prev = -20;
  int k = 0;
  for (size_t p = 5; p <= t.size(); ++p) {
    const char c = t[p - 1];
    if (!is_sep(c)) continue;
    const long long d = static_cast<long long>(p) - prev;
    if (d >= lo && d <= hi) {
      // prev counts from 1, so it is also the index of the first character after that separator.
      // In "grid,12," the commas are at 5 and 8, and substr(5, 2) is "12".
      const std::string_view text = t.substr(static_cast<size_t>(prev), static_cast<size_t>(d - 1));
      if (!f(k + 1, text, c)) return k;
      ++k;
    }
    // Done for fields of the wrong length too: they are skipped, and the next one is measured from
    // their separator.
    prev = static_cast<long long>(p);
  }
  return k;
}

bool comma(char c) { return c == ','; }

// Element number, property and nodes of the counted fields of one line.
struct ElemFields {
  int count = 0;
  int v[9] = {};
  char end8 = 0;  // the separator that ended counted field 8
  bool bad = false;
};

void store_elem(Session& s, const ElemFields& f, bool rbar) {
  model::TElemNodeRow* row = elem_row(s.model);
  if (row == nullptr) return;
  model::TElemAttrRow& attr = s.model.elem_attr[static_cast<size_t>(s.model.elem_count)];
  const int stored = std::min(f.count, 8);
  for (int k = 1; k <= stored; ++k) {
    // An rbar line has no property, so field 2 is already the node for slot 1. Otherwise field 2
    // is the property and field 3 goes to slot 1.
    if (k == 1) attr[4] = f.v[1];
    else if (rbar) put_node(s, *row, k - 1, f.v[k]);
    else if (k == 2) attr[1] = f.v[2];
    else put_node(s, *row, k - 2, f.v[k]);
  }
}

// One-line scan: integer-like fields of 1 to 11 characters.
ElemFields scan_one_line(NastranCards& c, std::string_view buf, int keep) {
  std::string& t = c.work[0];
  compress_to(t, buf);
  t += ',';
  ElemFields out;
  // The least distance of 2 means one character, so empty fields do not count.
  out.count = scan_fields(t, 2, 12, comma, [&](int k, std::string_view f, char) {
    if (!model::Intcheck_0_9_PB(f)) return false;
    // Fields past keep are counted but not converted. As v ends at index 8, keep must not exceed
    // 8.
    if (k <= keep && !field_to_int(f, out.v[k])) out.bad = true;
    return true;
  });
  return out;
}

void blank_repair_b1(std::string_view buf, std::string& out) {
  out.assign(buf);
  const size_t n = out.size();
  // "cbar 1 2 3" becomes "cbar,1,2,3,": this pass replaces blanks after a digit or point, the next
  // one the blank that ends the card name.
  for (size_t i = 7; i <= n; ++i)
    if (out[i - 1] == ' ' && (is_digit(out[i - 2]) || out[i - 2] == '.')) out[i - 1] = ',';
  for (size_t i = 4; i <= 9 && i + 1 <= n; ++i)
    if (out[i - 1] != ' ' && out[i] == ' ') out[i] = ',';
  out += ',';
}

void blank_repair_b2(std::string_view buf, std::string& out) {
  out.assign(buf);
  // Replaces the blank in front of a number: "grid 1 0 1.5 -2. 3." becomes "grid,1,0,1.5,-2.,3.,".
  for (size_t i = 6; i <= out.size(); ++i) {
    const char c = out[i - 1];
    if (out[i - 2] == ' ' && (is_digit(c) || c == '.' || c == '-')) out[i - 2] = ',';
  }
  out += ',';
}

}  // namespace

void clear_nastran_cards(NastranCards& c) {
  c.nas_cord.fill(0.0);
  // Rows are indexed by property number. Row 0 is a filler, since numbers below 1 are refused, and
  // the table grows as cards arrive.
  c.prop_tab.assign(1, NasProperty{});
  c.prop_card_count = 0;
}

bool node_fixcheck_nas(std::string_view buf) {
  if (buf.find(',') != std::string_view::npos) return false;
  const std::string_view num = fixed_field(buf, 1);
  const std::string_view alt = buf.size() > 5 ? buf.substr(5, 5) : std::string_view();
  if (!model::Intcheck_0_9_PB(num) && !model::Intcheck_0_9_PB(alt)) return false;
  for (int i = 3; i <= 5; ++i)
    if (!script::Floatcheck(model::buf_to_bufe(fixed_field(buf, i)))) return false;
  return true;
}

CardRead set_node_grid_Fix(Session& s, std::string_view buf) {
  model::ModelStore& m = s.model;
  int n = 0;
  if (!field_to_int(fixed_field(buf, 1), n)) return CardRead::BadNumber;
  double xyz[3];
  for (int k = 0; k < 3; ++k)
    if (!real_or_zero(fixed_field(buf, 3 + k), xyz[k])) return CardRead::BadNumber;
  // The CP field's last digit, read left-justified too.
  const std::string_view cpf = model::buf_shortef_view(fixed_field(buf, 2));
  const char cp = cpf.empty() ? ' ' : cpf.back();
  if (cp != ' ' && !is_digit(cp)) return CardRead::BadNumber;
  // Added as long long, so a large number plus the offset cannot overflow before grid_room
  // compares it with the limit.
  const long long num = static_cast<long long>(n) + s.deck.import_node_offset;
  if (!grid_room(s, num)) return CardRead::NotRead;
  store_node(m, static_cast<int>(num), xyz);
  m.csys[0] = cp == ' ' ? 0 : cp - '0';
  return CardRead::Ok;
}

std::string set_buf_B2(std::string_view buf) {
  std::string out;
  blank_repair_b2(buf, out);
  return out;
}

CardRead set_node_grid_C(Session& s, std::string_view buf) {
  NastranCards& c = s.deck.nastran;
  std::string& t = c.work[0];
  compress_to(t, buf);
  t += ',';
  std::string_view f[6];
  // A distance of 1 is allowed here, so an empty field still takes its place. "grid,7,,1.,2.,3."
  // gives "7" in f[1], an empty f[2] and the coordinates in f[3] to f[5].
  const int k = scan_fields(t, 1, 20, comma, [&](int j, std::string_view text, char) {
    if (j > 5) return false;
    f[j] = text;
    return true;
  });
  if (k < 5) return CardRead::NotRead;
  int n = 0, cp = 0;
  if (!field_to_int(f[1], n) || !(f[2].empty() || field_to_int(f[2], cp))) return CardRead::BadNumber;
  if (cp < 0) return CardRead::BadNumber;
  double xyz[3];
  for (int j = 0; j < 3; ++j)
    if (!real_or_zero(f[3 + j], xyz[j])) return CardRead::BadNumber;
  const long long num = static_cast<long long>(n) + s.deck.import_node_offset;
  if (!grid_room(s, num)) return CardRead::NotRead;
  // The coordinates are stored as given: the deck reader turns those of a
  // local system into basic ones once all systems are read.
  store_node(s.model, static_cast<int>(num), xyz);
  return CardRead::Ok;
}

CardRead set_node_grid_comma(Session& s, std::string_view buf) {
  const CardRead r = set_node_grid_C(s, buf);
  // The second try is for lines with too few fields. When a limit stopped the first one, stop_flag
  // is set and scanning again would not help.
  if (r != CardRead::NotRead || s.app.stop_flag) return r;
  // set_node_grid_C overwrites work[0], so the repaired copy goes into work[1].
  std::string& repaired = s.deck.nastran.work[1];
  blank_repair_b2(buf, repaired);
  return set_node_grid_C(s, repaired);
}

int elem_fixcheck_nas(int nee, std::string_view buf) {
  const int sign = buf.find(',') != std::string_view::npos ? -1 : 1;
  int last = 0;
  // The highest integer-like field decides, so gaps before it do not lower the result. With fields
  // 1 to 6 filled and nee = 4 it is 6 - 2 = 4, or -4 when the line holds a comma.
  for (int i = 1; i <= nee + 2; ++i)
    if (model::Intcheck_0_9_PB(fixed_field(buf, i))) last = i;
  return sign * std::max(0, last - 2);
}

CardRead set_elem_Fix(Session& s, int nee, std::string_view buf1, std::string_view buf2) {
  model::TElemNodeRow* row = elem_row(s.model);
  if (row == nullptr) return CardRead::NotRead;
  const int m6 = std::min(nee, 6);
  int number = 0, prop = 0;
  int nodes[11] = {};
  int count = 0;
  if (!field_to_int(fixed_field(buf1, 1), number)) return CardRead::BadNumber;
  // With nee = 1 the card has no property, and its two nodes stand in fields 2 and 3.
  if (nee == 1) {
    for (int k = 1; k <= 2; ++k)
      if (!field_to_int(fixed_field(buf1, 1 + k), nodes[++count])) return CardRead::BadNumber;
  } else {
    if (!field_to_int(fixed_field(buf1, 2), prop)) return CardRead::BadNumber;
    for (int k = 1; k <= m6; ++k)
      if (!field_to_int(fixed_field(buf1, 2 + k), nodes[++count])) return CardRead::BadNumber;
    // With nee = 8, six nodes come from fields 3 to 8 of the first line and two from fields 1 and
    // 2 of the second.
    if (nee - m6 >= 2)
      for (int k = 1; k <= nee - m6 && count < 10; ++k)
        if (!field_to_int(fixed_field(buf2, k), nodes[++count])) return CardRead::BadNumber;
  }
  model::TElemAttrRow& attr = s.model.elem_attr[static_cast<size_t>(s.model.elem_count)];
  attr[4] = number;
  if (nee != 1) attr[1] = prop;
  for (int k = 1; k <= count; ++k) put_node(s, *row, k, nodes[k]);
  return CardRead::Ok;
}

int set_elem_gyou1_c(Session& s, std::string_view buf) {
  const ElemFields f = scan_one_line(s.deck.nastran, buf, 8);
  if (f.bad) return kBadNumberResult;
  store_elem(s, f, false);
  return std::max(0, f.count - 2);
}

int set_elem_gyou11_c(Session& s, std::string_view buf) {
  const ElemFields f = scan_one_line(s.deck.nastran, buf, 3);
  if (f.bad) return kBadNumberResult;
  ElemFields kept = f;
  // Further fields still count in the result, but just the number and two nodes are stored.
  kept.count = std::min(f.count, 3);
  store_elem(s, kept, true);
  return std::max(0, f.count - 1);
}

int set_elem_comma_1(Session& s, std::string_view buf) {
  const int r = set_elem_gyou1_c(s, buf);
  // With one node or none, blanks may have been used as separators. The second try writes over
  // what the first one stored.
  if (r > 1 || r == kBadNumberResult) return r;
  std::string& repaired = s.deck.nastran.work[1];
  blank_repair_b1(buf, repaired);
  return set_elem_gyou1_c(s, repaired);
}

int set_elem_comma_11(Session& s, std::string_view buf) { return set_elem_gyou11_c(s, buf); }

int set_elem_gyou2_c(Session& s, std::string_view buf1, std::string_view buf2) {
  NastranCards& c = s.deck.nastran;
  std::string& t1 = c.work[0];
  std::string& t2 = c.work[1];
  compress_to(t1, buf1);
  t1 += ',';
  compress_to(t2, buf2);
  t2 += ',';
  // An empty line is just the closing comma here, so a length below 3 means there is nothing to
  // scan.
  const bool second = t2.size() >= 3;
  // With an empty first line, six nodes are taken as stored already, and the second line goes on
  // at slot 7.
  int b = 6;
  ElemFields f;
  if (t1.size() >= 3) {
    f.count = scan_fields(t1, 2, 10, [](char ch) { return ch == ',' || ch == '+'; },
                          [&](int k, std::string_view text, char sep) {
                            if (k <= 8 && !field_to_int(text, f.v[k])) f.bad = true;
                            if (k == 8) {
                              f.end8 = sep;
                              // The marker runs from that "+" to the line's end.
                              if (sep == '+') {
                                const size_t at = static_cast<size_t>(text.data() - t1.data()) + text.size();
                                const std::string_view marker = std::string_view(t1).substr(at);
                                // When field 8 runs straight into a "+" marker, the second line is
                                // searched for the same marker. With "+a1," as marker, "+a1,9,10,"
                                // becomes ",9,10,", so the fields behind it start at a comma. A
                                // marker that is not found leaves the line as it is.
                                const size_t q = t2.find(marker);
                                KV_GCC12_FALSE_RESTRICT(if (q != std::string::npos) t2 = "," + t2.substr(q + marker.size());)
                              }
                            }
                            return true;
                          });
    if (f.bad) return kBadNumberResult;
    b = f.count - 2;
  }
  int extra[7] = {};
  int n2 = 0;
  if (second) {
    long long prev = -1;  // the text before the first comma never counts
    bool bad = false;
    for (size_t p = 1; p <= t2.size(); ++p) {
      if (t2[p - 1] != ',') continue;
      const long long d = static_cast<long long>(p) - prev;
      if (prev >= 0 && d >= 2 && d <= 12) {
        ++n2;
        if (n2 <= 6 && !field_to_int(std::string_view(t2).substr(static_cast<size_t>(prev), static_cast<size_t>(d - 1)),
                                      extra[n2]))
          bad = true;
      }
      prev = static_cast<long long>(p);
    }
    if (bad) return kBadNumberResult;
  }
  // Both lines have been converted by now, so a bad number in the second does not leave half an
  // element from this call.
  if (t1.size() >= 3) store_elem(s, f, false);
  if (model::TElemNodeRow* row = elem_row(s.model))
    for (int k = 1; k <= std::min(n2, 6); ++k) put_node(s, *row, b + k, extra[k]);
  return b + n2;
}

int set_elem_comma_2(Session& s, std::string_view buf, std::string_view buf2) {
  const int r = set_elem_gyou1_c(s, buf);
  if (r == kBadNumberResult) return r;
  // The first line gave its six nodes and is already stored. Passing an empty one keeps it
  // untouched while the second line is added.
  if (r == 6) {
    const int r2 = set_elem_gyou2_c(s, "", buf2);
    return r2 == kBadNumberResult ? r2 : 6;
  }
  NastranCards& c = s.deck.nastran;
  // set_elem_gyou2_c fills work[0] and work[1] while reading its arguments, so the repaired lines
  // go into 2 and 3.
  blank_repair_b1(buf, c.work[2]);
  blank_repair_b1(buf2, c.work[3]);
  return set_elem_gyou2_c(s, c.work[2], c.work[3]);
}

CardRead set_shell_solid_pmatx(Session& s, int i, std::string_view buf) {
  NastranCards& c = s.deck.nastran;
  size_t pos[6] = {};
  int n = 0;
  for (size_t p = 4; p <= buf.size() && n < 5; ++p)
    if (buf[p - 1] == ',') pos[++n] = p;
  // Without a third comma the material field runs to the line's end, as if a comma stood there.
  // "pshell,3,7,0.1" has commas at 7, 9 and 11, giving property 3 and material 7.
  if (n < 3) pos[3] = buf.size() + 1;
  if (n < 2) return CardRead::NotRead;
  const std::string_view fp = buf.substr(pos[1], pos[2] - pos[1] - 1);
  const std::string_view fm = buf.substr(pos[2], pos[3] - pos[2] - 1);
  if (blank_nastran_cards(fp) || blank_nastran_cards(fm)) return CardRead::NotRead;
  int p = 0, mat = 0;
  if (!field_to_int(fp, p) || !field_to_int(fm, mat)) return CardRead::BadNumber;
  // Counted ahead of the range and duplicate checks, so cards that fail those are included.
  ++c.prop_card_count;
  const std::string line(buf);
  // This bound has to come before the resize below, which would otherwise grow the table to
  // whatever number the card gives.
  if (p > NastranCards::kMaxProperty) {
    s.ui.notice("ERROR Line " + std::to_string(i) + "  " + "too Large Real_constant" + "   " + line);
    return CardRead::NotRead;
  }
  if (p < 1) {
    s.ui.notice("ERROR Line " + std::to_string(i) + "  " + "too Small Real_constant" + "   " + line);
    return CardRead::NotRead;
  }
  const auto P = static_cast<size_t>(p);
  if (c.prop_tab.size() <= P) c.prop_tab.resize(P + 1);
  NasProperty& row = c.prop_tab[P];
  // A material of 0 marks the row as unset. On a duplicate the first material stays, but the kind
  // below is still taken from the later card.
  if (row.material != 0) {
    s.ui.notice("Duplicate Settings of Real Constant " + std::to_string(p) +
                " not Acceptable.  Nastran File ERROR Line=" + std::to_string(i) + "  " + line);
  } else {
    row.material = mat;
  }
  const std::string_view head = buf.substr(0, 4);
  // The names are compared in lower case, so the line has to arrive that way; other cards leave
  // kind as it is.
  if (head == "pshe") row.kind = 4;
  else if (head == "psol") row.kind = 8;
  else if (head == "pbar") row.kind = 2;
  return CardRead::Ok;
}

}  // namespace kv::import
