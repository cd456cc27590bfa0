// PrePost scripts saved as UTF-8 by a Linux editor, with and without a
// byte-order mark: after a run of the script beside them, the PrePost panel
// the window menu brings up carries their names as written.
#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/e2e_support.h"
#include "main_window/ui/main_window.h"
#include "session/session.h"

namespace kv::test::e2e {
namespace {

namespace fs = std::filesystem;

TEST(Desktop, PrePostButtonsFromUtf8ScriptsShowTheirNamesWithAndWithoutAMark) {
  // "解析" and "変位" in UTF-8 (narrow literals here are the system code page).
  const std::string analysis = "\xE8\xA7\xA3\xE6\x9E\x90", displacement = "\xE5\xA4\x89\xE4\xBD\x8D";
  const std::string bom = "\xEF\xBB\xBF";
  const std::pair<bool, std::string> cases[] = {{true, ""}, {true, bom}, {false, ""}, {false, bom}};
  for (const auto& [english, mark] : cases) {
    SCOPED_TRACE(std::string(mark.empty() ? "without a mark" : "with a mark") + (english ? " English" : " Japanese"));
    ProgramUnderTest t(english);
    t.start();
    const fs::path script = t.copy_in(example("beam.kva"));
    write_all(script.parent_path() / "PrePost_1.kva", mark + "button,\"" + analysis + "\"\nend\n");
    write_all(script.parent_path() / "PrePost_2.kva", mark + "// " + analysis + "\r\nbutton,\"" + displacement + "\"\r\nend\r\n");
    t.run_script(script);
    // The window menu's PrePost item brings up the panel of the script's folder.
    answering({}, [&] { EXPECT_TRUE(click_menu(t.program().main_window(), "P_Prem")); });
    events_for(500);
    QWidget& panel = t.window("Form18");
    ASSERT_TRUE(panel.isVisible()) << "no PrePost panel after the run";
    const std::pair<const char*, const char16_t*> buttons[] = {{"Panel1", u"解析"}, {"Panel2", u"変位"}};
    for (const auto& [name, text] : buttons) {
      auto* b = panel.findChild<QLabel*>(QString::fromLatin1(name));
      ASSERT_NE(b, nullptr) << name;
      EXPECT_TRUE(b->isVisible()) << name;
      EXPECT_EQ(b->text(), QString::fromUtf16(text)) << name << ": " << b->text().toStdString();
      EXPECT_GE(b->contentsRect().width(), b->fontMetrics().horizontalAdvance(b->text())) << name << " cuts its name";
    }
    panel.raise();
    events_for(200);
    keep_screen(std::string("prepost_utf8_") + (mark.empty() ? "plain" : "bom") + (english ? "_English" : "_Japanese"));
  }
}

}  // namespace
}  // namespace kv::test::e2e
