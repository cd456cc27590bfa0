/*
 * Turns a card template, such as "ID "+n_num+nodex, into the text of one output line for the
 * current node or element. The fast way splits the template once in compile_card into literals and
 * value fields, which render_card then fills per node or element without scanning the template
 * again. The full way, buf_to_buf, handles one line at a time: it replaces the known names, splits
 * the result into quoted text and expressions, and has the script evaluator work out the latter.
 * Both ways write values through append_token, with the digit settings held in s.output. The
 * overloads without a CardValues argument, and buf_to_buf, read the card values held in the
 * session, so these must be stored there first.
 */
#include "output/template_expand.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "model/numbers.h"
#include "model/text.h"
#include "platform/gcc12.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "script/string_items.h"
#include "script/tokenizer.h"
#include "session/session.h"

namespace kv::output {
namespace {

using model::kNumTextMax;

// Changes ASCII letters only, whatever the locale, so the bytes of Japanese text in a template
// pass through unaltered.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Only the template side is lower-cased, so the names in the token tables must be written in lower
// case or they can never match. A name that would run past the end of t is no match.
bool match_at(std::string_view t, std::size_t q, std::string_view name) {
  if (q + name.size() > t.size()) return false;
  for (std::size_t k = 0; k < name.size(); ++k)
    if (lower(t[q + k]) != name[k]) return false;
  return true;
}

// An integer written at p (room for kNumTextMax bytes); the end.
char* put_int(char* p, std::int64_t v, int width) {
  // No fill: the digits as they are, the common case of decks.
  if (width == 0) return std::to_chars(p, p + kNumTextMax, v).ptr;
  return p + model::write_Num_keta(p, v, width);
}

void append_int(std::string& out, std::int64_t v, int width) {
  char b[kNumTextMax];
  out.append(b, static_cast<std::size_t>(put_int(b, v, width) - b));
}

void append_real(const OutputPlan& o, std::string& out, double v) {
  char b[kNumTextMax];
  out.append(b, model::write_henkan_xxx_keta_e2(b, v, o.real_digits, o.exp_digits));
}

// A coordinate written at p from the memo (which then holds it).
char* put_axis(const OutputPlan& o, char* p, double v, std::size_t axis, AxisMemo& memo) {
  // Comparing the bits instead of the doubles keeps 0.0 and -0.0 apart and lets a NaN match
  // itself. The memo's key holds neither real_digits nor exp_digits, so a memo must not outlive a
  // change of these settings: it would return text in the old format.
  const auto bits = std::bit_cast<std::uint64_t>(v);
  if (!memo.set[axis] || memo.bits[axis] != bits) {
    memo.length[axis] = static_cast<unsigned char>(
        model::write_henkan_xxx_keta_e2(memo.text[axis].data(), v, o.real_digits, o.exp_digits));
    memo.bits[axis] = bits;
    memo.set[axis] = true;
  }
  // A short field is copied at a fixed length, which needs no call.
  constexpr std::size_t kShort = 16;
  // The short copy reads and writes 16 bytes even for a 5-byte field. The source must therefore
  // hold 16 bytes, as asserted here, and each caller keeps 16 spare bytes after its last field.
  // The surplus bytes lie past the returned end, where the next field overwrites them or the
  // append leaves them out.
  static_assert(sizeof(memo.text[axis]) >= kShort);
  if (memo.length[axis] <= kShort) std::memcpy(p, memo.text[axis].data(), kShort);
  else std::memcpy(p, memo.text[axis].data(), memo.length[axis]);
  return p + memo.length[axis];
}

// A coordinate (axis 1..3) in the real field, from the memo when it holds it.
void append_axis(const OutputPlan& o, std::string& out, double v, std::size_t axis, AxisMemo* memo) {
  if (!memo) return append_real(o, out, v);
  char b[kNumTextMax + 16];
  out.append(b, static_cast<std::size_t>(put_axis(o, b, v, axis, *memo) - b));
}

// The node list is put together on the stack and appended at once: one
// append per line instead of one per number.
void append_node_list(const Session& s, const CardValues& v, std::string& out, char sep) {
  const OutputPlan& o = s.output;
  const model::ModelStore& m = s.model;
  const int row = v.elem_row;
  // Row 0 and rows past the table read as node 0, so the line still gets its fields instead of an
  // out-of-range access.
  const bool have = row >= 1 && static_cast<std::size_t>(row) < m.elem_node.size();
  auto slot = [&](int k) { return have ? m.elem_node[static_cast<std::size_t>(row)][static_cast<std::size_t>(k)] : 0; };
  char b[10 * (kNumTextMax + 1)];
  // The first node is written whatever elem_node_count says; the loop adds nodes 2 up to the
  // count, at most 10. The buffer b is sized for exactly those ten numbers with a separator each,
  // so raising the limit means enlarging b as well.
  char* p = put_int(b, slot(1), o.int_digits);
  for (int k = 2; k <= v.elem_node_count && k <= 10; ++k) {
    if (sep != '\0') *p++ = sep;
    p = put_int(p, slot(k), o.int_digits);
  }
  out.append(b, static_cast<std::size_t>(p - b));
}

struct NamedToken {
  std::string_view name;
  CardToken token;
};

// The fast substitution's node tokens, tried at every position.
constexpr std::array<NamedToken, 14> kNodeTokens{{
    {"nbxyz", CardToken::NbXyz},   {"n_xyz", CardToken::NXyz},    {"nmxyz", CardToken::NmXyz},
    {"n_num", CardToken::NNum},    {"nodex", CardToken::NodeX},   {"nodey", CardToken::NodeY},
    {"nodez", CardToken::NodeZ},   {"n_tmp", CardToken::NTmp},    {"nodeux", CardToken::NodeUX},
    {"nodeuy", CardToken::NodeUY}, {"nodeuz", CardToken::NodeUZ}, {"nodehx", CardToken::NodeHX},
    {"nodehy", CardToken::NodeHY}, {"nodehz", CardToken::NodeHZ},
}};
// Second spellings of the node result names: nodetx writes the same value as nodeux, and so on for
// y and z.
constexpr std::array<NamedToken, 3> kNodeTempAliases{{
    {"nodetx", CardToken::NodeUX}, {"nodety", CardToken::NodeUY}, {"nodetz", CardToken::NodeUZ},
}};
constexpr std::array<NamedToken, 15> kElemTokens{{
    {"elm1", CardToken::Elm1},     {"elm2", CardToken::Elm2},     {"elm3", CardToken::Elm3},
    {"elm4", CardToken::Elm4},     {"elm5", CardToken::Elm5},     {"elm6", CardToken::Elm6},
    {"elm7", CardToken::Elm7},     {"elm8", CardToken::Elm8},     {"elemn", CardToken::ElemN},
    {"elemb", CardToken::ElemB},   {"elemm", CardToken::ElemM},   {"e_num", CardToken::ENum},
    {"e_mat", CardToken::EMat},    {"e_real", CardToken::EReal},  {"e_type", CardToken::EType},
}};

// One cell of a substituted template: a byte, or a token's whole field.
struct Cell {
  char c = 0;
  // Keeping a field as one cell stops the joining pass from reading quotes or "+" signs inside a
  // value, and it allows the template to be compiled before any value is known.
  int field = -1;  // index into the token list; -1 for a byte
};

}  // namespace

// Gathers the values of the current card from the session; store_card_values is the inverse. A
// value added to one must be added to the other, or it is lost when a card is stored and read
// back.
CardValues card_values(const Session& s) {
  const OutputPlan& o = s.output;
  CardValues v;
  v.xyz = s.model.xyz_work;
  v.node_temp = o.card_node_temp;
  v.node_num = o.card_node_num;
  v.elem = o.card_elem;
  v.elem_row = o.card_elem_row;
  v.elem_real = o.card_elem_real;
  v.elem_mat = o.card_elem_mat;
  v.elem_type = o.card_elem_type;
  v.elem_node_count = o.card_elem_node_count;
  v.elem_nodes = o.card_elem_nodes;
  return v;
}

void store_card_values(Session& s, const CardValues& v) {
  OutputPlan& o = s.output;
  s.model.xyz_work = v.xyz;
  o.card_node_temp = v.node_temp;
  o.card_node_num = v.node_num;
  o.card_elem = v.elem;
  o.card_elem_row = v.elem_row;
  o.card_elem_real = v.elem_real;
  o.card_elem_mat = v.elem_mat;
  o.card_elem_type = v.elem_type;
  o.card_elem_node_count = v.elem_node_count;
  o.card_elem_nodes = v.elem_nodes;
}

// Gathers the card values anew on each call; a caller that writes many tokens of one card does
// better to gather them once and use the overload that takes them.
void append_token(const Session& s, CardToken t, std::string& out, AxisMemo* memo) {
  append_token(s, card_values(s), t, out, memo);
}

void append_token(const Session& s, const CardValues& v, CardToken t, std::string& out, AxisMemo* memo) {
  const OutputPlan& o = s.output;
  const auto& w = v.xyz;
  switch (t) {
    case CardToken::NodeX: append_axis(o, out, w[1], 1, memo); return;
    case CardToken::NodeY: append_axis(o, out, w[2], 2, memo); return;
    case CardToken::NodeZ: append_axis(o, out, w[3], 3, memo); return;
    case CardToken::NXyz:
    case CardToken::NmXyz:
    case CardToken::NbXyz: {
      // The long form has its own number writer, whose text differs from what the memo holds, so
      // it bypasses the memo and takes the loop further down.
      const bool long_form = t == CardToken::NbXyz && o.real_digits == -24;
      if (memo && !long_form) {
        // The three fields put together on the stack, appended at once.
        char b[3 * (kNumTextMax + 16) + 2];
        char* p = b;
        for (std::size_t k = 1; k <= 3; ++k) {
          if (k > 1 && t == CardToken::NXyz) *p++ = ',';
          if (k > 1 && t == CardToken::NbXyz) *p++ = ' ';
          p = put_axis(o, p, w[k], k, *memo);
        }
        out.append(b, static_cast<std::size_t>(p - b));
        return;
      }
      for (int k = 1; k <= 3; ++k) {
        if (k > 1 && t == CardToken::NXyz) out += ',';
        if (k > 1 && t == CardToken::NbXyz) out += ' ';
        if (long_form) {
          char b[kNumTextMax];
          out.append(b, model::write_henkan_xxx_keta_d3(b, w[static_cast<std::size_t>(k)]));
        } else {
          append_axis(o, out, w[static_cast<std::size_t>(k)], static_cast<std::size_t>(k), memo);
        }
      }
      return;
    }
    case CardToken::NNum: append_int(out, v.node_num, o.int_digits); return;
    case CardToken::NTmp: append_real(o, out, v.node_temp); return;
    case CardToken::NodeUX: append_real(o, out, w[7]); return;
    case CardToken::NodeUY: append_real(o, out, w[8]); return;
    case CardToken::NodeUZ: append_real(o, out, w[9]); return;
    // The H names add the U value to the coordinate of the same axis: with w[1] = 2.0 and w[7] =
    // 0.5, NodeHX writes 2.5. The sum is no plain coordinate, so it does not go through the memo.
    case CardToken::NodeHX: append_real(o, out, w[1] + w[7]); return;
    case CardToken::NodeHY: append_real(o, out, w[2] + w[8]); return;
    case CardToken::NodeHZ: append_real(o, out, w[3] + w[9]); return;
    // The three lists read the model's node table by v.elem_row, whereas Elm1 and its followers
    // read v.elem_nodes. A caller that fills a CardValues by hand has to set both.
    case CardToken::ElemN: append_node_list(s, v, out, ','); return;
    case CardToken::ElemB: append_node_list(s, v, out, ' '); return;
    case CardToken::ElemM: append_node_list(s, v, out, '\0'); return;
    case CardToken::ENum: append_int(out, v.elem, o.int_digits); return;
    case CardToken::EMat: append_int(out, v.elem_mat, o.int_digits); return;
    case CardToken::EReal: append_int(out, v.elem_real, o.int_digits); return;
    case CardToken::EType: append_int(out, v.elem_type, o.int_digits); return;
    default: {
      // Elm1 gives slot 1, Elm3 slot 3, and so on. This needs the Elm enumerators to stay
      // consecutive and in order; a new token without a case of its own would also land here and
      // index elem_nodes wrongly.
      const int slot = static_cast<int>(t) - static_cast<int>(CardToken::Elm1) + 1;
      append_int(out, v.elem_nodes[static_cast<std::size_t>(slot)], o.int_digits);
      return;
    }
  }
}

// ---------------------------------------------------------------------------
// Fast substitution

CompiledCard compile_card(std::string_view t, bool nodes, bool mama) {
  // Tokens, right to left; a token never overlaps one found to its right.
  std::vector<Cell> cells;
  std::vector<CardToken> fields;
  std::vector<std::pair<std::size_t, std::size_t>> spans;  // (position, length), right to left
  std::vector<CardToken> span_tokens;
  std::size_t limit = t.size();
  const std::size_t L = t.size();
  // The last place where the shortest name still fits: five letters for nodes, four for elements
  // (elm1). Shorter templates hold no token and skip the scan, which would otherwise try positions
  // past the end.
  const std::size_t start = nodes ? (L >= 5 ? L - 5 : 0) : (L >= 4 ? L - 4 : 0);
  if ((nodes && L >= 5) || (!nodes && L >= 4)) {
    for (std::size_t q = start + 1; q-- > 0;) {
      if (!nodes) {
        // Element names count only after a join or an opening bracket, or at the start of the
        // template, which is treated as if a "+" stood before it. Node names have no such
        // condition and are found inside other text too.
        const char prev = q == 0 ? '+' : t[q - 1];
        if (prev != '+' && prev != '[' && prev != '(') continue;
      }
      auto try_list = [&](auto const& list) {
        for (const NamedToken& n : list) {
          // limit is the start of the last token found, so a candidate must end at or before it.
          // That keeps the spans disjoint, and the cell loop below relies on this when it walks
          // them from left to right.
          if (q + n.name.size() > limit || !match_at(t, q, n.name)) continue;
          spans.push_back({q, n.name.size()});
          span_tokens.push_back(n.token);
          limit = q;
          return true;
        }
        return false;
      };
      if (nodes) {
        if (!try_list(kNodeTokens)) try_list(kNodeTempAliases);
      } else {
        try_list(kElemTokens);
      }
    }
  }
  // Cells left to right: quoted fields except the bare node number.
  std::size_t pos = 0;
  for (std::size_t k = spans.size(); k-- > 0;) {
    for (; pos < spans[k].first; ++pos) cells.push_back({t[pos], -1});
    // The added quotes make a neighbouring "+" count as a join to quoted text. The bare node
    // number gets none, so it is taken as standing outside quotes and its field has strip_plus set
    // unless a quote is already open.
    const bool quoted = !(nodes && span_tokens[k] == CardToken::NNum);
    if (quoted) cells.push_back({'"', -1});
    cells.push_back({0, static_cast<int>(fields.size())});
    fields.push_back(span_tokens[k]);
    if (quoted) cells.push_back({'"', -1});
    pos = spans[k].first + spans[k].second;
  }
  for (; pos < t.size(); ++pos) cells.push_back({t[pos], -1});

  // Joining: quotes and "+" joins dropped; outside quotes "+" is dropped too.
  CompiledCard out;
  auto literal = [&]() -> std::string& {
    if (out.ops.empty() || out.ops.back().is_field) out.ops.push_back(CardOp{});
    return out.ops.back().literal;
  };
  // Example: "a "+n_num+", "+nodex. The closing quote before "+" ends the first literal, and the
  // "+" before n_num is dropped. The pair +" opens the next literal, and the field nodex follows
  // inside the quotes added for it. The ops are: literal "a ", field, literal ", ", field; node 12
  // at x = 1.5 gives "a 12, " followed by the written 1.5.
  bool in_quote = false;
  const std::size_t n = cells.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Cell& cell = cells[k];
    if (cell.field >= 0) {
      out.ops.push_back(CardOp{true, fields[static_cast<std::size_t>(cell.field)], !in_quote, {}});
      continue;
    }
    const char c = cell.c;
    // A quote in the last cell only closes the template and is dropped, even while in_quote is
    // set; without this it would be added to the last literal.
    if (k + 1 == n && c == '"') break;
    const char next = k + 1 < n && cells[k + 1].field < 0 ? cells[k + 1].c : '\0';
    if (c == '"' && next == '+') {
      in_quote = false;
      continue;
    }
    if (c == '+' && next == '"') {
      in_quote = true;
      ++k;
      continue;
    }
    if (in_quote || (c != '"' && c != '+')) literal() += c;
  }
  // The markers are replaced only after the joining, because a "+" put in earlier could be taken
  // for a join and dropped. The search resumes one byte further on, so the "+" just written is not
  // looked at again.
  if (mama) {
    for (CardOp& op : out.ops) {
      if (op.is_field) continue;
      const std::string_view marker = script::kPlusMarker;
      KV_GCC12_FALSE_RESTRICT(for (std::size_t k = op.literal.find(marker); k != std::string::npos; k = op.literal.find(marker, k + 1))
        op.literal.replace(k, marker.size(), "+");)
    }
  }
  return out;
}

