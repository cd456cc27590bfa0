// The output text statement (one deck line, stored at registration) and the
// string statement (the variables cha__0..cha__9).
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::output {

// A conversion item ("henkan..."/"change..."): source and destination of a
// separator "->" or "to", and the mode (22 separator, 21 file-name token,
// 0 neither).
struct Conversion {
  bool given = false;
  bool separator = false;
  std::string source, destination;
  int mode = 0;
};

// statement_text: the output text statement's scan (from position 8 when the
// item has 10 or more characters); else the string statement's.
Conversion conversion_item(std::string_view item, bool statement_text);
// Whether text holds a file-name token ("aat", "aaq", "dnam", "wnam", "drve").
bool has_name_token(std::string_view text, std::size_t last_position);

void Set_ShutuRyoku(Session& s, int i);
void Set_Moji(Session& s, int i);

}  // namespace kv::output
