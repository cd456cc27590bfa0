// Every window at its start-up size, in both languages, measured as a user
// sees it: no text cut short, no control lying on another, no window beyond
// a 1600 x 1000 screen.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

#include "support/layout_faults.h"
#include "support/qt_app.h"
#include "support/shown_windows.h"

namespace kv::ui {
namespace {
using test::faults_of;

struct WindowLayout : ::testing::Test {
  static void SetUpTestSuite() { kv::test::qt_app(); }
};

std::string faults(bool english) {
  test::ShownWindows shown(english);
  const std::vector<QWidget*>& windows = shown.windows;
  QApplication::processEvents();
  std::string out;
  for (QWidget* win : windows) out += faults_of(*win);
  // KV_LAYOUT_SHOTS=folder keeps a picture of every window for a look.
  if (const char* shots = std::getenv("KV_LAYOUT_SHOTS"))
    for (QWidget* win : windows)
      win->grab().save(QString::fromUtf8(shots) + "/" + (english ? "en_" : "ja_") + win->objectName() + ".png");
  return out;
}

// The rule on a window made for it: a label that carries a control as its
// ground, clear of its own text, and a hidden control are no fault; a
// control on another's text, a list box too narrow for a choice and a
// control cut by its panel are.
TEST_F(WindowLayout, TheRuleTellsGroundsFromControlsOnOneAnother) {
  QWidget win;
  win.setObjectName(QStringLiteral("W"));
  win.setGeometry(10, 10, 400, 200);
  auto* ground = new QLabel(QStringLiteral("Ground"), &win);
  ground->setObjectName(QStringLiteral("ground"));
  ground->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ground->setGeometry(0, 0, 200, 100);
  auto* on_ground = new QPushButton(QStringLiteral("OK"), &win);
  on_ground->setObjectName(QStringLiteral("on_ground"));
  on_ground->setGeometry(100, 50, 60, 24);
  auto* hidden = new QPushButton(QStringLiteral("Hidden"), &win);
  hidden->setGeometry(100, 50, 60, 24);
  hidden->hide();
  auto* on_text = new QPushButton(QStringLiteral("X"), &win);
  on_text->setObjectName(QStringLiteral("on_text"));
  on_text->setGeometry(2, 2, 30, 20);
  auto* narrow = new QComboBox(&win);
  narrow->setObjectName(QStringLiteral("narrow"));
  narrow->addItems({QStringLiteral("1"), QStringLiteral("A much longer choice")});
  narrow->setGeometry(220, 0, 60, 22);
  auto* panel = new QFrame(&win);
  panel->setGeometry(220, 50, 100, 40);
  auto* cut = new QPushButton(QStringLiteral("C"), panel);
  cut->setObjectName(QStringLiteral("cut"));
  cut->setGeometry(80, 5, 40, 24);
  // A picture carries nothing; a picture larger than its place is cut.
  QPixmap pixels(50, 40);
  pixels.fill(Qt::red);
  auto* picture = new QLabel(&win);
  picture->setObjectName(QStringLiteral("picture"));
  picture->setPixmap(pixels);
  picture->setGeometry(0, 120, 60, 30);
  auto* on_picture = new QPushButton(QStringLiteral("P"), &win);
  on_picture->setObjectName(QStringLiteral("on_picture"));
  on_picture->setGeometry(10, 125, 20, 20);
  auto* edit = new QLineEdit(QStringLiteral("A text longer than its box"), &win);
  edit->setObjectName(QStringLiteral("edit"));
  edit->setGeometry(100, 120, 50, 22);
  // A box one types into shows its text in its edit line: 1.08 in 40 px is cut, 4 is not.
  for (const auto& [name, text, y] : {std::tuple{"typed", "1.08", 150}, std::tuple{"typed_short", "4", 175}}) {
    auto* typed = new QComboBox(&win);
    typed->setObjectName(QString::fromLatin1(name));
    typed->setEditable(true);
    typed->setEditText(QString::fromLatin1(text));
    typed->setGeometry(300, y, 40, 20);
  }
  auto* small = new QLabel(QStringLiteral("s"), &win);
  small->setObjectName(QStringLiteral("small"));
  QFont f6 = small->font();
  f6.setPointSizeF(6.5);
  small->setFont(f6);
  small->setGeometry(200, 120, 40, 20);
  win.show();
  const std::string f = faults_of(win);
  EXPECT_NE(f.find("W.picture 0,120 60x30 and on_picture"), std::string::npos) << f;
  EXPECT_NE(f.find("W.picture: a picture of 50x40 in 0,0 60x30"), std::string::npos) << f;
  EXPECT_NE(f.find("W.edit: \"A text longer than its box\" needs"), std::string::npos) << f;
  EXPECT_NE(f.find("W.small: font of 6."), std::string::npos) << f;
  EXPECT_EQ(f.find("on_ground"), std::string::npos) << f;
  EXPECT_EQ(f.find("Hidden"), std::string::npos) << f;
  EXPECT_NE(f.find("W.ground 0,0 200x100 and on_text"), std::string::npos) << f;
  EXPECT_NE(f.find("W.narrow: \"A much longer choice\" needs"), std::string::npos) << f;
  EXPECT_EQ(f.find("W.narrow: \"1\""), std::string::npos) << f;
  EXPECT_NE(f.find("W.cut: 300,55 40x24 is cut to 300,55 20x24"), std::string::npos) << f;
  EXPECT_NE(f.find("W.typed: \"1.08\" needs"), std::string::npos) << f;
  EXPECT_EQ(f.find("W.typed_short"), std::string::npos) << f;
}

TEST_F(WindowLayout, NoTextCutNoControlOnAnotherNoWindowOffTheScreen) {
  ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1600, 1000));
  EXPECT_EQ(faults(false), "");
  EXPECT_EQ(faults(true), "");
}

}  // namespace
}  // namespace kv::ui
