// What a user reads inside every window the menus open, in both languages,
// before and after a run and after a read of results and of a mesh: no text cut short, no caption shrunk below 8
// points, no control or picture lying on another, no help picture cut.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "help/ui/thelp.h"
#include "main_window/main_form.h"
#include "shell/ui/startup_windows.h"
#include "support/layout_faults.h"

namespace kv::test::e2e {
namespace {

void let_settle(int ms = 50) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// On an X server with KV_DESKTOP_SHOTS set: a picture of the whole screen
// for a look.
void shot(const std::string& name) {
  const char* dir = std::getenv("KV_DESKTOP_SHOTS");
  if (dir == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  const char* wm = std::getenv("KV_DESKTOP_WM");
  QGuiApplication::primaryScreen()->grabWindow(0).save(
      QString::fromStdString(std::string(dir) + "/contents_" + name + "_" + (wm ? wm : "") + ".png"));
}

// Each fault once, with the first state it was seen in.
struct Faults {
  std::map<std::string, std::string> first_seen;
  // The panels a menu item opened on the main window's face: the user moves
  // them like windows, so one lying on another panel is no fault here.
  std::set<const QWidget*> floating;

  const QWidget* panel_of(const QWidget* w) const {
    for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget())
      if (floating.contains(p)) return p;
    return nullptr;
  }

  void look(const std::string& state) {
    let_settle();
    const Apart apart = [this](const QWidget* a, const QWidget* b) {
      const QWidget *pa = panel_of(a), *pb = panel_of(b);
      return pa != pb && (pa != nullptr || pb != nullptr);
    };
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || qobject_cast<QMenu*>(w) || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
        continue;
      std::istringstream lines(faults_of(*w, apart));
      for (std::string line; std::getline(lines, line);)
        // Where the windows stand on the screen is the placement's test.
        if (line.find("is not inside a 1600x1000 screen") == std::string::npos) first_seen.try_emplace(line, state);
    }
  }
  std::string text() const {
    std::string out;
    for (const auto& [line, state] : first_seen) out += line + "   [" + state + "]\n";
    return out;
  }
};

// Menu items that open a window or a panel; each is chosen, looked at and
// chosen again (those that toggle close what they opened).
const char* const kOpenersBeforeAModel[] = {"macro_h", "macro_h2", "scrip_sets", "para_tomo", "h_Graph", "SVTK",
                                            "P_Prem",  "p_Post",   "bpanel_h",   "V_info",    "SHELP",   "HELP_EX",
                                            "kidou_mac", "s_set",  "jiku_h"};
const char* const kOpenersWithAModel[] = {"jyouhou_h", "P_Pre", "h_bound", "SVTK", "macro_h2", "jiku_h", "p_Post",
                                          "color_p",   "gcopy"};
const char* const kOpenersWithResults[] = {"p_Post", "h_Graph", "h_bound", "color_p", "V_info", "jyouhou_h"};

// The main window's panels on its face, by name.
std::set<QWidget*> shown_panels(ProgramUnderTest& t) {
  std::set<QWidget*> out;
  QWidget* face = static_cast<QMainWindow&>(t.window("Form1")).centralWidget();
  for (QWidget* c : face->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (c->isVisible() && !c->objectName().isEmpty()) out.insert(c);
  return out;
}

void open_each(ProgramUnderTest& t, Faults& f, const char* const* first, const char* const* last, const std::string& when) {
  const std::set<QWidget*> before = shown_panels(t);
  for (const char* const* item = first; item != last; ++item) {
    QAction* a = t.menu(*item);
    if (a == nullptr || !a->isEnabled()) continue;
    answering({}, [&] { a->trigger(); });
    for (QWidget* p : shown_panels(t))
      if (!before.contains(p)) f.floating.insert(p);
    f.look(std::string(*item) + " " + when);
    shot(std::string(*item) + "_" + (t.session().app.eng_mode ? "en" : "ja"));
    answering({}, [&] { a->trigger(); });
  }
}

// Every topic of the help lists that shows pictures (not the examples,
// which run a model, nor the batch notes, which are not clickable).
void walk_help(ProgramUnderTest& t, Faults& f) {
  auto& help = static_cast<ui::THELP&>(t.window("HELP"));
  answering({}, [&] { t.menu("SHELP")->trigger(); });
  for (int tab : {0, 1, 2, 4}) {
    auto* list = help.findChild<QListWidget*>(QStringLiteral("ListBox%1").arg(tab + 1));
    ASSERT_NE(list, nullptr);
    for (int row = 0; row < list->count(); ++row) {
      if (list->item(row)->text().trimmed().isEmpty()) continue;
      list->setCurrentRow(row);
      emit list->itemClicked(list->item(row));
      QApplication::processEvents();
      std::istringstream lines(faults_of(help));
      for (std::string line; std::getline(lines, line);)
        f.first_seen.try_emplace(line, "help topic " + list->item(row)->text().toStdString());
      // The topics whose pictures were found cut or on one another.
      const QString topic = list->item(row)->text().trimmed();
      for (const char16_t* seen : {u"Rカバー分割数", u"節点マージ", u"If", u"ファイル入力", u"スクリプトバージョン", u"Rcover_ij", u"Node_merge",
                                   u"モデル表示パネル拡大"})
        if (topic == QString::fromUtf16(seen)) {
          let_settle(200);
          shot("help_" + std::to_string(tab) + "_" + std::to_string(row) + "_" + (t.session().app.eng_mode ? "en" : "ja"));
        }
    }
  }
}

TEST(WindowContents, EveryWindowTheMenusOpenShowsItsTextAndPicturesWhole) {
  for (const bool english : {false, true}) {
    Faults f;
    ProgramUnderTest t(english);
    t.start();
    f.look("after start");
    open_each(t, f, std::begin(kOpenersBeforeAModel), std::end(kOpenersBeforeAModel), "before a run");
    walk_help(t, f);
    t.run_script(t.copy_in(example("beam.kva")));
    f.look("after a run");
    QWidget* stop = t.window("Form1").findChild<QWidget*>(QStringLiteral("Teisi"));
    ASSERT_NE(stop, nullptr);
    const QRect stop_first = stop->geometry();
    open_each(t, f, std::begin(kOpenersWithAModel), std::end(kOpenersWithAModel), "after a run");
    t.run_script(t.copy_in(example("beam.kva")));
    f.look("after a second run");
    // The stop button stays where the user found it.
    EXPECT_EQ(stop->geometry(), stop_first) << (english ? "English" : "Japanese");
    // The solver's results read, the windows that show them, the deck read as a mesh.
    if (std::filesystem::exists("/usr/bin/ccx")) {
      const std::filesystem::path deck = t.drive() / "w" / "beam.inp";
      answering(deck, [&] { t.menu("Output_2")->trigger(); });
      run_program("/usr/bin/ccx", {"-i", "beam"}, deck.parent_path());
      answering(t.drive() / "w" / "beam.frd", [&] { t.menu("Dread")->trigger(); });
      f.look("after a read");
      shot(std::string("after_read_") + (english ? "en" : "ja"));
      open_each(t, f, std::begin(kOpenersWithResults), std::end(kOpenersWithResults), "after a read");
      // The list window by itself (others stand over it on the screen).
      if (const char* dir = std::getenv("KV_DESKTOP_SHOTS"); dir && t.window("Form6").isVisible())
        t.window("Form6").grab().save(QString::fromStdString(std::string(dir) + "/contents_Form6_after_read_" + (english ? "en" : "ja") + ".png"));
      answering(deck, [&] { t.menu("Read_CALX")->trigger(); });
      f.look("after a mesh read");
      shot(std::string("after_mesh_read_") + (english ? "en" : "ja"));
    }
    EXPECT_EQ(f.text(), "") << (english ? "English" : "Japanese");
  }
}

}  // namespace
}  // namespace kv::test::e2e
