/*
 * Evaluates the arithmetic text of script items to a number. Buf_To_Float first rewrites the text,
 * turning array indexes into integers and adding brackets that give ^, / and * their rank, then
 * reduces the innermost bracket group to number text until none is left. Each group goes through
 * Buf_To_Float_2x, which resolves the names and works strictly from left to right.
 * prepare_expression and evaluate_prepared split the two stages so that a rewritten text can be
 * evaluated again. Errors are reported as they are met, and err_flag of the script state ends the
 * reduction.
 */
#include "script/evaluator.h"

#include "script/prepared_expression.h"

#include <array>
#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

#include "model/numbers.h"
#include "model/text.h"
#include "platform/codepage.h"
#include "script/array_refs.h"
#include "script/builtin_names.h"
#include "script/coord_getters.h"
#include "script/literals.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::script {
using model::lower_ascii;
namespace {

inline bool is_digit_evaluator(char c) { return c >= '0' && c <= '9'; }
// Operators of a group. Besides the usual ones, ">" takes the larger and "<" the smaller of two
// values, and "\" gives the integer remainder.
inline bool is_op(char c) {
  return c == '>' || c == '<' || c == '^' || c == '/' || c == '*' || c == '\\' || c == '+' || c == '-';
}
// A "-" at k that is the sign of an exponent (digit, "e", "-").
inline bool exponent_minus(const std::string& t, std::size_t k) {
  // In "2e-3" the "-" at position 2 follows "e" and a digit, so it belongs to the number and must
  // not split it.
  return t[k] == '-' && k >= 2 && (t[k - 1] == 'e' || t[k - 1] == 'E') && is_digit_evaluator(t[k - 2]);
}


// Calls that Buf_To_Buf_Sin encloses in an extra pair of brackets. An entry must be exactly four
// bytes long, since the search compares four bytes.
constexpr std::array<const char*, 20> kWrapped = {
    "sin(", "cos(", "tan(", "asi(", "aco(", "ata(", "cot(", "abs(", "inx(", "inz(",
    "ffn(", "xxn(", "yyn(", "zzn(", "xxj(", "yyj(", "zzj(", "xxe(", "yye(", "zze("};

enum class Fn { None, Sin, Cos, Tan, Cot, Asi, Aco, Ata, Sgn, Abs, Inx, Inz, Ffn, Xn, Yn, Zn, Xj, Yj, Zj, Xe, Ye, Ze };

// Finds the function whose three letters stand directly before the bracket at open, in any case.
// Fn::None means a plain group, whose value is kept as it is.
Fn function_at(const std::string& t, std::size_t open) {
  if (open < 3) return Fn::None;
  char a = lower_ascii(t[open - 3]), b = lower_ascii(t[open - 2]), c = lower_ascii(t[open - 1]);
  struct Entry {
    char a, b, c;
    Fn f;
  };
  static constexpr Entry table[] = {
      {'s', 'i', 'n', Fn::Sin}, {'c', 'o', 's', Fn::Cos}, {'t', 'a', 'n', Fn::Tan}, {'c', 'o', 't', Fn::Cot},
      {'a', 's', 'i', Fn::Asi}, {'a', 'c', 'o', Fn::Aco}, {'a', 't', 'a', Fn::Ata}, {'s', 'g', 'n', Fn::Sgn},
      {'a', 'b', 's', Fn::Abs}, {'i', 'n', 'x', Fn::Inx}, {'i', 'n', 'z', Fn::Inz}, {'f', 'l', 'x', Fn::Ffn},
      {'f', 'f', 'n', Fn::Ffn}, {'x', 'x', 'n', Fn::Xn},  {'y', 'y', 'n', Fn::Yn},  {'z', 'z', 'n', Fn::Zn},
      {'x', 'x', 'j', Fn::Xj},  {'y', 'y', 'j', Fn::Yj},  {'z', 'z', 'j', Fn::Zj},  {'x', 'x', 'e', Fn::Xe},
      {'y', 'y', 'e', Fn::Ye},  {'z', 'z', 'e', Fn::Ze}};
  for (const Entry& e : table)
    if (e.a == a && e.b == b && e.c == c) return e.f;
  return Fn::None;
}

constexpr double kDeg = std::numbers::pi / 180.0;

void divide_by_zero(Session& s, int i) {
  Write_Message(s, i, "ERROR ERROR divide by 0   /0.", "エラー   ０で割られています");
}

void integer_range(Session& s, int i, double x) {
  std::string n = model::number_text(x);
  Write_Message(s, i, "ERROR ERROR " + n + " is out of the integer range.",
          "エラー   " + n + " は整数の範囲を超えています。");
}

// The fraction of |x| as its text shows it (1 to 3 decimals), else computed.
double fraction_of(double x) {
  char b[model::kNumTextMax];
  std::string_view t(b, model::write_number_text(b, x));
  std::size_t p = t.find('.');
  // Taking the digits from the text gives 3 / 10 for 2.3, where subtracting 2 would leave
  // 0.2999999999999998. Text with an exponent is left out, because its digits after the point are
  // not the fraction.
  if (p != std::string_view::npos && t.find('E') == std::string_view::npos) {
    std::string_view d = t.substr(p + 1);
    if (!d.empty() && d.size() <= 3) {
      int v = 0;
      for (char c : d) v = v * 10 + (c - '0');
      return v / (d.size() == 1 ? 10.0 : d.size() == 2 ? 100.0 : 1000.0);
    }
  }
  double a = std::fabs(x);
  return a - std::trunc(a);
}

// Applies a function to the group value; false after a reported error.
bool apply(Session& s, int i, Fn f, double x, double& out) {
  switch (f) {
    case Fn::Sin:
      // Angles are in degrees. Pi has no exact double, so sin(180) would come out as a tiny number
      // instead of 0; cos at 90 and 270 is treated likewise.
      out = std::fabs(x) == 180.0 ? 0.0 : std::sin(x * kDeg);
      return true;
    case Fn::Cos: {
      double a = std::fabs(x);
      out = (a == 90.0 || a == 270.0) ? 0.0 : std::cos(x * kDeg);
      return true;
    }
    case Fn::Tan:
    case Fn::Cot: {
      // The angle is compared in hundredths of a degree within one turn: 450 gives 45000, which
      // leaves 9000 and is refused, and so is 90.004, while 90.01 gives 9001 and passes.
      double t = std::fmod(std::fabs(model::round_half_even(100.0 * x)), 36000.0);
      if (t == 9000.0 || t == 27000.0 || !std::isfinite(x)) {
        std::string n = model::number_text(x);
        Write_Message(s, i, "Error    tan(" + n + ")is not accetable", "エラー   tan(" + n + ")は、範囲外で算出できません");
        return false;
      }
      double v = std::fabs(x) == 180.0 ? 0.0 : std::tan(x * kDeg);
      if (f == Fn::Cot) {
        if (v == 0.0) {
          divide_by_zero(s, i);
          return false;
        }
        v = 1.0 / v;
      }
      out = v;
      return true;
    }
    case Fn::Asi:
    case Fn::Aco:
      // Written as a negated test so that a value that is not a number is refused as well.
      if (!(std::fabs(x) <= 1.0)) {
        Write_Message(s, i, "Error Less than -1 or greater than 1 is not acceptable",
                "エラー   -1より小さい値 または　1より大きい値　です。");
        return false;
      }
      out = (f == Fn::Asi ? std::asin(x) : std::acos(x)) / kDeg;
      return true;
    case Fn::Ata:
      out = std::atan(x) / kDeg;
      return true;
    case Fn::Sgn:
      out = model::Sgn(x);
      return true;
    case Fn::Abs:
      out = std::fabs(x);
      return true;
    case Fn::Inx:
      // Rounds down, also below zero: inx(-1.5) is -2, while inz(-1.5) is -1.
      out = std::floor(x);
      return true;
    case Fn::Inz:
      out = std::ceil(x);
      return true;
    case Fn::Ffn:
      out = fraction_of(x);
      return true;
    case Fn::Xn: case Fn::Yn: case Fn::Zn: case Fn::Xj: case Fn::Yj: case Fn::Zj:
    case Fn::Xe: case Fn::Ye: case Fn::Ze: {
      int n = 0;
      // A fractional number is rounded half to even, so xxn(2.5) asks for node 2.
      if (!to_int(x, n)) {
        integer_range(s, i, x);
        return false;
      }
      int kx = 0;
      bool element = false;
      switch (f) {
        case Fn::Xn: kx = 1; break;
        case Fn::Yn: kx = 2; break;
        case Fn::Zn: kx = 3; break;
        case Fn::Xj: kx = -1; break;
        case Fn::Yj: kx = -2; break;
        case Fn::Zj: kx = -3; break;
        case Fn::Xe: kx = 1; element = true; break;
        case Fn::Ye: kx = 2; element = true; break;
        default: kx = 3; element = true; break;
      }
      // The smallest int has no positive counterpart, so it is passed on unchanged rather than
      // overflowing.
      int neg = n == INT_MIN ? INT_MIN : -n;
      // Both ends are the same number, which asks the getters for one node or one element.
      out = element ? zahyou_gete(s, i, neg, neg, 1, kx) : zahyou_getn(s, i, neg, neg, 1, kx);
      return !s.script.err_flag;
    }
    case Fn::None:
      break;
  }
  out = x;
  return true;
}

// The context of the unknown-name message: "," + items 0..8 of the line.
std::string line_context(const Session& s) {
  std::string c;
  for (int k = 0; k <= 8; ++k) {
    c += ',';
    c += s.script.line_tok[static_cast<std::size_t>(k)];
  }
  return c;
}

// Rules 1 to 7 of item resolution; false for an unknown name.
bool resolve(Session& s, int i, const std::string& item, double& v) {
  const ScriptState& st = s.script;
  for (int k = 1; k <= st.loop_levels && k <= kLoopLevels; ++k) {
    // The item arrives in lower case and is compared exactly, so a loop variable matches only if
    // its stored name is in lower case. Array names further down follow the same rule.
    if (st.loop_active[k] && item == st.loop_var[k]) {
      // The first factor is widened so that the product cannot overflow an int. Counter 2, step 10
      // and offset 101 give 121.
      long long val = static_cast<long long>(st.loop_tab.counter[k]) * st.loop_tab.step[k] + st.loop_tab.offset[k];
      v = static_cast<double>(val);
      return true;
    }
  }
  // Text that passes as a number is settled here, so no variable or parameter of the same spelling
  // can take its place.
  if (Floatcheck(item)) return to_real(item, v);
  if (builtin_name_value(s, i, item, v)) return true;
  if (s.app.edition == Edition::RNVetch && parametric_name_value(s, i, item, v)) return true;
  for (int k = 1; k <= st.hensuu_count; ++k) {
    if (model::equal_ignoring_case(item, st.hensuu_name[static_cast<std::size_t>(k)])) {
      v = st.hensuu_value[static_cast<std::size_t>(k)];
      return true;
    }
  }
  for (int k = 1; k <= st.jyousuu_count; ++k) {
    if (model::equal_ignoring_case(item, st.jyousuu_name[static_cast<std::size_t>(k)])) {
      v = st.jyousuu_value[static_cast<std::size_t>(k)];
      return true;
    }
  }
  // Array reference: base name before the last "[" at position 3 or later
  // that does not follow "]".
  std::size_t lb = std::string::npos;
  // For "tbl[2][3]" the second "[" follows "]" and is passed over, so the one at position 3 is
  // found and the base is "tbl". The whole item goes on, because all its indexes are needed.
  for (std::size_t k = item.size(); k-- > 2;) {
    if (item[k] == '[' && item[k - 1] != ']') {
      lb = k;
      break;
    }
  }
  if (lb != std::string::npos) {
    std::string_view base(item.data(), lb);
    for (int k = 1; k <= st.arr_count && k <= kArrLast; ++k) {
      if (base == st.arr_name[static_cast<std::size_t>(k)]) {
        v = Hai_to_Float(s, i, k, item);  // reports its own errors
        return true;
      }
    }
  }
  return false;
}

}  // namespace

