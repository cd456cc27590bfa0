// Every control the main window's rules name is a widget, menu item or
// window of the running program: a name that drifted from its widget fails
// here rather than switching nothing.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.h"
#include "main_window/main_controls.h"
#include "main_window/ui/main_panels.h"
#include "main_window/ui/main_window.h"

namespace kv::test::e2e {
namespace {

TEST(Controls, EveryEntryOfTheTableHasItsWidget) {
  for (const bool english : {false, true}) {
    ProgramUnderTest t(english);
    t.start();
    ui::MainPanels& panels = t.program().main_window().panels();
    std::string missing;
    for (const app::CtlName& e : app::kCtlNames)
      if (!panels.control_of(e.ctl)) missing += std::string(e.name) + " ";
    EXPECT_EQ(missing, "") << (english ? "English" : "Japanese");
  }
}

}  // namespace
}  // namespace kv::test::e2e
