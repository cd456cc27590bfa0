/*
 * Decides which handler runs for command words that cover several operations, then runs it. The
 * choose functions read the lower-cased items of the current line and return a handler with its
 * argument; the route functions pass that pair to run_handler. A refused line comes back as an
 * empty Routed, that is Handler::None. The tests run from special words to general ones and end in
 * a default handler, so their order is part of the result.
 */
#include "run/sub_keyword_routing.h"

#include <cmath>

#include "run/copy_options.h"
#include "run/folded_text.h"
#include "script/arrays.h"
#include "script/dispatch_state.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "session/session.h"

namespace kv::script {
namespace {

// Item k (1..3) of the line, lower-cased into its own buffer.
FoldedText item(Session& s, int k) {
  // Items have separate buffers, so views of items 1, 2 and 3 can be held side by side.
  auto K = static_cast<std::size_t>(k);
  return FoldedText(s.script.line_tok[K], s.dispatch.item_lower[K]);
}

bool selected_nodes_word(const FoldedText& t) { return t.is_w("sall") || t.is_w("salln") || t.is_w("snall"); }

// Characters 6-8 or 5-7 of an element copy option ("hexa_bar", "quad-tri").
bool word_after_shape(const FoldedText& t, std::string_view w) { return t.at_w(6, w) || t.at_w(5, w); }


}  // namespace

Routed choose_selection(Session& s, int kind) {
  const FoldedText t1 = item(s, 1), t2 = item(s, 2), t3 = item(s, 3);
  // These words count for nodes alone; with elements they fall through to the tests below. "add"
  // without "sall" in item 3 falls through as well.
  if (kind == 1) {
    if (t1.is_w("head")) return {Handler::set_nodecopy_head};
    if (t1.is_w("post")) return {Handler::Set_nsel_Post};
    if (t1.is_w("add") && t3.is_w("sall")) return {Handler::set_nsel_add};
  }
  // Item 1 is tested before item 2, so a line with "set" in item 1 and "set_from" in item 2 goes
  // to Set_NEset_to.
  if (t1.is_w("set") || t1.is_w("set_to") || t1.is_w("setto")) return {Handler::Set_NEset_to, kind};
  if (t1.is_w("set_from") || t1.is_w("setfrom")) return {Handler::Set_NEset_from, kind};
  if (t2.is_w("set_from") || t2.is_w("setfrom")) return {Handler::Set_NEset_from_2, kind};
  if (t2.starts_w("surface") || t2.starts_w("face")) return {Handler::Set_esel_face};
  return {kind == 1 ? Handler::Set_nsel : Handler::Set_esel_new};
}

Routed choose_node_copy(Session& s, int i, bool english) {
  const FoldedText t1 = item(s, 1), t3 = item(s, 3);
  if (!english && t1.is_w("head")) return {Handler::set_nodecopy_head};
  // An increment that names a script array makes it an array-driven copy; a
  // faulty one has been reported and the line is not run as a plain copy.
  const bool reported = s.script.err_flag;
  const int axis = script::hairetu_check_A(s, i);
  if (!reported && s.script.err_flag) return {};
  if (axis >= 1) return {selected_nodes_word(t3) ? Handler::Set_Node_copy_sh : Handler::Set_Node_copy_h};
  // "nshift" makes a difference here only together with a selected-nodes word; otherwise the line
  // ends in the plain copy, whatever item 1 holds.
  if (selected_nodes_word(t3))
    return {t1.starts_w("nshift") ? Handler::Set_Node_copy_nshift_s : Handler::Set_Node_Copy_s};
  return {Handler::Set_Node_Copy};
}

Routed choose_sym_copy(Session& s, int i, bool english) {
  // The stored value is rounded before the comparison, so a small fraction does not hide the
  // system that is refused.
  if (std::lround(s.model.csys[0]) == 12) {
    Write_Message(s, i, english ? "ERROR Polar coordinate is not acceptable.　set global-cylind-coodinate"
                                : "エラー　球座標ーはサポート外。全体系-円筒系で実施願います。");
    return {};
  }
  const FoldedText t1 = item(s, 1);
  return {t1.is_w("sall") || t1.is_w("salln") ? Handler::Set_Node_SymCopy_s : Handler::Set_Node_SymCopy};
}

Routed choose_elem_copy(Session& s, int i, bool english) {
  const int outputs = s.output.out_count;
  if (outputs >= 1 && !s.script.macrok6) {
    Write_Message(s, i,
                  english ? "ERROR ERROR Elements construction should be done before output Nodes and elements process. " +
                                std::to_string(outputs)
                          : "エラー 要素作成編集は、節点・要素　出力処理前に実施願います。 　出力数=" + std::to_string(outputs));
    return {};
  }
  {
    // This view of item 1 ends with the block, because nnnn_set below may rewrite the item.
    const FoldedText t = item(s, 1);
    const bool solid_shell = t.starts_w("solidshell") || t.starts_w("-solidshell");
    const bool solid_solid = t.starts_w("solidsolid") || t.starts_w("shellshell");
    const bool hexa = t.starts_w("hexa"), quad = t.starts_w("quad");
    // The two tables accept different words. "hexa_bar" and "quad_bar" have handlers in the
    // Japanese table only; in the English one they go on to nnnn_set and the general copies.
    if (!english) {
      if (solid_shell) return {Handler::Set_Elem_Copy_solid_shell};
      if (hexa && t.ends_w("quad")) return {Handler::elem_copy_hexa_quad, 0};
      if (hexa && word_after_shape(t, "bar")) return {Handler::elem_copy_hexa_bar};
      if (quad && (t.ends_w("tri") || t.ends_w("tria") || t.ends_w("angle"))) return {Handler::elem_copy_quad_tri};
      // Catches words with more text after the shape: "quad_tri2" does not end in "tri" but has it
      // at characters 6 to 8.
      if (quad && word_after_shape(t, "tri")) return {Handler::elem_copy_quad_tri};
      if (quad && word_after_shape(t, "bar")) return {Handler::elem_copy_quad_bar};
      if (solid_solid) return {Handler::Set_Elem_Copy_solid_solid};
      if (t.starts_w("node") && t.ends_w("shell")) return {Handler::set_elemcopy_nodeshell};
    } else {
      if (hexa && t.ends_w("quad")) return {Handler::elem_copy_hexa_quad, 0};
      if (quad && (t.ends_w("ngle") || word_after_shape(t, "tri"))) return {Handler::elem_copy_quad_tri};
      if (solid_shell) return {Handler::Set_Elem_Copy_solid_shell};
      if (solid_solid) return {Handler::Set_Elem_Copy_solid_solid};
      if (t.is_w("nodeshell") || t.is_w("node_shell")) return {Handler::set_elemcopy_nodeshell};
    }
  }
  if (!nnnn_set(s, i)) return {};
  const FoldedText t = item(s, 1), t3 = item(s, 3);  // item 1 without its option
  // The test at position 2 allows one character before the word, as in "-shells".
  if (t.starts_w("shells") || t.at_w(2, "shells")) return {Handler::Set_Elem_Copy_shell_solid};
  if (t.starts_w("eshift")) return {Handler::Set_Elem_Copy_eshift};
  const bool shift = t.starts_w("nshift");
  // Both handlers receive 1 for "nshift" and 0 otherwise. Item 3 needs only to begin with "sall",
  // so "salln" also selects Set_Elem_Copys.
  return {t3.starts_w("sall") ? Handler::Set_Elem_Copys : Handler::Set_Elem_Copy, shift ? 1 : 0};
}

int route_selection(Session& s, int i, int kind) {
  Routed r = choose_selection(s, kind);
  return run_handler(s, i, r.handler, r.arg);
}

int route_node_copy(Session& s, int i, bool english) {
  Routed r = choose_node_copy(s, i, english);
  return run_handler(s, i, r.handler, r.arg);
}

int route_sym_copy(Session& s, int i, bool english) {
  Routed r = choose_sym_copy(s, i, english);
  return run_handler(s, i, r.handler, r.arg);
}

// The choice is completed before the handler starts, so the handler sees item 1 as nnnn_set left
// it.
int route_elem_copy(Session& s, int i, bool english) {
  Routed r = choose_elem_copy(s, i, english);
  return run_handler(s, i, r.handler, r.arg);
}

}  // namespace kv::script
