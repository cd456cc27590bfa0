// The help window's pictures, loaded from the picture folder at the end of
// the start-up.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kv::ui {

inline constexpr int kHelpPictureCount = 38;

// Loads each picture of the table into a label of help named as its control;
// a missing or unreadable file is skipped. english: the English picture
// ("_e" before the extension) where the folder holds one. The label's
// property "file" names the file shown. progress(n) after each row.
// Returns the number loaded.
int load_help_pictures(const std::filesystem::path& folder, QWidget& help,
                       const std::function<void(int n)>& progress = {}, bool english = false);

// The file names of the table, as the Japanese set names them.
std::vector<std::string> help_picture_files();

}  // namespace kv::ui
