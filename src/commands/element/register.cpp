#include "commands/element/register.h"

#include "app/session.h"
#include "model/faces.h"

namespace kv::commands {

using script::Handler;
using script::plain;

void register_element_handlers(script::HandlerTable& t) {
  t.add(Handler::elem_copy_hexa_bar, plain<model::elem_copy_hexa_bar>);
}

}  // namespace kv::commands
