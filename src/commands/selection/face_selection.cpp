/*
 * Turns the words of a surface selection line into a checked request and runs it on the selected
 * elements. The reader derives the face limit from those elements, takes the face number from item
 * 2 or item 3, folds node mode into its sign and collects a refusal without writing it. The
 * command calls the reader first, reports the refusal if there is one, and otherwise picks the
 * copy routine by the face limit.
 */
#include "commands/selection/face_selection.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "commands/element/elem_skin.h"
#include "model/element_geometry.h"
#include "model/text.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

namespace {

bool either(const std::string& a, const std::string& b, std::string_view w1, std::string_view w2 = {}) {
  return a == w1 || b == w1 || (!w2.empty() && (a == w2 || b == w2));
}

}  // namespace

FaceSelection read_face_selection(Session& s, int i) {
  const model::ModelStore& m = s.model;
  auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;
  FaceSelection f;

  // 1. Kinds of the selected elements.
  int smallest = 100, largest = -100;
  const int rows = std::min(m.elem_count, static_cast<int>(m.elem_flag.size()) - 1);
  for (int e = 1; e <= rows; ++e) {
    if (!m.elem_flag[static_cast<std::size_t>(e)][2]) continue;
    const int nm = model::define_nm(m, e);
    smallest = std::min(smallest, nm);
    largest = std::max(largest, nm);
  }
  // Equal extremes prove a single kind. 4-node and 8-node elements together give 4 and 8, and no
  // selection leaves 100 and -100, so both keep the limit 0 that step 7 refuses.
  if (smallest == 4 && largest == 4) f.face_limit = 4;
  if (smallest == 8 && largest == 8) f.face_limit = 6;

  // 2. A face number (and the Marc mark) at the end of item 2.
  bool marc = false;
  std::string t2 = model::lower_copy(tok[2]);
  if (t2 == "surface" || t2 == "face") {
    tok[2] = "face";
  } else {
    // The digit and then one underscore come off, so "face_marc_2" gives face 2 and leaves
    // "face_marc", with the mark at the end where the suffix test looks for it.
    if (!t2.empty() && t2.back() >= '1' && t2.back() <= '6') {
      f.face = t2.back() - '0';
      t2.pop_back();
      if (!t2.empty() && t2.back() == '_') t2.pop_back();
    }
    marc = t2.size() >= 9 && t2.compare(t2.size() - 5, 5, "_marc") == 0;
  }
  // 3. Or in item 3.
  if (f.face == 10 && !tok[3].empty() && tok[3][0] != 's' && tok[3][0] != 'S') f.face = script::Buf_to_Int(s, i, tok[3]);
  // 4.
  const bool valid = f.face == 10 || f.face == -10 || (f.face >= 1 && f.face <= f.face_limit);
  // 5. Marc numbers hexahedron faces only: edges of a quadrilateral would
  // leave 1..4.
  if (marc && f.face_limit == 6 && f.face >= 1 && f.face <= 6) {
    // Slot 0 only pads the index: Marc face 1 becomes 3 and Marc face 5 becomes 1. The range check
    // came before, on the number as typed.
    static constexpr int kFromMarc[] = {0, 3, 4, 5, 6, 1, 2};
    f.face = kFromMarc[f.face];
  }
  // 6.
  const std::string w0 = model::lower_copy(tok[0]);
  f.node_mode = w0.rfind("node", 0) == 0 || tok[0].rfind("節点", 0) == 0;
  // Negative marks node mode, so 10 for every face goes on as -10. INT_MIN has no positive
  // counterpart for abs, hence the step to its neighbour.
  if (f.node_mode) f.face = f.face == INT_MIN ? INT_MIN + 1 : -std::abs(f.face);

  // 7. Checks; a later failure replaces the message of an earlier one.
  const std::string t1 = model::lower_copy(tok[1]);
  // The scope word may stand in item 3 or 4, since item 3 can hold the face number.
  const std::string t3 = model::lower_copy(tok[3]), t4 = model::lower_copy(tok[4]);
  if (f.node_mode) {
    const std::string example = " (Example) " + tok[0] + ",n,surface,2,seall,";
    if (t1 != "n")
      f.error = (en ? "set n to first input. " : "入力①は n として下さい") + example;
    else if (!either(t3, t4, "seall", "sall") || (s.script.script_window_shown && !either(t3, t4, "seall")))
      f.error = (en ? "write seall. " : "seall 記述願います  ") + example;
  } else {
    const std::string example = " (Example) " + tok[0] + ",r,surface,2,sall,";
    if (t1 != "r")
      f.error = (en ? "set r to first input." : "入力①は r として下さい") + example;
    else if (!either(t3, t4, "sall", "seall"))
      f.error = (en ? "write sall. " : "sall 記述願います") + example;
    else if (s.script.script_window_shown && !either(t3, t4, "sall"))
      f.error = (en ? "write sall. " : "sall 記述願います  ") + example;
  }
  if (f.face_limit != 4 && f.face_limit != 6)
    f.error = "Select 8-node-Solid or 4-Node-Shell-Elements   Num_of_Elements_Nodes=(" + std::to_string(smallest) + "_" +
              std::to_string(largest) + ")";
  if (!valid)
    f.error = "Face_Num.=" + std::to_string(f.face) + " not good.  Should be widthin 1 to " + std::to_string(f.face_limit) +
              ".  Otherwise blank.(no setting)";
  return f;
}

void Set_esel_face(Session& s, int i) {
  const FaceSelection f = read_face_selection(s, i);
  if (s.script.err_flag) return;
  // 8.
  if (!f.error.empty()) {
    script::Write_Message(s, i, (s.app.eng_mode ? "Error " : "エラー ") + f.error);
    return;
  }
  if (f.face_limit == 6)
    elem_copy_hexa_quad(s, i, f.face);
  else
    elem_copy_quad_bar(s, i, f.face);
}

}  // namespace kv::commands
