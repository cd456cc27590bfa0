#include "help/ui/thelp.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "editor/ui/script_window.h"
#include "help/help_texts.h"
#include "help/help_window.h"
#include "help/ui/help_pictures.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "script/info_state.h"
#include "support/qt_app.h"
#include "support/test_support.h"

namespace kv::ui {
namespace {
namespace fs = std::filesystem;

void key_escape(QWidget* w) {
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(w, &down);
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(w, &up);
}

struct Help : ::testing::Test {
  Help() { kv::test::qt_app(); }
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  help::HelpWindow& h = s.part<help::HelpWindow>();
};

TEST_F(Help, TheLinkFollowsTheScriptWindowMenusAndClosingGreysTheWindow) {
  THELP help(s);
  TForm2 form2(s);
  QAction* on = form2.item(QStringLiteral("HELP_REN_ON"));
  QAction* off = form2.item(QStringLiteral("HELP_REN_OF"));
  on->trigger();
  EXPECT_TRUE(h.linked);
  EXPECT_TRUE(on->isChecked());
  EXPECT_FALSE(off->isChecked());
  EXPECT_EQ(help.control(QStringLiteral("BP_R"))->property("text").toString(), QStringLiteral("連動させる"));
  help::RENDOU(s, 3);
  EXPECT_TRUE(h.linked);
  EXPECT_FALSE(on->isChecked() || off->isChecked());

  // The script window's HELP opens the command list on the picker's word.
  form2.item(QStringLiteral("HELP1"))->trigger();
  EXPECT_TRUE(help.isVisible());
  EXPECT_EQ(h.tab, 1);
  EXPECT_TRUE(help.list(1)->isVisible());
  EXPECT_GT(help.list(1)->count(), 10);
  EXPECT_TRUE(form2.item(QStringLiteral("HELP1"))->isChecked());

  help.close();
  EXPECT_FALSE(help.isVisible());
  EXPECT_FALSE(form2.item(QStringLiteral("HELP1"))->isChecked());
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(help.list(k)->styleSheet().contains(QStringLiteral("#bebee6"))) << k;
  EXPECT_TRUE(help.text_box()->styleSheet().contains(QStringLiteral("#bebee6")));
  EXPECT_FALSE(h.shelp_checked || h.help_ex_checked || h.help1_checked);
}

// The script window's HELP shows the window beside the main window on the
// side with more room, level with its top, down to the screen's foot, no
// wider than the room nor than it wants; with too little room at the
// screen's edge on that side; a place the user moved it to stays (within
// 0.6 of the screen). Escape closes it as its close control does.
TEST_F(Help, TheWindowStandsBesideTheMainWindowAndEscapeClosesIt) {
  THELP help(s);
  TForm2 form2(s);
  QWidget main;
  const QRect screen = main.screen()->availableGeometry();
  help.stand_beside(&main);
  const int want = help.width();
  struct Case {
    const char* what;
    QRect main;
    bool right;  // the side it stands on
    bool beside;
  };
  const int least = 720;  // the list column, a 64-column text line and the tab row whole, or less
  const Case cases[] = {
      {"room at the right", QRect(0, 40, screen.width() - least, 300), true, true},
      {"room at the left", QRect(least, 60, screen.width() - least, 300), false, true},
      // A small screen: narrowed to the room, its tab captions on two rows.
      {"a narrow room at the right", QRect(0, 50, screen.width() - 480, 300), true, true},
      {"too little room at the right", QRect(0, 30, screen.width() - 300, 300), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    main.setGeometry(c.main);
    main.show();
    form2.item(QStringLiteral("HELP1"))->trigger();
    ASSERT_TRUE(help.isVisible());
    const QRect f = help.frameGeometry(), m = main.frameGeometry();
    EXPECT_EQ(f.top(), m.top());
    EXPECT_EQ(f.bottom(), screen.bottom());
    EXPECT_LE(f.width(), want);
    EXPECT_TRUE(screen.contains(f));
    if (c.beside) {
      EXPECT_FALSE(f.intersects(m));
      EXPECT_EQ(c.right ? f.left() : f.right() + 1, c.right ? m.right() + 1 : m.left());
      for (int k = 1; k <= 6; ++k) {
        const auto* tab = static_cast<const QLabel*>(help.control(QStringLiteral("BP_%1").arg(k)));
        EXPECT_GE(tab->width(), tab->fontMetrics().horizontalAdvance(tab->text())) << "tab " << k << " is cut";
        EXPECT_LE(tab->geometry().right(), f.width()) << "tab " << k;
      }
    } else {
      EXPECT_EQ(f.right(), screen.right());
      // Over as little of the main window as its text lines allow.
      EXPECT_GT(f.left(), m.left());
      EXPECT_LT(f.width(), want);
    }
    EXPECT_TRUE(help.stands_placed());
    key_escape(help.list(1));
    EXPECT_FALSE(help.isVisible());
    EXPECT_FALSE(h.shown);
    EXPECT_FALSE(form2.item(QStringLiteral("HELP1"))->isChecked());
    EXPECT_FALSE(h.shelp_checked || h.help_ex_checked || h.help1_checked);
  }
  // Moved by the user: it stays there, pulled back to 0.6 of the screen.
  const QRect whole = main.screen()->geometry();
  for (const QPoint moved : {QPoint(20, 30), QPoint(whole.width() - 50, whole.height() - 50)}) {
    help.move(moved);
    form2.item(QStringLiteral("HELP1"))->trigger();
    EXPECT_EQ(help.pos(), QPoint(std::min(moved.x(), static_cast<int>(std::lround(0.6 * whole.width()))),
                                 std::min(moved.y(), static_cast<int>(std::lround(0.6 * whole.height())))));
    EXPECT_FALSE(help.stands_placed());
    help.close();
  }
}

TEST_F(Help, ClickingAnExampleWithoutACommentShowsItOnly) {
  THELP help(s);
  const fs::path folder = drive / platform::cp932_to_utf8("例題").text;
  fs::create_directories(folder);
  test::write_all(folder / platform::cp932_to_utf8("円柱.kva").text, "節点,1,0,0,0\n");
  h.help_folder[0] = *platform::from_native_path(folder) + "\\";
  help::HELP_SET(s, 3);
  help.sync();
  help.show();
  QListWidget* examples = help.list(3);
  ASSERT_EQ(examples->count(), 30);
  EXPECT_TRUE(examples->isVisible());
  examples->setCurrentRow(10);
  emit examples->itemClicked(examples->item(10));
  EXPECT_EQ(h.selected[3], 10);
  EXPECT_TRUE(help.text_box()->toPlainText().startsWith(QStringLiteral("節点,1,0,0,0")));
  EXPECT_EQ(s.script.script_slot[1], h.help_folder[0] + "円柱.kva");
  EXPECT_EQ(s.info.script_num, "1");  // not run
  EXPECT_TRUE(help.windowTitle().endsWith(QStringLiteral("円柱")));
}

// In a box narrower than its first line (a small screen), the example's
// first line is selected and its lines still read from their start.
TEST_F(Help, AnExampleClickedInANarrowBoxShowsItsLinesFromTheirStart) {
  THELP help(s);
  const fs::path folder = drive / platform::cp932_to_utf8("例題").text;
  fs::create_directories(folder);
  test::write_all(folder / platform::cp932_to_utf8("円柱.kva").text,
                  "! " + std::string(200, 'x') + "\n節点,1,0,0,0\n");
  h.help_folder[0] = *platform::from_native_path(folder) + "\\";
  help::HELP_SET(s, 3);
  help.sync();
  help.show();
  help.resize(560, help.height());
  QApplication::processEvents();
  QListWidget* examples = help.list(3);
  examples->setCurrentRow(10);
  emit examples->itemClicked(examples->item(10));
  QApplication::processEvents();
  const auto* box = help.text_box();
  ASSERT_GT(box->horizontalScrollBar()->maximum(), 0) << "the box holds the whole line";
  EXPECT_EQ(box->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(box->textCursor().selectedText().size(), 202);
}

TEST_F(Help, PicturesLandInThePicturePanelAndABadFileLeavesItsControlEmpty) {
  THELP help(s);
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString((drive / "youso_3.gif").string()), "PNG"));  // decoded by content
  test::write_all(drive / "Elem_men_bangou_1.gif", "not a picture");
  EXPECT_EQ(load_help_pictures(drive.path(), help), 1);
  auto* elem = qobject_cast<QLabel*>(help.control(QStringLiteral("Image_elem")));
  auto* men = qobject_cast<QLabel*>(help.control(QStringLiteral("men_bangou_1")));
  ASSERT_TRUE(elem && men);
  EXPECT_EQ(elem->parentWidget(), help.control(QStringLiteral("Panel1")));
  EXPECT_EQ(elem->pixmap().width(), 4);
  EXPECT_TRUE(men->pixmap().isNull());
  // The element topic shows both; the empty one stays blank.
  help::list_idou(s, "elem");
  help.sync();
  EXPECT_FALSE(elem->isHidden());
  EXPECT_FALSE(men->isHidden());
}

// The picture panel starts 3 below the text box and ends level with the
// lists; the size topic shows the settings replica with its two boxes.
TEST_F(Help, ThePicturePanelEndsWithTheListsAndTheSizeReplicaShowsItsBoxes) {
  THELP help(s);
  for (int height : {400, 620}) {
    help.resize(900, height);
    help.sync();
    const auto* text = help.findChild<QWidget*>(QStringLiteral("list_top"));
    const auto* panel = help.findChild<QWidget*>(QStringLiteral("Panel1"));
    const auto* frame = help.findChild<QWidget*>(QStringLiteral("TabControl1"));
    const auto* list = help.findChild<QWidget*>(QStringLiteral("ListBox1"));
    ASSERT_TRUE(text && panel && frame && list);
    EXPECT_EQ(frame->y(), 22);
    EXPECT_EQ(frame->y() + frame->height(), help.height() - 2) << height;
    EXPECT_EQ(panel->y(), text->y() + text->height() + 3) << height;
    EXPECT_EQ(panel->y() + panel->height(), frame->y() + list->y() + list->height()) << height;
    EXPECT_EQ(panel->x(), list->width() + 2 * list->x());
  }
  help::Panel_set_1(s, "モデル表示パネル拡大");
  help.sync();
  QWidget* replica = help.control(QStringLiteral("Panel18"));
  EXPECT_FALSE(replica->isHidden());
  auto* e21 = qobject_cast<QLineEdit*>(help.control(QStringLiteral("Edit21")));
  auto* e20 = qobject_cast<QLineEdit*>(help.control(QStringLiteral("Edit20")));
  ASSERT_TRUE(e20 && e21);
  EXPECT_EQ(e21->parentWidget(), replica);
  EXPECT_EQ(e21->text(), QStringLiteral("188"));
  const QImage shot = replica->grab().toImage();
  EXPECT_EQ(shot.pixelColor(shot.width() / 2, 5), QColor(45, 20, 10));  // the panel's own colour around the boxes
  const QImage box = e20->grab().toImage();
  EXPECT_EQ(box.pixelColor(box.width() / 2, box.height() / 2), QColor(255, 205, 200));
}

// A window placed shorter than its topic was laid out for (below the script
// window's tool row) keeps every shown picture inside the picture panel.
TEST_F(Help, APicturesTopicPlacedShorterKeepsItsPicturesWhole) {
  THELP help(s);
  help.resize(705, 788);
  help::Panel_set_5(s, "定型処理パネルの位置");
  help.sync();
  const auto* panel = help.findChild<QWidget*>(QStringLiteral("Panel1"));
  ASSERT_NE(panel, nullptr);
  const int text_tall = help.findChild<QWidget*>(QStringLiteral("list_top"))->height();
  for (int height : {788, 391}) {
    help.resize(705, height);
    help.sync();
    int shown = 0;
    for (const QWidget* p : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (p->isHidden()) continue;
      ++shown;
      EXPECT_TRUE(panel->rect().contains(p->geometry())) << p->objectName().toStdString() << " at height " << height;
    }
    EXPECT_GE(shown, 2) << height;
  }
  // At its full height the text box keeps the height the topic gave it.
  help.resize(705, 788);
  help.sync();
  EXPECT_EQ(help.findChild<QWidget*>(QStringLiteral("list_top"))->height(), text_tall);
}

}  // namespace
}  // namespace kv::ui
