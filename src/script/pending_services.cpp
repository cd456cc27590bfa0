/*
 * Answers three post-processing commands with an error line in place of a result; the one
 * returning a bool gives false, which tells its caller that no values were stored in plot_value.
 */
#include "script/pending_services.h"

#include <string>

#include "app/session.h"
#include "script/messages.h"

namespace kv::script {
namespace {
void not_available(Session& s, int i, std::string_view what) {
  Write_Message(s, i, "ERROR ERROR " + std::string(what) + " is not available yet.");
}
}  // namespace

bool Enzan_atai_set(Session& s, int i, int) {
  not_available(s, i, "result expression of the post-processing panel");
  return false;
}

void Define_Max_Min_nn(Session& s, int i, int) { not_available(s, i, "contour range of the post-processing panel"); }

void Define_Max_Min_ecalculix(Session& s, int i, int) { not_available(s, i, "contour range of the post-processing panel"); }

}  // namespace kv::script
