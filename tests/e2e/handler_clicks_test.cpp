// The slot check box, the hint panel's two draw buttons and the script
// window's message list, each clicked where it shows in the running program
// after the run that brings it up.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/params_state.h"
#include "common/view_panel_state.h"
#include "e2e/e2e_support.h"
#include "editor/ui/script_window.h"
#include "main_window/ui/main_window.h"
#include "params/box.h"
#include "results/contour_state.h"
#include "run/message_nav.h"
#include "script/script_state.h"
#include "session/session.h"
#include "solver/solver_state.h"

namespace kv::test::e2e {
namespace {

namespace fs = std::filesystem;


template <class W>
W* control_named(QWidget& in, const char* name) {
  return in.findChild<W*>(QString::fromLatin1(name));
}

// Pixels of the picture with colour c (within a few levels).
int pixels_of(const QImage& picture, QRgb c) {
  const QImage img = picture.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      n += std::abs(qRed(p) - qRed(c)) <= 6 && std::abs(qGreen(p) - qGreen(c)) <= 6 && std::abs(qBlue(p) - qBlue(c)) <= 6;
    }
  return n;
}

// Strongly red (or blue) pixels of the view's picture.
int hue_pixels(const QImage& picture, bool red) {
  const QImage img = picture.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      const int main = red ? qRed(p) : qBlue(p), other = std::max(qGreen(p), red ? qBlue(p) : qRed(p));
      n += main >= 120 && main - other >= 80;
    }
  return n;
}

struct Program {
  ProgramUnderTest t;
  ui::TForm1& form1() { return t.program().main_window(); }
  Session& s() { return t.session(); }
};

// The beam whose length xl carries a drawing hint: x from 0 to 1, the first
// of its two elements.
fs::path hinted_beam(ProgramUnderTest& t) {
  std::string text = read_all(fs::path(KV_TEST_DATA) / "e2e" / "beam_xl.kva");
  // After the line that makes xl a parameter.
  const std::size_t line = text.find("Change_Parameter,");
  EXPECT_NE(line, std::string::npos);
  text.insert(text.find('\n', line) + 1, "para_draw,xl,\"length\",x,0,1\n");
  const fs::path to = t.drive() / "w" / "beam_hint.kva";
  fs::create_directories(to.parent_path());
  write_all(to, text);
  return to;
}

// A click on the parameter box's first line (the mouse on the view) brings
// up the hint panel with its draw buttons.
void pick_the_parameter(Program& p) {
  p.t.run_script(hinted_beam(p.t));
  events_for(300);
  const auto& b = p.s().params.para_box;
  ASSERT_GT(b.width, 10);
  const int pitch = params::define_PY_pitch(p.s().contour.font_size);
  p.form1().raise();
  events_for(200);
  ASSERT_TRUE(e2e::click_at(p.form1().mapToGlobal(QPoint(b.left + b.width / 2, b.top + pitch))));
  events_for(300);
}

// A run slot filled by the deck saved from the output menu; the solver a
// stand-in that leaves a mark when it runs.
void fill_slot_1(Program& p) {
  p.t.run_script(p.t.copy_in(example("beam.kva")));
  const fs::path deck = p.t.drive() / "w" / "beam.inp";
  answering(deck, [&] { p.t.menu("Output_2")->trigger(); });
  ASSERT_TRUE(fs::exists(deck));
  const fs::path stand_in = p.t.drive() / "bin" / "ccx";
  fs::create_directories(stand_in.parent_path());
  write_all(stand_in, "#!/bin/sh\ntouch '" + (p.t.drive() / "ran").string() +
                          "'\nfor e in frd dat sta cvg; do cp \"$1.inp\" \"$1.$e\"; done\n");
  fs::permissions(stand_in, fs::perms::owner_all);
  p.s().solver.calculix.e_cal = p.s().solver.calculix.e_spooles = stand_in.string();
  events_for(300);
}

// The start button of the run series, clicked at its place; whether the
// stand-in ran.
bool series_runs_solver(Program& p) {
  fs::remove(p.t.drive() / "ran");
  auto* start = control_named<QPushButton>(p.form1(), "B_Start");
  if (!start || !start->isVisible()) return false;
  p.form1().raise();
  events_for(200);
  answering({}, [&] { e2e::click_at(centre_of(start)); });
  events_for(500);
  return fs::exists(p.t.drive() / "ran");
}

// The message of the run whose origin is the deepest memo line.
int message_of_a_late_line(Session& s) {
  int best = -1, line = 0;
  for (int i = 0; i < s.script.process_list.size(); ++i) {
    script::MessageOrigin o;
    if (script::message_origin(s.script, i, o) && o.line > line) best = i, line = o.line;
  }
  return best;
}

// The middle of a shown control, its window in front; none when it is not shown.
QPoint place_of(QWidget* w) {
  if (!w || !w->isVisible()) return {};
  w->window()->raise();
  events_for(200);
  return centre_of(w);
}

struct Case {
  const char* what;
  std::function<void(Program&)> reach;            // the state the control shows in
  std::function<QPoint(Program&)> place;         // where the click goes on the screen
  std::function<void(Program&)> after_the_click;  // what the user sees then
};

