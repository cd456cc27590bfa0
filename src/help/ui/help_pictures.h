// The help window's pictures, loaded from the picture folder at the end of
// the start-up.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>

namespace kv::ui {

inline constexpr int kHelpPictureCount = 38;

// Loads each picture of the table into a label of help named as its control;
// a missing or unreadable file is skipped. progress(n) after each row.
// Returns the number loaded.
int load_help_pictures(const std::filesystem::path& folder, QWidget& help,
                       const std::function<void(int n)>& progress = {});

}  // namespace kv::ui