// Rounds half away from zero and holds the result to the int range instead of failing; a value
// that is not a number gives 0.
int Roundoff(double x) {
  if (!(x == x)) return 0;
  double r = model::round_half_away(x);
  if (r >= 2147483647.0) return INT_MAX;
  if (r <= -2147483648.0) return INT_MIN;
  return static_cast<int>(r);
}

bool to_int(double x, int& out, bool half_away) {
  if (!std::isfinite(x)) return false;
  // The range is tested after rounding, because rounding can carry a value past the limit. On
  // false, out keeps its old value. 2.5 gives 2 by default and 3 with half_away.
  double r = half_away ? model::round_half_away(x) : model::round_half_even(x);
  if (r > 2147483647.0 || r < -2147483648.0) return false;
  out = static_cast<int>(r);
  return true;
}

// Puts an extra pair of brackets around function calls. The later bracketing step looks for the
// left operand back to the nearest operator, even inside a call: "sin(a+b)*2" alone would become
// "sin(a+(b)*2)" and double the angle. Wrapped first, it becomes "(sin(a+(b))*2)", where the sine
// is finished before the product.
std::string Buf_To_Buf_Sin(std::string_view buf) {
  std::string t(buf);
  std::size_t from = 0;
  for (;;) {
    // The first name that starts no later than 5 bytes before the end.
    std::size_t p = std::string::npos;
    for (std::size_t k = from; k + 6 <= t.size() && p == std::string::npos; ++k) {
      for (const char* w : kWrapped) {
        if (t.compare(k, 4, w) == 0) {
          p = k;
          break;
        }
      }
    }
    if (p == std::string::npos) break;
    // The ")" that closes the call, counted from the argument's second byte.
    std::size_t close = std::string::npos;
    int depth = 0;
    for (std::size_t k = p + 5; k < t.size(); ++k) {
      if (t[k] == '(') {
        ++depth;
      } else if (t[k] == ')') {
        if (depth == 0) {
          close = k;
          break;
        }
        --depth;
      }
    }
    if (close == std::string::npos) break;
    // The later position goes in first, so p still points at the name. Afterwards close + 2 is the
    // added ")", from which the search goes on.
    t.insert(close + 1, 1, ')');
    t.insert(p, 1, '(');
    from = close + 2;
  }
  return t;
}

