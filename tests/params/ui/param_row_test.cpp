// The parameter row's widgets follow the core's row and call its builds.
#include "params/ui/param_row.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "common/params_state.h"
#include "params/values.h"
#include "support/qt_app.h"
#include "support/script_run.h"

namespace kv::params::ui {
namespace {

// Runs a script with an integer and a real parameter, builds the row widget on the session it
// leaves, and works the widget through its own signals. The last checks read both the rebuilt
// model and the box, so they cover the whole way there and back.
struct ParamRowUi : kv::test::ScriptRun {
  ParamRowUi() {
    kv::test::qt_app();
  }
};

TEST_F(ParamRowUi, MirrorsTheLineAndAppliesTypedValues) {
  ASSERT_EQ(run("nx==1\nlx==1\nパラメータ変更,Size,nx,lx\n節点,1,lx,0,0\n節点,2,0,1,0\nend\n"), 0) << out.str();
  ParamRowWidget w(s);
  auto* combo = w.findChild<QComboBox*>(QStringLiteral("para_combo"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 2);
  emit combo->activated(1);
  auto* e2 = w.findChild<QLineEdit*>(QStringLiteral("Edit2"));
  ASSERT_NE(e2, nullptr);
  EXPECT_EQ(e2->text(), QStringLiteral("1"));
  EXPECT_EQ(e2->x(), s.params.row.edit[2].left);
  e2->setText(QStringLiteral("3"));
  // setText alone does not raise textEdited, so the signal is sent by hand.
  emit e2->textEdited(e2->text());
  w.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
  // Node 1 takes its x from lx, so 3 shows the build used the typed value.
  EXPECT_EQ(at(1)[0], 3);
  EXPECT_EQ(e2->text(), QStringLiteral("3"));
}

}  // namespace
}  // namespace kv::params::ui
