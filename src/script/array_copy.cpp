#include "script/array_copy.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "model/numbers.h"
#include "model/text.h"
#include "script/arrays.h"
#include "script/evaluator.h"
#include "script/lookup.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::script {
namespace {

constexpr int kMaxRefs = 8;

// One "name[]" in an item: where the reference starts and ends (one past
// the "]") and the lower-cased name.
struct Ref {
  std::size_t start = 0, end = 0;
  std::string name;
  int array = 0;
};

bool name_stop(char c) {
  return c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == '(' || c == '\\';
}

// The "[]" references of text in order; false when there are more than max.
bool find_refs(std::string_view text, std::array<Ref, kMaxRefs>& refs, int& count) {
  count = 0;
  for (std::size_t p = text.find("[]"); p != std::string_view::npos; p = text.find("[]", p + 2)) {
    if (count == kMaxRefs) return false;
    std::size_t start = p;
    while (start > 0 && !name_stop(text[start - 1])) --start;
    Ref& r = refs[static_cast<std::size_t>(count++)];
    r.start = start;
    r.end = p + 2;
    r.name = model::lower_copy(text.substr(start, p - start));
  }
  return true;
}

bool same_dims(const ArrDim& a, const ArrDim& b) {
  return a.n1 == b.n1 && a.n2 == b.n2 && a.n3 == b.n3 && a.dims == b.dims;
}

void sentence_error(Session& s, int i) { Write_Message(s, i, "Error sentence is not correct.", "エラー　記述が不適切です"); }

// The value as an operand that keeps its sign wherever it is put: a bare
// "-2" after "^" or at the start of the text would be read as a subtraction.
void append_operand(std::string& out, double v) {
  if (v < 0) {
    out.push_back('(');
    model::append_number_text(out, v);
    out.push_back(')');
  } else {
    model::append_number_text(out, v);
  }
}

}  // namespace

