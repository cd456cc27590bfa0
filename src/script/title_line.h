// The title line of solver data in the model-generator edition: " Ks," and
// comma-ended fields, each a number with an optional letter code, carrying
// the heat-model values a thermal-stress run needs from the heat run before
// it. Written for the output token rn_tit; read back by the deck, mesh and
// result readers.
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// The line from the current values (may show the limit notice).
std::string Title_rh_vetch(Session& s);

enum class TitleRead { Stored, OldFormat, BadField };

// Decodes the line into the title values. OldFormat: the first field has no
// letter (notice shown, nothing stored). BadField: a field did not convert;
// the fields before it are stored and bad_field holds its text.
TitleRead Read_title(Session& s, std::string_view line, std::string* bad_field = nullptr);

}  // namespace kv::script
