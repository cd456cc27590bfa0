// The parameter picture window: the JPEG of the model view saved beside a
// result's data, found from the result path and shown with the result's name.
#pragma once

#include <functional>
#include <string>

namespace kv {
struct Session;
}

namespace kv::params {

struct ParaPicture {
  std::string picture;  // the picture shown (CP932 path), "" none yet
  std::string caption;
  bool shown = false;
  // The window loads and shows the picture (set by the window).
  std::function<void(Session&)> show;
};

// The picture of the data file buf + kaku: buf.jpg, else buf_temp.jpg; ""
// when neither or the data file itself is missing.
std::string picture_name(const Session& s, const std::string& buf, const std::string& kaku);
// The picture the result file r names without checking that it exists
// (the second pass of the rules); "" when no rule matches.
std::string picture_by_pattern(const std::string& r);
// The caption for data file buf.
void caption_set(Session& s, const std::string& buf);
// Finds and shows the picture of the result file read last; tells the user
// when there is none (not in batch mode nor while a solver run is shown).
void show_parametor_picture(Session& s);

}  // namespace kv::params