void set_hairetu_copy(Session& s, int i) {
  ScriptState& st = s.script;
  const std::string target_item = st.line_tok[1];
  const std::string expr = model::lower_copy(st.line_tok[2]);

  // 1. Names.
  std::array<Ref, kMaxRefs> targets, sources;
  int target_count = 0, source_count = 0;
  if (!find_refs(target_item, targets, target_count) || !find_refs(expr, sources, source_count)) {
    sentence_error(s, i);
    return;
  }
  const std::string target = target_count ? targets[0].name : std::string();

  // 2. Lookup: target first, then the sources in order.
  const int ta = jtarget_j(s, target, 4);
  if (ta < 1) {
    Write_Message(s, i, "Error dimension of array " + target + " not defined yet.",
        "エラー 配列 " + target + " 設定されていません k=0");
    return;
  }
  const ArrDim& td = st.arr_dim[static_cast<std::size_t>(ta)];
  for (int k = 0; k < source_count; ++k) {
    Ref& r = sources[static_cast<std::size_t>(k)];
    r.array = jtarget_j(s, r.name, 4);
    if (r.array < 1) {
      Write_Message(s, i, "Error dimension of array " + r.name + " not defined yet.",
          "エラー 配列 " + r.name + " 設定されていません k=" + std::to_string(k + 1));
      return;
    }
    const ArrDim& sd = st.arr_dim[static_cast<std::size_t>(r.array)];
    if (!same_dims(sd, td)) {
      std::string pairs;
      const std::pair<int, int> values[] = {{sd.n1, td.n1}, {sd.n2, td.n2}, {sd.n3, td.n3}, {sd.dims, td.dims}};
      for (const auto& [a, b] : values) pairs += std::to_string(a) + "-" + std::to_string(b) + " ";
      Write_Message(s, i, "Error value of dimension of the array" + r.name + " must me same to that of " + target + ".",
          "エラー 配列 " + target + " と " + r.name + " 次元(dimension)と配列数は、同じでないと行けません " + pairs);
      return;
    }
  }

  // 3. Form of the target.
  if (target_count != 1 || target_item.empty() || target_item.back() != ']') {
    sentence_error(s, i);
    return;
  }

  // 4. Values. A declaration that was too large, or has a missing size, is
  // held to the table.
  const long long last = set_hairetu_j(st, ta, td.dims, td.n1, td.n2, td.n3);
  const int n = static_cast<int>(std::clamp<long long>(last, 0, kArrPositions));
  auto& values = st.arr_value;
  if (source_count == 0) {
    const double v = Buf_To_Float(s, i, st.line_tok[2]);
    for (int p = 1; p <= n; ++p) values(ta, p) = v;
  } else if (source_count == 1 && sources[0].start == 0 && sources[0].end == expr.size()) {
    const int sa = sources[0].array;
    for (int p = 1; p <= n; ++p) values(ta, p) = values(sa, p);
  } else {
    // Each reference is replaced where it stands, so that a name that ends
    // another one (b[] inside ab[]) is never touched by mistake.
    std::string text;
    text.reserve(expr.size() + static_cast<std::size_t>(source_count) * 24);
    for (int p = 1; p <= n; ++p) {
      text.clear();
      std::size_t from = 0;
      for (int k = 0; k < source_count; ++k) {
        const Ref& r = sources[static_cast<std::size_t>(k)];
        text.append(expr, from, r.start - from);
        append_operand(text, values(r.array, p));
        from = r.end;
      }
      text.append(expr, from, std::string::npos);
      const double v = Buf_To_Float(s, i, text);
      // One message for a fault the expression has at every position.
      if (st.err_flag) break;
      values(ta, p) = v;
    }
  }

  // 5. Report.
  std::string names;
  for (int k = 0; k < source_count; ++k) names += " " + sources[static_cast<std::size_t>(k)].name;
  const std::string count = std::to_string(n);
  Write_Message(s, i, "All Value of the array " + target + " has replaced by " + names + ".  Num.=" + count,
      "配列 " + target + " の値を　配列 " + names + " より置換。総数=" + count);
}

bool check_hens_para_hai(Session& s, int i, int /*lists*/) {
  const ScriptState& st = s.script;
  if (!st.moji_123_enabled) return true;
  // A slot counts as used when it holds a value; "*" is the mark of a slot never set.
  auto clashes = [&](const std::string& name) {
    if (name.size() != 6 || model::lower_copy(std::string_view(name).substr(0, 5)) != "cha__") return false;
    const char d = name[5];
    if (d < '0' || d > '5') return false;
    const std::string& v = st.moji_123[static_cast<std::size_t>(d - '0')];
    return !v.empty() && v != "*";
  };
  for (int k = std::min(st.hensuu_count, static_cast<int>(st.hensuu_name.size()) - 1); k >= 1; --k) {
    const std::string& name = st.hensuu_name[static_cast<std::size_t>(k)];
    if (clashes(name)) {
      Write_Message(s, i, "Error " + name + " has already used at temporary double. ", "エラー" + name + " 変数で、設定済です");
      return false;
    }
  }
  for (int k = std::min(st.jyousuu_count, static_cast<int>(st.jyousuu_name.size()) - 1); k >= 1; --k) {
    const std::string& name = st.jyousuu_name[static_cast<std::size_t>(k)];
    if (clashes(name)) {
      Write_Message(s, i, "Error " + name + " has already used at Parameter.", "エラー" + name + " パラメータで、設定済です");
      return false;
    }
  }
  for (int k = std::min(st.arr_count, kArrLast); k >= 1; --k) {
    const std::string& name = st.arr_name[static_cast<std::size_t>(k)];
    if (clashes(name)) {
      Write_Message(s, i, "Error " + name + " has already used at Array.", "エラー" + name + " 配列で、設定済です");
      return false;
    }
  }
  return true;
}

}  // namespace kv::script
