#include "heat/stress_deck.h"

#include <cctype>
#include <cmath>

#include "app/session.h"
#include "model/message_channel.h"
#include "model/numbers.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace kv::heat {

namespace {
std::size_t u(int i) { return static_cast<std::size_t>(i); }

int corner_kind(const model::ModelStore& m, int e) {
  const auto& r = m.elem_node[u(e)];
  const auto& a = m.elem_attr[u(e)];
  int kind = 2;
  if (r[3] >= 1 && r[4] >= 1) {
    kind = r[3] == r[4] ? 3 : 4;
    if (a[1] < 0) kind = -4;
    if (r[5] >= 1 && r[8] >= 1) {
      kind = r[3] == r[4] ? 6 : 8;
      if (kind == 8 && a[3] < 0) kind = 4;
    }
    if (r[9] >= 1 && r[10] >= 1) kind = 10;
  }
  return kind;
}
}  // namespace

DeckOut::DeckOut(Session& s, std::string path) : s_(s), path_(std::move(path)) {}
DeckOut::~DeckOut() = default;

void DeckOut::fail(const std::string& why) {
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
  file_ = std::make_unique<platform::AtomicFile>(platform::resolve_case_insensitive(*p));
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

bool contains_ci(std::string_view text, std::string_view word) {
  // Bounded: a word is only compared where it fits inside the text.
  for (std::size_t at = 0; at + word.size() <= text.size(); ++at)
    if (ends_with_ci(text.substr(0, at + word.size()), word)) return true;
  return false;
}

int round_node(double x) { return static_cast<int>(model::round_half_even(x)); }

bool is_shell(const model::ModelStore& m, int e) {
  const int k = corner_kind(m, e);
  return k == 3 || k == 4;
}

bool is_solid(const model::ModelStore& m, int e) {
  const int k = corner_kind(m, e);
  return m.elem_attr[u(e)][3] >= 1 && (k == -4 || k == 6 || k == 8 || k == 10);
}

}  // namespace kv::heat
