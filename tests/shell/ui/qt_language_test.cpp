// Qt's own dialogs speak the program's language: a file dialog's and a
// question box's buttons.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "shell/ui/qt_ui_host.h"
#include "support/english_exceptions.h"
#include "support/qt_app.h"
#include "support/shown_windows.h"

namespace kv::ui {
namespace {

struct QtLanguage : ::testing::Test {
  static void SetUpTestSuite() { kv::test::qt_app(); }
};

struct Seen {
  QStringList open, ask;
};

// Opens a file dialog and then a yes/no box in the given language and returns the button captions
// of both. Each call blocks until its dialog closes, so grab() has to be queued before it.
Seen dialogs(bool english) {
  test::ShownWindows shown(english);
  Seen seen;
  // The captions of the dialog that opens next; it is closed unanswered.
  auto grab = [](QStringList& into) {
    // The zero timer fires once the dialog's own event loop runs. The list is captured by
    // reference and must outlive that moment, which it does as part of seen.
    QTimer::singleShot(0, [&into] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      for (auto* box : d->findChildren<QDialogButtonBox*>())
        for (QAbstractButton* b : box->buttons()) into.append(b->text());
      // Rejecting ends the blocking call, which is why the callers expect no chosen file and a
      // false answer.
      d->reject();
    });
  };
  grab(seen.open);
  const auto chosen = shown.s.win.form.open_dialog(shown.s, app::OpenRequest{});
  EXPECT_FALSE(chosen);
  QtUiHost host;
  host.set_parent(&shown.startup->form1());
  grab(seen.ask);
  EXPECT_FALSE(host.ask_yes_no("?"));
  return seen;
}

bool all_japanese(const QStringList& l) {
  for (const QString& t : l)
    if (!test::has_japanese(t.toStdString())) return false;
  // An empty list counts as failure, so a dialog that was never caught cannot pass.
  return !l.isEmpty();
}

TEST_F(QtLanguage, JapaneseModeShowsQtsDialogsInJapanese) {
  const Seen ja = dialogs(false);
  EXPECT_TRUE(all_japanese(ja.open)) << ja.open.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(all_japanese(ja.ask)) << ja.ask.join(QLatin1Char('|')).toStdString();
  EXPECT_GE(ja.ask.size(), 2);
  const Seen en = dialogs(true);
  for (const QStringList* l : {&en.open, &en.ask})
    for (const QString& t : *l) EXPECT_FALSE(test::has_japanese(t.toStdString())) << t.toStdString();
  // The caption may carry a mnemonic ampersand, so both spellings are accepted.
  EXPECT_TRUE(en.ask.contains(QStringLiteral("&Yes")) || en.ask.contains(QStringLiteral("Yes")))
      << en.ask.join(QLatin1Char('|')).toStdString();
}

}  // namespace
}  // namespace kv::ui
