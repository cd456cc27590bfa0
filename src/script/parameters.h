// Named parameters: values a script exposes to the parameter box and window.
// A parameter met again keeps its stored value unless its line says "reset".
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

struct ScriptState;

// Parameter line: item 1 the name, 2 the value, 3 an optional "reset",
// 3 or 4 an optional "shoki" / "start" (restore list).
void Set_jyousuu(Session& s, int i);

// True when the lower-case name is in the restore list.
bool fukugen_sonzai(const ScriptState& st, std::string_view buf);

// File name (no folder, no extension) of the script read as number `read`
// in this run; "" when there is none. The definition commands quote it.
std::string origin_file(const ScriptState& st, int read);

}  // namespace kv::script
