/*
 * Keeps the saved file names of outputs 1 and 2 in the session, indexed directly by k, so element
 * 0 stays unused.
 */
#include "common/output_file_boxes.h"

#include "model/path_names.h"
#include "session/session.h"

namespace kv::app {

using namespace model;

void add_output_file(Session& s, int k, std::string_view path) {
  if (k < 1 || k > 2) return;
  OutputFileBoxes& b = s.part<OutputFileBoxes>();
  const auto i = static_cast<std::size_t>(k);
  b.text[i] = Aname_A(path);
  // Names are not compared, so saving the same file twice lists it twice.
  b.items[i].push_back(b.text[i]);
}

void clear_output_files(Session& s, int k) {
  if (k < 1 || k > 2) return;
  OutputFileBoxes& b = s.part<OutputFileBoxes>();
  b.items[static_cast<std::size_t>(k)].clear();
  b.text[static_cast<std::size_t>(k)].clear();
}

}  // namespace kv::app
