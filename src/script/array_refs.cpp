/*
 * Resolves a reference such as tbl[1][j+1][2] to the value of the element or to its flat position.
 * Both entry points cut the text into indices with extract, hand them to check, and turn a fault
 * into one message and a result of 0. They differ in the evaluator given to extract: Hai_to_Float
 * rounds the result of Buf_To_Float_2x, while Hai_to_Floatj takes the integer from Buf_to_Int.
 */
#include "script/array_refs.h"

#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "model/numbers.h"
#include "platform/english_words.h"
#include "script/arrays.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::script {
namespace {

struct Indices {
  int count = 0;  // every index met; only the first three are kept
  int v[3] = {0, 0, 0};
};

// Walks the reference: each "[" ... "]" pair is one index, evaluated by eval.
template <class Eval>
Indices extract(std::string_view buf, Eval eval) {
  Indices r;
  std::size_t start = 0, end = 0;
  bool has_start = false, has_end = false;
  for (std::size_t k = 0; k < buf.size(); ++k) {
    if (buf[k] == '[') {
      // A second "[" before the closing bracket moves start forward, so the text given to eval
      // contains no bracket.
      start = k + 1;
      has_start = true;
    } else if (buf[k] == ']') {
      end = k;  // one past the index text
      has_end = true;
    }
    if (has_start && has_end) {
      // end can lie before start when a stray "]" came first. In "]a[3" the pair completes at "["
      // with end 0 and start 3, and without this test the unsigned difference would become a huge
      // length.
      std::string_view text = end > start ? buf.substr(start, end - start) : std::string_view();
      int n = eval(text);
      if (r.count < 3) r.v[r.count] = n;
      ++r.count;
      has_start = has_end = false;
    }
  }
  return r;
}

// Half to even; a value beyond the Integer range keeps its sign so that the
// size checks refuse it.
int round_index(double x) {
  int n = 0;
  if (to_int(x, n)) return n;
  // A result of 0 fails the NotPositive test in check, so a NaN index is reported and addresses no
  // element.
  if (std::isnan(x)) return 0;
  return x > 0 ? INT_MAX : INT_MIN;
}

enum class Fault { None, NoIndex, TooMany, CountDiffers, NotPositive, AboveSize };

// position is usable only while fault is None. place stays 0 for faults of the reference as a
// whole.
struct Checked {
  Fault fault = Fault::None;
  int place = 0;  // 1-based index that failed
  int position = 0;
};

Checked check(const ScriptState& st, int jhh, const Indices& ix) {
  auto fail = [](Fault f, int place) { return Checked{f, place, 0}; };
  if (ix.count == 0) return fail(Fault::NoIndex, 0);
  // Leaves before the loop below, which reads the three entries of ix.v and sizes by count.
  if (ix.count >= 4) return fail(Fault::TooMany, 0);
  const ArrDim& d = st.arr_dim[static_cast<std::size_t>(jhh)];
  if (ix.count != d.dims) return fail(Fault::CountDiffers, 0);
  const int sizes[3] = {d.n1, d.n2, d.n3};
  for (int p = 0; p < ix.count; ++p) {
    if (ix.v[p] <= 0) return fail(Fault::NotPositive, p + 1);
    if (ix.v[p] > sizes[p]) return fail(Fault::AboveSize, p + 1);
  }
  // For an array declared 4 by 3, the reference [2][3] gives 2 + (3 - 1) * 4 = 10.
  long long pos = set_hairetu_j(st, jhh, d.dims, ix.v[0], ix.v[1], ix.v[2]);
  // An array declared beyond the table's positions has no place for the rest.
  if (pos < 1 || pos > kArrPositions) return fail(Fault::AboveSize, ix.count);
  return Checked{Fault::None, 0, static_cast<int>(pos)};
}

bool valid_array(const ScriptState& st, int jhh) { return jhh >= 1 && jhh <= kArrLast && jhh <= st.arr_count; }

}  // namespace

