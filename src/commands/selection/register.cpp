#include "commands/selection/register.h"

#include "app/session.h"
#include "commands/selection/face_selection.h"

namespace kv::commands {

using script::Handler;
using script::plain;

void register_selection_handlers(script::HandlerTable& t) {
  t.add(Handler::Set_esel_face, plain<Set_esel_face>);
}

}  // namespace kv::commands
