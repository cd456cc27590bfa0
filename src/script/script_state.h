// The script state: line items, variables, arrays, parameters, loop and if tables, messages.
#pragma once

namespace kv::script {

struct ScriptState {};

}  // namespace kv::script
