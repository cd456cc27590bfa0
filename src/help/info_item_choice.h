// The information window's result item box: the chosen item goes to the
// post-processing panel and its values are set.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::help {

// busy is held for this work only and then given back as it was found, so a
// running operation keeps its own mark.
void post_koumoku_choose(Session& s, const std::string& item);

}  // namespace kv::help