namespace {

// The unknown-name error of item k (0-based) of count items of a group.
void undefined_item(Session& s, int i, const std::string& it, std::string_view buf, std::size_t k, std::size_t count) {
  std::string ctx = line_context(s);
  if (s.app.eng_mode) {
    Write_Message(s, i, "Error Error   Parameter or Temporary " + it + "　is not defined. " + ctx + " " + std::string(buf));
  } else {
    Write_Message(s, i, "エラー   パラメータ　または　変数 " + it + "　が未定義です。" + ctx + " " + std::string(buf) + "  " +
                            std::to_string(count) + "  " + ctx + " " + std::to_string(k + 1) + " " + std::to_string(count));
  }
}

// A value that is no finite number never enters the model.
double finite_value(Session& s, int i, std::string_view buf, double v) {
  // Infinity or a value that is not a number is reported and replaced by 0.
  if (std::isfinite(v)) return v;
  Write_Message(s, i, "ERROR Value is not finite " + std::string(buf), "エラー 値が有限の数ではありません " + std::string(buf));
  return 0.0;
}

}  // namespace

// Evaluates text without round brackets from left to right, all operators having equal rank:
// "3>1+5" is the larger of 3 and 1, plus 5, so 8. The rank of ^, / and * comes only from the
// brackets added earlier.
double Buf_To_Float_2x(Session& s, int i, std::string_view buf) {
  if (buf.empty()) return 0.0;
  double whole;
  // Taken directly when the whole text is one number, as a group reduced to its value is.
  if (Floatcheck(buf) && to_real(buf, whole)) return whole;

  // Items with the operator before each; the first item's operator is "*".
  std::array<std::string, 18> fixed_items;
  // Items beyond the eighteenth go to the vectors. The item, op_of and val helpers hide the split,
  // so the rest can count straight through.
  std::vector<std::string> more_items;
  std::array<char, 18> fixed_ops{};
  std::vector<char> more_ops;
  std::size_t count = 0;
  auto start_item = [&](char op) {
    if (count < fixed_items.size()) {
      fixed_items[count].clear();
      fixed_ops[count] = op;
    } else {
      more_items.emplace_back();
      more_ops.push_back(op);
    }
    ++count;
  };
  auto item = [&](std::size_t k) -> std::string& { return k < fixed_items.size() ? fixed_items[k] : more_items[k - fixed_items.size()]; };
  auto op_of = [&](std::size_t k) { return k < fixed_ops.size() ? fixed_ops[k] : more_ops[k - fixed_ops.size()]; };

  // Letters are folded as names compare: never the second byte of a
  // double-byte character.
  bool trail = platform::is_cp932_lead(static_cast<unsigned char>(buf[0]));
  start_item('*');
  // The first byte is not tested as an operator, so a leading sign stays with its item: "-5+3"
  // gives "-5" and "3".
  item(0).push_back(trail ? buf[0] : lower_ascii(buf[0]));
  for (std::size_t k = 1; k < buf.size(); ++k) {
    char c = buf[k], p = buf[k - 1];
    // The second byte of a CP932 character can have the code of "\" or "^", so it is copied
    // without being tested as an operator or folded.
    if (trail) {
      trail = false;
      item(count - 1).push_back(c);
      continue;
    }
    trail = platform::is_cp932_lead(static_cast<unsigned char>(c));
    bool op = is_op(c);
    if (op && c == '-') {
      // A "-" after an operator is a sign. Negative groups written back need this: "2*(0-3)"
      // becomes "2*-3", and "5-(0-3)" becomes "5--3", which gives 8.
      if (is_op(p)) op = false;
      else if ((p == 'e' || p == 'E') && k >= 2 && is_digit_evaluator(buf[k - 2])) op = false;
    }
    if (op)
      start_item(c);
    else
      item(count - 1).push_back(lower_ascii(c));
  }

  std::array<double, 18> fixed_vals{};
  std::vector<double> more_vals(count > 18 ? count - 18 : 0);
  auto val = [&](std::size_t k) -> double& { return k < 18 ? fixed_vals[k] : more_vals[k - 18]; };
  for (std::size_t k = 0; k < count; ++k) {
    // All the names are resolved before any arithmetic, so an unknown name ends the group with
    // kMissing ahead of, say, a division by zero.
    if (!resolve(s, i, item(k), val(k))) {
      undefined_item(s, i, item(k), buf, k, count);
      return kMissing;
    }
  }

  // Starting at 1 with "*" as the first operator makes the first step yield the first item itself.
  double acc = 1.0;
  for (std::size_t k = 0; k < count; ++k) {
    double v = val(k);
    switch (op_of(k)) {
      case '*':
        acc *= v;
        break;
      case '/':
        if (v == 0.0) {
          divide_by_zero(s, i);
          return 0.0;
        }
        acc /= v;
        break;
      case '\\': {
        int a = 0, b = 0;
        if (!to_int(acc, a, true) || !to_int(v, b, true)) {
          // Names the operand that failed: the right one if the left fits an int.
          integer_range(s, i, to_int(acc, a, true) ? v : acc);
          return 0.0;
        }
        if (b == 0) {
          divide_by_zero(s, i);
          return 0.0;
        }
        // The remainder takes the sign of the left side: -7 and 3 give -1. In 64 bits the smallest
        // int with -1 is no overflow. Both sides were rounded first, so 7.5 and 4 give 8 and 4,
        // hence 0.
        acc = static_cast<double>(static_cast<long long>(a) % static_cast<long long>(b));
        break;
      }
      case '+':
        acc += v;
        break;
      case '-':
        acc -= v;
        break;
      case '>':
        acc = acc > v ? acc : v;
        break;
      case '<':
        acc = acc < v ? acc : v;
        break;
      case '^': {
        bool whole_exp = std::isfinite(v) && v == std::trunc(v);
        // A negative base is accepted only with a whole exponent of at least 1. Otherwise it is
        // reported and its magnitude is used.
        if (acc < 0.0 && (v < 1.0 || !whole_exp)) {
          std::string n = model::number_text(acc);
          Write_Message(s, i, "Error Error.  " + n + "is not integer.", "エラー   " + n + "が正数でありません");
          acc = std::fabs(acc);
        }
        // Zero exponents and a zero base are settled before the logarithm, which has no finite
        // value at 0. Whole exponents use pow, so that (0-2)^3 keeps its sign and gives -8.
        if (v == 0.0)
          acc = 1.0;
        else if (acc == 0.0 && v > 0.0)
          acc = 0.0;
        else if (whole_exp)
          acc = std::pow(acc, v);
        else
          acc = std::exp(v * std::log(acc));
        break;
      }
    }
  }
  return acc;
}

