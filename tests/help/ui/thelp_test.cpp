#include "help/ui/thelp.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kv::ui
