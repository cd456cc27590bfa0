// The main window's display panels, run controls and display menu items,
// joined from their handler tables, each clicked where it shows in the
// running program after a run and after a read of the run's result.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/view_panel_state.h"
#include "e2e/e2e_support.h"
#include "main_window/main_window_state.h"
#include "main_window/ui/main_window.h"
#include "output/out_combo.h"
#include "run/trace_interval.h"
#include "session/session.h"

namespace kv::test::e2e {
namespace {

namespace fs = std::filesystem;

TEST(Handlers, ZZLook) {
  ProgramUnderTest t;
  t.start();
  const fs::path script = t.copy_in(example("beam.kva"));
  t.run_script(script);
  events_for(500);
  ui::TForm1& form1 = t.program().main_window();
  for (const char* n : {"i_Panel_3", "me_all", "me1", "Out_BT_Red", "Combo_OUT", "P_kousoku", "P_kajyuu", "nyuryoku_but", "NE_set_byouga_but_Red", "zent_hyouji", "mesh_but", "e_zokusei_mat"}) {
    QWidget* w = form1.findChild<QWidget*>(QString::fromLatin1(n));
    std::printf("LOOK %s visible=%d at %d,%d %dx%d\n", n, w && w->isVisible(), w ? w->mapTo(&form1, QPoint()).x() : -1, w ? w->mapTo(&form1, QPoint()).y() : -1, w ? w->width() : 0, w ? w->height() : 0);
  }
  for (const std::string& i : t.session().part<output::OutCombo>().items) std::printf("OUT %s\n", i.c_str());
  keep_screen("zzlook_run");
}

}  // namespace
}  // namespace kv::test::e2e
