#include "import/deck_lines.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "import/deck_state.h"
#include "model/message_channel.h"
#include "model/model_store.h"
#include "model/path_names.h"
#include "model/text.h"
#include "platform/codepage.h"
#include "platform/english_words.h"
#include "script/literals.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::import {
namespace {

std::string_view trim(std::string_view f) {
  while (!f.empty() && (f.front() == ' ' || f.front() == '\t')) f.remove_prefix(1);
  while (!f.empty() && (f.back() == ' ' || f.back() == '\t')) f.remove_suffix(1);
  return f;
}

// The fields of a data line: text between commas, the last one closed by the
// line's end when no comma closes it.
class Fields {
 public:
  explicit Fields(std::string_view line) : rest_(line), done_(false) {}
  bool next(std::string_view& f) {
    if (done_) return false;
    const std::size_t c = rest_.find(',');
    if (c == std::string_view::npos) {
      f = rest_;
      done_ = true;
      return true;
    }
    f = rest_.substr(0, c);
    rest_.remove_prefix(c + 1);
    if (rest_.empty()) done_ = true;  // the closing comma ends the line
    return true;
  }

 private:
  std::string_view rest_;
  bool done_;
};

// Commas of the line after a closing one is appended: its field count.
int field_count(std::string_view line) {
  int n = 0;
  for (char c : line) n += c == ',';
  return (line.empty() || line.back() != ',') ? n + 1 : n;
}

// A limit the read runs into: a notice in the window; an error in the
// message list of a batch run, which has no one to show a notice to. Limit
// when the error was written.
LineRead limit_notice(Session& s, const std::string& text) {
  if (!s.app.batch_mode) {
    s.ui.notice(text);
    return LineRead::Ok;
  }
  script::Write_Message(s, 0, script::is_error_text(text) ? text : (s.app.eng_mode ? "ERROR " : "エラー ") + text);
  return LineRead::Limit;
}

}  // namespace

