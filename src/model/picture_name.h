// The name of the picture a save puts beside its deck.
#pragma once

#include <string>
#include <string_view>

namespace kv::model {

// "<output path without its extension>_temp.jpg"; the extension is cut at
// the last "." of the file-name part only. Empty for an empty output path.
std::string para_picture_name(std::string_view out_name);

}  // namespace kv::model
