/*
 * Collects deck text in memory and hands it in large chunks to an atomic file, which replaces the
 * old deck when close() commits. The calls go open(), then << or line(), then close(). After a
 * failure later text is dropped and close() abandons the new file. The free functions are
 * case-blind text tests, a rounding and element-kind checks.
 */
#include "heat/stress_deck.h"

#include <cctype>
#include <cmath>

#include "commands/selection/elem_select.h"
#include "model/numbers.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::heat {

DeckOut::DeckOut(Session& s, std::string path) : s_(s), path_(std::move(path)) {}
DeckOut::~DeckOut() = default;

void DeckOut::fail(const std::string& why) {
  // One message per deck: the first cause sticks, and flush_some() and close() test the flag to
  // skip further writes and the commit.
  if (failed_) return;
  failed_ = true;
  script::Write_Message(s_, 0, "ERROR Cannot write " + path_ + " " + why, "エラー　ファイルに書き込めません " + path_ + " " + why);
}

bool DeckOut::open() {
  const auto p = platform::to_native_path(path_, s_.app.drive_root);
  if (!p || p->empty()) {
    fail("(no such path)");
    return false;
  }
  file_ = std::make_unique<platform::AtomicFile>(platform::resolve_case_insensitive(*p, s_.app.folder_listings));
  if (!file_->open()) {
    fail(file_->error());
    return false;
  }
  buf_.reserve(1 << 21);
  return true;
}

DeckOut& DeckOut::operator<<(std::string_view t) {
  buf_.append(t);
  return *this;
}

DeckOut& DeckOut::line(std::string_view t) {
  buf_.append(t);
  buf_ += "\r\n";
  // The size is checked here and not in <<, so a long run of << grows the buffer until the next
  // line().
  if (buf_.size() >= (1u << 20)) flush_some();
  return *this;
}

void DeckOut::flush_some() {
  if (!file_ || failed_) {
    buf_.clear();
    return;
  }
  if (!file_->write(buf_)) fail(file_->error());
  buf_.clear();
}

bool DeckOut::close() {
  if (!file_) return false;
  // The tail below 1 MB is still in the buffer; writing it can fail too, so failed_ is tested
  // after this.
  flush_some();
  if (!failed_ && !file_->commit()) fail(file_->error());
  if (failed_) file_->abandon();
  return !failed_;
}

bool ends_with_ci(std::string_view text, std::string_view tail) {
  if (text.size() < tail.size()) return false;
  const std::string_view end = text.substr(text.size() - tail.size());
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(end[i])) != std::tolower(static_cast<unsigned char>(tail[i]))) return false;
  return true;
}

// An empty word is found in every text.
bool contains_ci(std::string_view text, std::string_view word) {
  // Bounded: a word is only compared where it fits inside the text.
  for (std::size_t at = 0; at + word.size() <= text.size(); ++at)
    if (ends_with_ci(text.substr(0, at + word.size()), word)) return true;
  return false;
}

// 2.5 gives 2, 3.5 gives 4.
int round_node(double x) { return static_cast<int>(model::round_half_even(x)); }

bool is_shell(const model::ModelStore& m, int e) { return commands::kind_passes(m, e, "shell"); }

bool is_solid(const model::ModelStore& m, int e) { return commands::kind_passes(m, e, "solid"); }

}  // namespace kv::heat
