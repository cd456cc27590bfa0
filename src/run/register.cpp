/*
 * Connects the run's own commands to the functions that carry them out, by adding one entry for
 * each to the handler table; a further command of this kind needs its own line here.
 */
#include "run/register.h"

#include "run/file_input.h"
#include "run/memo_markers.h"
#include "run/prepost_commands.h"
#include "run/prepost_link.h"
#include "run/script_paths.h"
#include "session/session.h"

namespace kv::script {

void register_run_handlers(HandlerTable& t) {
  t.add(Handler::set_path, plain<set_path>);
  t.add(Handler::input_infile, plain<input_infile>);
  t.add(Handler::set_mejirusi, plain<set_mejirusi>);
  t.add(Handler::set_Item_f18, plain<set_Item_f18>);
  t.add(Handler::Define_button_f18, plain<Define_button_f18>);
  t.add(Handler::Define_item_text_f18, plain<Define_item_text_f18>);
  t.add(Handler::Set_ShutuRyoku_memo, plain<Set_ShutuRyoku_memo>);
}

}  // namespace kv::script
