// The copy through which solver runs take their input, result and history
// files: whole or not at all, with a stop and the window kept responsive on
// long listings.
#pragma once

#include <functional>
#include <string>

namespace kv {
struct Session;
}

namespace kv::solver {

// The parameter picture window's picture: a JPEG copy leaves the copied
// picture in it (s.part<PictureObject>(); set by that window, unset in batch
// mode, where only the file is copied).
struct PictureObject {
  std::function<void(Session&, const std::string& picture)> load;
};

// The mover batch file beside a batch file: "kesto_bat.sh" -> "kesto_baB.sh".
std::string mover_batch_name(const std::string& batch_file);

// Copies from (CP932 path) to to: 1 when a copy was made or handed to the
// mover batch file, 0 when nothing was done (no source, the same file, a
// stopped listing copy, a destination that cannot be written). A listing
// (".lst") is copied line by line with progress and CR LF ends; any other
// file byte for byte (a ".jpg" to ".jpg" copy then also loads the picture
// window's picture); a copy to a run history ("...rireki.txt") gets the
// elapsed run time and a blank line in front.
int copyfile(Session& s, const std::string& from, const std::string& to);

}  // namespace kv::solver
