// The filter bar keeps a box that lists the named sets; a set renamed by a
// command shows its new name there. Held as Session::part<SetBoxHook>() and
// filled where the program is put together; unset, only the set is renamed.
#pragma once

#include <functional>
#include <string>

namespace kv {
struct Session;
}

namespace kv::commands {

struct SetBoxHook {
  // Entry J of the set box takes the set's new name.
  std::function<void(Session&, int J, const std::string& name)> renamed;
};

}  // namespace kv::commands
