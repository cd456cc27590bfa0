// Every window of the program as the start-up leaves it, shown, in Japanese
// or in English: the ground of the walks over all windows (texts, captions,
// layout).
#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

#include "platform/ui_host.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "shell/ui/startup_windows.h"
#include "support/test_support.h"

namespace kv::test {

struct ShownWindows {
  // program: the program file whose folder holds the shipped start-up scripts; none when empty.
  explicit ShownWindows(bool english, const std::filesystem::path& program = {}) {
    namespace fs = std::filesystem;
    s.app.build_config = "32";
    if (!program.empty()) {
      s.app.program_file = program;
      s.app.install_prefix = program.parent_path();
    }
    const fs::path data = drive / "KESTOTEMP" / "Kestrovan";
    fs::create_directories(data);
    for (const fs::path& f : {drive / "KESTOTEMP", data}) fs::permissions(f, fs::perms::owner_all);
    write_all(data / "Kestrovan_32H.ini", english ? "English\r\n" : "Japanese\r\n");
    startup = std::make_unique<ui::StartupWindows>(s, false);
    EXPECT_EQ(s.app.eng_mode, english);
    EXPECT_TRUE(startup->run_startup(false));
    startup->capacity_panel().face_combo()->setEditText(QStringLiteral("6"));
    startup->capacity_panel().start_button()->click();
    windows.push_back(&startup->form1());
    for (const QString& name : startup->creation_order())
      if (name != QLatin1String("Form1")) windows.push_back(&startup->window(name.toLatin1().constData()));
    for (QWidget* w : windows) w->show();
    startup->sync();
  }

  TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  std::unique_ptr<ui::StartupWindows> startup;
  std::vector<QWidget*> windows;  // the main window first, then in the order made
};

}  // namespace kv::test
