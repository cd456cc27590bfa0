#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

#include "platform/codepage.h"
#include "platform/ui_host.h"
#include "shell/ui/startup_windows.h"
#include "support/english_exceptions.h"
#include "support/qt_app.h"
#include "support/shown_windows.h"
#include "support/test_support.h"

namespace kv::ui {
namespace {
namespace fs = std::filesystem;

struct EnglishMode : ::testing::Test {
  static void SetUpTestSuite() { kv::test::qt_app(); }
};

// Every text a user reads on a widget: captions, menu items, list items and
// headings, window titles.
void texts_of(QWidget* w, const std::string& where, std::vector<std::pair<std::string, QString>>& out) {
  auto add = [&](const QString& t, const char* what) {
    if (!t.isEmpty()) out.emplace_back(where + "." + w->objectName().toStdString() + " " + what, t);
  };
  if (w->isWindow()) add(w->windowTitle(), "title");
  if (auto* l = qobject_cast<QLabel*>(w)) add(l->text(), "caption");
  if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b->text(), "caption");
  if (auto* g = qobject_cast<QGroupBox*>(w)) add(g->title(), "caption");
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    for (int i = 0; i < c->count(); ++i) add(c->itemText(i), "item");
    if (c->isEditable()) add(c->currentText(), "text");
  }
  if (auto* e = qobject_cast<QLineEdit*>(w)) add(e->text(), "text");
  if (auto* t = qobject_cast<QTabBar*>(w))
    for (int i = 0; i < t->count(); ++i) add(t->tabText(i), "tab");
  if (auto* t = qobject_cast<QTableWidget*>(w)) {
    for (int c = 0; c < t->columnCount(); ++c)
      if (auto* h = t->horizontalHeaderItem(c)) add(h->text(), "heading");
    for (int r = 0; r < t->rowCount(); ++r)
      if (auto* h = t->verticalHeaderItem(r)) add(h->text(), "heading");
  }
  if (auto* l = qobject_cast<QListWidget*>(w))
    for (int i = 0; i < l->count(); ++i) add(l->item(i)->text(), "item");
  if (auto* m = qobject_cast<QMenu*>(w)) {
    add(m->title(), "menu");
    for (QAction* a : m->actions()) add(a->text(), ("item " + a->objectName().toStdString()).c_str());
  }
  if (auto* m = qobject_cast<QMenuBar*>(w))
    for (QAction* a : m->actions()) add(a->text(), ("menu " + a->objectName().toStdString()).c_str());
}

// Every window of the program shown in the given language, every menu and
// list read: the texts with where they stand.
std::vector<std::pair<std::string, QString>> every_text(bool english) {
  test::ShownWindows shown(english);
  const std::vector<QWidget*>& windows = shown.windows;
  std::vector<std::pair<std::string, QString>> seen;
  for (QWidget* win : windows) {
    const std::string where = win->objectName().toStdString();
    texts_of(win, where, seen);
    for (QWidget* c : win->findChildren<QWidget*>()) texts_of(c, where, seen);
  }
  // What the start-up said in message boxes.
  for (const std::string& n : shown.ui.notices) seen.emplace_back("notice", QString::fromStdString(platform::cp932_to_utf8(n).text));
  return seen;
}

// English mode: no Japanese character anywhere but in the texts kept as they are.
TEST_F(EnglishMode, NoWindowMenuOrListShowsJapanese) {
  const auto seen = every_text(true);
  std::string japanese;
  int menus = 0;
  for (const auto& [where, text] : seen) {
    menus += where.find(" item ") != std::string::npos;
    if (test::japanese_allowed(where, text.toStdString())) continue;
    if (test::has_japanese(text.toStdString())) japanese += where + " \"" + text.toStdString() + "\"\n";
    // A full-width blank in an English line shows as a wide gap.
    else if (text.contains(QChar(0x3000))) japanese += where + " full-width blank \"" + text.toStdString() + "\"\n";
  }
  EXPECT_GT(seen.size(), 500u);
  EXPECT_GT(menus, 100);
  EXPECT_EQ(japanese, "");
}

// Both languages: no Windows program names (".exe") or folders ("ProgramFiles").
TEST_F(EnglishMode, NoWindowShowsWindowsProgramWords) {
  for (const bool english : {false, true}) {
    std::string found;
    for (const auto& [where, text] : every_text(english))
      if (text.contains(QStringLiteral(".exe"), Qt::CaseInsensitive) || text.contains(QStringLiteral("ProgramFiles")))
        found += where + " \"" + text.toStdString() + "\"\n";
    EXPECT_EQ(found, "") << (english ? "English" : "Japanese");
  }
}

// The parameter window's build buttons read as the main window's, each its own.
TEST_F(EnglishMode, ParameterWindowBuildButtonsMatchTheMainWindow) {
  for (const bool english : {false, true}) {
    test::ShownWindows shown(english);
    QWidget& form17 = shown.startup->window("Form17");
    QStringList captions;
    for (const char* name : {"Button1", "Button4", "Button8"}) {
      auto* own = form17.findChild<QAbstractButton*>(QLatin1String(name));
      auto* main = shown.startup->form1().findChild<QAbstractButton*>(QLatin1String(name));
      ASSERT_TRUE(own && main) << name;
      EXPECT_EQ(own->text().toStdString(), main->text().toStdString()) << name << (english ? " English" : " Japanese");
      captions << own->text();
    }
    captions.removeDuplicates();
    EXPECT_EQ(captions.size(), 3) << captions.join(QLatin1Char('|')).toStdString();
  }
}

// The first start with the program's own folders: every start-up button is
// shown, in English as in Japanese.
TEST_F(EnglishMode, FirstStartShowsEveryStartUpButton) {
  for (const bool english : {false, true}) {
    test::ShownWindows shown(english, std::filesystem::path(KESTROVAN_BIN));
    QWidget& form1 = shown.startup->form1();
    int whole = 0;
    for (int n = 1; n <= 30; ++n) {
      auto* b = form1.findChild<QWidget*>(QStringLiteral("e_mac_%1").arg(n));
      ASSERT_TRUE(b) << n;
      // Shown and not cut off by its panel.
      if (b->isVisible() && b->parentWidget()->rect().contains(b->geometry())) ++whole;
    }
    EXPECT_EQ(whole, 30) << (english ? "English" : "Japanese");
  }
}

// A path shown in a Windows form: a drive letter and a backslash ("C:\"), or
// folder names joined by a backslash ("OpenFOAM\v2212").
bool windows_path(const QString& t) {
  static const QRegularExpression drive(QStringLiteral("(^|[^A-Za-z])[A-Za-z]:\\\\"));
  static const QRegularExpression joined(QStringLiteral("[A-Za-z0-9_.-]\\\\[A-Za-z0-9_.-]"));
  return drive.match(t).hasMatch() || joined.match(t).hasMatch();
}

// Both languages: every caption, menu and list item names paths as this
// system does.
TEST_F(EnglishMode, NoWindowShowsAWindowsPath) {
  for (const bool english : {false, true}) {
    std::string found;
    for (const auto& [where, text] : every_text(english))
      if (windows_path(text)) found += where + " \"" + text.toStdString() + "\"\n";
    EXPECT_EQ(found, "") << (english ? "English" : "Japanese");
  }
}

}  // namespace
}  // namespace kv::ui
