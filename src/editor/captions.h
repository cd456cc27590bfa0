// Captions of the script window's menus and controls in both languages.
#pragma once

#include <string>
#include <string_view>

namespace kv {
enum class Edition;
}

namespace kv::editor {

// The caption of the named menu item or control; "" for an unknown name.
// An English cell left empty keeps the Japanese caption.
std::string caption(std::string_view name, bool eng, Edition edition);

// Items of the quit combo and the two quit-count boxes.
inline constexpr int kQuit1ktItems = 23;  // "0" .. "22"
inline constexpr int kQuit2ktItems = 10;  // "0" .. "9"

}  // namespace kv::editor
