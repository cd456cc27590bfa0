/*
 * Checks the handler table that a newly built Session carries. One test asks handler_available for
 * a listed set, for the names KV_COMMAND_HANDLERS expands to and for None, then looks at pointers
 * in the node and selection groups. The other nulls one entry and expects run_handler to answer
 * with an error message in process_list.
 */
#include "shell/assemble.h"

#include <gtest/gtest.h>

#include <string>

#include "script/dispatch_state.h"
#include "script/handlers.h"
#include "session/session.h"

namespace kv {
namespace {

using script::Handler;

// Handlers whose subsystems have landed, one per registering folder.
constexpr Handler kRegistered[] = {Handler::Set_hensuu,  Handler::set_path,           Handler::Set_Node_Copy,
                                   Handler::Set_Tuujyou, Handler::elem_copy_hexa_bar, Handler::Set_esel_face,
                                   Handler::Set_nsel,    Handler::Set_Elem,
                                   Handler::Set_esel_new, Handler::Set_Elem_Shell_Merge,
                                   Handler::Check_kakudo, Handler::niji_sakusei, Handler::elem_copy_hexa_quad,
                                   Handler::Set_NEset_from_2, Handler::Define_Solver, Handler::register_output,
                                   Handler::input_infile, Handler::set_koumoku, Handler::Set_fin,
                                   Handler::Define_button_f18, Handler::Define_item_text_f18,
                                   Handler::set_nodecopy_head};

TEST(Assemble, EverySessionHasTheRegisteredTable) {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  for (Handler h : kRegistered) EXPECT_TRUE(script::handler_available(s, h)) << script::handler_name(h);
  // Every command the routing knows has landed: none answers "not available yet".
#define KV_HANDLER_CHECK(name) EXPECT_TRUE(script::handler_available(s, Handler::name)) << #name;
  // The list macro applies the check to the names it holds, so a handler added there is checked
  // here with no edit, and #name prints which one failed.
  KV_COMMAND_HANDLERS(KV_HANDLER_CHECK)
#undef KV_HANDLER_CHECK
  EXPECT_TRUE(script::handler_available(s, Handler::None));
  // These entries are read straight from the table as pointers, not through handler_available.
  EXPECT_NE(s.dispatch.handlers.node.period_check_set, nullptr);
  EXPECT_NE(s.dispatch.handlers.node.xxn_set, nullptr);
  EXPECT_NE(s.dispatch.handlers.node.set_node_string, nullptr);
  EXPECT_NE(s.dispatch.handlers.selection.setten_sel_near, nullptr);
  EXPECT_NE(s.dispatch.handlers.selection.set_nsel_nkyori, nullptr);
  EXPECT_NE(s.dispatch.handlers.selection.elem_sel_near, nullptr);
  EXPECT_NE(s.dispatch.handlers.selection.elem_type_check, nullptr);
  EXPECT_NE(s.dispatch.handlers.selection.element_n, nullptr);
}

TEST(Assemble, AHandlerTakenOutOfTheTableIsNotAvailable) {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  s.script.line_tok[0] = "節点コピー";
  // Adding nullptr replaces the entry the Session was built with, which the test above expects to
  // be available.
  s.dispatch.handlers.add(Handler::Set_Node_Copy, nullptr);
  EXPECT_FALSE(script::handler_available(s, Handler::Set_Node_Copy));
  // The 3 passed in comes back unchanged, and the message names the command by line_tok[0], the
  // script's own word.
  EXPECT_EQ(script::run_handler(s, 3, Handler::Set_Node_Copy), 3);
  ASSERT_FALSE(s.script.process_list.empty());
  EXPECT_EQ(s.script.process_list[s.script.process_list.size() - 1],
            "ERROR ERROR 節点コピー is not available yet.");
}

}  // namespace
}  // namespace kv
