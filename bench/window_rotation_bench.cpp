// The main window's own redraw after a rotation by the mouse, as a user makes
// it: the program's windows started (MainProgram, on the drive of
// KESTROVAN_DRIVE, whose settings may name the 2,000,000-row preset), the
// 100^3 hexahedral box (1,000,000 elements) built by a script run from the
// script window, then drags with the left button across the view. Each
// iteration's time runs from the button's release to the end of the window's
// repaint: the nodes turned, the face list built, the picture painted and
// shown. On an X server (bench/rotate_vs_gmsh.sh runs it under Xvfb) the
// pointer is moved and released by xdotool, so the events come from the
// server; the time runs from the release's arrival, and from_sending_ms
// counts from the tool's start. Elsewhere the events are sent to the window. A drag that turns nothing, a picture without the model or a run
// that fails fails the case.
// Target: within 0.25 s on 8 cores, within twice BM_DrawHexBoxFlat on 2.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/view_panel_state.h"
#include "editor/ui/script_window.h"
#include "main_window/ui/main_window.h"
#include "platform/paths.h"
#include "session/session.h"
#include "shell/ui/main_program.h"
#include "shell/ui/startup_windows.h"
#include "view/element_view.h"

namespace {

namespace fs = std::filesystem;

bool on_x() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

void settle(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs f while every modal question gets Yes and every notice OK.
void answering(const std::function<void()>& f) {
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [] {
    if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      if (QAbstractButton* yes = m->button(QMessageBox::Yes)) yes->click();
      else static_cast<QDialog*>(m)->accept();
    }
  });
  poll.start(10);
  f();
  poll.stop();
}

bool xdotool(const std::vector<std::string>& args) {
  std::string cmd = "/usr/bin/xdotool";
  for (const std::string& a : args) cmd += " " + a;
  return std::system(cmd.c_str()) == 0;
}

// Watches the main window: whether a paint came after the release.
struct PaintWatch : QObject {
  bool released = false, painted = false;
  std::chrono::steady_clock::time_point release_time;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease && !released) {
      released = true;
      release_time = std::chrono::steady_clock::now();
    }
    if (e->type() == QEvent::Paint && released) painted = true;
    return false;
  }
};

// Share of the picture's pixels that are not white.
double painted_share(const QImage& img) {
  long long n = 0;
  for (int y = 0; y < img.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) n += (line[x] & 0xFFFFFF) != 0xFFFFFF;
  }
  return img.isNull() ? 0 : static_cast<double>(n) / (static_cast<double>(img.width()) * img.height());
}

