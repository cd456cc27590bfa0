// The command handlers as a vocabulary: every handler a command-table row or a
// sub-keyword routing calls, and the table that gives each its function. Each
// subsystem fills the table with its own register_..._handlers function when
// the session is put together; the dispatcher only looks handlers up, so it
// depends on no subsystem. A handler nobody registered reports the command as
// not available.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// Every handler a row or a sub-keyword routing calls.
#define KV_COMMAND_HANDLERS(X)                                                                              \
  /* script language */                                                                                     \
  X(Set_hensuu) X(Set_jyousuu) X(Set_Combob) X(Set_Tikan) X(Define_param) X(Set_Hairetu_define)             \
  X(Set_Hairetu) X(Set_Hairetu_narabi) X(Set_version) X(torikomi) X(Set_Byouga) X(set_path)                 \
  /* coordinate systems */                                                                                  \
  X(Set_Tuujyou) X(Set_kyuu) X(Set_Entou) X(Set_Entou_2) X(Set_Hokan_Z) X(Define_short)                     \
  /* nodes */                                                                                               \
  X(Set_setten) X(set_node_num) X(set_node_movem) X(Set_Node_Del) X(Set_Ncompress) X(Set_Node_Merge)        \
  X(Set_Node_Fill) X(Set_Node_Fill_Rinkaku) X(set_hasami) X(set_poason) X(set_nsel_add)                     \
  X(Set_Node_Copy) X(Set_Node_Copy_s) X(Set_Node_copy_h) X(Set_Node_copy_sh) X(Set_Node_copy_nshift_s)      \
  X(Set_Node_SymCopy) X(Set_Node_SymCopy_s)                                                                 \
  /* elements */                                                                                            \
  X(Set_Elem) X(Set_Elem_Pro) X(Check_kakudo) X(Set_Elem_Shell_Merge) X(set_elem_reorder) X(Set_elem_order) \
  X(set_elem_del) X(Set_R_Cover) X(Set_ec_bunkatu) X(niji_sakusei) X(set_pipe) X(Npick_wa)                  \
  X(Set_Elem_Copy) X(Set_Elem_Copys) X(Set_Elem_Copy_eshift) X(Set_Elem_Copy_shell_solid)                   \
  X(Set_Elem_Copy_solid_shell) X(Set_Elem_Copy_solid_solid) X(elem_copy_hexa_quad) X(elem_copy_hexa_bar)    \
  X(elem_copy_quad_tri) X(elem_copy_quad_bar) X(set_elemcopy_nodeshell)                                     \
  /* selection and sets */                                                                                  \
  X(Set_nsel) X(Set_esel_new) X(Set_nsel_Post) X(Set_esel_face) X(Set_kyoyou) X(Set_NEset_to)               \
  X(Set_NEset_from) X(Set_NEset_from_2) X(set_nodecopy_head)                                                \
  /* output, solver, parameters window, PrePost panel, heat models */                                       \
  X(set_kousoku) X(Set_Moji) X(input_infile) X(set_mejirusi) X(Define_Solver) X(set_koumoku)                \
  X(register_output) X(register_keta) X(Set_ShutuRyoku_memo) X(Set_Dennetu_Out) X(register_file_change)                                                \
  X(Set_Combo_zu) X(Define_button_f18) X(Define_item_text_f18) X(set_Item_f18) X(Define_fin_kabe) X(Set_fin)

enum class Handler : unsigned char {
#define KV_HANDLER_ENUM(name) name,
  KV_COMMAND_HANDLERS(KV_HANDLER_ENUM)
#undef KV_HANDLER_ENUM
  None  // nothing to call (a routing refused the line with a message)
};

inline constexpr std::size_t kHandlerCount = static_cast<std::size_t>(Handler::None);

// A handler for line i with its one fixed argument where it takes one (a
// selection kind, a group number, a property column, the shift flag); returns
// the line where the run goes on: i, except after the node-move block.
using HandlerFn = int (*)(Session& s, int i, int arg);

