// The batch mode's pictures: the element view and, at its first painting,
// an off-screen Qt application.
#include <QGuiApplication>
#include <QtGlobal>
#include <cstdlib>
#include <memory>

#include "main/modules.h"
#include "session/session.h"
#include "view/element_view.h"
#include "view/node_marks.h"

namespace {

QtMessageHandler qt_messages = nullptr;

// Qt looks for a Wayland socket in the runtime folder before it loads any
// platform, the off-screen one too; without XDG_RUNTIME_DIR that look only
// warns, about a folder the off-screen platform never uses.
void without_runtime_folder_notice(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg && text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  qt_messages(type, context, text);
}

// The Qt application of the batch mode: fonts and pictures, no display.
std::unique_ptr<QGuiApplication> offscreen_application(int& argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qt_messages = qInstallMessageHandler(without_runtime_folder_notice);
  auto app = std::make_unique<QGuiApplication>(argc, argv);
  qInstallMessageHandler(qt_messages);
  return app;
}

struct Pictures {
  Pictures(kv::Session& s, int& argc, char** argv)
      : view(s, kv::view::kStartViewWidth, kv::view::kStartViewHeight, true) {
    view.before_paint = [this, &argc, argv] { gui = offscreen_application(argc, argv); };
    kv::view::connect_element_hooks(s, view);
    kv::view::connect_node_marks(s, view);
  }
  // Declared first: Qt ends after the view.
  std::unique_ptr<QGuiApplication> gui;
  kv::view::ElementView view;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void* kv_pictures_open(kv::Session& s, int& argc, char** argv) {
  return new Pictures(s, argc, argv);
}

// The view ends; Qt is left to the process's end, which follows: its
// teardown reads the whole font configuration only to free it again.
extern "C" __attribute__((visibility("default"))) void kv_pictures_close(void* view) {
  auto* p = static_cast<Pictures*>(view);
  (void)p->gui.release();
  delete p;
}
