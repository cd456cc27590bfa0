/*
 * Appends restraints to the model's table up to its capacity, and reports a refused one on the
 * message channel.
 */
#include "model/constraint_table.h"

#include <string>

#include "model/message_channel.h"
#include "model/model_store.h"

namespace kv::model {

int constraint_capacity(const ModelStore& m) { return m.caps.ne_capacity; }

bool add_constraint(ModelStore& m, const MessageChannel& msg, int line, int node, int code) {
  ConstraintTable& t = m.constraints;
  const int cap = constraint_capacity(m);
  // Tested before the append, so count never passes cap here; a zero capacity refuses every entry.
  if (t.count() >= cap) {
    const std::string c = std::to_string(cap);
    msg(line, "ERROR Number of restraints exceed limitation " + c, "エラー　拘束条件の数が上限 " + c + " を超えます。");
    return false;
  }
  t.entries.push_back({node, code});
  return true;
}

}  // namespace kv::model