// What a handler returns when it did not take the line after all: the
// dispatcher goes on with the next row.
inline constexpr int kHandlerGoOn = INT_MIN;

// A handler of the usual form, which takes no argument and goes on at line i.
template <void (*F)(Session&, int)>
int plain(Session& s, int i, int) {
  F(s, i);
  return i;
}

// Services of the node commands that the variable command and the copy
// routing call; registered with the node handlers.
struct NodeServices {
  // Node-coordinate variables: the period form N.x.. and the forms xxn(N)..
  int (*period_check_set)(Session& s, int i, std::string_view name) = nullptr;
  bool (*xxn_set)(Session& s, int i, std::string_view name) = nullptr;
  // A label on node n (kind 2 moved, 3 not moved) for the near values.
  void (*set_node_string)(Session& s, int i, int n, int kind, std::string_view text) = nullptr;
};

// Services of the selection commands that the built-in values call;
// registered with the selection handlers.
struct SelectionServices {
  // Nearest node to a point (codes as the near values give them); its number,
  // or a coordinate for the coordinate-result forms.
  double (*setten_sel_near)(Session& s, int i, int amb, int idou, int jun_ban, double xx, double yy, double zz) =
      nullptr;
  // Node at a distance along a chain of node numbers (items of line i); its
  // number, negative when measured straight from the start node.
  int (*set_nsel_nkyori)(Session& s, int i) = nullptr;
  // Nearest element to a point (a selection mode, or search-only codes
  // 101..104, 111..114) and how many; the row found, 0 when none.
  int (*elem_sel_near)(Session& s, int i, int code, int count, double xx, double yy, double zz) = nullptr;
  // 1 when the selected elements are all of one corner kind (the element
  // output statements register only then); 0 after the error.
  int (*elem_type_check)(Session& s, int i) = nullptr;
  // The variable value element_n: the nodes linked to node nn by an edge of
  // the selected elements (see commands/selection/element_n.h).
  int (*element_n)(Session& s, int i, int nn, int kx) = nullptr;
  // The array command's transfers between the one-dimensional array hai and
  // the selection (item 1 ends in "[nsel]", "[esel]" or "[-nsel]").
  void (*nsel_to_Hairetu)(Session& s, int i, std::string_view hai) = nullptr;
  void (*esel_to_Hairetu)(Session& s, int i, std::string_view hai) = nullptr;
  void (*Hairetu_to_nsel)(Session& s, int i, std::string_view hai) = nullptr;
};

// Services of the post-processing subsystem that the variable command calls;
// registered with the result services.
struct ResultServices {
  // The variable value tid_to_k: the first table read from a table data file
  // whose two identifiers are id1 and id2; 0 when none.
  int (*tid12_to_k)(Session& s, int i, double id1, double id2) = nullptr;
  // The post-processing panel's expression item over the nodes flagged in
  // column 2 (1 when jj is 11) into plot_value; true when it was evaluated.
  bool (*Enzan_atai_set)(Session& s, int i, int jj) = nullptr;
  // The contour range and value order over the nodes flagged in column c
  // (ecalculix: first the nodes of the flagged elements).
  void (*Define_Max_Min_nn)(Session& s, int i, int c) = nullptr;
  void (*Define_Max_Min_ecalculix)(Session& s, int i, int c) = nullptr;
};

struct HandlerTable {
  std::array<HandlerFn, kHandlerCount> fn{};  // nullptr: not registered
  NodeServices node;
  SelectionServices selection;
  ResultServices results;

  void add(Handler h, HandlerFn f) { fn[static_cast<std::size_t>(h)] = f; }
};

std::string_view handler_name(Handler h);
// False for the handlers no subsystem registered: they report the command as
// not available.
bool handler_available(const Session& s, Handler h);

// Runs handler h for line i (see HandlerFn). Returns the line where the run
// goes on.
int run_handler(Session& s, int i, Handler h, int arg = 0);

// "ERROR ERROR <command word> is not available yet." for line i (an error).
void not_available(Session& s, int i);

}  // namespace kv::script
