// Tool windows as a user meets them on a desktop, after start, a run, a read
// of results, a read of a mesh, a second read and a new run: every window on
// the screen shows something, the parameter picture comes and goes with the
// result it belongs to, and the filter bar stays where the user had it when
// a read opens the post-processing panel. These run in the offscreen shards
// and again on an X server (tests/e2e/desktop.sh), with openbox and without.
#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "e2e/e2e_support.h"
#include "main_window/main_window_state.h"
#include "main_window/ui/main_window.h"
#include "session/session.h"
#include "view/qt_text.h"
#include "view_control/view_steps.h"

namespace kv::test::e2e {
namespace tool_windows {

namespace fs = std::filesystem;

bool on_x() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

void settle(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void screenshot(const std::string& name) {
  const char* dir = std::getenv("KV_DESKTOP_SHOTS");
  if (!on_x() || !dir) return;
  const char* wm = std::getenv("KV_DESKTOP_WM");
  const fs::path to = fs::path(dir) / (name + "_" + (wm ? wm : "") + ".png");
  QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(to.string()));
}

// Pixels of a picture that differ clearly from its first one.
int ink(const QImage& picture) {
  const QImage img = picture.convertToFormat(QImage::Format_RGB32);
  if (img.isNull()) return 0;
  const QRgb first = img.pixel(0, 0);
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      n += std::abs(qRed(p) - qRed(first)) + std::abs(qGreen(p) - qGreen(first)) + std::abs(qBlue(p) - qBlue(first)) > 96;
    }
  return n;
}

// Pixels of r on the picture that are not white.
int painted(const QImage& picture, const QRect& r) {
  const QImage img = picture.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += img.valid(x, y) && (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  return n;
}

// The windows of this process the X server shows (mapped and viewable), as
// the server knows them: a window Qt forgot is listed too. Each one that is
// too small to hold anything, or shows one colour only, is named.
// A press and release of the left button on the main window's view at p
// (window pixels): a turn of the view by nothing, which draws the model again.
void click_view(ui::TForm1& form1, QPoint p) {
  const QPointF at(p), global(form1.mapToGlobal(p));
  QMouseEvent down(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&form1, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&form1, &up);
  QApplication::processEvents();
}

std::string stray_windows(const std::string& when) {
  if (!on_x()) return "";
  const ProcessResult ids =
      run_program("/usr/bin/xdotool", {"search", "--onlyvisible", "--pid", std::to_string(getpid())});
  std::string out;
  std::istringstream in(ids.out);
  for (std::string id; in >> id;) {
    const std::string geo = run_program("/usr/bin/xdotool", {"getwindowgeometry", id}).out;
    const std::string name = run_program("/usr/bin/xdotool", {"getwindowname", id}).out;
    int x = 0, y = 0, w = 0, h = 0;
    const auto p = geo.find("Position: "), g = geo.find("Geometry: ");
    if (p == std::string::npos || g == std::string::npos ||
        std::sscanf(geo.c_str() + p, "Position: %d,%d", &x, &y) != 2 ||
        std::sscanf(geo.c_str() + g, "Geometry: %dx%d", &w, &h) != 2)
      continue;
    // Qt's own helper windows of a pixel or three are never mapped.
    std::ostringstream o;
    o << when << ": window " << id << " \"" << name.substr(0, name.find('\n')) << "\" " << w << "x" << h << "+" << x << "+" << y;
    if (w < 48 || h < 16) {
      out += o.str() + " is too small to show anything\n";
      continue;
    }
    const QImage seen = QGuiApplication::primaryScreen()->grabWindow(0, x, y, w, h).toImage();
    if (ink(seen) == 0) out += o.str() + " shows nothing\n";
  }
  return out;
}

// A script with a parameter (its box drawn on the view, and so in the
// picture a save keeps beside the deck) and one without.
TEST(ToolWindows, EveryWindowShowsSomethingAndTheParameterPictureGoesWithItsResult) {
  if (!fs::exists("/usr/bin/ccx")) GTEST_SKIP() << "needs the solver for a result";
  struct Case {
    bool parameters, english;
  };
  // English: a narrower main window, the model nearer the picture's place.
  for (const Case c : {Case{true, false}, Case{false, false}, Case{false, true}, Case{true, true}}) {
    const bool parameters = c.parameters;
    SCOPED_TRACE(std::string(parameters ? "beam_xl.kva" : "beam.kva") + (c.english ? " in English" : ""));
    ProgramUnderTest t(c.english);
    t.start();
    settle(800);
    std::string faults = stray_windows("after start");
    QWidget& picture = t.window("Form14");
    QWidget& bar = t.window("Form4");
    QWidget& post = t.window("Form11");
    const fs::path script =
        t.copy_in(parameters ? fs::path(KV_TEST_DATA) / "e2e" / "beam_xl.kva" : example("beam.kva"));
    const fs::path deck = t.drive() / "w" / "beam.inp", frd = t.drive() / "w" / "beam.frd";
    t.run_script(script);
    settle(1300);
    faults += stray_windows("after a run");
    const QRect bar_at = bar.frameGeometry();
    answering(deck, [&] { t.menu("Output_2")->trigger(); });
    run_program("/usr/bin/ccx", {"-i", "beam"}, deck.parent_path());
    ASSERT_TRUE(fs::exists(frd));
    auto read = [&](const char* when) {
      answering(frd, [&] { t.menu("Dread")->trigger(); });
      settle(1300);
      faults += stray_windows(when);
      screenshot(std::string("tool_windows_") + (parameters ? "xl_" : "") + (c.english ? "en_" : "") + when);
      if (parameters) {
        // The picture of the parameters the result was made with, named after it.
        EXPECT_TRUE(picture.isVisible()) << when;
        EXPECT_EQ(picture.windowTitle(), c.english ? QStringLiteral(" Parameter Information beam.frd")
                                                   : QString::fromUtf16(u"パラメ-タ情報 beam.frd"))
            << when;
        const QLabel* image = picture.findChild<QLabel*>(QStringLiteral("Image1"));
        ASSERT_NE(image, nullptr);
        EXPECT_GT(ink(image->pixmap().toImage()), 20) << when << ": the picture shows no parameter";
        // Shown whole: the window holds the whole picture, and the screen shows it.
        const QSize whole = image->pixmap().size();
        EXPECT_TRUE(picture.width() >= whole.width() && picture.height() >= whole.height() &&
                    image->width() >= whole.width() && image->height() >= whole.height())
            << when << ": the window is " << picture.width() << "x" << picture.height() << " for a picture of "
            << whole.width() << "x" << whole.height();
        if (on_x()) {
          const QImage seen = QGuiApplication::primaryScreen()
                                  ->grabWindow(0, image->mapToGlobal(QPoint(0, 0)).x(), image->mapToGlobal(QPoint(0, 0)).y(),
                                               whole.width(), whole.height())
                                  .toImage();
          EXPECT_GT(ink(seen), ink(image->pixmap().toImage()) / 2) << when << ": the screen does not show the picture";
        }
        // At a place the settings keep (80, 100 or more), off the main menu
        // bar and the model.
        ui::TForm1& form1 = t.program().main_window();
        const QRect at = picture.frameGeometry();
        EXPECT_TRUE(at.left() >= 80 && at.top() >= 100) << when << ": the picture stands at " << at.x() << "," << at.y();
        EXPECT_FALSE(at.intersects(QRect(form1.menuBar()->mapToGlobal(QPoint(0, 0)), form1.menuBar()->size())))
            << when << ": the picture covers the main menu bar";
        // Off the main window's title bar, where a window manager frames it.
        const QRect main = form1.frameGeometry();
        EXPECT_FALSE(at.intersects(QRect(main.left(), main.top(), main.width(), form1.geometry().top() - main.top())))
            << when << ": the picture at " << at.x() << "," << at.y() << " lies on the main window's title bar at "
            << main.x() << "," << main.y();
        const QRect drawn = measure(t.picture()).drawn.translated(form1.mapToGlobal(QPoint(0, 0)));
        EXPECT_FALSE(at.intersects(drawn)) << when << ": the picture covers the model";
      } else {
        EXPECT_FALSE(picture.isVisible()) << when << ": a picture of no parameter box is shown";
      }
      // The filter bar where the user had it, the post panel beside it; where
      // the result's model (at the first start's angles) is drawn under that
      // place, the bar gives the model way.
      ASSERT_TRUE(post.isVisible()) << when;
      const QRect model = measure(t.picture()).drawn.translated(t.program().main_window().mapToGlobal(QPoint(0, 0)));
      if (!model.intersects(bar_at)) {
        EXPECT_EQ(bar.frameGeometry().topLeft(), bar_at.topLeft()) << when << ": the filter bar moved for the post panel";
      } else {
        EXPECT_FALSE(bar.frameGeometry().intersects(model)) << when << ": the filter bar lies on the model";
      }
      EXPECT_FALSE(post.frameGeometry().intersects(bar.frameGeometry())) << when;
      EXPECT_FALSE(post.frameGeometry().intersects(t.window("Form7").frameGeometry())) << when;
    };
    read("after_a_read");
    answering(deck, [&] { t.menu("Read_CALX")->trigger(); });
    settle(1300);
    faults += stray_windows("after a mesh read");
    EXPECT_FALSE(picture.isVisible()) << "after a mesh read";
    // The mesh read shows the elements, and a click on the view that turns
    // it draws them again, not their nodes alone.
    const QRect model = measure(t.picture()).drawn;
    ASSERT_TRUE(model.isValid()) << "after a mesh read";
    const int faces = painted(t.picture(), model);
    click_view(t.program().main_window(), model.center());
    EXPECT_GT(painted(t.picture(), model), faces / 2) << "after a click on the view: the model is drawn as nodes only";
    read("after_a_second_read");
    t.run_script(script);
    settle(1300);
    faults += stray_windows("after a new run");
    EXPECT_FALSE(picture.isVisible()) << "after a new run: the last result's picture stays";
    screenshot(std::string("tool_windows_") + (parameters ? "xl_" : "") + (c.english ? "en_" : "") + "after_a_new_run");
    EXPECT_EQ(faults, "");
  }
}

// The zoom and rotation steps a user sets with the step box's ＋ buttons are
// the ones the view and the boxes use after an exit and a new start.
TEST(ToolWindows, TheViewStepsSurviveARestart) {
  auto steps = [](ProgramUnderTest& t) {
    ui::TForm1& form1 = t.program().main_window();
    std::ostringstream o;
    for (const char* name : {"kakudai_combo", "kaiten_combo"})
      o << name << "=" << form1.findChild<QComboBox*>(QString::fromLatin1(name))->currentText().toDouble() << " ";
    o << "zoom " << app::step_value(t.session(), 3) << " rotation " << app::step_value(t.session(), 1);
    return o.str();
  };
  TempDir kept;
  std::string set;
  {
    ProgramUnderTest t;
    t.start();
    settle(300);
    ui::TForm1& form1 = t.program().main_window();
    const std::string before = steps(t);
    // A first start: the boxes show the steps the view uses.
    EXPECT_EQ(before, "kakudai_combo=1.08 kaiten_combo=1.5 zoom 1.08 rotation 1.5");
    // Zoom 1.08 -> 1.16 -> 1.32, rotation 1.5 -> 2.0 -> 3.0.
    for (const char* up : {"BitBtn13", "BitBtn13", "BitBtn22", "BitBtn22"}) press(form1.findChild<QPushButton*>(QString::fromLatin1(up)));
    settle(100);
    set = steps(t);
    ASSERT_NE(set, before);
    EXPECT_EQ(set, "kakudai_combo=1.32 kaiten_combo=3 zoom 1.32 rotation 3");
    // Exit, answered Yes: the settings are written.
    answering({}, [&] { form1.close(); });
    fs::copy(t.drive() / "KESTOTEMP", kept.path() / "KESTOTEMP", fs::copy_options::recursive);
  }
  ProgramUnderTest again;
  fs::copy(kept.path() / "KESTOTEMP", again.drive() / "KESTOTEMP",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  again.start();
  settle(300);
  EXPECT_EQ(steps(again), set);
}

// A view registered on the main window's registration panel and saved with
// its 保存 button is offered again after an exit and a new start; without
// 保存, in a settings state the end of the program does not save, it is not.
TEST(ToolWindows, AViewSavedFromTheRegistrationPanelIsThereAfterARestart) {
  for (const auto& [english, saved] : {std::pair{false, true}, std::pair{false, false}, std::pair{true, true}}) {
    SCOPED_TRACE(std::string(english ? "English, " : "Japanese, ") + (saved ? "saved" : "not saved"));
    TempDir kept;
    std::array<int, 6> stored{};
    {
      ProgramUnderTest t(english);
      // A program that closed asked the event loops to end, and a question's
      // loop opened later would end at once: a loop of its own takes that back.
      QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
      QCoreApplication::exec();
      t.start();
      settle(300);
      // The view panel shows with a model.
      t.run_script(t.copy_in(example("beam.kva")));
      settle(300);
      // The state in which only the save buttons write the settings.
      t.session().app.settings_state = 0;
      ui::TForm1& form1 = t.program().main_window();
      QWidget& form7 = t.window("Form7");
      auto on7 = [&](const char* n) { return form7.findChild<QWidget*>(QString::fromLatin1(n)); };
      auto on1 = [&](const char* n) { return form1.findChild<QWidget*>(QString::fromLatin1(n)); };
      // A standard view and a rotation step turn the model; the registration panel opens.
      form7.raise();
      settle(100);
      ASSERT_TRUE(e2e::click_on_screen(on7("Panel11")));
      settle(200);
      // One rotation step more, a view no preset holds.
      ASSERT_TRUE(e2e::click_on_screen(on7("BitBtn1")));
      settle(200);
      ASSERT_TRUE(e2e::click_on_screen(on7("Panel15")));
      settle(200);
      QWidget* panel = on1("t_Panel");
      ASSERT_TRUE(t.session().view_panel.panel.t_panel_shown);
      ASSERT_TRUE(panel->isVisible());
      const std::array<int, 6> before = t.session().app.settings.view_preset[1];
      // 登録1, the question answered Yes.
      answering({}, [&] { EXPECT_TRUE(e2e::click_on_screen(on1("tr1"))); });
      settle(200);
      stored = t.session().app.settings.view_preset[1];
      ASSERT_NE(stored, before) << "nothing registered";
      if (saved) {
        EXPECT_TRUE(e2e::click_on_screen(on1("zah_set_hozon")));
      }
      settle(200);
      keep_screen(std::string("registration_panel_") + (english ? "English_" : "Japanese_") + (saved ? "saved" : "not_saved"));
      EXPECT_TRUE(e2e::click_on_screen(on1("zah_set_end")));
      settle(200);
      EXPECT_FALSE(panel->isVisible());
      answering({}, [&] { form1.close(); });
      fs::copy(t.drive() / "KESTOTEMP", kept.path() / "KESTOTEMP", fs::copy_options::recursive);
    }
    ProgramUnderTest again(english);
    fs::copy(kept.path() / "KESTOTEMP", again.drive() / "KESTOTEMP",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    again.start();
    settle(300);
    const std::array<int, 6>& read = again.session().app.settings.view_preset[1];
    EXPECT_EQ(read == stored, saved) << read[0] << " " << read[1] << " " << read[2] << " " << stored[0] << " " << stored[1] << " " << stored[2];
  }
}


// The filter bar's kind lists offer the surface kinds while the face panel
// shows: a run that makes hexahedra shows it, and every kind box lists them
// at once, in Japanese where the list made at the start had separators
// there, and in English, whose list names them from the start.
TEST(ToolWindows, TheKindListsOfferTheSurfaceKindsOnceARunShowsTheFacePanel) {
  struct Case {
    bool english;
    std::array<const char*, 3> before, after;
  };
  const Case cases[] = {
      {false, {" *", " *", " *"}, {"座標で表面選択　X", "座標で表面選択　Y", "座標で表面選択　Z"}},
      {true, {"X Surface", "Y Surface", "Z Surface"}, {"X Surface", "Y Surface", "Z Surface"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english ? "English" : "Japanese");
    ProgramUnderTest t(c.english);
    t.start();
    QWidget& bar = t.window("Form4");
    auto surface_items = [&bar](int k) {
      auto* box = bar.findChild<QComboBox*>(QStringLiteral("ComboBox_%1").arg(k));
      EXPECT_NE(box, nullptr) << k;
      QStringList items;
      if (box && box->count() == 39)
        for (int i = 35; i <= 37; ++i) items << box->itemText(i);
      return items;
    };
    auto expected = [](const std::array<const char*, 3>& texts) {
      QStringList items;
      for (const char* x : texts) items << view::to_qstring(x);
      return items;
    };
    ASSERT_FALSE(t.session().win.face_p_shown);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(surface_items(k), expected(c.before)) << "column " << k << " at the start";
    t.run_script(t.copy_in(example("hexa_box.kva")));
    settle(300);
    ASSERT_GT(t.session().model.elem_count, 0);
    ASSERT_TRUE(t.session().win.face_p_shown);
    ASSERT_TRUE(bar.isVisible());
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(surface_items(k), expected(c.after)) << "column " << k << " after the run";
    // On a screen: the first kind list opened at its end, for the eye.
    if (auto* box = bar.findChild<QComboBox*>(QStringLiteral("ComboBox_1")); box && on_x()) {
      box->showPopup();
      box->view()->scrollToBottom();
      settle(300);
      screenshot(std::string("kind_list_surface_") + (c.english ? "en" : "ja"));
      box->hidePopup();
    }
  }
}

}  // namespace tool_windows
}  // namespace kv::test::e2e
