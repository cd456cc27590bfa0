// The colour dialog and the post-processing panel: opened from the display
// menu by clicks, in the state of a fresh start and after a result read.
#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "e2e/e2e_support.h"
#include "import/reader_state.h"
#include "main_window/ui/main_window.h"
#include "session/session.h"

namespace kv::test::e2e {
namespace {

namespace fs = std::filesystem;

// A state's words as a file name.
std::string shot_words(std::string s) {
  std::replace(s.begin(), s.end(), ' ', '_');
  return s;
}

// Pixels of two pictures of one size that differ.
int differing_pixels(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  if (x.size() != y.size()) return x.width() * x.height();
  int n = 0;
  for (int r = 0; r < x.height(); ++r)
    for (int c = 0; c < x.width(); ++c) n += x.pixel(c, r) != y.pixel(c, r);
  return n;
}

// A hidden post panel is shown greyed while the dialog is open; one shown
// before (after a read) stays as it was, taking clicks. The dialog's close
// button gives the panel its clicks back and closes it, whichever it was.
TEST(Desktop, TheColourDialogShowsTheHiddenPostPanelGreyedAndClosesItWithItself) {
  // At the first start's turned view the beam is drawn larger and leaves
  // the dialog less room; head-on as an earlier session may leave it.
  for (const bool turned : {true, false}) {
    SCOPED_TRACE(turned ? "the first start's view" : "head-on");
    ProgramUnderTest t;
    t.start();
    if (!turned) head_on(t);
    ui::TForm1& form1 = t.program().main_window();
    QWidget& post = t.window("Form11");
    QWidget& dialog = t.window("Form3");
    struct State {
      const char* what;
      std::function<bool()> reach;  // false: the state cannot be reached here
      bool post_shown_before;
    };
    const State states[] = {
        {"at start-up", [] { return true; }, false},
        {"after a run", [&] {
           t.run_script(t.copy_in(example("beam.kva")));
           return true;
         }, false},
        {"after a result read", [&] {
           if (!fs::exists("/usr/bin/ccx")) return false;
           const fs::path deck = t.drive() / "w" / "beam.inp";
           answering(deck, [&] { t.menu("Output_2")->trigger(); });
           run_program("/usr/bin/ccx", {"-i", "beam"}, deck.parent_path());
           answering(t.drive() / "w" / "beam.frd", [&] { t.menu("Dread")->trigger(); });
           return !t.session().readers.result_file.empty();
         }, true},
    };
    for (const State& st : states) {
      SCOPED_TRACE(st.what);
      if (!st.reach()) continue;
      events_for(500);
      ASSERT_EQ(post.isVisible(), st.post_shown_before);
      ASSERT_TRUE(post.isEnabled());
      const bool picture_open = t.window("Form14").isVisible();
      ASSERT_TRUE(click_menu(form1, "color_p"));
      events_for(800);  // a window manager frames both windows meanwhile
      ASSERT_TRUE(dialog.isVisible());
      EXPECT_TRUE(post.isVisible()) << "the post panel is not shown while the dialog is open";
      EXPECT_EQ(post.isEnabled(), st.post_shown_before);
      const QImage open_look = post.grab().toImage();
      EXPECT_GT(seen_share(post), 0.95) << "the panel is covered on the screen";
      keep_screen("colour_dialog_open_" + shot_words(st.what) + (turned ? "_turned" : ""));

      QWidget* shut = dialog.findChild<QWidget*>(QStringLiteral("shut"));
      ASSERT_NE(shut, nullptr);
      dialog.raise();
      events_for(300);
      ASSERT_TRUE(e2e::click_at(centre_of(shut)));
      events_for(1500);  // the close button flashes before the dialog closes
      EXPECT_FALSE(dialog.isVisible());
      EXPECT_TRUE(post.isEnabled());
      // The panel closes with the dialog unless the parameter picture window
      // stands open beside it.
      EXPECT_EQ(post.isVisible(), picture_open) << "picture window open: " << picture_open;
      if (!st.post_shown_before) {
        EXPECT_GT(differing_pixels(post.grab().toImage(), open_look), 100) << "the panel looks as greyed as before";
      }
      keep_screen("colour_dialog_closed_" + shot_words(st.what) + (turned ? "_turned" : ""));
    }
  }
}

}  // namespace
}  // namespace kv::test::e2e
