// English mode for the texts a window carries only in Japanese: each caption,
// menu item, list item and heading found in the English word table is
// replaced by its English form.
#pragma once

class QWidget;

namespace kv::ui {

// Every control of the window and its menus; texts without a table entry
// stay as they are.
void put_english_texts(QWidget& window);

}  // namespace kv::ui