namespace {

bool bracket_error(Session& s, int i, const std::string& t) {
  Write_Message(s, i, "ERROR  " + t + "  Usage of () is wrong", "エラー   " + t + "　の、括弧に不整合があります。");
  return false;
}

// The rewriting of Buf_To_Float up to the bracket groups; false after a
// bracket error (reported).
bool rewrite_expression(Session& s, int i, std::string_view buf, std::string& t) {
  t.assign(buf);

  // Index and sign pass, right to left.
  std::size_t remembered = std::string::npos;
  // Going right to left, a replacement changes only text already passed, so positions still to
  // come hold. With n = 2, "tbl[n+1]" becomes "tbl[3]"; left as it was, the "+" would split the
  // reference into two items.
  for (std::size_t k = t.size(); k-- > 0;) {
    char c = t[k];
    if (c == ']') {
      // The last byte inside the index, so the length from k + 1 is remembered - k.
      remembered = k == 0 ? std::string::npos : k - 1;
    } else if (c == '[') {
      if (remembered != std::string::npos && remembered >= k + 1) {
        std::string idx = t.substr(k + 1, remembered - k);
        if (!Intcheck(idx)) t.replace(k + 1, remembered - k, std::to_string(Buf_to_Int(s, i, idx)));
        remembered = std::string::npos;
      }
    } else if (c == '(' && k + 1 < t.size() && t[k + 1] == '-') {
      // "(-a" becomes "(0-a", because a sign kept in front of a name would make it part of the
      // name.
      t.insert(k + 1, 1, '0');
      // The "]" still waiting for its "[" moved one byte right with it.
      if (remembered != std::string::npos) ++remembered;
    }
  }

  // Balance test (counts only).
  long sq = 0, rd = 0;
  for (char c : t) {
    if (c == '[') ++sq;
    else if (c == ']') --sq;
    else if (c == '(') ++rd;
    else if (c == ')') --rd;
  }
  if (sq != 0 || rd != 0) return bracket_error(s, i, t);

  t = Buf_To_Buf_Sin(t);
  // The same zero for a leading sign. It also settles the rank: "-2^2" becomes "0-(2^2)" and gives
  // -4.
  if (t[0] == '-' || t[0] == '+') t.insert(0, 1, '0');

  // Brackets around the operands of ^, then /, then *.
  for (char op : {'^', '/', '*'}) {
    std::size_t from = 0;
    for (;;) {
      std::size_t q = t.find(op, from);
      if (q == std::string::npos) break;
      std::size_t n = t.size();
      std::size_t end_ins;  // where ")" goes
      if (q + 1 < n && t[q + 1] == '(') {
        // A bracketed right operand ends at its own ")", and the new one is put just before it:
        // "2*(3+4)" becomes "(2*(3+4))".
        end_ins = n;
        int depth = 0;
        for (std::size_t k = q + 2; k < n; ++k) {
          if (t[k] == '(') {
            ++depth;
          } else if (t[k] == ')') {
            if (depth == 0) {
              end_ins = k;
              break;
            }
            --depth;
          }
        }
      } else {
        end_ins = n;
        int depth = 0;
        for (std::size_t k = q + 1; k < n; ++k) {
          char c = t[k];
          if (c == '(') {
            ++depth;
          } else if (c == ')') {
            if (depth == 0) {
              end_ins = k;
              break;
            }
            --depth;
          } else if (is_op(c) && !exponent_minus(t, k)) {
            end_ins = k;
            break;
          }
        }
      }
      std::size_t start = 0;
      // The search for the left operand does not heed brackets. "(1+2)*3" becomes "(1+(2)*3)",
      // which reduces to "(1+2*3)" and, worked left to right, still gives 9.
      for (std::size_t k = q; k-- > 0;) {
        if (is_op(t[k]) && !exponent_minus(t, k)) {
          start = k + 1;
          break;
        }
      }
      t.insert(end_ins, 1, ')');
      t.insert(start, 1, '(');
      // The "(" added on the left moved the operator to q + 1, so the search resumes just after
      // it. "2^3^2" ends as "(2^(3)^2)" and gives 64, the left power first.
      from = q + 2;
    }
  }

  return true;
}

// The bracket groups of a rewritten text, innermost first, each written back
// as a 15-digit number; then the last group.
double evaluate_groups(Session& s, int i, std::string t) {
  char num[model::kNumTextMax];
  for (;;) {
    // The first ")" and the nearest "(" before it enclose a group with no brackets inside. Each
    // round removes one such pair, so the loop ends.
    std::size_t close = t.find(')');
    if (close == std::string::npos) break;
    std::size_t open = close == 0 ? std::string::npos : t.rfind('(', close - 1);
    if (open == std::string::npos) {
      bracket_error(s, i, t);
      return 0.0;
    }
    // An operator with nothing on one side leaves an empty group: an empty name.
    if (close == open + 1) {
      undefined_item(s, i, "", t, 0, 1);
      return kMissing;
    }
    double v = Buf_To_Float_2x(s, i, std::string_view(t).substr(open + 1, close - open - 1));
    if (s.script.err_flag) return 0.0;
    Fn f = function_at(t, open);
    std::size_t from = open;
    if (f != Fn::None) {
      if (!apply(s, i, f, v, v)) {
        return 0.0;
      }
      // The three letters of the function are replaced together with its group, so only the result
      // stays in the text.
      from = open - 3;
    }
    std::size_t len = model::write_number_text(num, v);
    t.replace(from, close - from + 1, num, len);
  }
  return Buf_To_Float_2x(s, i, t);
}

}  // namespace

