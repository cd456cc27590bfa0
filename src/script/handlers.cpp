/*
 * Looks up and runs the function registered for a command handler, and reports the command as not
 * available when there is none.
 */
#include "script/handlers.h"

#include "script/dispatch_state.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "session/session.h"

namespace kv::script {

namespace {

// Built from the same list as the enum, so a handler's number is its index here; "None" comes last
// in both.
constexpr std::string_view kHandlerNames[] = {
#define KV_HANDLER_NAME(name) #name,
    KV_COMMAND_HANDLERS(KV_HANDLER_NAME)
#undef KV_HANDLER_NAME
        "None"};

HandlerFn handler_fn(const Session& s, Handler h) {
  // None has no slot: its number is one past the end of the table.
  return h == Handler::None ? nullptr : s.dispatch.handlers.fn[static_cast<std::size_t>(h)];
}

}  // namespace

std::string_view handler_name(Handler h) { return kHandlerNames[static_cast<std::size_t>(h)]; }

bool handler_available(const Session& s, Handler h) { return h == Handler::None || handler_fn(s, h) != nullptr; }

int run_handler(Session& s, int i, Handler h, int arg) {
  if (h == Handler::None) return i;
  // Only the output statements are known to leave the node numbers alone.
  if (h != Handler::register_output) s.output.nodemax_cache = -1;
  if (HandlerFn f = handler_fn(s, h)) return f(s, i, arg);
  not_available(s, i);
  return i;
}

void not_available(Session& s, int i) {
  Write_Message(s, i, "ERROR ERROR " + s.script.line_tok[0] + " is not available yet.");
}

}  // namespace kv::script
