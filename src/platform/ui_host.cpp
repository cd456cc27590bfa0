/*
 * Records questions, notices and the latest status in the host's public fields, and answers
 * questions from the front of a queue before falling back to default_answer.
 */
#include "platform/ui_host.h"

namespace kv::platform {

bool HeadlessUiHost::ask_yes_no(std::string_view text) {
  questions.emplace_back(text);
  if (queued_answers.empty()) return default_answer;
  bool a = queued_answers.front();
  queued_answers.pop_front();
  return a;
}

void HeadlessUiHost::notice(std::string_view text) {
  notices.emplace_back(text);
  if (notice_sink) notice_sink(text);
}

void HeadlessUiHost::progress(int, int, std::string_view status) {
  last_status.assign(status);
}

}  // namespace kv::platform
