/*
 * Checks what one call of font_size_set changes: two box heights, the named fonts of the form, the
 * editor's size and the checked size item. Some fonts follow the chosen size only up to a limit,
 * and one keeps its own.
 */
#include "main_window/font_sizes.h"

#include <gtest/gtest.h>

#include "common/editor_state.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "platform/ui_host.h"
#include "results/contour_state.h"
#include "session/session.h"

namespace kv::app {
namespace {

class FontSizesTest : public ::testing::Test {
 protected:
  int font(const std::string& name) { return s.win.form.font_size[name]; }
  int checked_items() {
    int n = 0;
    // Each check adds 0 or 1, over the sizes 9 to 14 that have an item.
    for (int k = 9; k <= 14; ++k) n += sw(s, fsize(k)).checked;
    return n;
  }
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(FontSizesTest, SizesOfCaptionsAndHelpTabs) {
  struct Case {
    // The box is the size plus 11. The others fit limits: bp is one less but kept within 9 to 11,
    // so 14 gives 11; tab stops at 12 and koumoku at 11.
    int size, box, bp, tab, koumoku;
  } cases[] = {{9, 20, 9, 9, 9}, {11, 22, 10, 11, 11}, {12, 23, 11, 12, 11}, {14, 25, 11, 12, 11}};
  for (const Case& c : cases) {
    font_size_set(s, c.size);
    EXPECT_EQ(s.contour.fname_box.height, c.box) << c.size;
    EXPECT_EQ(s.contour.maxmin_box.height, c.box) << c.size;
    EXPECT_EQ(font("HELP.BP_1"), c.bp) << c.size;
    EXPECT_EQ(font("HELP.BP_R"), c.bp) << c.size;
    EXPECT_EQ(font("HELP.TabControl1"), c.tab) << c.size;
    EXPECT_EQ(font("Form17.koumoku"), c.koumoku) << c.size;
    EXPECT_EQ(font("Memo_macro_2"), c.size);
    EXPECT_EQ(font("Form17.StringGrid1"), 9);
    EXPECT_EQ(s.editor.font_size, c.size);
    EXPECT_TRUE(sw(s, fsize(c.size)).checked);
    // The session is kept between sizes, so a count of 1 also shows that the previous item was
    // unchecked.
    EXPECT_EQ(checked_items(), 1);
  }
}

TEST_F(FontSizesTest, KeepsTheChangedMarkAndChecksNoItemOutsideTheRange) {
  // Both starting values are needed, as a call that set or cleared the mark would pass with one of
  // them.
  for (bool modified : {false, true}) {
    s.script.script_modified = modified;
    font_size_set(s, 12);
    EXPECT_EQ(s.script.script_modified, modified);
  }
  // One past the last item: the size is still applied, but the check left by 12 must go.
  font_size_set(s, 15);
  EXPECT_EQ(checked_items(), 0);
  EXPECT_EQ(font("Memo_macro_2"), 15);
}

}  // namespace
}  // namespace kv::app