void render_card(const Session& s, const CompiledCard& c, std::string& out, AxisMemo* memo) {
  render_card(s, card_values(s), c, out, memo);
}

void render_card(const Session& s, const CardValues& v, const CompiledCard& c, std::string& out, AxisMemo* memo) {
  for (const CardOp& op : c.ops) {
    if (!op.is_field) {
      out += op.literal;
    } else if (!op.strip_plus) {
      append_token(s, v, op.token, out, memo);
    } else {
      // The value is appended first and then compacted in place, starting at from, so "+" signs in
      // the text already in out stay. A field text of 1E+5 would become 1E5.
      const std::size_t from = out.size();
      append_token(s, v, op.token, out, memo);
      std::size_t w = from;
      for (std::size_t r = from; r < out.size(); ++r)
        if (out[r] != '+') out[w++] = out[r];
      out.resize(w);
    }
  }
}

std::string buf_to_bufn(const Session& s, std::string_view templ) {
  std::string out;
  render_card(s, compile_card(templ, true, false), out);
  return out;
}

std::string buf_to_bufe(const Session& s, std::string_view templ) {
  std::string out;
  render_card(s, compile_card(templ, false, false), out);
  return out;
}

// ---------------------------------------------------------------------------
// Full expansion

namespace {

// Only these names are replaced by text in the full expansion. Others, such as n_tmp, nodeux or
// elm1, stay in the template and are left to the evaluator, as are standalone names used in
// arithmetic: in "a"+n_num*2 the name is not replaced.
struct FullToken {
  std::string_view name;
  CardToken token;
  bool standalone;  // must stand alone between joins or in brackets
};

constexpr std::array<FullToken, 12> kFiveTokens{{
    {"elemn", CardToken::ElemN, false}, {"elemb", CardToken::ElemB, false}, {"elemm", CardToken::ElemM, false},
    {"nodex", CardToken::NodeX, false}, {"nodey", CardToken::NodeY, false}, {"nodez", CardToken::NodeZ, false},
    {"n_xyz", CardToken::NXyz, false},  {"nmxyz", CardToken::NmXyz, false}, {"nbxyz", CardToken::NbXyz, false},
    {"n_num", CardToken::NNum, true},   {"e_num", CardToken::ENum, true},   {"e_mat", CardToken::EMat, true},
}};
constexpr std::array<FullToken, 2> kSixTokens{{
    {"e_real", CardToken::EReal, true},
    {"e_type", CardToken::EType, true},
}};

bool is_joiner(char c) { return c == '+' || c == '*' || c == '-' || c == '/' || c == '[' || c == '('; }
bool ends_five(char c) { return c == '+' || c == '*' || c == '-' || c == '/' || c == ']' || c == ')'; }

// Step 1: card tokens replaced, scanning from the right.
std::string substitute_tokens(const Session& s, std::string_view templ) {
  std::string w(templ);
  const std::size_t L = templ.size();
  if (L <= 3) return w;
  // 1-based reads; beyond the original length (or the current text) a "+".
  auto at = [&](std::size_t k) { return (k < 1 || k > L || k > w.size()) ? '+' : w[k - 1]; };
  // Going from right to left keeps the positions still to be scanned valid when a value is longer
  // or shorter than its name, and a value just put in is not scanned for names itself. Names are
  // at least five letters long, but the reads past the end count as "+", so starting at L - 3 is
  // harmless.
  for (std::size_t p = L - 3; p >= 1; --p) {
    const char c = lower(w[p - 1]);
    if (c != 'n' && c != 'e') continue;
    const char before = p == 1 ? '+' : w[p - 2];
    if (!is_joiner(before)) continue;
    const char a4 = at(p + 4), a5 = at(p + 5), a6 = at(p + 6);
    // Decides whether a standalone number is quoted. After a "+" it becomes "12" and is later
    // copied as literal text; in [n_num] it becomes [12], which step 2 turns into an expression
    // part that append_expression recognises as digits.
    const bool quote = before == '+' && (a4 == '+' || a5 == '+' || a6 == '+');
    auto alone = [&](std::size_t n) {
      const char after = at(p + n);
      const char prev = p == 1 ? '\0' : w[p - 2];
      if (L == n) return true;
      if (prev == '+' && (p + n == L || after == '+')) return true;
      if (prev == '[' && after == ']') return true;
      return p == 1 && after == '+';
    };
    const FullToken* hit = nullptr;
    if (ends_five(a5)) {
      for (const FullToken& f : kFiveTokens)
        if (match_at(w, p - 1, f.name) && (!f.standalone || alone(5))) {
          hit = &f;
          break;
        }
    }
    if (!hit) {
      for (const FullToken& f : kSixTokens)
        if (match_at(w, p - 1, f.name) && alone(6)) {
          hit = &f;
          break;
        }
    }
    if (!hit) continue;
    std::string r;
    const bool q = !hit->standalone || quote;
    if (q) r += '"';
    append_token(s, hit->token, r);
    if (q) r += '"';
    w.replace(p - 1, hit->name.size(), r);
  }
  return w;
}

struct Part {
  std::string text;
  bool literal = false;
};

bool digits_only(std::string_view t) {
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// Rounds to the nearest integer, ties to the even one (2.5 gives 2), and gives 0 for NaN. The
// bounds lie just inside the 64-bit range, because casting a double outside it is undefined.
std::int64_t half_even(double v) {
  if (!(v == v)) return 0;
  const double r = model::round_half_even(v);
  if (r >= 9.2e18) return INT64_MAX;
  if (r <= -9.2e18) return INT64_MIN;
  return static_cast<std::int64_t>(r);
}

// Writes at least digits places, padded with zeros: 26 with digits 4 gives 001A, and 0 with digits
// 1 gives 0. A negative value appears as its 64-bit two's complement, 16 digits, which is what buf
// has room for. A longer number is not cut.
void append_hex(std::string& out, std::int64_t v, int digits) {
  std::uint64_t u = static_cast<std::uint64_t>(v);
  char buf[16];
  int n = 0;
  do {
    buf[n++] = "0123456789ABCDEF"[u & 15];
    u >>= 4;
  } while (u != 0);
  for (int k = n; k < digits; ++k) out += '0';
  while (n > 0) out += buf[--n];
}

// Step 3 for an expression part.
void append_expression(Session& s, int line, const std::string& part, std::string& out) {
  const OutputPlan& o = s.output;
  const double v = script::Buf_To_Float(s, line, part);
  const std::string lp = model::lower_copy(part);
  // Needs a part that is not empty; buf_to_buf skips empty ones. The first letter mostly decides
  // the format, not the value: k1*0.5 is written as an integer, while 0.5*k1 goes out as a real.
  const char f = lp[0];
  auto starts = [&](std::string_view p) { return lp.compare(0, p.size(), p) == 0; };
  // The node result names are reals, as the fast substitution writes them.
  const bool node_result = lp.size() == 6 && (starts("nodeu") || starts("nodet") || starts("nodeh")) &&
                           (lp[5] == 'x' || lp[5] == 'y' || lp[5] == 'z');
  const bool integer =
      f == 'k' || f == 'i' || f == 'j' || f == 'm' ||
      (f == 'e' && (lp == "elemmax" || starts("e_num") || starts("e_mat") || starts("e_rea") ||
                    (lp.size() >= 4 && starts("elm") && lp[3] >= '1' && lp[3] <= '9'))) ||
      (f == 'n' && lp != "n_temp" && lp != "n_tmp" && !node_result);
  if (integer) {
    // A ketaN name carries its own width, and only the sign comes from int_digits: keta12 is
    // written with width 12 when int_digits is 8, and with -12 when it is -8 or 0. Two-digit
    // widths run from 10 to 20; beyond that the first digit alone counts, so keta25 uses width 2.
    const int sign = o.int_digits > 0 ? 1 : -1;
    if (lp.size() >= 6 && starts("keta") && lp[4] >= '1' && lp[4] <= '2' && lp[5] >= '0' && lp[5] <= '9') {
      const int n = (lp[4] - '0') * 10 + (lp[5] - '0');
      if (n >= 10 && n <= 20) {
        append_int(out, static_cast<std::int32_t>(half_even(v)), sign * n);
        return;
      }
    }
    if (lp.size() >= 5 && starts("keta") && lp[4] >= '0' && lp[4] <= '9') {
      append_int(out, static_cast<std::int32_t>(half_even(v)), sign * (lp[4] - '0'));
      return;
    }
    if (starts("n_hex_")) {
      append_hex(out, half_even(v), o.hex_digits);
      return;
    }
    append_int(out, script::Roundoff(v), o.int_digits);
    return;
  }
  // A part of digits only, such as a number put in by step 1, keeps the integer format. With a
  // sign or a decimal point it is written as a real.
  if (digits_only(part)) {
    append_int(out, script::Roundoff(v), o.int_digits);
    return;
  }
  append_real(o, out, v);
}

}  // namespace

// Example: "x"+k1+k2+"y" with k1 = 3 and k2 = 4. Only a "+" beside a quote or bracket joins parts;
// the one between k1 and k2 stays in the text as an addition. The parts are x, k1+k2 and y, which
// without integer padding make x7y before the final call.
std::string buf_to_buf(Session& s, int line, std::string_view templ) {
  const std::string w = substitute_tokens(s, templ);

  // Step 2: parts, split at the joins next to quotes and brackets.
  std::vector<Part> parts(1);
  bool in_quote = false, in_bracket = false, literal = false;
  const std::size_t n = w.size();
  auto new_part = [&]() { parts.emplace_back(); };
  for (std::size_t k = 0; k < n; ++k) {
    const char c = w[k];
    const bool last = k + 1 == n;
    const char next = last ? '\0' : w[k + 1];
    const char prev = k == 0 ? '\0' : w[k - 1];
    bool taken = true;
    // The empty branch drops the closing quote or bracket at the very end. It has to come first,
    // since the later tests would treat that character as the start of a part or as text.
    if (last && ((c == '"' && in_quote) || (c == ']' && in_bracket))) {
    } else if (!last && in_quote && c == '"' && next == '+') {
      // Closing a quote opens a part for a possible expression, and the next opening quote opens
      // another. Between two adjoining quoted texts an empty part therefore remains; step 3 skips
      // it, but it counts towards kTemplatePartLimit.
      in_quote = false, literal = false, new_part();
    } else if (!last && in_bracket && c == ']' && next == '+') {
      in_bracket = false, literal = false, new_part();
    } else if (k >= 1 && prev == '"' && c == '+') {
      literal = false, in_quote = false;
    } else if (k >= 1 && prev == ']' && c == '+') {
      literal = false, in_bracket = false;
    } else if (k >= 1 && prev == '+' && c == '"') {
      literal = true, in_quote = true, new_part();
    } else if (k >= 1 && prev == '+' && c == '[') {
      literal = false, in_bracket = true, new_part();
    } else if (k == 0 && c == '"') {
      literal = true, in_quote = true;
    } else if (k == 0 && c == '[') {
      literal = false, in_bracket = true;
    } else if (!last && c == '+' && next == '"') {
      literal = true, in_quote = false;
    } else if (!last && c == '+' && next == '[') {
      literal = false, in_bracket = false;
    } else {
      taken = false;
    }
    if (!taken) {
      parts.back().text += c;
      // The flag is set along with each character, so a part keeps the kind its own text had even
      // if literal has changed by the time the next part opens.
      parts.back().literal = literal;
    }
    if (static_cast<int>(parts.size()) >= kTemplatePartLimit) {
      const std::string count = std::to_string(parts.size());
      script::Write_Message(s, line, "Error Error too long sentence k=" + count,
                            "エラー　１行が長過ぎます　区切って記述してみて下さい　K1=" + count);
      // An overlong line yields an empty string after the error message, not the text gathered so
      // far.
      return {};
    }
  }

  // Step 3: values.
  std::string out;
  for (const Part& part : parts) {
    if (part.text.empty()) continue;
    // The quoted word tab_kugiri stands for a tab character, but only when it is the whole part
    // and in exactly this spelling; within a longer text it is copied as it is.
    if (part.literal)
      out += part.text == "tab_kugiri" ? std::string("\t") : part.text;
    else
      append_expression(s, line, part.text, out);
  }
  return script::buf_to_buf_mama(s, line, out);
}

}  // namespace kv::output
