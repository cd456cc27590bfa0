// The fixed-pitch font of the script memos and lists: the installed Japanese
// monospace face, else the platform's monospace font.
#pragma once

#include <QFont>

namespace kv::ui {

QFont japanese_fixed_font(int point_size);

}  // namespace kv::ui