double Hai_to_Float(Session& s, int i, int jhh, std::string_view buf) {
  // Tested before jhh, because a text that starts with a bracket has no array name. The value is
  // returned even though an error is written.
  if (buf.size() >= 2 && buf.front() == '[' && buf.back() == ']') {
    double v = Buf_To_Float_2x(s, i, buf.substr(1, buf.size() - 2));
    Write_Message(s, i,
                  platform::worded(s.app.eng_mode, "エラー　配列ではありません　値=%1 %2", {model::number_text(v), std::string(buf)}));
    return v;
  }
  ScriptState& st = s.script;
  // A number outside the declared arrays gives 0 without a message, unlike the faults below.
  if (!valid_array(st, jhh)) return 0.0;
  Indices ix = extract(buf, [&](std::string_view t) { return round_index(Buf_To_Float_2x(s, i, t)); });
  Checked c = check(st, jhh, ix);
  if (c.fault == Fault::None) return std::as_const(st.arr_value)(jhh, c.position);
  const bool en = s.app.eng_mode;
  const std::string text(buf);
  switch (c.fault) {
    case Fault::None:
      break;
    case Fault::NoIndex:
      Write_Message(s, i, en ? "ERROR、Wrong array definition" : "エラー、配列に問題があります。ディメンジョンが、０です。");
      break;
    case Fault::TooMany:
      Write_Message(s, i, en ? "ERROR、Wrong array definition  Number of array exceed limitation."
                             : "エラー、配列に問題があります。ディメンジョンが、４以上です。");
      break;
    case Fault::CountDiffers:
      Write_Message(s, i, en ? "ERROR、Wrong array definition" : "エラー、配列に問題があります。定義された配列数と不一致です。");
      break;
    case Fault::NotPositive: {
      std::string n = std::to_string(ix.v[c.place - 1]);
      Write_Message(s, i, en ? "ERROR、Wrong array definition" + n + text : "エラー、配列に問題があります。" + n + text);
      break;
    }
    case Fault::AboveSize:
      Write_Message(s, i, en ? std::string("ERROR、Wrong array definition Number of array exceed limitation.")
                             : "エラー、配列に問題があります。定義した容量を越えています。k,jdim=" + std::to_string(c.place) +
                                   "," + std::to_string(ix.count) + " " + text);
      break;
  }
  return 0.0;
}

int Hai_to_Floatj(Session& s, int i, int jhh, std::string_view buf) {
  ScriptState& st = s.script;
  if (!valid_array(st, jhh)) return 0;
  Indices ix = extract(buf, [&](std::string_view t) { return Buf_to_Int(s, i, t); });
  Checked c = check(st, jhh, ix);
  // check accepts positions from 1 upwards, so a returned 0 can be told apart from a real
  // position.
  if (c.fault == Fault::None) return c.position;
  const bool en = s.app.eng_mode;
  const std::string text(buf);
  switch (c.fault) {
    case Fault::None:
      break;
    case Fault::NoIndex:
    case Fault::TooMany:
      Write_Message(s, i, en ? "ERROR ERROR Wrong dimention " + text : "エラー、配列に問題があります。" + text);
      break;
    case Fault::CountDiffers:
      Write_Message(s, i, en ? "ERROR ERROR Wrong dimention " : "エラー、配列に問題があります。定義された配列数と不一致です。");
      break;
    case Fault::NotPositive: {
      std::string n = std::to_string(ix.v[c.place - 1]);
      Write_Message(s, i, en ? "ERROR ERROR Wrong dimention Dimention=" + n : "エラー、配列に問題があります。配列数＝" + n);
      break;
    }
    case Fault::AboveSize: {
      const ArrDim& d = st.arr_dim[static_cast<std::size_t>(jhh)];
      // When the flat position, and not one index, left the table, place is the last index. The
      // message can then show an index that lies within the size beside it.
      const int sizes[3] = {d.n1, d.n2, d.n3};
      std::string sz = std::to_string(sizes[c.place - 1]);
      std::string n = std::to_string(ix.v[c.place - 1]);
      Write_Message(s, i, en ? "ERROR ERROR Wrong dimention Dimention=" + sz + " Dimention=" + n
                             : "エラー、配列数が不足です。宣言数＝" + sz + " 使用配列数＝" + n);
      break;
    }
  }
  return 0;
}

}  // namespace kv::script
