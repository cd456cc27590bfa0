// A command word or item seen two ways: as written (compared byte for byte,
// as Japanese forms are) and lower-cased (ASCII letters only, as the ASCII
// forms are compared). Prefix, suffix and position tests count bytes; a text
// shorter than a form never matches it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/text.h"

namespace kv::script {

class FoldedText {
 public:
  // `buffer` receives the lower-cased copy; it must outlive this view.
  FoldedText(std::string_view text, std::string& buffer) : buf_(&buffer) { take(text); }

  // Takes a new text (after an "if" line moved its statement into item 0,
  // or after an option was stripped from an item).
  void take(std::string_view text) {
    W = text;
    buf_->assign(text);
    model::fold_ascii_case(*buf_);
    w = *buf_;
  }

  std::size_t L() const { return W.size(); }

  bool is(std::string_view form) const { return W == form; }
  bool starts(std::string_view form) const { return W.starts_with(form); }
  bool ends(std::string_view form) const { return W.ends_with(form); }
  // Bytes pos, pos+1, ... (pos counted from 1) equal the form.
  bool at(std::size_t pos, std::string_view form) const { return at_in(W, pos, form); }

  bool is_w(std::string_view form) const { return w == form; }
  bool starts_w(std::string_view form) const { return w.starts_with(form); }
  bool ends_w(std::string_view form) const { return w.ends_with(form); }
  bool at_w(std::size_t pos, std::string_view form) const { return at_in(w, pos, form); }

  std::string_view W;  // as written
  std::string_view w;  // lower-cased

 private:
  static bool at_in(std::string_view t, std::size_t pos, std::string_view form) {
    return pos >= 1 && t.size() >= pos - 1 + form.size() && t.substr(pos - 1, form.size()) == form;
  }
  std::string* buf_;
};

}  // namespace kv::script
