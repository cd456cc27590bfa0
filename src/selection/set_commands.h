// The set forms of the script's node and element selection commands: store
// the script's choice under a name, choose from a named set again, and the
// "all" and "frame" forms.
#pragma once

#include "script/handlers.h"

namespace kv {
struct Session;
}

namespace kv::selection {

// "節点選択,set_to,name,mark" (kind 1) or "要素選択,set_to,name,mark,,check"
// (kind 2), and "set_to,all" / "set_to,frame,v".
void Set_NEset_to(Session& s, int i, int kind);
// "節点選択,set_from,name,option,..." (kind 1) or its element form (kind 2).
void Set_NEset_from(Session& s, int i, int kind);

void register_set_handlers(script::HandlerTable& t);

}  // namespace kv::selection
