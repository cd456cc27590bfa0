// The information window shows the files the saves wrote in its output-file
// boxes and the element-kind mark on its work-area box, after a save from a
// script run.
#include "help/ui/info_window.h"

#include <QComboBox>
#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>

#include "common/output_file_boxes.h"
#include "flows/save_flows.h"
#include "model/waits.h"
#include "output/elem_kinds.h"
#include "support/qt_app.h"
#include "support/script_run.h"

namespace kv::ui {
namespace {

struct InfoWindowUi : kv::test::ScriptRun {
  InfoWindowUi() : ScriptRun(false) { kv::test::qt_app(); }
};

TEST_F(InfoWindowUi, SavedFilesAndTheElementKinds) {
  const std::string script = "パラメータファイル名,_param.txt\n計算ソフト,calculix,beam.inp\n" + kv::test::two_hexa_script() +
                             "桁設定,12,2,,-6\n節点選択,ｎ,n,1,12\n要素選択,n,e,1,2\n出力,\"*NODE\"\n節点出力,calc\n要素出力,calc\nend\n";
  ASSERT_EQ(run(script), 0) << out.str();
  s.model.rebuild_shown_faces();  // the main window draws the run's model
  ui.default_answer = true;
  ASSERT_EQ(app::save_rename(s, (drive / "box_beam.inp").string()), output::SaveResult::Saved);
  TForm13 w(s);
  w.sync();
  auto* first = static_cast<QComboBox*>(w.control("fname_out_1"));
  ASSERT_EQ(first->count(), 1);
  EXPECT_EQ(first->currentText(), QStringLiteral("box_beam.inp"));
  EXPECT_EQ(static_cast<QComboBox*>(w.control("fname_out_2"))->count(), 0);
  // Hexahedra only: the work-area box is light blue.
  EXPECT_EQ(s.part<output::ElemKindMark>().colour, model::RColor(185, 225, 255));
  EXPECT_TRUE(w.control("Edit21")->styleSheet().contains(QStringLiteral("rgb(185,225,255)")))
      << w.control("Edit21")->styleSheet().toStdString();
  if (const char* dir = std::getenv("KV_GRAB_DIR")) w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/form13.png"));
}

// The script folders box lists the current slot's folder and the path
// commands' folders, as found and as written, tinted by the lookup mode.
TEST_F(InfoWindowUi, TheScriptFoldersBoxListsTheFolders) {
  auto& dir = s.script.script_dir;
  dir[0] = "C:\\w";
  dir[1] = "C:\\w\\inc";
  dir[4] = "inc";
  s.script.script_path_mode = 1;
  TForm13 w(s);
  w.sync();
  auto* folders = qobject_cast<QComboBox*>(w.control("SCript_Path"));
  ASSERT_NE(folders, nullptr);
  ASSERT_EQ(folders->count(), 7);
  const QString root = QString::fromStdString(drive.path().string());
  EXPECT_EQ(folders->itemText(0), QStringLiteral("0  ") + root + QStringLiteral("/w"));
  EXPECT_EQ(folders->itemText(1), QStringLiteral("1  ") + root + QStringLiteral("/w/inc"));
  EXPECT_EQ(folders->itemText(3), QStringLiteral("3  "));
  EXPECT_EQ(folders->itemText(4), QStringLiteral("1  inc"));
  EXPECT_EQ(folders->currentIndex(), 0);
  EXPECT_TRUE(folders->styleSheet().contains(QStringLiteral("rgb(255,255,0)")));
  s.script.script_path_mode = 0;  // the run reset
  w.sync();
  EXPECT_TRUE(folders->styleSheet().isEmpty());
}

}  // namespace
}  // namespace kv::ui
