// What each handler of the script window's table runs
// (editor/script_handlers.h); the window connects the table in its
// constructor.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/editor_state.h"
#include "editor/help_texts.h"
#include "editor/layout.h"
#include "editor/line_numbers.h"
#include "editor/memo_lines.h"
#include "editor/run_modes.h"
#include "editor/script_files.h"
#include "editor/search.h"
#include "editor/ui/script_window.h"
#include "flows/editor_panel.h"
#include "help/help_window.h"
#include "main_window/display_menu.h"
#include "main_window/font_sizes.h"
#include "run/message_nav.h"
#include "script/info_state.h"
#include "shell/captions.h"
#include "view/qt_text.h"

namespace kv::ui {

void TForm2::run_handler(editor::ScriptHandler h, editor::ScriptCtl c, const Fired& f) {
  using H = editor::ScriptHandler;
  using C = editor::ScriptCtl;
  // The member's place in its numbered family, counted from 1.
  auto nth = [c](C first) { return static_cast<int>(c) - static_cast<int>(first) + 1; };
  auto help_refresh = [this] {
    help::HelpWindow& hw = s_.part<help::HelpWindow>();
    if (hw.refresh) hw.refresh();
  };
  switch (h) {
    case H::Save_overwrite:
      editor::Save_overwrite(s_);
      refresh();
      break;
    case H::save_as: save_as(); break;
    case H::Make_new_script:
      editor::Make_new_script(s_, c == C::Pre_n ? 1 : 6);
      refresh();
      break;
    case H::S_shuryouClick: close(); break;
    case H::shuryouClick:
      if (exit_program) exit_program();
      else close();
      break;
    case H::touroku: {
      const int k = nth(C::macro1);
      touroku(k);
      if (k == 6 && s_.script.script_slot[6].size() > 9) editor::Renzoku_c(s_, 6);
      refresh();
      break;
    }
    case H::Kirikae_macro_f2:
      editor::Kirikae_macro_f2(s_, nth(C::macrok1));
      refresh();
      break;
    case H::Sakujyo_macro:
      editor::Sakujyo_macro(s_, s_.script.cur_slot);
      editor::Renzoku_c(s_, 1);
      refresh();
      break;
    case H::Sakujyo_macro_all:
      for (int k = 1; k <= 6; ++k) editor::Sakujyo_macro(s_, k);
      refresh();
      break;
    case H::Copy1Click: memo_->copy(); break;
    // The clipboard's text only, inserted as typed: the widget's own paste
    // reads the clipboard's data object, which on X can crash the program.
    case H::paste1Click: {
      const QString text = QGuiApplication::clipboard()->text();
      if (!text.isEmpty() && !memo_->isReadOnly() && memo_->isEnabled()) memo_->insertPlainText(text);
      break;
    }
    case H::a_indentClick: {
      const editor::LineSelection caret = editor::a_indentClick(s_);
      refresh();
      select_line(caret);
      break;
    }
    case H::translate_eng_click:
      editor::translate_eng_click(s_);
      refresh();
      break;
    case H::trans_form1Click:
      app::trans_form1Click(s_);
      refresh();
      if (after_run) after_run();  // the main window shows its script viewer
      break;
    case H::sel_allClick: memo_->selectAll(); break;
    case H::run: run(); break;
    case H::quit_up:
      editor::quit_up(s_);
      refresh();
      break;
    case H::quit_down:
      editor::quit_down(s_);
      refresh();
      break;
    case H::Renzoku_c:
      editor::Renzoku_c(s_, c == C::tandoku || c == C::tan_rp ? 1 : c == C::renzoku || c == C::ren_RP ? 3 : 6);
      refresh();
      break;
    // The version information in the information window, as the main menu's item shows it.
    case H::VersioninfoClick:
      app::V_info_show(s_);
      if (after_run) after_run();
      break;
    case H::style_set:
      s_.editor.style_t = c == C::style_t;
      F2_Resize(0);
      refresh();
      break;
    case H::font_size_set:
      app::font_size_set(s_, nth(C::Fsize_9) + 8);
      refresh();
      break;
    case H::jiku_hClick: app::jiku_hClick(s_); break;
    case H::HELP1Click: {
      const std::string word = editor::help_menu_word(s_, view::from_qstring(script_combo_->currentText()));
      if (QAction* a = item(QStringLiteral("HELP1"))) a->setChecked(true);
      help::HELP1Click(s_, word);
      help_refresh();
      break;
    }
    case H::RENDOU:
      help::RENDOU(s_, c == C::HELP_REN_ON ? 1 : 2);
      help_refresh();
      break;
    case H::open_btnClick:
      if (s_.status.solver_banner_shown || s_.status.progress_shown) return;
      touroku(1);
      refresh();
      break;
    case H::Macro_Save_Keikoku:
      editor::Macro_Save_Keikoku(s_);
      refresh();
      break;
    case H::quit_combo_change:
      editor::quit_combo_change(s_, f.index);
      refresh();
      break;
    case H::quit_kt: (c == C::quit_1kt ? s_.script.quit_1kt : s_.script.quit_2kt) = f.text.toStdString(); break;
    case H::teisi_click: editor::teisi_click(s_); break;
    case H::kinkyuu_click: editor::kinkyuu_click(s_, false); break;
    case H::memo_edited: memo_edited(); break;
    case H::Memo_macroMouseDown: memo_mouse_down(f.index); break;
    case H::memo_macroDblClick: memo_double_click(f.index); break;
    case H::ListBox_ProcessClick: {
      const bool shown = script::ListBox_ProcessClick(s_, f.index);
      refresh();
      // The memo, refilled when the message came from another file, shows its line.
      if (shown) select_line(editor::memo_macro_focus(s_, s_.script.edit_num_line));
      break;
    }
    case H::pick_list_file:
      editor::pick_list_file(s_, f.index);
      refresh();
      break;
    case H::pick_shori_file:
      editor::pick_shori_file(s_, f.index);
      refresh();
      break;
    case H::script_combo_changed: script_combo_changed(f.text); break;
    case H::script_combo_chosen: script_combo_chosen(); break;
    case H::write_line: write_line(); break;
    case H::cbuttonClick:
      for (int k = 1; k <= editor::kArgBoxes; ++k) arg_box(k)->clear();
      break;
    case H::search: search(c == C::ken_b2); break;
    case H::tikan_visible:
      editor::tikan_visible(s_, view::from_qstring(tikan_->text()), view::from_qstring(kensaku_->currentText()));
      replace_b_->setVisible(s_.editor.replace_b_shown);
      if (QAction* a = item(QStringLiteral("translate_eng"))) a->setEnabled(s_.editor.translate_eng_enabled);
      break;
    case H::Replace_bClick: {
      const editor::SearchOutcome out =
          editor::Replace_bClick(s_, view::from_qstring(kensaku_->currentText()), view::from_qstring(tikan_->text()));
      refresh();
      select_line(out.caret);
      break;
    }
    case H::switch_line_numbers: {
      const editor::LineSelection caret = editor::switch_line_numbers(s_, c == C::ghyouji);
      refresh();
      select_line(caret);
      break;
    }
    case H::Edit_NumClick: {
      const int n = s_.script.edit_num_line;
      if (n >= 0 && n < static_cast<int>(s_.script.memo_macro.size())) {
        editor::memo_macro_selset_form2(s_);
        editor::Memo_pick(s_, n);
        refresh();
        select_line(editor::memo_macro_focus(s_, n));
      }
      break;
    }
    case H::Edit_TikanClick:
      editor::tikan_visible(s_, view::from_qstring(tikan_->text()), view::from_qstring(kensaku_->currentText()));
      replace_b_->setVisible(s_.editor.replace_b_shown);
      break;
    case H::EditClick: arg_box_clicked(nth(C::Edit1)); break;
    case H::Edit1DblClick: edit1_double_clicked(); break;
    case H::ecClick: show_badge(nth(C::ec1)); break;
    case H::Count: break;
  }
}

}  // namespace kv::ui
