// The picture name of the draw command: checked and made a full path.
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::solver {

// The full path of a picture name (quotes removed; a name without a drive
// taken in the work folder), or empty when it is refused: a leading "\" or a
// folder that does not exist (both reported under script line `line`), or an
// ending other than ".jpg" / ".jpeg" (silently).
std::string out_chok_jpeg(Session& s, int line, std::string_view name);

}  // namespace kv::solver