// Does the work that need not be repeated when the same text is evaluated again. Blank text, or
// text starting with "*", is returned as a default object.
PreparedExpression prepare_expression(Session& s, int i, std::string_view buf) {
  PreparedExpression e;
  if (buf.empty() || buf[0] == '*') return e;
  if (buf[0] != '-' && buf[0] != '+' && Floatcheck(buf) && to_real(buf, e.literal)) {
    e.kind = PreparedExpression::Kind::Literal;
    return e;
  }
  // Rewriting turns indexes into numbers, which would fix the variables' values at this moment.
  // Text with "[" is therefore kept as it came and rewritten at each evaluation. Without "[",
  // rewriting reads no variable, so its result stays valid.
  if (buf.find('[') != std::string_view::npos) {
    e.kind = PreparedExpression::Kind::Indexed;
    e.text.assign(buf);
    return e;
  }
  e.kind = rewrite_expression(s, i, buf, e.text) ? PreparedExpression::Kind::Text : PreparedExpression::Kind::Error;
  return e;
}

double evaluate_prepared(Session& s, int i, const PreparedExpression& e) {
  using K = PreparedExpression::Kind;
  switch (e.kind) {
    case K::Literal: return finite_value(s, i, "", e.literal);
    // The text is passed by value and consumed in a copy, so the prepared expression can be used
    // again.
    case K::Text: return finite_value(s, i, e.text, evaluate_groups(s, i, e.text));
    case K::Indexed: return Buf_To_Float(s, i, e.text);
    default: return 0.0;
  }
}

double Buf_To_Float(Session& s, int i, std::string_view buf) {
  if (buf.empty() || buf[0] == '*') return 0.0;
  // A plain literal goes through every step unchanged: take it directly.
  double literal;
  if (buf[0] != '-' && buf[0] != '+' && Floatcheck(buf) && to_real(buf, literal)) return finite_value(s, i, buf, literal);
  std::string t;
  if (!rewrite_expression(s, i, buf, t)) return 0.0;
  return finite_value(s, i, buf, evaluate_groups(s, i, std::move(t)));
}

// Rounds half to even: "5/2" gives 2 and "7/2" gives 4. A value outside the int range is reported
// and gives 0. Rewriting calls this for array indexes, so an index may itself be an expression.
int Buf_to_Int(Session& s, int i, std::string_view buf) {
  double x = Buf_To_Float(s, i, buf);
  int n = 0;
  if (!to_int(x, n)) {
    integer_range(s, i, x);
    return 0;
  }
  return n;
}

}  // namespace kv::script
