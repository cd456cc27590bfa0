/*
 * Connects the script language to the output statements, through the handler table for whole
 * statements and through hooks in the session for the two services the script calls itself.
 */
#include "output/register.h"

#include "output/card_statements.h"
#include "output/file_statement.h"
#include "output/node_elem_statements.h"
#include "output/registration.h"
#include "output/template_expand.h"
#include "output/text_statements.h"
#include "script/output_plan.h"
#include "session/session.h"

namespace kv::output {

void register_output_handlers(script::HandlerTable& t) {
  // This handler needs the language flag and gives back a line or kHandlerGoOn, so it has a lambda
  // of its own where the others go through script::plain.
  t.add(script::Handler::register_output, [](Session& s, int i, int english) { return register_output(s, i, english != 0); });
  t.add(script::Handler::register_keta, script::plain<register_keta>);
  t.add(script::Handler::Set_Dennetu_Out, script::plain<Set_Dennetu_Out>);
  t.add(script::Handler::register_file_change, script::plain<register_file_change>);
  t.add(script::Handler::Set_Moji, script::plain<Set_Moji>);
  t.add(script::Handler::set_kousoku, script::plain<set_kousoku>);
}

void install_output_hooks(Session& s) {
  s.script.buf_to_buf = [](Session& ss, int i, std::string_view t) { return buf_to_buf(ss, i, t); };
  s.script.set_out_plan_code = [](Session& ss, int entry, int code) {
    // Entries count from 1, and a number outside the table is ignored. Only the code changes; the
    // line and slot stay as add_plan_entry stored them.
    if (entry >= 1 && static_cast<std::size_t>(entry) < ss.output.out_plan.size())
      ss.output.out_plan[static_cast<std::size_t>(entry)].code = code;
  };
}

}  // namespace kv::output
