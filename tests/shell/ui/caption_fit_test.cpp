#include "shell/ui/caption_fit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>

#include "platform/ui_host.h"
#include "shell/ui/startup_windows.h"
#include "support/qt_app.h"
#include "support/shown_windows.h"
#include "support/test_support.h"

namespace kv::ui {
namespace {

struct CaptionFit : ::testing::Test {
  static void SetUpTestSuite() { kv::test::qt_app(); }
};

// A long caption steps the font down until it fits, or widens its control
// when it does not fit at the smallest size; once short again the control
// inherits its window's font again. Captions that fit are left alone.
TEST_F(CaptionFit, ShrinksOnlyWhatDoesNotFitAndGivesTheFontBack) {
  QWidget window;
  auto* b = new QPushButton(QStringLiteral("Exec. Until the last line"), &window);
  b->setGeometry(0, 0, 130, 22);
  auto* c = new QCheckBox(QStringLiteral("短い"), &window);
  c->setGeometry(0, 30, 120, 20);
  auto* l = new QLabel(QStringLiteral("Select Panel Colour"), &window);
  l->setGeometry(0, 60, 90, 16);
  // Too long even at the smallest size: the control widens.
  auto* tiny = new QPushButton(QStringLiteral("Dark Gray set to Orginal Position"), &window);
  tiny->setGeometry(0, 90, 30, 22);
  const double design = b->font().pointSizeF();
  ASSERT_GT(caption_width(*b), caption_room(*b));
  fit_captions(window);
  EXPECT_GT(tiny->width(), 30);
  EXPECT_LE(caption_width(*tiny), caption_room(*tiny));
  for (QWidget* w : {static_cast<QWidget*>(b), static_cast<QWidget*>(l)}) {
    EXPECT_LE(caption_width(*w), caption_room(*w)) << caption_text(*w).toStdString();
    EXPECT_LT(w->font().pointSizeF(), design);
    EXPECT_GE(w->font().pointSizeF(), 8.0);  // never smaller than a user reads
  }
  EXPECT_GE(tiny->font().pointSizeF(), 8.0);
  EXPECT_FALSE(c->testAttribute(Qt::WA_SetFont));
  b->setText(QStringLiteral("&Go"));
  EXPECT_EQ(caption_text(*b), QStringLiteral("Go"));
  fit_captions(window);
  EXPECT_FALSE(b->testAttribute(Qt::WA_SetFont));
  EXPECT_EQ(b->font().pointSizeF(), design);
}

// The font a caption gets is the largest half-point step below the design
// size it fits at: one step larger is too wide (rooms from a little short of
// the text to far short, where the smallest size is all there is).
TEST_F(CaptionFit, TakesTheLargestStepThatFits) {
  QWidget window;
  auto* l = new QLabel(QStringLiteral("Selection panel width (main)"), &window);
  QFont design_font = l->font();
  design_font.setPointSizeF(12.0);
  l->setFont(design_font);
  const int full = caption_width(*l);
  for (const double part : {0.97, 0.9, 0.8, 0.75, 0.7, 0.62, 0.5, 0.3}) {
    const int room = static_cast<int>(full * part);
    l->setFont(design_font);
    l->setProperty("kv_fit_shrunk", false);
    l->setGeometry(0, 0, room, 20);
    ASSERT_EQ(caption_room(*l), room);
    fit_captions(window);
    const double got = l->font().pointSizeF();
    QFont larger = l->font();
    larger.setPointSizeF(got + 0.5);
    if (got > 8.0) {
      EXPECT_LE(caption_width(*l), caption_room(*l)) << part;
    }
    EXPECT_GT(QFontMetrics(larger).horizontalAdvance(l->text()), room) << part << " at " << got;
    EXPECT_GE(got, 8.0) << part;
    EXPECT_LT(got, 12.0) << part;
  }
}

// Every window shown at its designed size, in Japanese and in English: no
// label, button or check box caption is wider than the room it has.
TEST_F(CaptionFit, NoCaptionIsCutInEitherLanguage) {
  for (bool english : {false, true}) {
    test::ShownWindows shown(english);
    const std::vector<QWidget*>& windows = shown.windows;
    std::string cut;
    int checked = 0;
    for (QWidget* win : windows)
      for (QWidget* c : win->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(win) || caption_text(*c).isEmpty() || caption_room(*c) <= 0) continue;
        ++checked;
        if (caption_width(*c) > caption_room(*c))
          cut += win->objectName().toStdString() + "." + c->objectName().toStdString() + " \"" +
                 caption_text(*c).toStdString() + "\" " + std::to_string(caption_width(*c)) + ">" +
                 std::to_string(caption_room(*c)) + "\n";
      }
    EXPECT_GT(checked, 100) << english;
    EXPECT_EQ(cut, "") << (english ? "English" : "Japanese");
  }
}

}  // namespace
}  // namespace kv::ui
