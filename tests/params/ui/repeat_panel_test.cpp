// The parameter window's repeated-run controls pass their fields to the core
// and show the table, the summary and the counts it leaves.
#include "params/ui/repeat_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

#include "common/params_state.h"
#include "params/repeat_state.h"
#include "params/ui/parameter_window.h"
#include "params/values.h"
#include "support/qt_app.h"
#include "support/script_run.h"

namespace kv::params::ui {
namespace {

// Works the repeated-run controls inside a whole TForm17, since the value grid that picks the cell
// belongs to the window. Widgets are found by object name, and typing means setting the text and
// then sending textEdited, which setText does not raise. Results are read from the widgets and
// from the session behind them.
struct RepeatPanelUi : kv::test::ScriptRun {
  RepeatPanelUi() : ScriptRun(false) { kv::test::qt_app(); }
  template <class W>
  static W* child(QWidget& w, const char* name) {
    W* c = w.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static void type(QLineEdit* e, const QString& t) {
    e->setText(t);
    emit e->textEdited(t);
  }
};

TEST_F(RepeatPanelUi, SettingFieldsApplyAndShowTheCount) {
  ASSERT_EQ(run_window("a==10\nb==1\nパラメータ変更,L,a,b\nend\n"), 0) << out.str();
  kihon_set_0(s);
  TForm17 w(s);
  child<QPushButton>(w, "Repeat_set")->click();
  ASSERT_TRUE(s.params.k_set);
  // Picks the cell of a, whose value 10 becomes the initial value in the summary below.
  emit w.grid(2)->clicked(w.grid(2)->model()->index(0, 0));
  type(child<QLineEdit>(w, "Edit8Z"), QStringLiteral("5"));
  auto* mode = child<QComboBox>(w, "ComboBox1");
  mode->setCurrentIndex(1);
  // A change of index from code does not raise activated, so it is sent by hand.
  emit mode->activated(1);
  type(child<QLineEdit>(w, "Edit9Z"), QStringLiteral("20"));
  child<QPushButton>(w, "Panel10")->click();
  EXPECT_EQ(w.grid(4)->model()->index(0, 0).data().toString(), QStringLiteral("5M"));
  auto* summary = child<QLineEdit>(w, "Edit11");
  // Five runs from 10 to 20 have four steps between them, so the increment is (20 - 10) / 4 = 2.5.
  EXPECT_EQ(summary->text(), QStringLiteral("回数=5 初期値=10 増分=2.5 最終値=20"));
  EXPECT_EQ(child<QLabel>(w, "hozon_suu")->text(), QStringLiteral("総保存数=5"));
  EXPECT_EQ(child<QPushButton>(w, "save")->text(), QStringLiteral("基本デ-タ保存"));
  // The derived-name mode and the save range reach the core.
  auto* derived = child<QComboBox>(w, "Edit17");
  // No entry is chosen at first, which is when a combo box shows its placeholder.
  EXPECT_EQ(derived->currentIndex(), -1);
  derived->setCurrentIndex(2);
  emit derived->activated(2);
  EXPECT_EQ(s.params.file.edit17_index, 2);
  auto* last = child<QComboBox>(w, "ComboBox4");
  last->setCurrentIndex(1);
  emit last->activated(1);
  EXPECT_EQ(s.part<RepeatState>().combo4, 1);
  // Saves a picture of the window to the path in KV_SHOT; no check depends on it.
  if (const char* shot = std::getenv("KV_SHOT")) {
    s.params.param_window_shown = true;
    w.sync();
    w.grab().save(QString::fromLocal8Bit(shot));
  }
}

// The derived-name box's hint is in the window's language.
TEST_F(RepeatPanelUi, TheDerivedNameHintFollowsTheLanguage) {
  for (const bool english : {false, true}) {
    // The language is set before each window is built, so the hint is checked as made at
    // construction.
    s.app.eng_mode = english;
    TForm17 w(s);
    EXPECT_EQ(child<QComboBox>(w, "Edit17")->placeholderText(),
              english ? QStringLiteral("Set the derived data name") : QStringLiteral("派生デ-タ名の設定"));
  }
}

}  // namespace
}  // namespace kv::params::ui
