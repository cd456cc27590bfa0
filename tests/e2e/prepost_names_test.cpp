// PrePost scripts saved as UTF-8 by a Linux editor, with and without a
// byte-order mark: after a run of the script beside them, the PrePost panel
// the window menu brings up carries their names as written.
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/e2e_support.h"
#include "script/script_state.h"
#include "session/session.h"
#include "shell/prepost_panel.h"

namespace kv::test::e2e {
namespace {

namespace fs = std::filesystem;

TEST(Desktop, PrePostButtonsFromUtf8ScriptsShowTheirNamesWithAndWithoutAMark) {
  // "解析" and "変位" in UTF-8 (narrow literals here are the system code page).
  const std::string analysis = "\xE8\xA7\xA3\xE6\x9E\x90", displacement = "\xE5\xA4\x89\xE4\xBD\x8D";
  for (const bool english : {true, false})
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(std::string(mark.empty() ? "without a mark" : "with a mark") + (english ? " English" : " Japanese"));
    ProgramUnderTest t(english);
    t.start();
    const fs::path script = t.copy_in(example("beam.kva"));
    write_all(script.parent_path() / "PrePost_1.kva", mark + "button,\"" + analysis + "\"\nend\n");
    write_all(script.parent_path() / "PrePost_2.kva", mark + "// " + analysis + "\r\nbutton,\"" + displacement + "\"\r\nend\r\n");
    t.run_script(script);
    // The window menu's PrePost item brings up the panel of the script's folder.
    answering({}, [&] { EXPECT_TRUE(click_menu(t.program().main_window(), "P_Prem")); });
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 500) QApplication::processEvents(QEventLoop::AllEvents, 20);
    QWidget& panel = t.window("Form18");
    ASSERT_TRUE(panel.isVisible()) << "no PrePost panel after the run; shown " << t.session().prepost.shown << " caption "
                                   << t.session().prepost.button[1].caption << " slot6 " << t.session().script.script_slot[6] << " unused " << t.session().script.misiyou[0];
    const std::pair<const char*, const char16_t*> buttons[] = {{"Panel1", u"解析"}, {"Panel2", u"変位"}};
    for (const auto& [name, text] : buttons) {
      auto* b = panel.findChild<QLabel*>(QString::fromLatin1(name));
      ASSERT_NE(b, nullptr) << name;
      EXPECT_TRUE(b->isVisible()) << name;
      EXPECT_EQ(b->text(), QString::fromUtf16(text)) << name << ": " << b->text().toStdString();
      EXPECT_GE(b->contentsRect().width(), b->fontMetrics().horizontalAdvance(b->text())) << name << " cuts its name";
    }
    if (const char* dir = std::getenv("KV_DESKTOP_SHOTS"); dir && QGuiApplication::platformName() == QLatin1String("xcb")) {
      const char* wm = std::getenv("KV_DESKTOP_WM");
      panel.raise();
      QApplication::processEvents();
      QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(
          (fs::path(dir) / (std::string("prepost_utf8_") + (mark.empty() ? "plain" : "bom") + "_" + (wm ? wm : "") + ".png"))
              .string()));
    }
  }
}

}  // namespace
}  // namespace kv::test::e2e
