/*
 * Registers the statements that write nodes, elements or heat-boundary nodes. Each takes its
 * number k from out_count, checks limits and settings, copies the script selection flags into
 * column k of out_elem_sel and ends in confirm, which writes the message and adds the picker
 * entry. What is particular to a form goes into row k of nout_fmt or eout_opt, or into the code of
 * the current plan entry. A refused statement returns before confirm. Set_Dennetu_Out adds its
 * plan entry and raises out_count itself; the others do neither.
 */
#include "output/node_elem_statements.h"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

#include "common/fluent_faces.h"
#include "model/queries.h"
#include "model/solver_codes.h"
#include "model/text.h"
#include "output/out_combo.h"
#include "script/output_plan.h"
#include "output/registration.h"
#include "output/unv_fields.h"
#include "output/writer_row.h"
#include "platform/english_words.h"
#include "script/dispatch_state.h"
#include "script/evaluator.h"
#include "script/handlers.h"
#include "script/messages.h"
#include "session/session.h"
#include "script/solver_pick.h"

namespace kv::output {
namespace {

using script::Write_Message;

bool starts_node_elem_statements(std::string_view t, std::string_view p) { return t.substr(0, p.size()) == p; }

int quote_count(std::string_view t) { return static_cast<int>(std::count(t.begin(), t.end(), '"')); }

bool no_solver_node_elem_statements(Session& s, int i, bool yet) {
  if (s.output.out_range[0].first != 0) return false;
  Write_Message(s, i, yet ? "ERROR　ERROR.　Solver is not defined yet." : "ERROR　ERROR.　Solver is not defined.",
                "エラー　ソルバー設定を行って下さい");
  return true;
}

int out_k(Session& s) {
  ensure_statement_rows(s.output, s.model.caps.out_group_capacity);
  return s.output.out_count;
}

// Marks column k of out_elem_sel from the script selection; the count.
int mark_column(Session& s, int k, bool nodes) {
  model::ModelStore& m = s.model;
  const int rows = nodes ? m.node_count : m.elem_count;
  int n = 0;
  for (int r = 1; r <= rows; ++r) {
    const bool f = nodes ? m.node_flag[static_cast<std::size_t>(r)][2] : m.elem_flag[static_cast<std::size_t>(r)][2];
    // Nodes and elements share this table, r being a node row or an element row. Unselected rows
    // are written as well, which clears what an earlier use of column k left in them.
    m.out_elem_sel.set(static_cast<std::size_t>(r), static_cast<std::size_t>(k), f);
    n += f ? 1 : 0;
  }
  return n;
}

// Confirmation of statement k, its picker entry and row of out_combo_ref.
void confirm(Session& s, int i, int k, std::string_view text, std::string_view kind = " ") {
  Write_Message(s, i, text);
  const auto& tok = s.script.line_tok;
  // The picker entry takes the code of the plan entry at out_plan_count, so a caller that changes
  // that code, as Set_nout does for univ, must do it before this call.
  const int entry = s.output.out_plan_count;
  add_out_entry(s, k, std::to_string(k) + std::string(kind) + tok[0] + " " + blunk(tok[1]), s.script.msg_no,
                s.output.out_plan[static_cast<std::size_t>(entry)].code, i);
}

// The width check: true (after the message) when the largest node number
// does not fit the integer width.
bool width_refused(Session& s, int i, int base, std::string_view en_head, std::string_view ja_head) {
  const int d = s.output.int_digits;
  const std::int64_t L = width_limit(d, base);
  // A negative cache means the largest node number is not known yet. M is a reference, so the
  // value found is kept for the statements that follow.
  int& M = s.output.nodemax_cache;
  if (M < 0) M = model::Nodemax(s.model);
  if (M < L) return false;
  const std::string tail = "  Acceptablle max node number=" + std::to_string(L) +
                           "  Max node number at the model=" + std::to_string(M);
  const std::string ja_tail = "  出力可能な節点番号上限値=" + std::to_string(L) + "  現モデルの最大節点番号=" + std::to_string(M);
  Write_Message(s, i, std::string(en_head) + std::to_string(d) + tail, std::string(ja_head) + std::to_string(d) + ja_tail);
  return true;
}

}  // namespace

// Returns base to the power of the digit count, less 1; a negative count is taken by its size. 5
// digits give 99999 in base 10, 4 digits give 65535 in base 16, and 0 digits give 0.
std::int64_t width_limit(int digits, int base) {
  std::int64_t v = 1;
  const int n = digits < 0 ? -digits : digits;
  for (int j = 0; j < n; ++j) {
    // Tested before multiplying, as signed overflow is undefined. 19 decimal digits stop here,
    // because 10^18 is above INT64_MAX / 10.
    if (v > INT64_MAX / base) return INT64_MAX;
    v *= base;
  }
  return v - 1;
}

// Builds row k of nout_fmt, the texts set around one node line: p[1] before the node number, p[2]
// between number and X, p[3] between X and Y, p[4] between Y and Z, p[5] after Z. p[0] stays empty
// in each form. The first item picks a ready set for a known format; any other first item makes
// items 1 to 5 the texts themselves.
void Set_nout(Session& s, int i) {
  OutputPlan& o = s.output;
  const auto& tok = s.script.line_tok;
  const bool eng = s.app.eng_mode;
  const int cap = s.model.caps.out_group_capacity;
  const int k = out_k(s);
  if (k >= cap) {
    Write_Message(s, i, "error Error. Exceed limitation  Limitation=" + std::to_string(cap),
                  "エラー、節点出力 節点出力カード、要素出力カード　は、利用制限回数の上限があります。上限＝" + std::to_string(cap));
    return;
  }
  if (width_refused(s, i, 10, "Error. Exceed limitation. ( Output Nodes ) Digits at Node=",
                    "エラー　（整数）節点出力での節点桁数不足です。　節点番号の出力桁数="))
    return;
  if (no_solver_node_elem_statements(s, i, true)) return;
  extend_out_range(s);
  const int S = mark_column(s, k, true);
  if (S == 0) {
    Write_Message(s, i, "ERROR ERROR No Node has selected ", "エラー　選択節点がありません");
    return;
  }
  const std::string S_s = std::to_string(S);
  const std::string a1 = model::lower_copy(tok[1]);
  const std::string a2 = model::lower_copy(tok[2]);
  const std::string a3 = model::lower_copy(tok[3]);
  auto& p = o.nout_fmt[static_cast<std::size_t>(k)];
  // Clears what an earlier statement with this number left, since the univ form and empty items
  // set no text.
  p = {};
  std::string m = platform::in_language(s.app.eng_mode, "節点座標を出力します。 　　　");
  auto elf_check = [&](int kind) {
    // Every element with a selected node among its first n slots must have n = 8 (solid) or 4 (shell).
    const model::ModelStore& ms = s.model;
    const int want = kind == 1 ? 8 : 4;
    for (int e = 1; e <= ms.elem_count; ++e) {
      const auto& en = ms.elem_node[static_cast<std::size_t>(e)];
      // The node count is read from the filled slots: an empty slot 3 or 4 gives 2, an empty slot
      // 5 or 8 gives 4. A triangle whose slot 4 repeats slot 3 therefore counts as 4 and passes as
      // a shell.
      const int n = (en[3] <= 0 || en[4] <= 0) ? 2 : (en[5] <= 0 || en[8] <= 0) ? 4 : 8;
      for (int j = 1; j <= n; ++j) {
        const int nn = en[static_cast<std::size_t>(j)];
        if (nn <= 0 || nn >= static_cast<int>(ms.node_index.size())) continue;
        const int r = ms.node_index[static_cast<std::size_t>(nn)];
        if (r >= 1 && r <= ms.node_count && ms.node_flag[static_cast<std::size_t>(r)][2]) {
          if (n != want) return false;
          break;
        }
      }
    }
    return true;
  };
  if (a1 == "mgr1" || a1 == "mgr2") {
    const int kind = a1 == "mgr1" ? 1 : 2;
    p = {"", kind == 1 ? "MGR1  " : "MGR2  ", "     0  ", "  ", "  ", ""};
    m = platform::worded(s.app.eng_mode, "ELF 形式で、節点を出力します。 　　出力節点数= %1", {S_s});
    if (!elf_check(kind)) {
      Write_Message(s, i,
                    platform::in_language(s.app.eng_mode, kind == 1 ? "エラー、節点は、ソリッド要素に属している必要があります"
                                                                    : "エラー、節点は、シェル要素に属している必要があります"));
      return;
    }
  } else if (starts_node_elem_statements(a1, "univ") || starts_node_elem_statements(a1, "unv")) {
    o.out_plan[static_cast<std::size_t>(o.out_plan_count)].code = code_of(PlanCode::UnvNodes);
    m = eng ? "Output nodes using  Ideas Universal File format. 　　　Number of Nodes output = " + S_s
            : "Ideas Universal File 形式で、節点を出力します。 　　　出力節点数= " + S_s;
  } else if (starts_node_elem_statements(a1, "fluent")) {
    p = {"", "----", "   ", "   ", "   ", ""};
    m = eng ? "Output nodes using Fluent File format. 　　　Number of Nodes output = " + S_s
            : "Fluent 形式で、節点を出力します。 　　　出力節点数= " + S_s;
  } else if (starts_node_elem_statements(a1, "nisa")) {
    p = {"", "", ",,,,", ",", ",", ","};
    m = eng ? "Output nodes using Nisaii  File format. 　　　Number of Nodes output = " + S_s
            : "NISAii 形式で、節点を出力します。 　　　出力節点数= " + S_s;
    // The width may be negative, so its size is compared, as width_limit does.
    if (std::abs(o.int_digits) > 6) {
      Write_Message(
          s, i, platform::in_language(s.app.eng_mode, "エラー、整数桁数を6桁以内に設定して下さい   NISAiiに適した設定例：　桁設定,9,1,,6"));
      return;
    }
  } else if (starts_node_elem_statements(a1, "nastran")) {
    // Items 2 and 3 may come in either order: a word starting with kot or fix asks for fixed
    // columns and the other item is the number c. So fix,12 and 12,fix both give fixed columns
    // with c = 12; with two numbers item 3 wins.
    const bool fixed = starts_node_elem_statements(a2, "kot") || starts_node_elem_statements(a2, "fix") || starts_node_elem_statements(a3, "kot") || starts_node_elem_statements(a3, "fix");
    int c = 0;
    if (!tok[2].empty() && !starts_node_elem_statements(a2, "kot") && !starts_node_elem_statements(a2, "fix")) c = script::Buf_to_Int(s, i, tok[2]);
    if (!tok[3].empty() && !starts_node_elem_statements(a3, "kot") && !starts_node_elem_statements(a3, "fix")) c = script::Buf_to_Int(s, i, tok[3]);
    if (!fixed) {
      p = {"", "GRID,", ",       0,", ",", ",", ",       0"};
      // c goes into the GRID field between the node number and X, the coordinate system; without a
      // positive c it stays 0. From 10 on the next line replaces this text, as the six blanks suit
      // one digit only.
      if (c > 0) p[2] = ",      " + std::to_string(c) + ",";
      if (c > 9) p[2] = "," + model::Num_keta(c, o.int_digits) + ",";
    } else {
      // Fixed fields are eight columns wide and touch each other, so the texts between the
      // coordinates are empty and the blanks inside the others count.
      p = {"", "GRID    ", "       0", "", "", "       0"};
      if (c > 0) p[2] = model::Num_keta(c, o.int_digits);
    }
    m = eng ? "Output nodes(Grid) using Nastran  File format. 　　　Number of Nodes(Grid) output = " + S_s
            : "NASTRAN 形式で、節点を出力します。 　　出力節点数= " + S_s;
    if (std::abs(o.int_digits) > 8 || std::abs(o.real_digits) > 8) {
      if (eng)
        Write_Message(s, i, "ERROR nubber must be less than 8   ,8,0,,8");
      else
        Write_Message(s, i, std::abs(o.int_digits) > 8
                                ? "エラー、整数桁数を8桁以内に設定して下さい   NASTRANに適した設定例：　桁設定,8,0,,8"
                                : "エラー、実数桁数を8桁以内に設定して下さい   NASTRANに適した設定例：　桁設定,8,0,,8");
      return;
    }
  } else if (starts_node_elem_statements(a1, "ansys")) {
    p = {"", "N,", ",", ",", ",", ","};
    m = eng ? "Output nodes using ANSYS File format. 　　　Number of Nodes output = " + S_s
            : "ANSYS 形式で、節点を出力します。 　　　出力節点数= " + S_s;
  } else if (starts_node_elem_statements(a1, "front") || starts_node_elem_statements(a1, "abaq") || starts_node_elem_statements(a1, "calc")) {
    const std::string name = a1[0] == 'f' ? "FRONTISTR " : a1[0] == 'a' ? "ABAQUS " : "CalculiX ";
    std::string sep;
    // Without items 2 and 3 the separator is a comma. A c in either item is tested before b, so c
    // wins when both are given, and anything else is refused.
    if ((a2.empty() && a3.empty()) || starts_node_elem_statements(a3, "c") || starts_node_elem_statements(a2, "c"))
      sep = ",";
    else if (starts_node_elem_statements(a3, "b") || starts_node_elem_statements(a2, "b"))
      sep = " ";
    else {
      Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー　入力3番目で　comma　または　blank　指定願います"));
      return;
    }
    p = {"", "", sep, sep, sep, sep};
    m = eng ? "Output nodes using " + name + " File format. 　　　Number of Nodes output = " + S_s
            : name + "形式で、節点を出力します。 　　　出力節点数= " + S_s;
    m += sep == "," ? "  comma" : "  blank";
  } else {
    for (int j = 1; j <= 5; ++j) {
      const std::string& item = tok[static_cast<std::size_t>(j)];
      if (item.empty()) continue;
      if (quote_count(item) % 2 == 1) {
        Write_Message(s, i, "Error Error .   Usage of double quatation is wrong.",
                      "エラー、ダブルクォテーションの使用が不正です。" + std::to_string(j) + "番目　" + item);
        return;
      }
      if (item.size() < 2 || item.front() != '"' || item.back() != '"') {
        Write_Message(s, i, "Error Error .   Usage of double quatation is wrong.",
                      "エラー、ダブルクォテーションで区切って指定ください。" + item);
        return;
      }
      // A quoted "N," has 4 characters and gives the 2 between its quotes.
      p[static_cast<std::size_t>(j)] = item.substr(1, item.size() - 2);
    }
    m += p[1] + "Node_Number" + p[2] + "X" + p[3] + "Y" + p[4] + "Z" + p[5];
  }
  const std::string k_s = std::to_string(k), cap_s = std::to_string(cap);
  confirm(s, i, k,
          eng ? m + "　　　Node Elements   output number ＝[" + k_s + "] Limitation=[" + cap_s + "]"
              : m + "　　　節点・要素　出力記述回数=【" + k_s + "】【上限" + cap_s + "】");
}

void Set_eout_Quad4(Session& s, int i) {
  OutputPlan& o = s.output;
  const auto& tok = s.script.line_tok;
  const bool eng = s.app.eng_mode;
  const int cap = s.model.caps.out_group_capacity;
  const int k = out_k(s);
  // The form comes from the current plan entry, not from the item text; a code with no table row
  // becomes Count, which matches none of the forms compared below.
  const PlanRow* row = plan_row_of_code(o.out_plan[static_cast<std::size_t>(o.out_plan_count)].code);
  const PlanCode C = row ? row->name : PlanCode::Count;
  if (no_solver_node_elem_statements(s, i, false)) return;
  const std::string& a1 = tok[1];
  // A dash or underscore as fifth or sixth character, as in quad4_x, marks a mixed name, for which
  // the element type check is left out.
  const bool mixed = (a1.size() >= 5 && (a1[4] == '-' || a1[4] == '_')) || (a1.size() >= 6 && (a1[5] == '-' || a1[5] == '_'));
  if (!mixed) {
    auto check = s.dispatch.handlers.selection.elem_type_check;
    if (check != nullptr && check(s, i) == 0) return;
  }
  if (o.out_count >= cap - 1) {
    Write_Message(s, i, "Error. Exceed limitation  Limitation=" + std::to_string(cap),
                  "エラー、節点出力 節点出力カード、要素出力カード要素出力は、利用制限回数上限超。上限＝" + std::to_string(cap));
    return;
  }
  extend_out_range(s);
  // The count is not looked at, so unlike in Set_eout_ansys an empty selection is registered too.
  mark_column(s, k, false);
  // Fluent mesh files hold node numbers in hexadecimal, so the same width reaches further: 4
  // digits hold up to 65535 instead of 9999.
  if (width_refused(s, i, C == PlanCode::Fluent ? 16 : 10, "Error. Exceed limitation.  Digits at Node=",
                    "エラー　要素出力での節点桁数不足です。　節点番号の出力桁数="))
    return;
  std::string m = a1;
  if (C == PlanCode::DxfLine) m += " 3 Dimenstonal";
  if (C == PlanCode::DxfLinePlane) m += " 2 Dimenstonal";
  bool fluent_failed = false;
  if (C == PlanCode::Unv || C == PlanCode::Unv2452 || C == PlanCode::Fluent) {
    if (k > 499) {
      Write_Message(s, i, "Error exceed Output limitaton.  Number of out times=" + std::to_string(k));
      return;
    }
    auto& opt = o.eout_opt[static_cast<std::size_t>(k)];
    if (C != PlanCode::Fluent) {
      m = "Ideas Universal File";
      // Option j comes from item j + 1. An empty first option means the shape field, while a later
      // empty one is 0: the items unv,,e_mat give kUnvFieldShape, kUnvFieldMat, 0 and 0.
      for (int j = 1; j <= 4; ++j) {
        const std::string item = model::lower_copy(tok[static_cast<std::size_t>(j + 1)]);
        int v = 0;
        if (item == "e_real") {
          v = kUnvFieldReal;
          m += " Real";
        } else if (item == "e_mat") {
          v = kUnvFieldMat;
          m += " Mat";
        } else if (j == 1 && item.empty()) {
          v = kUnvFieldShape;
          m += " Universal Element Type";
        } else if (!item.empty()) {
          v = script::Buf_to_Int(s, i, item);
        }
        opt[static_cast<std::size_t>(j)] = v;
      }
    } else {
      const std::string a2 = model::lower_copy(tok[2]);
      // 2, the value for writing the wall faces together, is also taken when the item is empty or
      // face.
      const int w = (a2.empty() || a2 == "face") ? 2 : script::Buf_to_Int(s, i, tok[2]);
      opt[1] = w;
      m = "Fluent File (Face)  壁面をまとめて出力（2=する　2以外=しない)=(" + std::to_string(w) + ")     Fluent";
      // The face tables' setting, and with the Fluent solver in a save's
      // rebuild the hexahedra-only rule.
      fluent_failed = !app::face_shori_x(s, i);
    }
  }
  if (fluent_failed)
    Write_Message(s, i, "Error Please set to Fluid Output and Restart Kestrovan.",
                  "エラー　(設定/スクリプト登録⇒ボタン等サイズ設定⇒表左下）流体出力に設定願います。　再起動後、要素面情報が出力可能になります。");
  if (const WriterRow* w = writer_of(s, C); w && w->kind == model::Format::Nastran) m = "Nastran " + m;
  const std::string k_s = std::to_string(k), cap_s = std::to_string(cap);
  confirm(s, i, k,
          eng ? "Output Elem. " + m + " 　Output Num.=" + k_s + " ( Limit=" + cap_s + ")"
              : m + " 要素出力 　　節点・要素　出力記述回数=【" + k_s + "】【上限" + cap_s + "】");
}

// Also takes STL output. Here an empty selection is refused, and for STL the selected elements are
// checked one by one after their column has been marked.
void Set_eout_ansys(Session& s, int i) {
  const auto& tok = s.script.line_tok;
  const bool eng = s.app.eng_mode;
  const int cap = s.model.caps.out_group_capacity;
  const int k = out_k(s);
  if (no_solver_node_elem_statements(s, i, true)) return;
  if (s.output.out_count >= cap - 1) {
    Write_Message(s, i, "error Error. Exceed limitation  Limitation=" + std::to_string(cap),
                  "エラー、節点出力 節点出力カード、要素出力カード　要素出力は、利用制限回数の上限があります。上限＝" + std::to_string(cap));
    return;
  }
  extend_out_range(s);
  const int n = mark_column(s, k, false);
  if (n == 0) {
    Write_Message(s, i, "ERROR ERROR No node Sellcted.", "エラー、要素選択されていません");
    return;
  }
  if (model::lower_copy(tok[1]) == "stl") {
    const model::ModelStore& m = s.model;
    for (int e = 1; e <= m.elem_count; ++e) {
      if (!m.elem_flag[static_cast<std::size_t>(e)][2]) continue;
      const auto& en = m.elem_node[static_cast<std::size_t>(e)];
      // A triangle is stored as four nodes with the last one repeated: slots 1 to 4 holding 7, 8,
      // 9, 9 with slot 5 empty pass, while 7, 8, 9, 10 are refused.
      if (!(en[3] > 0 && en[3] == en[4] && en[5] <= 0)) {
        Write_Message(s, i, "ERROR All the Elements must be Triangle.");
        return;
      }
    }
  }
  const std::string k_s = std::to_string(k), cap_s = std::to_string(cap);
  confirm(s, i, k,
          eng ? "Output Element " + tok[1] + " 　　Output Number=" + k_s + " ( Limit=" + cap_s + ")"
              : tok[1] + " 要素を出力します 　　　節点・要素　　出力記述回数=【" + k_s + "】【上限" + cap_s + "】");
}

// form only chooses the wording of the Japanese message; the unit number is kept as option 1 of
// row k.
void Set_eout_Marc(Session& s, int i, int unit, PlanCode form) {
  const auto& tok = s.script.line_tok;
  const bool eng = s.app.eng_mode;
  const int cap = s.model.caps.out_group_capacity;
  const int k = out_k(s);
  s.output.eout_opt[static_cast<std::size_t>(k)][1] = unit;
  if (no_solver_node_elem_statements(s, i, true)) return;
  if (s.output.out_count >= cap - 1) {
    Write_Message(s, i, "error Error. Exceed limitation  Limitation=" + std::to_string(cap),
                  "エラー、節点出力 節点出力カード、要素出力カード　要素出力は、利用制限回数の上限があります。上限＝" + std::to_string(cap));
    return;
  }
  // The width and type checks come before the column is marked, so a refusal here leaves the
  // selection in column k as it was.
  if (width_refused(s, i, 10, "Error. Exceed limitation.  Digits=", "エラー　節点桁数不足です。　節点番号の出力桁数="))
    return;
  auto check = s.dispatch.handlers.selection.elem_type_check;
  if (check != nullptr && check(s, i) == 0) return;
  extend_out_range(s);
  mark_column(s, k, false);
  const std::string k_s = std::to_string(k), cap_s = std::to_string(cap), u = std::to_string(unit);
  confirm(s, i, k,
          eng ? "Output Element " + tok[1] + " 　UnitNumber=" + u + "　　Output Number=" + k_s + " ( Limit=" + cap_s + ")"
              : tok[1] + " 要素を出力します 　ユニットナンバー" + u +
                    (form == PlanCode::Marc ? "    固定フォーマット" : "    コンマ区切り　フリーフォーマット") +
                    "　　節点・要素　　出力記述回数=【" + k_s + "】【上限" + cap_s + "】");
}

void Set_Dennetu_Out(Session& s, int i) {
  OutputPlan& o = s.output;
  const int cap = s.model.caps.out_group_capacity;
  // Checked before the plan entry is added and out_count raised, so a refusal at the limit leaves
  // both as they were.
  if (o.out_count >= cap - 1) {
    Write_Message(s, i, "Error. Exceed Limitation of Output Node & Element.        Limit.=" + std::to_string(cap),
                  "エラー、節点・要素出力        は、利用制限回数上限があります。上限=" + std::to_string(cap) + " 現在=" +
                      std::to_string(o.out_count));
    return;
  }
  add_plan_entry(s, code_of(PlanCode::HeatBoundary), i);
  ++o.out_count;
  const int k = out_k(s);
  if (no_solver_node_elem_statements(s, i, true)) return;
  extend_out_range(s);
  mark_column(s, k, true);
  // Rounds to the nearest whole number on both sides of zero, since the cast cuts toward zero: 2.6
  // goes through 3.1 to 3 and -2.6 through -3.1 to -3. Used in the message only.
  const auto code10 = static_cast<int>(s.solver_pick.solver_code[10] < 0 ? s.solver_pick.solver_code[10] - 0.5 : s.solver_pick.solver_code[10] + 0.5);
  confirm(s, i, k,
          "フィン伝熱領域を設定します   出力タイプ= " + std::to_string(code_of(PlanCode::HeatBoundary)) + "　　計算ソフトID=" + std::to_string(code10) + "    出力記述回数=【" +
              std::to_string(k) + "】 上限=【" + std::to_string(cap) + "】", " 節点_");
  // Under a FrontISTR heat code the film conditions are worked out now; the
  // save writes them beside the deck.
  const double c10 = s.solver_pick.solver_code[10];
  if (model::is_frontistr_heat(c10) && o.heat_control) o.heat_control(s, i, "**");
}

}  // namespace kv::output
