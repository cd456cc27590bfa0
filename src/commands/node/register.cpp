/*
 * Connects the node and coordinate-system commands to the script's handler table, so that the
 * script runner reaches them through a Handler key. Commands that need just the session and the
 * line go through plain; the others are wrapped in a lambda or entered directly. The last lines
 * fill the table's node service slots, through which other commands call node functions without
 * including them.
 */
#include "commands/node/register.h"

#include "commands/node/coord_systems.h"
#include "commands/node/node_array_copy.h"
#include "commands/node/node_coord_vars.h"
#include "commands/node/node_copy.h"
#include "commands/node/node_copy_selected.h"
#include "commands/node/node_define.h"
#include "commands/node/node_fill.h"
#include "commands/node/node_grading.h"
#include "commands/node/node_insert.h"
#include "commands/node/node_merge.h"
#include "commands/node/node_move.h"
#include "commands/node/node_outline_fill.h"
#include "commands/node/node_renumber.h"
#include "commands/node/node_shift.h"
#include "commands/node/node_smoothing.h"
#include "commands/node/node_symmetric.h"
#include "session/session.h"

namespace kv::commands {

using script::Handler;
using script::plain;

void register_node_handlers(script::HandlerTable& t) {
  t.add(Handler::Set_Tuujyou, plain<Set_Tuujyou>);
  t.add(Handler::Set_kyuu, plain<Set_kyuu>);
  t.add(Handler::Set_Entou, plain<Set_Entou>);
  t.add(Handler::Set_Entou_2, plain<Set_Entou_2>);
  t.add(Handler::Set_Hokan_Z, plain<Set_Hokan_Z>);
  t.add(Handler::Define_short, plain<Define_short>);
  t.add(Handler::Set_setten, plain<Set_setten>);
  t.add(Handler::Set_Node_copy_nshift_s, plain<Set_Node_copy_nshift_s>);
  // This command returns the line itself, so its result is passed on; only the third argument is
  // dropped.
  t.add(Handler::set_node_movem, [](Session& s, int i, int) { return set_node_movem(s, i); });
  t.add(Handler::set_nsel_add, plain<set_nsel_add>);
  t.add(Handler::set_poason, plain<set_poason>);
  t.add(Handler::Set_Node_Copy, plain<Set_Node_Copy>);
  t.add(Handler::Set_Node_Copy_s, plain<Set_Node_Copy_s>);
  t.add(Handler::Set_Node_Fill, plain<Set_Node_Fill>);
  t.add(Handler::set_hasami, plain<set_hasami>);
  // The two h-type copies take the form argument but return nothing, so the wrapper returns the
  // current line.
  t.add(Handler::Set_Node_copy_h, [](Session& s, int i, int form) { Set_Node_copy_h(s, i, form); return i; });
  t.add(Handler::Set_Node_copy_sh, [](Session& s, int i, int form) { Set_Node_copy_sh(s, i, form); return i; });
  t.add(Handler::Set_Node_SymCopy, plain<Set_Node_SymCopy>);
  t.add(Handler::Set_Node_SymCopy_s, plain<Set_Node_SymCopy_s>);
  t.add(Handler::Set_Node_Fill_Rinkaku, plain<Set_Node_Fill_Rinkaku>);
  // The merge reports how many nodes it removed; the run goes on after the line.
  t.add(Handler::Set_Node_Merge, [](Session& s, int i, int arg) {
    Set_Node_Merge(s, i, arg);
    return i;
  });
  // These two already have the table's signature and need no wrapper.
  t.add(Handler::Set_Ncompress, Set_Ncompress);
  t.add(Handler::set_node_num, set_node_num);
  // Plain function slots, not handlers; two are filled from the script module and one from the
  // node commands.
  t.node.period_check_set = script::period_check_set;
  t.node.xxn_set = script::xxn_set;
  t.node.set_node_string = set_node_string;
}

}  // namespace kv::commands
