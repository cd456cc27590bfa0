/*
 * Keeps the picker and the statement tables in step: statement k has row k of out_combo_ref but
 * item k - 1 of the list.
 */
#include "output/out_combo.h"

#include <algorithm>

#include "script/output_plan.h"
#include "session/session.h"

namespace kv::output {

std::string blunk(std::string_view text) {
  std::string o;
  o.reserve(text.size());
  for (const char c : text)
    if (c != '"' && c != ' ') o += c;
  return o;
}

void add_out_entry(Session& s, int k, std::string text, int msg_line, int code, int script_line) {
  if (k < 1) return;
  ensure_statement_rows(s.output, std::max(k, s.model.caps.out_group_capacity));
  s.output.out_combo_ref[static_cast<std::size_t>(k)] = {msg_line, code, script_line};
  auto& items = s.part<OutCombo>().items;
  // Only ever grown, so later entries survive; a number skipped on the way reads as empty text.
  if (items.size() < static_cast<std::size_t>(k)) items.resize(static_cast<std::size_t>(k));
  items[static_cast<std::size_t>(k - 1)] = std::move(text);
}

}  // namespace kv::output
