// State of the element commands that the rest of the core reads.
#pragma once

namespace kv::commands {

struct ElementState {};

}  // namespace kv::commands
