#include "script/coord_getters.h"

#include "app/session.h"
#include "script/evaluator.h"
#include "script/messages.h"

namespace kv::script {

double zahyou_getn(Session& s, int i, int, int, int, int) {
  Write_Message(s, i, "ERROR ERROR node coordinates in expressions are not available yet.");
  return kMissing;
}

double zahyou_gete(Session& s, int i, int, int, int, int) {
  Write_Message(s, i, "ERROR ERROR element coordinates in expressions are not available yet.");
  return kMissing;
}

}  // namespace kv::script
