/*
 * Maps a script word to the number of its argument group. The tests run from top to bottom and the
 * first match decides; a word that matches none gets 369. English words are compared in lower
 * case, many by their first six letters only.
 */
#include "run/arg_grouping.h"

#include <initializer_list>
#include <string>

#include "model/text.h"

namespace kv::script {
namespace {

// Bytes from..from+n-1 (0-based) of w; shorter at the end of the word.
std::string_view bytes(std::string_view w, std::size_t from, std::size_t n) {
  // The test is needed because substr throws when from lies beyond the end; a short word simply
  // gives an empty piece that matches no form.
  return from >= w.size() ? std::string_view() : w.substr(from, n);
}

bool any_of(std::string_view w, std::initializer_list<std::string_view> forms) {
  for (std::string_view f : forms)
    if (w == f) return true;
  return false;
}

}  // namespace

int define_dd(std::string_view w) {
  const std::string low = model::lower_copy(w);
  const std::string_view low6 = bytes(low, 0, 6);
  const std::string_view head6 = bytes(w, 0, 6);

  // NodeSelect shortens to nodese and gives 258, while plain node has to match as a whole word
  // further down and gives 48.
  if (any_of(w, {"節点選択", "要素選択"}) || any_of(low6, {"nodese", "elemse"})) return 258;
  if (any_of(w, {"全体系", "円筒系", "円筒座標"}) || any_of(low6, {"grobal", "global"})) return 36;
  if (w == "桁設定") return 4;
  if (w == "要素" || low == "element") return 48;
  if (w == "節点" || low == "node") return 48;
  if (w == "変数" || low == "temp") return 258;
  if (w == "パラメータ" || w == "パラメータ警告") return 258;
  if (bytes(w, 4, 4) == "削除") return 1;
  if (any_of(low6, {"nodede", "elemde"})) return 1;
  if (low6 == "parame") return 258;
  if (bytes(w, 4, 4) == "出力") return 2;
  if (model::bufcheck_buf(w, "outpu")) return 2;
  if (low == "if") return 135;
  if (bytes(w, 1, 4) == "カバ" || bytes(w, 2, 4) == "カバ") {
    const bool division = w.size() >= 6 && w.substr(w.size() - 6) == "分割数";
    return division ? 2 : 479;
  }
  if (head6 == "節点コ" || bytes(w, 0, 8) == "節点のコ" || low6 == "nodeco") return 258;
  if (head6 == "節点補" || low6 == "nodefi") return 368;
  if (head6 == "要素コ" || low6 == "elemco") return 246;
  if (head6 == "節点マ" || low6 == "nodeme") return 2;
  return 369;
}

}  // namespace kv::script
