/*
 * Declares script arrays and assigns, addresses and sorts their elements. Set_Hairetu_define
 * appends names and sizes to the tables in ScriptState. The element assignments find the array
 * there by name, turn the 1-based indices into a flat position with set_hairetu_j and store
 * through write_element. Set_Hairetu works from the items of the current line and Set_Hairetu_to
 * from its arguments, and both meet in assign_element. Names are stored in lower case, so a lookup
 * has to use lower case too, and a declaration has to run before the array is used.
 */
#include "script/arrays.h"

#include <algorithm>
#include <string>

#include "common/graph_state.h"
#include "model/numbers.h"
#include "model/sort.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "script/array_copy.h"
#include "script/builtin_values.h"
#include "script/dispatch_state.h"
#include "script/evaluator.h"
#include "script/handlers.h"
#include "script/literals.h"
#include "script/lookup.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/parameters.h"
#include "script/solver_pick.h"
#include "session/session.h"

namespace kv::script {
using model::lower_copy;
using model::lower_ascii;
namespace {




bool ends_with(std::string_view t, std::string_view tail) {
  return t.size() >= tail.size() && t.substr(t.size() - tail.size()) == tail;
}


std::string num(double v) { return model::number_text(v); }

// The last array named name (lower case), 0 when none.
int last_array(const ScriptState& st, std::string_view name) {
  // Counting down lets the newest of several arrays with the same name win.
  for (int k = std::min(st.arr_count, kArrLast); k >= 1; --k)
    if (st.arr_name[static_cast<std::size_t>(k)] == name) return k;
  return 0;
}

// Sets position p of array a (element index[0..r-1]) to v with its message.
void write_element(Session& s, int i, const std::string& name, int a, int r, const int (&index)[3], long long p,
                   const std::string& type, double v, const std::string& tail) {
  ScriptState& st = s.script;
  std::string shown = name + "[ ";
  for (int k = 0; k < r; ++k) shown += (k ? "][" : "") + std::to_string(index[k]);
  shown += " ]";
  // Both callers have held p to 1..kArrPositions, so the narrowing loses nothing. The Japanese
  // message quotes the old value through slot, which is why the store comes after the text is
  // built.
  double& slot = st.arr_value(a, static_cast<int>(p));
  std::string text = s.app.eng_mode ? "Array " + type + " " + shown + " has been set to " + num(v)
                                    : "配列" + type + " " + shown + " を、" + num(v) + " に設定しました。以前の値=" + num(slot);
  Write_Message(s, i, text + tail);
  slot = v;
}

// Products beyond any table stay far beyond it instead of wrapping.
constexpr long long kSat = 1LL << 61;
long long sat(long long v) { return std::clamp(v, -kSat, kSat); }
long long sat_mul(long long a, long long b) {
  long long r = 0;
  // After an overflow r holds a wrapped product, so the sign is taken from the factors. With each
  // product held to 2^61, an index plus two products stays below the 2^63 limit, and the sums in
  // set_hairetu_j cannot overflow.
  if (__builtin_mul_overflow(a, b, &r)) return (a < 0) != (b < 0) ? -kSat : kSat;
  return sat(r);
}

// A value item that cannot be a complete expression.
bool unfinished_expression(std::string_view v) {
  if (v.empty()) return false;
  char last = v.back();
  if (last == '*' || last == '/' || last == '+' || last == '-' || last == '^' || last == '>') return true;
  long open = 0, close = 0;
  // Parentheses are counted without regard to order: "(1+2" is unfinished, while ")1(" passes and
  // is left to the evaluator.
  for (char c : v) open += c == '(', close += c == ')';
  return open != close;
}

// Names of the line already used by another array, a variable or a parameter.
bool name_in_use(Session& s, int i, const std::string& name) {
  ScriptState& st = s.script;
  // The last argument of jtarget_j selects the table: 4 for arrays, 3 for variables and 0 for
  // parameters, as the tables read with each result show. A result below 1 means that the name was
  // not found.
  if (int a = jtarget_j(s, name, 4); a >= 1) {
    Write_Message(s, i, "ERROR ERROR   Dimension " + st.arr_name[static_cast<std::size_t>(a)] + " has already defined.",
        "エラー、配列２重定義です。既に" + std::to_string(a) + "回目で、設定済。");
    return true;
  }
  if (int v = jtarget_j(s, name, 3); v >= 1) {
    const LineRead src = st.hensuu_src[static_cast<std::size_t>(v)];
    if (src.line == 0) {
      Write_Message(s, i, "Error" + name + "  has already defined as Temporary.");
    } else {
      std::string file = origin_file(st, src.read), line = std::to_string(src.line);
      Write_Message(s, i,
          "Error" + name + "  has already defined. Temporary  (File name=" + file + ")     Line number=" + line,
          "エラー " + name + " 　は、変数で定義済。(ファイル名=" + file + ") " + line + " 行目でも定義されてます。");
    }
    return true;
  }
  if (int p = jtarget_j(s, name, 0); p >= 1) {
    const LineRead src = st.jyousuu_src[static_cast<std::size_t>(p)];
    if (src.line == 0) {
      Write_Message(s, i, "Error" + name + "  has already defined as Parameter.");
    } else {
      std::string file = origin_file(st, src.read), line = std::to_string(src.line);
      Write_Message(s, i,
          "Error" + name + "  has already defined. Parameter  (File name=" + file + ")     Line number=" + line,
          "エラー " + name + " 　は、  パラメータで既に定義済。(ファイル名=" + file + ") " + line + " 行目でも定義されてます。");
    }
    return true;
  }
  return false;
}

// Checks of a declaration made while definitions are checked; false after an error.
bool declaration_acceptable(Session& s, int i, int names, int first) {
  ScriptState& st = s.script;
  auto& tok = st.line_tok;
  // Nine names, the empty separator in item 10 and a first size in item 11. The search for the
  // separator in Set_Hairetu_define ends at eight names and would not recognise this form.
  if (!tok[9].empty() && tok[10].empty() && !tok[11].empty()) {
    Write_Message(s, i, "Error number of array setting at one line must be less than 8.",
        "エラー　一行で８個まで設定可能です。　９個以上設定する場合、２行に分けて記述願います。");
    return false;
  }
  if (st.any_loop_active()) {
    Write_Message(s, i, "ERROR   Canot be defined at loop sentence. ", "エラー 繰返しLoop内では配列定義できません");
    return false;
  }
  for (int n = 1; n <= names; ++n) {
    const std::string& name = tok[static_cast<std::size_t>(n)];
    if (name.empty() || name == "0" || lower_copy(name) == "result") {
      Write_Message(s, i, "ERROR ERROR  wrong statement .", "エラー　不適切な設定です");
      return false;
    }
    // The two checks answer in opposite senses: dame_name_buf is true for a name to refuse,
    // bufcheck_e is true for one to accept.
    if (dame_name_buf(s, name, i) || !bufcheck_e(s, name, i)) return false;
    if (Intcheck(std::string_view(name).substr(0, 1)) || Floatcheck(name)) {
      Write_Message(s, i, "Error please do not set Number.", "エラー　配列設定、数値でなく、適切な文字列を入力して下さい。");
      return false;
    }
  }
  // Only the first size is required. With first = 2, items 2 to 4 may hold sizes, empty ones among
  // items 3 to 10 are passed over, and a filled item 5 is refused as a fourth dimension. A size of
  // 0 is accepted, a negative one is not.
  for (int k = first; k <= 10; ++k) {
    const std::string& item = tok[static_cast<std::size_t>(k)];
    if (item.empty()) {
      if (k != first) continue;
      Write_Message(s, i, "ERROR ERROR.    Please set Num.of Array.");
      return false;
    }
    if (k > first + 2) {
      Write_Message(s, i, "ERROR ERROR Dimension must be less than 3.", "エラー、配列次数オーバー。三次元以上の配列設定不可。");
      return false;
    }
    if (Buf_to_Int(s, i, item) < 0) {
      Write_Message(s, i, "ERROR ERROR.    Integer less than 0  not acceptable.");
      return false;
    }
  }
  for (int n = 1; n <= names; ++n)
    if (name_in_use(s, i, tok[static_cast<std::size_t>(n)])) return false;
  return true;
}

}  // namespace

// The first index runs fastest. With n1 = 4 and n2 = 3, element (2, 3, 2) lies at 2 + 2 * 4 + 1 *
// 12 = 22. Passing the sizes themselves, here 4, 3 and 2, gives the element count 24, and the
// declaration check relies on that. For jdim other than 2 or 3 the result is i itself. The indices
// are not checked here, so callers must test them and the resulting position.
long long set_hairetu_j(const ScriptState& st, int jhh, int jdim, long long i, long long j, long long k) {
  long long n1 = 0, n2 = 0;
  if (jhh >= 1 && jhh <= kArrLast) {
    n1 = st.arr_dim[static_cast<std::size_t>(jhh)].n1;
    n2 = st.arr_dim[static_cast<std::size_t>(jhh)].n2;
  }
  if (jdim == 2) return sat(i + sat_mul(j - 1, n1));
  if (jdim == 3) return sat(i + sat_mul(j - 1, n1) + sat_mul(k - 1, sat_mul(n1, n2)));
  return i;
}

// Returns the array number when item jk is "name[]" of a one-dimensional array, 0 when the item
// does not have that form, and -1 after a message when it has the form but no such array fits.
int hairetu_check_k(Session& s, int i, int jk) {
  const ScriptState& st = s.script;
  const std::string item = lower_copy(st.line_tok[static_cast<std::size_t>(jk)]);
  if (item.size() < 3 || !ends_with(item, "[]")) return 0;
  // A leading sign belongs to the item and not to the name: "-ab[]" is looked up as "ab".
  const std::size_t from = item[0] == '-' || item[0] == '+' ? 1 : 0;
  const std::string_view name = std::string_view(item).substr(from, item.size() - 2 - from);
  // A dims of -1 in the message shows that no array of that name exists.
  int dims = -1, found = 0;
  for (int a = 1; a <= std::min(st.arr_count, kArrLast); ++a) {
    if (st.arr_name[static_cast<std::size_t>(a)] != name) continue;
    dims = st.arr_dim[static_cast<std::size_t>(a)].dims;
    // The last array of the name decides, so a later one with more dimensions clears an earlier
    // match.
    found = dims == 1 ? a : 0;
  }
  if (found >= 1) return found;
  Write_Message(s, i,
                platform::worded(s.app.eng_mode, "エラー　配列設定 %1 に誤りがあります-1 dimension=%2", {item, std::to_string(dims)}));
  return -1;
}

// Finds which of items 6 to 8 is a whole one-dimensional array and returns its direction 1 to 3.
// The result is 0 when there is none or when the other two items do not fit, and the second case
// is reported here.
int hairetu_check_A(Session& s, int i) {
  int found[4] = {0, 0, 0, 0};
  bool any = false;
  for (int j = 1; j <= 3; ++j) {
    found[j] = hairetu_check_k(s, i, 5 + j);
    any = any || found[j] >= 1;
  }
  if (!any) return 0;
  const auto& tok = s.script.line_tok;
  for (int j = 1; j <= 3; ++j) {
    if (found[j] < 1) continue;
    // The modulo picks the two other items in a cycle: j = 1 compares items 7 and 8, j = 2 items 8
    // and 6, j = 3 items 6 and 7. Both must carry the same word, so two arrays on one line do not
    // match.
    const std::string a = lower_copy(tok[static_cast<std::size_t>(5 + (j % 3) + 1)]);
    const std::string b = lower_copy(tok[static_cast<std::size_t>(5 + ((j + 1) % 3) + 1)]);
    if (a == b && (a == "m" || a == "mm" || a == "k" || a == "kk")) return j;
  }
  Write_Message(s, i, "ERROR ERROR array should be set at 1-direction",
      "エラー　配列設定に誤りがあります x増分 y増分 z増分　ひとつだけ配列設定して　残りは m mm または k kk として下さい");
  return 0;
}

void Set_Hairetu_define(Session& s, int i) {
  ScriptState& st = s.script;
  auto& tok = st.line_tok;

  // 1. Names in items 1..K, sizes from item `first`.
  int names = 1, first = 2;
  for (int k = 1; k <= 8; ++k) {
    auto u = static_cast<std::size_t>(k);
    // An empty item between two filled ones separates names from sizes. For "a", "b", empty, "5"
    // the match is at k = 2, giving names = 2 and first = 4. Without a separator there is one name
    // and the sizes start at item 2.
    if (!tok[u].empty() && tok[u + 1].empty() && !tok[u + 2].empty()) {
      names = k;
      first = k + 2;
    }
  }
  // The checks run only in these two modes. Otherwise the names are appended without a search for
  // duplicates, so the tables can hold a name more than once and the lookups have to choose
  // between them.
  if ((st.macro_h || st.kari_mode) && !declaration_acceptable(s, i, names, first)) return;

  // Tested for all names of the line together, before arr_count is raised, so a line that does not
  // fit declares none of them.
  if (st.arr_count + names > kArrLast) {
    Write_Message(s, i, "ERROR ERROR  Number of defined dimension exceed　Limitation. " + std::to_string(kArrLast + 1),
        "エラー、" + std::to_string(kArrLast + 1) + "個以上の配列定義は出来ません");
    return;
  }

  std::string list = " ";
  int last = 0;
  for (int n = 1; n <= names; ++n) {
    const int a = ++st.arr_count;
    std::string& name = st.arr_name[static_cast<std::size_t>(a)];
    name = lower_copy(tok[static_cast<std::size_t>(n)]);
    // A row no store reached since the last clear reads zero already (a
    // store past the row before reaches position 0 only, which stays).
    if (a <= st.arr_value.rows_used()) std::fill_n(st.arr_value.row(a) + 1, kArrPositions, 0.0);
    ArrDim d{};
    int* sizes[3] = {&d.n1, &d.n2, &d.n3};
    for (int k = 0; k < 3; ++k) {
      const std::string& item = tok[static_cast<std::size_t>(first + k)];
      if (item.empty()) continue;
      *sizes[k] = Buf_to_Int(s, i, item);
      // dims follows the last filled size, not the number of filled ones: sizes 3, empty, 2 give
      // dims = 3 with n2 left at 0.
      d.dims = k + 1;
    }
    st.arr_dim[static_cast<std::size_t>(a)] = d;
    list += name;
    list += ' ';
    // A two-dimensional table_x or table_y also changes state outside the script: the graph's menu
    // is marked as shown, its grid rows go back to 0 and a note is added to edit3.
    if (d.dims == 2 && (name == "table_x" || name == "table_y")) {
      s.graph.menu_shown = true;
      s.graph.edit3 += " Array " + name + " not defined. ";
      s.graph.grid_b_rows = 0;
      s.graph.bound_menu_checked = false;
    }
    last = a;
  }

  const ArrDim& d = st.arr_dim[static_cast<std::size_t>(last)];
  // Each name took its sizes from the same items, so the last array stands for the whole line.
  const long long size = set_hairetu_j(st, last, d.dims, d.n1, d.n2, d.n3);
  // The arrays are already entered when this is reported and they stay declared. Element access
  // therefore tests the flat position against kArrPositions again, besides testing each index
  // against its size.
  if (size > kArrPositions) {
    std::string n = std::to_string(size);
    Write_Message(s, i, "ERROR ERROR Dimension number is too big. " + n,
        "エラー、配列数が大き過ぎます。 0も利用された上で上限15000となります。" + n);
    return;
  }
  std::string dims = std::to_string(d.dims);
  std::string sizes = " [ " + std::to_string(d.n1) + " " + std::to_string(d.n2) + " " + std::to_string(d.n3) + " ]";
  Write_Message(s, i, "Define Dimension " + list + " Dimension Number=" + dims + sizes,
      "配列宣言、" + list + " 　次元＝" + dims + sizes + "  定義数=" + std::to_string(st.arr_count));
}

namespace {

// The assignment of the element named by target to the value of the
// expression value; tie_item is the line's third item (its "10" ties table
// elements to parameter cells). On the line form (from_line) the value may
// also be a built-in value of the line's items.
void assign_element(Session& s, int i, std::string_view target, std::string_view value, std::string_view tie_item,
                    bool from_line) {
  // Works in a fixed order: parse the reference, serve selection transfers, evaluate the value,
  // look the array up, check, record ties and store. The parser only collects counts and flags,
  // and the checks further down judge them, so a malformed reference is reported after its value
  // was evaluated.
  ScriptState& st = s.script;
  const bool en = s.app.eng_mode;

  // 3. The reference: name and up to three indices.
  const std::string ref = lower_copy(target);
  std::string name;
  int opens = 0, closes = 0, r = 0;
  int index[3] = {0, 0, 0};
  bool open = false, last_closed = true, ends_with_close = false;
  std::size_t start = 0;
  for (std::size_t p = 0; p < ref.size(); ++p) {
    if (ref[p] == '[') {
      ++opens;
      if (p >= 1) {
        open = true;
        last_closed = false;
        start = p + 1;
        // A bracket directly after "]" opens a further index, so the name is left alone there. In
        // "ab[i][2]" the name "ab" is taken at the first bracket and the second adds only an
        // index.
        if (ref[p - 1] != ']') name = ref.substr(0, p);
      }
    } else if (ref[p] == ']') {
      if (open) {
        last_closed = true;
        ++r;
        // Indices beyond the third are counted in r but not stored, since index has three entries.
        // The r >= 4 check below reports them.
        if (r <= 3) index[r - 1] = Buf_to_Int(s, i, std::string_view(ref).substr(start, p - start));
        open = false;
      }
      // A "]" with nothing open adds no index but is still counted, which makes closes differ from
      // opens.
      ++closes;
      if (p + 1 == ref.size()) ends_with_close = true;
    }
  }

  // 4. Transfers between the array and the selection.
  if (r == 1) {
    const SelectionServices& sel = s.dispatch.handlers.selection;
    void (*transfer)(Session&, int, std::string_view) = nullptr;
    bool is_transfer = true;
    // The length test asks for at least one character of name before the bracket. A transfer
    // leaves before the value is evaluated, and one whose service pointer is null goes to
    // not_available.
    if (ref.size() > 6 && ends_with(ref, "[nsel]")) transfer = sel.nsel_to_Hairetu;
    else if (ref.size() > 6 && ends_with(ref, "[esel]")) transfer = sel.esel_to_Hairetu;
    else if (ref.size() > 7 && ends_with(ref, "[-nsel]")) transfer = sel.Hairetu_to_nsel;
    else is_transfer = false;
    if (is_transfer) return transfer ? transfer(s, i, name) : not_available(s, i);
  }

  // 5. Value.
  double v = 0.0;
  if (from_line) {
    // define_atai signals through zahyoux whether it supplied the value. When it did, v stands and
    // the value text is not evaluated.
    v = define_atai(s, i);
  } else {
    // Clears what an earlier line may have left: a set zahyoux would skip the evaluation below,
    // and the old buf_atai would be appended to this message.
    st.zahyoux = false;
    st.buf_atai.clear();
  }
  if (!st.zahyoux) {
    if (unfinished_expression(value)) {
      Write_Message(s, i, platform::worded(s.app.eng_mode, "エラー　変数 %1 に問題があります。", {std::string(value)}));
      return;
    }
    v = Buf_To_Float(s, i, value);
  }
  // 6. After an error of the run the line changes nothing.
  if (s.status.error_box_shown) return;

  // 7. The last array of that name.
  const int a = last_array(st, name);

  // 8. Checks.
  if (opens != closes) return Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー、配列定義に誤りがあります。"));
  // A reference with no name before its first bracket (or no bracket at all)
  // is malformed, not an undeclared array of no name.
  if (name.empty()) return Write_Message(s, i, platform::worded(s.app.eng_mode, "エラー、配列宣言が不適切です。 %1", {ref}));
  if (a == 0) return Write_Message(s, i, platform::worded(s.app.eng_mode, "エラー、%1 は、配列宣言されていません。", {name}));
  if (r == 0) return Write_Message(s, i, platform::worded(s.app.eng_mode, "エラー、配列宣言が不適切です。 %1", {ref}));
  if (r >= 4)
    return Write_Message(s, i, platform::worded(s.app.eng_mode, "エラー、配列宣言が不適切です。配列個数は３までです。 %1", {ref}));
  const ArrDim& d = st.arr_dim[static_cast<std::size_t>(a)];
  if (r != d.dims)
    return Write_Message(s, i,
                         platform::worded(s.app.eng_mode, "エラー、%1 は、配列数に問題があります。宣言配列数をオーバーしてます。", {name}));
  if (open) return Write_Message(s, i, platform::worded(s.app.eng_mode, "エラー、配列宣言が不適切です。%1", {ref}));
  if (!last_closed || !ends_with_close)
    return Write_Message(s, i, platform::worded(s.app.eng_mode, "エラー、配列宣言が不適切です。 %1", {ref}));
  std::string index_list = "(";
  for (int k = 0; k < r; ++k) index_list += std::to_string(index[k]) + ", ";
  index_list += ")";
  const int sizes[3] = {d.n1, d.n2, d.n3};
  for (int k = 0; k < r; ++k) {
    if (index[k] > sizes[k])
      return Write_Message(s, i, platform::worded(s.app.eng_mode, "エラー、配列数が、定義された値をオーバーしています。%1", {index_list}));
    // Index 0 would reach below the array's own positions.
    if (index[k] < 1) return Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー、配列は、０以上の値でなければなりません。"));
  }

  // 9. Position; an array declared beyond the table has no room for the rest.
  const long long p = set_hairetu_j(st, a, r, index[0], index[1], index[2]);
  if (p < 1 || p > kArrPositions)
    return Write_Message(s, i, platform::worded(s.app.eng_mode, "エラー、配列数が、定義された値をオーバーしています。%1", {index_list}));

  // 10. Ties of table_x / table_y elements to parameter-box cells.
  std::string tie;
  if ((tie_item == "10" || s.solver_pick.qlarin_chosen) && (name == "table_x" || name == "table_y")) {
    const bool x = name == "table_x";
    auto& links = x ? st.table_x_link : st.table_y_link;
    // Cells exist for first indices 1..10 and second indices 1..50 only.
    const bool has_cell = index[0] >= 1 && index[0] <= kTableLinkRows && index[1] >= 1 && index[1] <= kArrLast;
    CellLink* cell = has_cell ? &links[static_cast<std::size_t>(index[0])][static_cast<std::size_t>(index[1])] : nullptr;
    tie = x ? "  *X" : "  *Y";
    // Written before the search, so a value that matches no parameter-box name removes the link
    // the cell had.
    if (cell) *cell = CellLink{-10, -10};
    int kind = 0;
    if (!value.empty()) {
      for (int L = 1; L <= std::min(st.para_line_count, kParaLines); ++L) {
        for (int c = 1; c <= kParaCells; ++c) {
          if (!model::equal_ignoring_case(st.para_name[static_cast<std::size_t>(L)][static_cast<std::size_t>(c)], value))
            continue;
          // The link stores the cell number first and the line second, the reverse of the
          // para_name indexing. When several cells carry the name, the last one found stays
          // linked.
          if (cell) *cell = CellLink{c, L};
          kind = x ? 1 : 2;
          tie += " Pick(" + std::to_string(c) + "-" + std::to_string(L) + ")";
        }
      }
    }
    if (kind) {
      // The last entry of tpara_link serves as the counter, held as a double in its first field,
      // so ties can use entries 1 to kTparaLast - 1. Past that limit the return comes before
      // write_element and the element keeps its value.
      double& count = st.tpara_link[kTparaLast].first;
      count += 1;
      const int n = static_cast<int>(count);
      if (n > kTparaLast - 1) {
        Write_Message(s, i, "ERROR. Too mutch use of table Change Parameter. Exceed limitation 200.",
            "エラー　利用回数が許容範囲 200回 を超えました");
        return;
      }
      for (int k = 1; k <= st.jyousuu_count; ++k) {
        if (!model::equal_ignoring_case(st.jyousuu_name[static_cast<std::size_t>(k)], value)) continue;
        st.tpara_name[static_cast<std::size_t>(n)] = lower_copy(value);
        // The entry holds the first index, 1 for table_x or 2 for table_y, the second index and
        // the value. A tie of table_x[3][2] is stored as 3, 1, 2, v.
        st.tpara_link[static_cast<std::size_t>(n)] = TparaLink{double(index[0]), double(kind), double(index[1]), v};
        tie += " Num=" + std::to_string(index[0]) + " kx=" + std::to_string(kind) + " kk=" + std::to_string(index[1]) +
               " atai=" + num(v) + " PARA=" + st.tpara_name[static_cast<std::size_t>(n)];
      }
    }
  }

  // 11. Integer arrays round half away from zero.
  std::string type;
  if (is_integer_name(ref)) {
    v = Roundoff(v);
    type = en ? "(Integer) " : "(整数) ";
  } else {
    type = en ? "(Real) " : "(実数) ";
  }

  // 12-13.
  write_element(s, i, name, a, r, index, p, type, v, st.buf_atai + tie);
}

}  // namespace

void Set_Hairetu(Session& s, int i) {
  const auto& tok = s.script.line_tok;
  // 1-2.
  if (dame_name(s, i)) return;
  // Empty brackets mean the whole array, which has no single position, so the line goes to the
  // copy routine instead.
  if (model::bufcheck_buf(tok[1], "[]")) {
    set_hairetu_copy(s, i);
    return;
  }
  // Copies: the built-in values of the line may rewrite its items.
  const std::string target = tok[1], value = tok[2], tie = tok[3];
  assign_element(s, i, target, value, tie, true);
}

void Set_Hairetu_to(Session& s, int i, std::string_view target, std::string_view value) {
  if (dame_name_buf(s, target, i)) return;
  // The empty tie item means that only qlarin_chosen can cause table ties on this path.
  assign_element(s, i, target, value, "", false);
}

// Stores into a two-dimensional array and returns false without a message when the array, its
// dimensions or the indices do not fit. The name is compared as given, so it must be in lower
// case, and v is stored without rounding.
bool set_array_element(Session& s, int i, std::string_view name, int e1, int e2, double v) {
  ScriptState& st = s.script;
  const int a = last_array(st, name);
  if (a == 0) return false;
  const ArrDim& d = st.arr_dim[static_cast<std::size_t>(a)];
  if (d.dims != 2 || e1 < 1 || e2 < 1 || e1 > d.n1 || e2 > d.n2) return false;
  const long long p = set_hairetu_j(st, a, 2, e1, e2, 0);
  if (p < 1 || p > kArrPositions) return false;
  const int index[3] = {e1, e2, 0};
  write_element(s, i, std::string(name), a, 2, index, p, s.app.eng_mode ? "(Real) " : "(実数) ", v, "");
  return true;
}

void Set_Hairetu_narabi(Session& s, int i) {
  ScriptState& st = s.script;
  auto& tok = st.line_tok;
  const bool en = s.app.eng_mode;

  // 1. The first one-dimensional array of that name.
  const std::string name = lower_copy(tok[1]);
  // other remembers a same-named array with different dimensions, so the message can tell a wrong
  // dimension from an undeclared name.
  int a = 0, other = 0;
  for (int k = 1; k <= std::min(st.arr_count, kArrLast); ++k) {
    if (st.arr_name[static_cast<std::size_t>(k)] != name) continue;
    if (st.arr_dim[static_cast<std::size_t>(k)].dims == 1) {
      a = k;
      break;
    }
    other = k;
  }
  if (a == 0) {
    if (other == 0) return Write_Message(s, i, "ERROR wrong dimension", "エラー　設定にミスがあります　配列" + tok[1] + "は、未定義です。");
    std::string dims = std::to_string(st.arr_dim[static_cast<std::size_t>(other)].dims);
    return Write_Message(s, i, "ERROR wrong dimension " + dims,
               "エラー　一次元配列のみ並替機能利用可能です。 配列 " + tok[1] + " は、" + dims + " 次元です");
  }

  // 2-4.
  const int dir = Buf_to_Int(s, i, tok[2]);
  const int lo = Buf_to_Int(s, i, tok[3]);
  const int hi = Buf_to_Int(s, i, tok[4]);
  if (dir != 1 && dir != -1)
    return Write_Message(s, i, "ERROR wrong setting　set to 1 othewise -1",
               "エラー　設定ミスです　2番目は　1 または　-1　と設定して下さい");
  if (hi < lo || lo < 1)
    return Write_Message(s, i, "ERROR wrong dimension", "エラー　設定にミスがあります　入力項目3番目　4番目が間違っています");
  const int n1 = st.arr_dim[static_cast<std::size_t>(a)].n1;
  // An array declared beyond the table ends with the table.
  if (hi > n1 || hi > kArrPositions) {
    std::string N = std::to_string(n1);
    return Write_Message(s, i, "ERROR. Exceed Defined Dimension.   4th input must be less than " + N,
               "エラー　入力4番目が上限を超えています　配列" + tok[1] + "の　配列数は" + N + "です");
  }

  // 5-6. Keys s * value in the shared sort arrays.
  model::ModelStore& m = s.model;
  int n = hi - lo + 1;
  // The sort arrays are filled from entry 1 to n with entry 0 left out, so their size has to
  // exceed n.
  if (static_cast<std::size_t>(n) >= m.sort_key.size() || static_cast<std::size_t>(n) >= m.sort_index.size()) {
    std::string N = std::to_string(n);
    return Write_Message(s, i, "ERROR ERROR Dimension number is too big. " + N,
               "エラー、配列数が大き過ぎます。 0も利用された上で上限15000となります。" + N);
  }
  double* value = st.arr_value.row(a);
  // Lists at most eight values for the message. It reads the array row at the time of the call, so
  // the "before" list has to be taken ahead of the write-back.
  auto list_of = [&](int count) {
    std::string t;
    for (int r = 0; r < count && r < 8; ++r) {
      double x = value[lo + r];
      t += ' ';
      model::append_henkan_xxx_keta_e2(t, x, x < 0 ? 6 : 5, 0);
    }
    if (count > 8) t += "…";
    return t;
  };
  const std::string before = list_of(n);
  for (int r = 1; r <= n; ++r) {
    // For dir = -1 the keys are negated, so an ascending sort yields descending values: 3, 1, 2
    // becomes -3, -2, -1 and is written back as 3, 2, 1.
    m.sort_key[static_cast<std::size_t>(r)] = dir * value[lo + r - 1];
    m.sort_index[static_cast<std::size_t>(r)] = r;
  }
  model::MergeSort_Perfect(m, 1, n);

  // 7. Thinning of keys closer than the tolerance to their predecessor.
  std::string note;
  if (!tok[5].empty()) {
    const double t = Buf_To_Float(s, i, tok[5]);
    // q is the position for the number of kept values, the last declared one when item 6 is empty.
    // Both range checks on it return before the array is written.
    const int q = tok[6].empty() ? n1 : Buf_to_Int(s, i, tok[6]);
    if (q > kArrPositions)
      return Write_Message(
          s, i, platform::worded(s.app.eng_mode, "エラー、配列数が、定義された値をオーバーしています。(%1, )", {std::to_string(q)}));
    if (q < 1) return Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー、配列は、０以上の値でなければなりません。"));
    int kept = n;
    if (t > 0) {
      kept = 1;
      double prev = m.sort_key[1];
      for (int r = 2; r <= n; ++r) {
        double key = m.sort_key[static_cast<std::size_t>(r)];
        // The comparison is with the preceding key, even if that one was dropped. Keys 1, 1.4,
        // 1.8, 3 with t = 0.5 leave 1 and 3. kept stays below r before the increment, so
        // compacting in place overwrites no unread key.
        if (key - prev >= t) m.sort_key[static_cast<std::size_t>(++kept)] = key;
        prev = key;
      }
    }
    note = kept == n ? "  Total Num. " + std::to_string(n) + " has not changed. Tolerance=" + num(t)
                     : "  Total Original Num. " + std::to_string(n) + " has changed to " + std::to_string(kept) +
                           " Tolerance=" + num(t);
    value[q] = kept;
    n = kept;
  }

  // 8-9.
  for (int r = 1; r <= n; ++r) value[lo + r - 1] = dir * m.sort_key[static_cast<std::size_t>(r)];
  Write_Message(s, i,
                platform::worded(s.app.eng_mode, "並替　%1～%2　%3%4%5%6",
                                 {std::to_string(lo), std::to_string(hi), before, (en ? " -->" : " →"), list_of(n), note}));
}

}  // namespace kv::script
