// What every mesh import ends with: repeated node and element numbers of the
// file resolved (the last definition stands, one warning per kind), and a read
// that stopped at an error, an element on a node nobody defined or (for a read
// into a model a script built) a number the model already holds refused with
// the model put back as it was before the read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::import {

class ImportGuard {
 public:
  // Notes the model's extent before a reader adds to it.
  explicit ImportGuard(Session& s);
  // Numbers the model held before the read are refused too: a deck read
  // into a model must not bring a second node or element of one number.
  void refuse_model_numbers() { against_model_ = true; }
  // The reader said it stopped short (a notice, not a run error).
  void mark_stopped() { stopped_ = true; }
  // The reader returned how it ended: a fault stops the read.
  void reader_said(app::ReadFault f) {
    if (f != app::ReadFault::None) stopped_ = true;
  }
  // After the reader of `file`, for script line `line` (0 for none): false
  // when the read was refused or stopped at an error (the error is written,
  // naming the file, and the model restored).
  bool finish(int line, std::string_view file);
  // The repeated numbers alone: for a reader that renumbers its elements
  // before it returns (finish then finds none).
  void keep_last_definitions(int line);

 private:
  void drop_repeated_nodes(int line);
  void drop_repeated_elements(int line);
  void restore();
  bool refuse(int line, const std::string& en, const std::string& ja);
  bool model_number_repeated(int line, std::string_view file);

  Session& s_;
  int nodes_ = 0, elems_ = 0, sets_ = 0, face_sets_ = 0, constraints_ = 0;
  int face_fill_ = 0;  // the end of the face-set entries
  bool stop_before_ = false, against_model_ = false, stopped_ = false;
};

}  // namespace kv::import