TEST(Handlers, TheSlotBoxTheHintDrawButtonsAndTheMessageListDoWhatTheySayAtAClick) {
  const Case cases[] = {
      {"a slot check box unchecked, then checked again: the run series follows it",
       fill_slot_1,
       [](Program& p) {
         auto* box = control_named<QCheckBox>(p.form1(), "cdata_1");
         if (box) {
           EXPECT_TRUE(box->isChecked()) << "a saved deck leaves its slot checked";
         }
         return place_of(box);
       },
       [](Program& p) {
         auto* box = control_named<QCheckBox>(p.form1(), "cdata_1");
         EXPECT_FALSE(box->isChecked());
         EXPECT_FALSE(p.s().solver.slot_tab.rows[1].checked);
         EXPECT_FALSE(series_runs_solver(p)) << "the unchecked slot ran";
         ASSERT_TRUE(e2e::click_at(centre_of(box)));
         events_for(200);
         EXPECT_TRUE(box->isChecked());
         EXPECT_TRUE(p.s().solver.slot_tab.rows[1].checked);
         EXPECT_TRUE(series_runs_solver(p)) << "the checked slot did not run";
       }},
      {"the hint panel's red draw button", pick_the_parameter,
       [](Program& p) { return place_of(control_named<QPushButton>(p.form1(), "Para_red")); },
       [](Program& p) {
         EXPECT_EQ(p.s().view_panel.draw_mode, 12);
         EXPECT_TRUE(p.s().params.panel.red_pressed);
         EXPECT_GT(pixels_of(control_named<QPushButton>(p.form1(), "Para_red")->grab().toImage(), qRgb(195, 0, 0)), 20)
             << "the button does not show pressed";
         EXPECT_EQ(p.s().status.status_bar3_panel1, "** length **");
       }},
      {"the hint panel's blue draw button", pick_the_parameter,
       [](Program& p) { return place_of(control_named<QPushButton>(p.form1(), "para_blue")); },
       [](Program& p) {
         EXPECT_EQ(p.s().view_panel.draw_mode, 11);
         EXPECT_TRUE(p.s().params.panel.blue_pressed);
         EXPECT_GT(pixels_of(control_named<QPushButton>(p.form1(), "para_blue")->grab().toImage(), qRgb(0, 0, 195)), 20)
             << "the button does not show pressed";
         EXPECT_EQ(p.s().status.status_bar3_panel1, "** length **");
       }},
      {"a message of the script window's list",
       [](Program& p) {
         p.t.run_script(p.t.copy_in(example("beam.kva")));
         ui::TForm2& w = p.t.program().script_window();
         w.show();
         w.raise();
         events_for(300);
         // Another line chosen first, so the click has something to change.
         p.s().script.edit_num_line = 0;
       },
       [](Program& p) {
         auto* list = control_named<QListWidget>(p.t.program().script_window(), "ListBox_Process");
         const int i = message_of_a_late_line(p.s());
         if (!list || !list->isVisible() || i < 0 || i >= list->count()) return QPoint();
         list->scrollToItem(list->item(i));
         events_for(100);
         // The visible part of the row: a long message runs past the list's right edge.
         return list->viewport()->mapToGlobal(list->visualItemRect(list->item(i)).intersected(list->viewport()->rect()).center());
       },
       [](Program& p) {
         Session& s = p.s();
         script::MessageOrigin o;
         ASSERT_TRUE(script::message_origin(s.script, message_of_a_late_line(s), o));
         ui::TForm2& w = p.t.program().script_window();
         EXPECT_EQ(control_named<QLineEdit>(w, "Edit_Num")->text(), QString::number(o.line));
         auto* memo = control_named<QPlainTextEdit>(w, "memo_macro");
         EXPECT_EQ(memo->textCursor().block().blockNumber(), o.line) << "the memo does not show the message's line";
         EXPECT_TRUE(memo->viewport()->rect().intersects(memo->cursorRect())) << "the line is scrolled out of sight";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Program p;
    p.t.start();
    // Head-on: the drawn box is the model's, not the turned axes' arrows'.
    head_on(p.t);
    c.reach(p);
    if (::testing::Test::HasFatalFailure()) return;
    const QImage before = p.t.picture();
    const QPoint at = c.place(p);
    ASSERT_FALSE(at.isNull()) << "nothing to click";
    answering({}, [&] { ASSERT_TRUE(e2e::click_at(at)); });
    events_for(400);
    keep_screen(std::string("handler_click_") + std::to_string(&c - cases));
    c.after_the_click(p);
    if (std::string_view(c.what).find("draw button") != std::string_view::npos) {
      // Red: the whole model with the chosen element (x = 0 .. 1) in red;
      // blue: the chosen element alone.
      const auto& b = p.s().params.para_box;  // the parameter box drawn beside the model
      const QRect box(b.left, b.top, b.width + 1, b.height + 1);
      const int drawn = measure(p.t.picture(), box).drawn.width(), was = measure(before, box).drawn.width();
      if (p.s().view_panel.draw_mode == 12) {
        EXPECT_GT(hue_pixels(p.t.picture(), true), hue_pixels(before, true) + 200);
        EXPECT_NEAR(drawn, was, was / 20 + 2);
      } else {
        EXPECT_LT(drawn, was * 3 / 4);
      }
    }
  }
}

}  // namespace
}  // namespace kv::test::e2e
