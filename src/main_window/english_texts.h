// The main window's English texts: one row per assignment, applied in order
// once when the window is made in English mode, and the layout that the
// longer texts need (Eng_set).
#pragma once

#include <span>

#include "main_window/main_controls.h"

namespace kv {
struct Session;
}

namespace kv::app {

enum class TextKind { MenuCaption, Caption, Item, Index, Hidden };

struct EnglishRow {
  Ctl control;
  TextKind kind;
  int item;          // list item (Item) or selected index (Index); else 0
  const char* text;  // empty for Index and Hidden
};

std::span<const EnglishRow> english_text_table();

// Applies the table (English mode) or the Japanese captions and sizes, and
// the fonts and places of both; once, at the main window's creation.
void Eng_set(Session& s);

}  // namespace kv::app
