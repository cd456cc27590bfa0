// The Japanese and English command tables: one row per command form, in the
// order the dispatchers try them, with the words it takes, its test and what
// it does. The handlers they call are listed once, in Handler.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "run/folded_text.h"

namespace kv {
struct Session;
}

namespace kv::script {

// The command word of one dispatch, and which table is walking it (the
// rows' own messages are written in that table's language).
struct CommandWord : FoldedText {
  CommandWord(std::string_view word, std::string& buffer, bool english_table)
      : FoldedText(word, buffer), english(english_table) {}
  bool english;
};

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
  X(Set_Combo_zu) X(Define_button_f18) X(Define_item_text_f18) X(set_Item_f18) X(Define_fin_kabe) X(Set_fin)

enum class Handler : unsigned char {
#define KV_HANDLER_ENUM(name) name,
  KV_COMMAND_HANDLERS(KV_HANDLER_ENUM)
#undef KV_HANDLER_ENUM
  None  // nothing to call (a routing refused the line with a message)
};

std::string_view handler_name(Handler h);
// False for the handlers whose subsystem has not landed: they report the
// command as not available.
bool handler_available(Handler h);

// Runs handler h for line i with its one fixed argument where it takes one
// (a selection kind, a group number, a property column, the shift flag).
// Returns the line where the run goes on: i, except after the node-move block.
int run_handler(Session& s, int i, Handler h, int arg = 0);

// "ERROR ERROR <command word> is not available yet." for line i (an error).
void not_available(Session& s, int i);

// A row's result when it did not take the word after all: the chain goes on.
inline constexpr int kGoOn = INT_MIN;

struct CommandRow {
  std::string_view id;                    // position in the chain: "J24", "E30"
  std::array<std::string_view, 3> words;  // forms as scripts write them (examples for families)
  bool (*takes)(const CommandWord&);
  // Acts for line i; the line where the run goes on, or kGoOn.
  int (*act)(Session& s, int i, const CommandWord& c);
};

std::span<const CommandRow> japanese_chain();
std::span<const CommandRow> english_chain();

// The first row at or after `from` whose test holds; nullptr when none.
const CommandRow* find_row(std::span<const CommandRow> chain, const CommandWord& c, std::size_t from = 0);

// Walks the chain for line i: the result of the row that took the word, or
// kGoOn when no row did.
int run_chain(Session& s, int i, std::span<const CommandRow> chain, const CommandWord& c);

}  // namespace kv::script
