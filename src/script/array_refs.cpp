#include "script/array_refs.h"

#include <string>

#include "app/session.h"
#include "script/messages.h"

namespace kv::script {

bool array_reference_value(Session& s, int i, int, std::string_view ref, double& out) {
  Write_Message(s, i, "ERROR ERROR array reference " + std::string(ref) + " is not available yet.");
  out = 0.0;
  return false;
}

int Hai_to_Floatj(Session& s, int i, int, std::string_view ref) {
  Write_Message(s, i, "ERROR ERROR array reference " + std::string(ref) + " is not available yet.");
  return 0;
}

}  // namespace kv::script
