#include "model/constraint_table.h"

#include <string>

#include "model/message_channel.h"
#include "shell/session.h"

namespace kv::model {

int constraint_capacity(const Session& s) { return s.model.caps.ne_capacity; }

bool add_constraint(Session& s, int line, int node, int code) {
  ConstraintTable& t = s.model.constraints;
  const int cap = constraint_capacity(s);
  if (t.count() >= cap) {
    const std::string c = std::to_string(cap);
    script::Write_Message(s, line, "ERROR Number of restraints exceed limitation " + c,
                          "エラー　拘束条件の数が上限 " + c + " を超えます。");
    return false;
  }
  t.entries.push_back({node, code});
  return true;
}

}  // namespace kv::model