bool field_to_int(std::string_view f, int& out) {
  f = trim(f);
  if (!f.empty() && f.front() == '+') f.remove_prefix(1);
  if (f.empty()) return false;
  long long v = 0;
  auto r = std::from_chars(f.data(), f.data() + f.size(), v);
  if (r.ec != std::errc() || r.ptr != f.data() + f.size() || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

bool field_to_real(std::string_view f, double& out) {
  f = trim(f);
  // The usual forms convert straight away; a bare exponent sign needs its "E".
  // A value beyond the doubles (1e400) is no number a model can hold.
  if (script::to_real(f, out)) return std::isfinite(out);
  return script::to_real(model::buf_to_bufe(f), out) && std::isfinite(out);
}

namespace {
// What compress_to does with each byte: its folded form, and whether it is
// kept (blanks and tabs are not).
struct ByteFold {
  std::array<char, 256> fold{};
  std::array<unsigned char, 256> keep{};
};
constexpr ByteFold kByteFold = [] {
  ByteFold b;
  for (int c = 0; c < 256; ++c) {
    b.fold[static_cast<std::size_t>(c)] = model::lower_ascii(static_cast<char>(c));
    b.keep[static_cast<std::size_t>(c)] = c != ' ' && c != '\t';
  }
  return b;
}();
}  // namespace

void compress_to(std::string& out, std::string_view buf) {
  // Every line of a deck passes here: one pass over pointers, each byte
  // written and the write kept or not, so blanks cost no branch.
  out.resize(buf.size());
  char* o = out.data();
  const char* p = buf.data();
  const char* const end = p + buf.size();
  while (p < end) {
    const auto c = static_cast<unsigned char>(*p++);
    // Lead bytes all have the high bit: a deck's ASCII takes one test.
    if (c >= 0x80 && platform::is_cp932_lead(c) && p < end) {
      *o++ = static_cast<char>(c);  // a trail byte is never folded
      *o++ = *p++;
      continue;
    }
    *o = kByteFold.fold[c];
    o += kByteFold.keep[c];
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
}

std::string compressx(std::string_view buf) {
  std::string out;
  compress_to(out, buf);
  return out;
}

// A name in double quotes after the last "input =" of the line, as written
// (blanks and case kept); empty when the name is not quoted.
static std::string quoted_input_name(std::string_view line) {
  const std::string low = model::lower_copy(line);
  for (std::size_t at = low.rfind("input"); at != std::string::npos; at = at == 0 ? std::string::npos : low.rfind("input", at - 1)) {
    std::size_t k = at + 5;
    while (k < low.size() && (low[k] == ' ' || low[k] == '\t')) ++k;
    if (k >= low.size() || low[k] != '=') continue;
    ++k;
    while (k < low.size() && (low[k] == ' ' || low[k] == '\t')) ++k;
    if (k >= low.size() || low[k] != '"') return {};
    const std::size_t close = line.find('"', k + 1);
    return close == std::string_view::npos ? std::string() : std::string(line.substr(k + 1, close - k - 1));
  }
  return {};
}

std::string Input_file_front_check(std::string_view buf_file, std::string_view buf_line) {
  const std::string line = compressx(buf_line);
  const std::size_t at = line.rfind("input=");
  if (at == std::string::npos) return "*";
  const std::size_t from = at + 6;
  const std::size_t comma = line.find(',', from);
  std::string name = quoted_input_name(buf_line);
  if (name.empty()) name = line.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
  // An absolute name is taken as it is.
  if ((name.size() >= 2 && name[1] == ':') || (!name.empty() && (name[0] == '/' || name[0] == '\\'))) return name;
  return model::Dname_path_ya(buf_file) + name;
}

int youso_setten_checkx(std::string_view buf) {
  const std::string h = model::lower_copy(buf);
  const std::size_t n = h.size();
  auto at = [&](std::size_t i, std::string_view w) { return i + w.size() <= n && h.compare(i, w.size(), w) == 0; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  int code = 0;
  if (n == 0) return 0;
  if (h[0] == '*') {
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const char a = h[i], b = h[i + 1];
      if (b == 'd') continue;
      if (a == '2' || b == '2') {
        code = 2;
        continue;
      }
      if (digit(a) && digit(b)) {
        const int v = (a - '0') * 10 + (b - '0');
        if (v >= 10 && v <= 20) {
          code = v;
          break;
        }
      }
      if (b >= '3' && b <= '9') {
        code = b - '0';
        break;
      }
    }
    static constexpr std::pair<std::string_view, int> kWords[] = {
        {"s6", 6},   {"s8", 8},   {"s4", 4},   {"s3", 3},    {"4r", 4},    {"8r", 8},   {"d4r", 4},
        {"s4r", 4},  {"3d4", 4},  {"3d6", 6},  {"3d8", 8},   {"3d10", 10}, {"3d15", 15}, {"3d20", 20}};
    for (std::size_t i = 0; i < n; ++i)
      for (const auto& [w, c] : kWords)
        if (at(i, w)) code = c;
  } else if (h[0] == '!') {
    static constexpr std::pair<std::string_view, int> kTypes[] = {{"641", 2}, {"341", 4},  {"741", 4}, {"761", 3},
                                                                  {"781", 4}, {"342", 10}, {"361", 8}, {"362", 20}};
    for (std::size_t i = 0; i < n; ++i)
      for (const auto& [w, c] : kTypes)
        if (at(i, w)) code = c;
  } else {
    // A "d" in the last three characters names no kind.
    for (std::size_t i = 0; i + 3 < n; ++i) {
      if (h[i] != 'd' || !digit(h[i + 1])) continue;
      code = h[i + 1] - '0';
      if (digit(h[i + 2])) code = code * 10 + (h[i + 2] - '0');
    }
  }
  return code;
}

bool solid_check_cal(Session& s, std::string_view buf) {
  const std::string h = model::lower_copy(buf);
  bool solid = false;
  for (std::string_view w : {"3d4", "3d6", "3d8", "3d10", "3d15"}) solid = solid || h.find(w) != std::string::npos;
  if (h.find("3d20") != std::string::npos) {
    s.deck.c3d20 = true;
    solid = true;
  }
  return solid;
}

bool solid_check_adv(std::string_view buf) {
  for (std::string_view w : {"solid", "341", "342", "361", "362"})
    if (buf.find(w) != std::string_view::npos) return true;
  return false;
}

NodeLineFields read_node_fields(std::string_view buf) {
  NodeLineFields out;
  // A number alone is a node at the origin: its coordinates default to 0.
  if (buf.empty()) return out;
  out.empty = false;
  Fields fs(buf);
  std::string_view f;
  fs.next(f);
  out.number_ok = field_to_int(f, out.number);
  if (!out.number_ok) return out;
  for (int k = 0; k < 3 && fs.next(f); ++k) {
    if (trim(f).empty()) continue;
    if (!field_to_real(f, out.xyz[k])) {
      out.coords_ok = false;
      break;
    }
  }
  return out;
}

LineRead store_node_fields(Session& s, const NodeLineFields& f) {
  model::ModelStore& m = s.model;
  if (f.empty) return LineRead::Ok;
  if (!f.number_ok) return LineRead::BadNumber;
  const int num = f.number;
  const int max_num = m.caps.node_num_max, cap = m.caps.ne_capacity;
  const bool bad_num = num < 1 || num >= max_num;
  const bool full = m.node_count >= cap || static_cast<std::size_t>(m.node_count) + 1 >= m.node_num.size();
  if (bad_num || full) {
    LineRead said = LineRead::Ok;
    if (!s.app.stop_flag) {
      const bool en = s.app.eng_mode;
      std::string text;
      if (bad_num)
        text += platform::worded(en, "節点番号が上限超です 上限= %1  節点番号=%2", {std::to_string(max_num), std::to_string(num)}) +
                (full ? " " : "");
      if (full) text += platform::worded(en, "節点数が上限超です 　上限= %1", {std::to_string(cap)});
      said = limit_notice(s, text);
    }
    s.app.stop_flag = true;
    return said;
  }
  if (!f.coords_ok) return LineRead::BadNumber;
  const int r = ++m.node_count;
  const auto R = static_cast<std::size_t>(r);
  m.node_num[R] = num;
  model::set_node_index(m, num, r);
  model::TNodeRow& row = m.node_xyz[R];
  row[1] = f.xyz[0];
  row[2] = f.xyz[1];
  row[3] = f.xyz[2];
  return LineRead::Ok;
}

LineRead set_nodex(Session& s, std::string_view buf) { return store_node_fields(s, read_node_fields(buf)); }

ElemLineFields read_elem_fields(std::string_view buf) {
  ElemLineFields out;
  out.count = field_count(buf);
  out.first_bad = out.count;
  // Only a line of two or more node fields is stored.
  if (out.count < 3) return out;
  Fields fs(buf);
  std::string_view f;
  for (int j = 0; fs.next(f); ++j) {
    int v = 0;
    if (!field_to_int(f, v)) {
      out.first_bad = j;
      break;
    }
    if (j < ElemLineFields::kKept) out.value[j] = v;
  }
  return out;
}

LineRead store_elem_fields(Session& s, const ElemLineFields& f, int& fields) {
  model::ModelStore& m = s.model;
  const int k = f.count - 1;
  fields = k;
  if (k < 2) return LineRead::Ok;
  const int cap = m.caps.ne_capacity;
  if (m.elem_count >= cap || static_cast<std::size_t>(m.elem_count) + 1 >= m.elem_node.size()) {
    LineRead said = LineRead::Ok;
    if (!s.app.stop_flag)
      said = limit_notice(s, s.app.eng_mode ? "Number of elements exceed limitation " + std::to_string(cap)
                                            : "要素総数が　上限 " + std::to_string(cap) + " を超えました　　　要素読込中･･･");
    s.app.stop_flag = true;
    return said;
  }
  // Numbers first, so that a line that does not convert leaves no row.
  if (f.first_bad <= k) return LineRead::BadNumber;
  const int number = f.value[0];
  const int slots = std::min(m.node_slots, 10);

  const int e = ++m.elem_count;
  const auto E = static_cast<std::size_t>(e);
  model::TElemNodeRow& row = m.elem_node[E];
  for (int j = 1; j <= 10; ++j) row[static_cast<std::size_t>(j)] = j <= slots && j <= k ? f.value[j] + s.deck.import_node_offset : 0;
  model::TElemAttrRow& attr = m.elem_attr[E];
  attr[1] = attr[2] = attr[3] = 1;
  const int limit = std::abs(m.caps.face_limit);
  LineRead said = LineRead::Ok;
  if (number > limit) {
    if (!s.app.stop_flag)
      said = limit_notice(s, s.app.eng_mode ? "ERROR Element Number Exceed Limitation " + std::to_string(limit) + "  Element=" + std::to_string(number)
                                     : "エラー　要素番号が　上限 " + std::to_string(limit) + " を超えました  要素番号=" + std::to_string(number));
    s.app.stop_flag = true;
  } else {
    attr[4] = number;
  }
  if (k == 10) attr[1] = -1;
  return said;
}

LineRead set_elemx(Session& s, std::string_view buf, int& fields) { return store_elem_fields(s, read_elem_fields(buf), fields); }

LineRead set_elem2x(Session& s, std::string_view buf, int kx2, int& fields) {
  model::ModelStore& m = s.model;
  // A comma is put after the line and before it where none stands there.
  int commas = 0;
  for (char c : buf) commas += c == ',';
  const bool append = buf.empty() || buf.back() != ',';
  const bool prefix = !buf.empty() && buf.front() != ',';
  const int k = commas + append + prefix - 1;
  std::string_view body = buf;
  if (!prefix && !body.empty()) body.remove_prefix(1);
  if (!append && !body.empty()) body.remove_suffix(1);
  fields = k;
  if (k < 1 || k + kx2 > 28 || m.elem_count < 1) return LineRead::Ok;
  model::TElemNodeRow& row = m.elem_node[static_cast<std::size_t>(m.elem_count)];
  Fields fs(body);
  std::string_view f;
  for (int j = 1; j <= k && fs.next(f); ++j) {
    if (kx2 + j > std::min(m.node_slots, 10)) break;
    int n = 0;
    if (!field_to_int(f, n)) return LineRead::BadNumber;
    row[static_cast<std::size_t>(kx2 + j)] = n + s.deck.import_node_offset;
  }
  if (k + kx2 == 10) m.elem_attr[static_cast<std::size_t>(m.elem_count)][1] = -1;
  return LineRead::Ok;
}

}  // namespace kv::import
