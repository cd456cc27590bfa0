// Every control the main window's rules name is a widget, menu item or
// window of the running program: a name that drifted from its widget fails
// here rather than switching nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "e2e/e2e_support.h"
#include "main_window/main_controls.h"
#include "main_window/ui/main_panels.h"
#include "main_window/ui/main_window.h"

namespace kv::test::e2e {
namespace {

// Entries whose widgets this program does not build yet: the rules that set
// them change nothing on the screen. The list may only shrink: an entry that
// gains its widget fails below until it is taken off.
const std::set<std::string> kNotBuilt = {
    // Menu items of the settings and display menus not made.
    "h_zahyou_0",
    // Panels and boxes of the main window not made.
    "Edit32", "Panel26", "Panel50", "Panel53", "yusen_panel",
    // The help window's copy of the floating edit box.
    "HELP.edit_max_d", "HELP.Edit_mid_d", "HELP.Edit_min_D"};

TEST(Controls, EveryEntryOfTheTableHasItsWidget) {
  for (const bool english : {false, true}) {
    ProgramUnderTest t(english);
    t.start();
    ui::MainPanels& panels = t.program().main_window().panels();
    std::string missing, built;
    for (const app::CtlName& e : app::kCtlNames) {
      const bool known = kNotBuilt.count(std::string(e.name)) > 0;
      const bool found = panels.control_of(e.ctl) != nullptr;
      if (!found && !known) missing += std::string(e.name) + " ";
      if (found && known) built += std::string(e.name) + " ";
    }
    EXPECT_EQ(missing, "") << (english ? "English" : "Japanese");
    EXPECT_EQ(built, "") << "built now: take them off the list";
  }
}

}  // namespace
}  // namespace kv::test::e2e
