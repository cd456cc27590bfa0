#include "output/writers/node_elem_writers.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/window_asks.h"
#include "model/elem_temperature_line.h"
#include "model/element_geometry.h"
#include "model/numbers.h"
#include "output/deck_files.h"
#include "output/plan_run.h"
#include "output/writers/card_writers.h"
#include "output/writers/writer_loops.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "session/session.h"

namespace kv::output {
namespace {

using std::size_t;

void put_int(std::string& line, std::int64_t v, int digits) { model::append_Num_keta(line, v, digits); }

// Node count from the filled slots, as the Marc and NISA writers see it.
int slot_count(const model::TElemNodeRow& n) {
  if (n[3] <= 0 || n[4] <= 0) return 2;
  if (n[5] > 0 && n[8] > 0) return n[3] == n[4] ? 6 : 8;
  return n[3] == n[4] ? 3 : 4;
}

// The node slots of an element of n nodes: a wedge takes 1, 2, 3, 5, 6, 7.
template <class F>
void for_nodes(const model::TElemNodeRow& row, int n, F&& f) {
  static constexpr int kWedge[] = {1, 2, 3, 5, 6, 7};
  if (n == 6) {
    for (int j : kWedge) f(row[static_cast<size_t>(j)]);
    return;
  }
  for (int j = 1; j <= n && j <= 10; ++j) f(row[static_cast<size_t>(j)]);
}

void set_card(Session& s, int e, int number) {
  set_elem_context(s, e);
  const auto& a = s.model.elem_attr[static_cast<size_t>(e)];
  OutputPlan& o = s.output;
  o.card_elem = number;
  o.card_elem_real = a[1];
  o.card_elem_mat = std::max(1, a[2]);
  o.card_elem_type = a[3];
}

// True when the script defined SECDATA with an element p.
bool has_secdata(const Session& s, int p) {
  const auto& st = s.script;
  for (int a = 1; a <= st.arr_count; ++a)
    if (st.arr_name[static_cast<size_t>(a)] == "secdata") return p >= 0 && p <= st.arr_dim[static_cast<size_t>(a)].n1;
  return false;
}

}  // namespace

void Save_Node(Session& s, DeckFiles& deck) {
  model::ModelStore& m = s.model;
  OutputPlan& o = s.output;
  const int k = o.out_count;
  const auto col = static_cast<size_t>(k);
  ensure_statement_rows(o, m.caps.out_group_capacity);
  const auto& p = o.nout_fmt[col];
  const double scale = s.sel.dim_scale != 0 ? s.sel.dim_scale : 1.0;
  const double thr = o.zero_threshold;

  const ChosenNodes nodes(m, s.sets, col);

  const bool no_number = p[1] == "----";
  const int id = o.int_digits, rd = o.real_digits, ed = o.exp_digits;
  o.status_text = s.app.eng_mode ? "  Save Node data." : "  節点データ保存";
  Progress progress(s, nodes.count());
  std::string line;
  line.reserve(256);
  int at = 0;
  auto write_row = [&](size_t r) {
    const auto& xyz = m.node_xyz[r];
    line.clear();
    if (!no_number) {
      line += p[1];
      put_int(line, m.node_num[r], id);
    }
    for (size_t c = 1; c <= 3; ++c) {
      line += p[c + 1];
      double v = xyz[c] / scale;
      if (thr > 0 && std::abs(xyz[c]) < thr) v = 0.0;  // the model keeps its value
      model::append_henkan_xxx_keta_e2(line, v, rd, ed);
    }
    line += p[5];
    if (no_number)
      for (char& ch : line)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    deck.line_from(line);
  };
  nodes.each([&](int r) {
    if (!progress.step(++at) || deck.failed()) return false;
    write_row(static_cast<size_t>(r));
    return true;
  });
}

void Save_Elem_CHEXA(Session& s, DeckFiles& deck, int kind) {
  model::ModelStore& m = s.model;
  OutputPlan& o = s.output;
  const int k = o.out_count;
  const int id = o.int_digits;
  std::string line;
  line.reserve(256);
  int written = 0, nm = 0;
  auto slots = [&](const model::TElemNodeRow& n, int a, int b) {
    for (int j = a; j <= b; ++j) {
      line += ',';
      put_int(line, n[static_cast<size_t>(j)], id);
    }
  };
  auto head = [&](const char* name, int number, int prop) {
    line.assign(name);
    put_int(line, number, id);
    line += ',';
    put_int(line, prop, id);
  };
  if (!for_selected_elements(s, deck, [&](int e) {
    const auto& n = m.elem_node[static_cast<size_t>(e)];
    const auto& a = m.elem_attr[static_cast<size_t>(e)];
    const int number = a[4];  // the element number, so that no two cards share an id
    int shape = kind;
    if (kind == 1 || kind == 2 || kind == 90 || kind == 91) {
      nm = model::define_nm(m, e);
      shape = nm == 4 ? 4 : nm == 8 ? 8 : 0;
      if (shape == 0) return;
      if (shape == 4) {
        head(kind == 1 || kind == 90 ? "CQUAD4," : "CQUADR,", number, a[1]);
        slots(n, 1, 4);
        deck.line_from(line);
        set_card(s, e, number);
        ++written;
        return;
      }
    }
    set_card(s, e, number);
    ++written;
    if (shape == 10) {
      head("CTETRA,", number, std::abs(a[1]));
      slots(n, 1, 6);
      deck.line_from(line);
      line.clear();
      slots(n, 7, 10);
    } else if (shape == 4) {
      head("CTETRA,", number, std::abs(a[1]));
      slots(n, 1, 4);
    } else {
      head("CHEXA,", number, a[1]);
      slots(n, 1, 6);
      deck.line_from(line);
      line.clear();
      slots(n, 7, 8);
    }
    deck.line_from(line);
  }))
    return;
  if (written == 0)
    save_notice(s, "No Output Nastran Element " + std::to_string(k) + "　iid=" + std::to_string(kind) +
                       "　nm=" + std::to_string(nm));
}

void Save_Elem_CPENTA(Session& s, DeckFiles& deck, int kind) {
  model::ModelStore& m = s.model;
  OutputPlan& o = s.output;
  const int k = o.out_count;
  const int id = o.int_digits;
  std::string line;
  line.reserve(256);
  int written = 0;
  if (!for_selected_elements(s, deck, [&](int e) {
    const auto& n = m.elem_node[static_cast<size_t>(e)];
    const auto& a = m.elem_attr[static_cast<size_t>(e)];
    set_card(s, e, a[4]);
    ++written;
    line.assign("CPENTA,");
    put_int(line, a[4], id);
    line += ',';
    put_int(line, a[1], id);
    for (int j : {1, 2, 3, 5, 6, 7}) {
      line += ',';
      put_int(line, n[static_cast<size_t>(j)], id);
    }
    deck.line_from(line);
    if (kind != 15) return;
    const auto& mid = m.res_val[static_cast<size_t>(e)];
    auto round = [](double v) { return static_cast<std::int64_t>(v < 0 ? v - 0.5 : v + 0.5); };
    line.clear();
    for (size_t j = 1; j <= 8; ++j) {
      line += ',';
      put_int(line, round(mid[j]), id);
    }
    deck.line_from(line);
    KV_GCC12_FALSE_RESTRICT(line.assign(",");)
    put_int(line, round(mid[9]), id);
    deck.line_from(line);
  }))
    return;
  if (written == 0)
    save_notice(s, "No Output Nastran (Penta) Element " + std::to_string(k) + "　iid=" + std::to_string(kind));
}

void Save_elem_Marc(Session& s, DeckFiles& deck, int code, int unit) {
  model::ModelStore& m = s.model;
  const int id = s.output.int_digits;
  const char* sep = is_code(code, PlanCode::MarcFree) ? "," : "";
  std::string line;
  line.reserve(256);
  for_selected_elements(s, deck, [&](int e) {
    const auto& n = m.elem_node[static_cast<size_t>(e)];
    s.output.card_elem = e;
    line.clear();
    put_int(line, e, id);
    line += sep;
    put_int(line, unit, id);
    line += sep;
    for_nodes(n, slot_count(n), [&](int v) {
      put_int(line, v, id);
      line += sep;
    });
    deck.line_from(line);
  });
}

void Save_Elem_nisa(Session& s, DeckFiles& deck) {
  model::ModelStore& m = s.model;
  const int id = s.output.int_digits;
  std::string line;
  line.reserve(256);
  for_selected_elements(s, deck, [&](int e) {
    const auto& n = m.elem_node[static_cast<size_t>(e)];
    const auto& a = m.elem_attr[static_cast<size_t>(e)];
    s.output.card_elem = a[4];
    line.clear();
    for (int v : {a[4], std::abs(a[2]), std::abs(a[3]), std::abs(a[1])}) {
      put_int(line, v, id);
      line += ',';
    }
    deck.line_from(line);
    line.clear();
    for_nodes(n, slot_count(n), [&](int v) {
      put_int(line, v, id);
      line += ',';
    });
    deck.line_from(line);
  });
}

void Save_Elem_ABAQUS(Session& s, DeckFiles& deck) {
  model::ModelStore& m = s.model;
  const int id = s.output.int_digits;
  std::string line;
  line.reserve(256);
  for_selected_elements(s, deck, [&](int e) {
    const auto& n = m.elem_node[static_cast<size_t>(e)];
    const int number = m.elem_attr[static_cast<size_t>(e)][4];
    s.output.card_elem = number;
    line.clear();
    put_int(line, number, id);
    for_nodes(n, model::define_nm(m, e), [&](int v) {
      line += ',';
      put_int(line, v, id);
    });
    deck.line_from(line);
  });
}

void save_elem_ABAQUS_temp(Session& s, DeckFiles& deck) {
  model::ModelStore& m = s.model;
  std::string line;
  line.reserve(128);
  s.output.card_elem = 0;
  for_selected_elements(s, deck, [&](int e) {
    s.output.card_elem = m.elem_attr[static_cast<size_t>(e)][4];
    line.clear();
    // A node without a row leaves its value out; the line is written all the same.
    if (!model::append_elem_temperature_line(m, e, line)) s.script.err_flag = true;
    deck.line_from(line);
  });
}

void Save_Elem_ANSYS(Session& s, DeckFiles& deck) {
  model::ModelStore& m = s.model;
  OutputPlan& o = s.output;
  const int id = o.int_digits;
  std::string line, notes;
  line.reserve(256);
  int noted = 0;
  bool first = true;
  model::TElemAttrRow prev{};
  o.card_elem = 0;
  bool refused = false;
  if (!for_selected_elements(s, deck, [&](int e) -> bool {
    const auto& n = m.elem_node[static_cast<size_t>(e)];
    const auto& a = m.elem_attr[static_cast<size_t>(e)];
    const int nm = model::define_nm(m, e);
    ++o.card_elem;
    // Compared with the element written last, so that every written element
    // follows its own section, material and type.
    const bool prop = first || a[1] != prev[1], mat = first || a[2] != prev[2], type = first || a[3] != prev[3];
    first = false;
    prev = a;
    if (prop && nm == 4 && a[1] >= 0) {
      const int pa = std::abs(a[1]);
      // A shell with no thickness at all is no deck: refused, not written as 0.
      if (!has_secdata(s, pa)) {
        const std::string p = std::to_string(pa), el = std::to_string(e);
        script::Write_Message(s, 0,
                              "ERROR ANSYS shell thickness SECDATA[" + p + "] is not defined.  Real=" + p + " Elem=" + el,
                              "エラー　ANSYS シェル板厚 SECDATA[" + p + "] が定義されていません。 Real=" + p + " Elem=" + el);
        refused = true;
        return false;
      }
      line.assign("SECTYPE,");
      put_int(line, a[1], id);
      line += ",SHELL,";
      deck.line_from(line);
      const double t = script::Buf_To_Float(s, 0, "SECDATA[" + std::to_string(pa) + "]");
      line.assign("SECDATA,");
      model::append_henkan_xxx_keta_e2(line, t, o.real_digits, o.exp_digits);
      deck.line_from(line);
      if (t <= 0 && noted < 21) {
        ++noted;
        notes += " Real=" + std::to_string(pa) + " Elem=" + std::to_string(e) + " Type=" + std::to_string(std::abs(a[3])) + " ";
      }
    }
    if (mat) {
      line.assign("Mat,");
      put_int(line, a[2], id);
      deck.line_from(line);
    }
    if (type) {
      line.assign("Type,");
      put_int(line, a[3], id);
      deck.line_from(line);
    }
    line.assign("E,");
    for_nodes(n, nm, [&](int v) {
      put_int(line, v, id);
      line += ',';
    });
    deck.line_from(line);
    return true;
  }))
    return;
  if (refused || noted == 0) return;
  const std::string note = platform::worded(s.app.eng_mode, "板厚がゼロ設定 %1", {notes});
  // A batch run shows no box: the note goes into its message list instead.
  if (s.app.batch_mode) script::Write_Message(s, 0, note);
  else s.ui.notice(note);
}

bool Save_memo(Session& s, DeckFiles& deck) {
  auto& mj = s.script.mejirusi;
  const auto& memo = s.script.display;
  const int lines = static_cast<int>(memo.size());
  const int markers = mj[0][0], outputs = mj[0][1];
  const int c = ++mj[0][2];
  // A block is the text after marker c - 1 up to marker c; the block after
  // the last marker runs to the end of the memo.
  if (c < 1 || c > markers + 1 || c >= static_cast<int>(mj.size())) {
    script::Write_Message(s, 0, "ERROR memo output " + std::to_string(c) + " has no marker block (markers=" +
                                    std::to_string(markers) + ").",
                          "エラー　メモ出力" + std::to_string(c) + "番目に対応する目印がありません（目印数=" +
                              std::to_string(markers) + "）");
    return false;
  }
  const auto& row = mj[static_cast<size_t>(c)];
  const int B = row[1], T = row[4];
  int L = row[2];
  if (c <= outputs - 1 && (T == 2 || T == 3)) --L;
  if (c == markers + 1 && L >= lines) L = lines - 1;
  if (B < 0 || L >= lines || row[2] < 0) {
    script::Write_Message(s, 0, "ERROR memo output " + std::to_string(c) + " reaches past the memo (lines " +
                                    std::to_string(B + 1) + " to " + std::to_string(L + 1) + " of " +
                                    std::to_string(lines) + ").",
                          "エラー　メモ出力" + std::to_string(c) + "番目の範囲がメモの外です（" + std::to_string(B + 1) +
                              "～" + std::to_string(L + 1) + "行、全" + std::to_string(lines) + "行）");
    return false;
  }
  if (T == 2 && c >= 2) {
    const int before = mj[static_cast<size_t>(c - 1)][2];
    if (before >= 0 && before < lines) deck.line(memo[static_cast<size_t>(before)]);
  }
  for (int j = B; j <= L; ++j) deck.line(memo[static_cast<size_t>(j)]);
  return true;
}

void write_marc(Session& s, DeckFiles& deck, const WriterRow& w) {
  Save_elem_Marc(s, deck, w.code, s.output.eout_opt[static_cast<std::size_t>(s.output.out_count)][1]);
}

}  // namespace kv::output
