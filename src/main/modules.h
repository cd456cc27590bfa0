// The two parts of the program that need Qt, built as modules beside the
// executable and loaded only when wanted: the pictures of the batch mode
// (QtGui, off screen) and the windows (QtWidgets). A batch run that draws
// nothing loads neither, and starts without Qt's libraries.
#pragma once

namespace kv {
struct Session;
}

// File names beside the executable.
inline constexpr const char* kPicturesModule = "kestrovan-pictures.so";
inline constexpr const char* kWindowsModule = "kestrovan-windows.so";

extern "C" {
// The batch view of s at the start size, its hooks in place of the
// stand-ins (the screen offset is left as the run has it); Qt starts off
// screen at its first painting. argc and argv outlive the view.
using kv_pictures_open_fn = void* (*)(kv::Session& s, int& argc, char** argv);
// Ends the view and then Qt.
using kv_pictures_close_fn = void (*)(void* view);
// The windowed program: its return value is main's.
using kv_windows_main_fn = int (*)(int& argc, char** argv);
}