void BM_RotateHexBoxWindow(benchmark::State& state) {
  if (!QCoreApplication::instance()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kv_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
  const fs::path drive = kv::platform::drive_root_from_env();
  if (drive.empty() || !fs::exists(drive)) return state.SkipWithError("KESTROVAN_DRIVE names no folder");
  const char* program = std::getenv("KV_PROGRAM");
  std::unique_ptr<kv::ui::MainProgram> p;
  answering([&] { p = std::make_unique<kv::ui::MainProgram>(drive, drive / "markers", fs::path(program ? program : "")); });
  bool started = false;
  answering([&] {
    if (!(started = p->start())) return;
    kv::ui::CapacityPanel& capa = p->windows().capacity_panel();
    if (capa.isVisible()) capa.start_button()->click();
    QApplication::processEvents();
  });
  if (!started) return state.SkipWithError("the program did not start");
  settle(300);

  // The box by a script run from the script window.
  const fs::path script = drive / "rotate_box.kva";
  {
    std::ofstream f(script, std::ios::binary);
    const int c = 100, q = c + 1, l = q * q;
    f << "h=1/" << c << "\nnode,1,0,0,0\nnodecopy," << q << ",1,1,1,1,h,0,0\nnodecopy," << q << "," << q << ",1," << q
      << ",1,0,h,0\nnodecopy," << q << "," << l << ",1," << l << ",1,0,0,h\nelem,1,2," << q + 2 << "," << q + 1 << ","
      << l + 1 << "," << l + 2 << "," << l + q + 2 << "," << l + q + 1 << "\nelemcopy," << c << ",1,-1\nelemcopy," << c
      << "," << q << ",-" << c << "\nelemcopy," << c << "," << l << ",-" << c * c << "\nend\n";
  }
  kv::ui::TForm2& form2 = p->script_window();
  form2.open_dialog = [&script](const QString&, const QString&) -> std::optional<QString> {
    return QString::fromStdString(script.string());
  };
  form2.item(QStringLiteral("macro1"))->trigger();
  answering([&form2] {
    static_cast<QPushButton*>(form2.control(QStringLiteral("Sakusei_Start")))->click();
    QApplication::processEvents();
  });
  settle(300);
  kv::Session& s = p->session();
  if (s.model.elem_count != 1000000) return state.SkipWithError("the script run did not build the box");

  kv::ui::TForm1& form1 = p->main_window();
  form1.raise();
  form1.activateWindow();
  settle(300);
  PaintWatch watch;
  form1.installEventFilter(&watch);
  const QImage& picture = p->view().BakBMP;
  // A place of the view no other window covers.
  QPoint from(picture.width() / 2, picture.height() / 2);
  auto uncovered = [&form1](QPoint at) {
    QWidget* w = QApplication::widgetAt(form1.mapToGlobal(at));
    return !on_x() || (w && w->window() == &form1);
  };
  for (int dy = 0; dy <= 200 && !uncovered(from); dy += 10)
    for (int dx = -300; dx <= 300 && !uncovered(from); dx += 10) from = QPoint(picture.width() / 2 + dx, picture.height() / 2 + dy);
  if (!uncovered(from)) return state.SkipWithError("the view is covered by other windows");

  auto send = [&form1](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), QPointF(form1.mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&form1, &e);
  };
  int sign = 1;
  double from_tool = 0;  // from the release's sending, the tool's start counted in
  const auto& rot = s.view_panel.geo.rec.view_rot;
  for (auto _ : state) {
    const QPoint to = from + QPoint(sign * 80, 0);
    sign = -sign;
    const double before = rot[2][1];
    const QPoint a = form1.mapToGlobal(from), b = form1.mapToGlobal(to);
    if (on_x()) {
      xdotool({"mousemove", "--sync", std::to_string(a.x()), std::to_string(a.y()), "mousedown", "1"});
      settle(30);
      xdotool({"mousemove", "--sync", std::to_string(b.x()), std::to_string(b.y())});
      settle(30);
    } else {
      send(QEvent::MouseButtonPress, from, Qt::LeftButton);
      send(QEvent::MouseMove, to, Qt::LeftButton);
    }
    QApplication::processEvents();
    watch.released = watch.painted = false;
    const auto t0 = std::chrono::steady_clock::now();
    if (on_x())
      xdotool({"mouseup", "1"});
    else
      send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    QElapsedTimer wait;
    wait.start();
    while (!watch.painted && wait.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 1);
    const auto t1 = std::chrono::steady_clock::now();
    if (!watch.painted) return state.SkipWithError("no repaint came after the release");
    state.SetIterationTime(std::chrono::duration<double>(t1 - watch.release_time).count());
    from_tool += std::chrono::duration<double>(t1 - t0).count();
    if (rot[2][1] == before) return state.SkipWithError("the drag turned nothing");
  }
  state.counters["faces_kept"] = s.model.face_count;
  state.counters["from_sending_ms"] = 1e3 * from_tool / static_cast<double>(state.iterations());
  // KV_ROTATE_SHOT=<file.png>: the main window as the last drag left it.
  if (const char* shot = std::getenv("KV_ROTATE_SHOT"); shot && *shot) form1.grab().save(QString::fromLocal8Bit(shot));
  if (painted_share(picture) < 0.05) return state.SkipWithError("the picture does not hold the model");
  form1.removeEventFilter(&watch);
}

BENCHMARK(BM_RotateHexBoxWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
