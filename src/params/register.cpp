/*
 * Enters two parameter-window commands in the script's handler table, each function wrapped by
 * script::plain.
 */
#include "params/register.h"

#include "params/hints.h"
#include "params/tabs.h"

namespace kv::params {

void register_params_handlers(script::HandlerTable& t) {
  t.add(script::Handler::Set_Combo_zu, script::plain<Set_Combo_zu>);
  t.add(script::Handler::set_koumoku, script::plain<set_koumoku>);
}

}  // namespace kv::params
