// The script window's handler rows (editor/script_handlers.h names the
// controls); the window connects them in its constructor.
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

// Builds the table that ties each control and event to its action. The table and the helpers are
// static, so the returned span stays valid after the call and the row functions can use the
// helpers without capturing them. A trailing number makes one row serve a whole numbered family,
// and the function gets the control that fired as c. Most actions change the session first and
// refresh the window afterwards.
std::span<const HandlerRow<TForm2, editor::ScriptCtl>> TForm2::handler_rows() {
  using C = editor::ScriptCtl;
  using W = TForm2;
  using app::Event;
  // The member's place in its numbered family, counted from 1.
  static constexpr auto nth = [](C c, C first) { return static_cast<int>(c) - static_cast<int>(first) + 1; };
  // A step of the core, then the window shows the state.
  static constexpr auto then_refresh = [](W& w, auto step) {
    // Whatever the step returns is dropped; the window shows only what the step left in the
    // session.
    step(w.s_);
    w.refresh();
  };
  static constexpr auto help_refresh = [](W& w) {
    help::HelpWindow& hw = w.s_.part<help::HelpWindow>();
    // The help window's refresh is optional, so it is tested before the call.
    if (hw.refresh) hw.refresh();
  };
  static constexpr auto new_script = [](W& w, C c, const Fired&) {
    // 1 asks for a model script; 6, like any value other than 1, gives a PrePost routine script.
    editor::Make_new_script(w.s_, c == C::Pre_n ? 1 : 6);
    w.refresh();
  };
  static constexpr auto run_mode = [](W& w, C c, const Fired&) {
    // A menu item and a button share each mode: tandoku and tan_rp give 1, renzoku and ren_RP give
    // 3, and the remaining pair, tandoku_post and tan_r6, gives 6. A new control using this helper
    // would fall into 6 unless it is added to the test.
    editor::Renzoku_c(w.s_, c == C::tandoku || c == C::tan_rp ? 1 : c == C::renzoku || c == C::ren_RP ? 3 : 6);
    w.refresh();
  };
  static constexpr auto style_set = [](W& w, C c, const Fired&) {
    // Both style items write the same flag, style_t setting it and style_y clearing it. It must be
    // set before the resize and refresh that follow.
    w.s_.editor.style_t = c == C::style_t;
    w.F2_Resize(0);
    w.refresh();
  };
  static constexpr auto rendou = [](W& w, C c, const Fired&) {
    // 1 stands for HELP_REN_ON and 2 for HELP_REN_OF; the help window is refreshed after the
    // switch, not the script window.
    help::RENDOU(w.s_, c == C::HELP_REN_ON ? 1 : 2);
    help_refresh(w);
  };
  static constexpr auto run = [](W& w, C, const Fired&) { w.run(); };
  static constexpr auto quit_kt = [](W& w, C c, const Fired& f) {
    (c == C::quit_1kt ? w.s_.script.quit_1kt : w.s_.script.quit_2kt) = f.text.toStdString();
  };
  // True, the downward direction, belongs to ken_b2; ken_b1 searches upward.
  static constexpr auto search = [](W& w, C c, const Fired&) { w.search(c == C::ken_b2); };
  static constexpr auto line_numbers = [](W& w, C c, const Fired&) {
    // The switch adds or removes the number prefixes, so the caret it returns fits the new text.
    // It can be applied only after refresh has put that text into the memo widget.
    const editor::LineSelection caret = editor::switch_line_numbers(w.s_, c == C::ghyouji);
    w.refresh();
    w.select_line(caret);
  };
  static constexpr HandlerRow<W, C> rows[] = {
      // File: save, save as, new scripts, close, exit the program.
      {C::Save2, Event::Click, [](W& w, C, const Fired&) { then_refresh(w, editor::Save_overwrite); }},
      {C::Save1, Event::Click, [](W& w, C, const Fired&) { w.save_as(); }},
      {C::Pre_n, Event::Click, new_script},
      {C::Post_N, Event::Click, new_script},
      {C::S_shuryou, Event::Click, [](W& w, C, const Fired&) { w.close(); }},
      {C::shuryou, Event::Click,
       [](W& w, C, const Fired&) {
         // The program-wide exit is an optional callback; without it the item closes just this
         // window.
         if (w.exit_program)
           w.exit_program();
         else
           w.close();
       }},
      // Slots: register a script, switch to a slot, clear one or all.
      {C::macro1, Event::Click,
       [](W& w, C c, const Fired&) {
         // c is the item that was clicked, so macro3 registers into slot 3.
         const int k = nth(c, C::macro1);
         w.touroku(k);
         // Registering slot 6 also switches to run mode 6, but only when the slot holds a path of
         // at least 10 characters. The test comes after touroku because it looks at what the slot
         // holds then.
         if (k == 6 && w.s_.script.script_slot[6].size() > 9) editor::Renzoku_c(w.s_, 6);
         w.refresh();
       },
       6},
      {C::macrok1, Event::Click,
       [](W& w, C c, const Fired&) {
         // The number passed is 1 to 6 and never negative, so this is not the form of the call
         // that leaves script_dir unchanged.
         editor::Kirikae_macro_f2(w.s_, nth(c, C::macrok1));
         w.refresh();
       },
       6},
      {C::m_saku, Event::Click,
       [](W& w, C, const Fired&) {
         // Removes the current slot and then returns to run mode 1. cur_slot is read before the
         // mode changes.
         editor::Sakujyo_macro(w.s_, w.s_.script.cur_slot);
         editor::Renzoku_c(w.s_, 1);
         w.refresh();
       }},
      {C::m_sakua, Event::Click,
       [](W& w, C, const Fired&) {
         // Clears the slots one by one, the same way as the single deletion; unlike there, no run
         // mode is set here.
         for (int k = 1; k <= 6; ++k) editor::Sakujyo_macro(w.s_, k);
         w.refresh();
       }},
      // Edit.
      {C::Copy1, Event::Click, [](W& w, C, const Fired&) { w.memo_->copy(); }},
      // The clipboard's text only, inserted as typed: the widget's own paste
      // reads the clipboard's data object, which on X can crash the program.
      {C::paste1, Event::Click,
       [](W& w, C, const Fired&) {
         const QString text = QGuiApplication::clipboard()->text();
         // insertPlainText works even on a read-only widget, so both states have to be tested by
         // hand. A selection is replaced by the inserted text.
         if (!text.isEmpty() && !w.memo_->isReadOnly() && w.memo_->isEnabled()) w.memo_->insertPlainText(text);
       }},
      {C::a_indent, Event::Click,
       [](W& w, C, const Fired&) {
         // The caret belongs to the indented text, so it is selected after refresh.
         const editor::LineSelection caret = editor::a_indentClick(w.s_);
         w.refresh();
         w.select_line(caret);
       }},
      {C::translate_eng, Event::Click, [](W& w, C, const Fired&) { then_refresh(w, editor::translate_eng_click); }},
      {C::trans_form1, Event::Click,
       [](W& w, C, const Fired&) {
         then_refresh(w, app::trans_form1Click);
         // after_run is optional and comes last, when the session already holds the new state.
         if (w.after_run) w.after_run();  // the main window shows its script viewer
       }},
      {C::sel_all, Event::Click, [](W& w, C, const Fired&) { w.memo_->selectAll(); }},
      // Run: the run, the quit number, the run modes.
      {C::Trace_draw, Event::Click, run},
      {C::quit_up, Event::Click, [](W& w, C, const Fired&) { then_refresh(w, editor::quit_up); }},
      {C::quit_down, Event::Click, [](W& w, C, const Fired&) { then_refresh(w, editor::quit_down); }},
      {C::tandoku, Event::Click, run_mode},
      {C::renzoku, Event::Click, run_mode},
      {C::tandoku_post, Event::Click, run_mode},
      // Settings: version, style, font size, the axis dialog, help.
      // The version information in the information window, as the main menu's item shows it.
      {C::Versioninfo, Event::Click,
       [](W& w, C, const Fired&) {
         app::V_info_show(w.s_);
         if (w.after_run) w.after_run();
       }},
      {C::style_t, Event::Click, style_set},
      {C::style_y, Event::Click, style_set},
      {C::Fsize_9, Event::Click,
       [](W& w, C c, const Fired&) {
         // Turns the place in the family into the size: Fsize_12 is the fourth item, and 4 + 8
         // gives 12.
         app::font_size_set(w.s_, nth(c, C::Fsize_9) + 8);
         w.refresh();
       },
       6},
      {C::jiku_h, Event::Click, [](W& w, C, const Fired&) { app::jiku_hClick(w.s_); }},
      {C::HELP1, Event::Click,
       [](W& w, C, const Fired&) {
         const std::string word = editor::help_menu_word(w.s_, view::from_qstring(w.script_combo_->currentText()));
         // A click may have toggled the item's tick; this sets it back on. The lookup can yield
         // null, hence the test.
         if (QAction* a = w.item(QStringLiteral("HELP1"))) a->setChecked(true);
         help::HELP1Click(w.s_, word);
         help_refresh(w);
       }},
      {C::HELP_REN_ON, Event::Click, rendou},
      {C::HELP_REN_OF, Event::Click, rendou},
      // The top row.
      {C::open_btn, Event::Click,
       [](W& w, C, const Fired&) {
         // The button does nothing while the solver banner or the progress display is shown.
         // Otherwise it registers into slot 1, as macro1 does, without going through that item's
         // row.
         if (w.s_.status.solver_banner_shown || w.s_.status.progress_shown) return;
         w.touroku(1);
         w.refresh();
       }},
      {C::SaveBtn, Event::Click, [](W& w, C, const Fired&) { then_refresh(w, editor::Macro_Save_Keikoku); }},
      {C::quit_combo, Event::Choose,
       [](W& w, C, const Fired& f) {
         // The choice is passed on as the row index, not as text.
         editor::quit_combo_change(w.s_, f.index);
         w.refresh();
       }},
      {C::Sakusei_Start, Event::Click, run},
      {C::quit_1kt, Event::Choose, quit_kt},
      {C::quit_2kt, Event::Choose, quit_kt},
      {C::teisi, Event::Click, [](W& w, C, const Fired&) { editor::teisi_click(w.s_); }},
      {C::kinkyuu_panel_4, Event::Click, [](W& w, C, const Fired&) { editor::kinkyuu_click(w.s_, false); }},
      // The memo, the message list, the run-mode buttons, the file lists.
      {C::memo_macro, Event::Edit, [](W& w, C, const Fired&) { w.memo_edited(); }},
      // A press or a double click on a memo line, the line under the mouse.
      {C::memo_macro, Event::Press, [](W& w, C, const Fired& f) { w.memo_mouse_down(f.index); }},
      {C::memo_macro, Event::DoubleClick, [](W& w, C, const Fired& f) { w.memo_double_click(f.index); }},
      {C::ListBox_Process, Event::Click,
       [](W& w, C, const Fired& f) {
         // ListBox_ProcessClick tells whether there is a line to show. The line is taken from
         // edit_num_line only after the click has been handled.
         const bool shown = script::ListBox_ProcessClick(w.s_, f.index);
         w.refresh();
         // The memo, refilled when the message came from another file, shows its line.
         if (shown) w.select_line(editor::memo_macro_focus(w.s_, w.s_.script.edit_num_line));
       }},
      {C::tan_rp, Event::Click, run_mode},
      {C::ren_RP, Event::Click, run_mode},
      {C::tan_r6, Event::Click, run_mode},
      {C::List_file, Event::Click,
       [](W& w, C, const Fired& f) {
         // The row is 0 to 5, while slots count from 1.
         editor::pick_list_file(w.s_, f.index);
         w.refresh();
       }},
      {C::List_Shori_File, Event::Click,
       [](W& w, C, const Fired& f) {
         editor::pick_shori_file(w.s_, f.index);
         w.refresh();
       }},
      // The command row: the command box, write, clear.
      {C::script_combo, Event::Edit, [](W& w, C, const Fired& f) { w.script_combo_changed(f.text); }},
      {C::script_combo, Event::Choose, [](W& w, C, const Fired&) { w.script_combo_chosen(); }},
      {C::Button1, Event::Click, [](W& w, C, const Fired&) { w.write_line(); }},
      {C::cbutton, Event::Click,
       [](W& w, C, const Fired&) {
         // Argument boxes are numbered from 1, so the loop includes kArgBoxes itself. The command
         // box is left as it is.
         for (int k = 1; k <= editor::kArgBoxes; ++k) w.arg_box(k)->clear();
       }},
      // The search row and the line-number switch.
      {C::ken_b1, Event::Click, search},
      {C::ken_b2, Event::Click, search},
      {C::Edit_Tikan, Event::Change,
       [](W& w, C, const Fired&) {
         // Runs at each change of the replace text. The two flags are applied straight to the
         // button and the menu item, without a refresh of the whole window.
         editor::tikan_visible(w.s_, view::from_qstring(w.tikan_->text()), view::from_qstring(w.kensaku_->currentText()));
         w.replace_b_->setVisible(w.s_.editor.replace_b_shown);
         if (QAction* a = w.item(QStringLiteral("translate_eng"))) a->setEnabled(w.s_.editor.translate_eng_enabled);
       }},
      {C::Replace_b, Event::Click,
       [](W& w, C, const Fired&) {
         // The box texts are converted from Qt's strings before they reach the core, so they can
         // be compared with the memo's bytes.
         const editor::SearchOutcome out = editor::Replace_bClick(w.s_, view::from_qstring(w.kensaku_->currentText()),
                                                                  view::from_qstring(w.tikan_->text()));
         w.refresh();
         // After refresh, because the replacement has changed the lines the caret points into.
         w.select_line(out.caret);
       }},
      {C::ghyouji, Event::Click, line_numbers},
      {C::hihyouji, Event::Click, line_numbers},
      // Clicks into boxes: the line-number box, the replace box, the argument
      // boxes (the first also double-clicked) and their guide boxes.
      {C::Edit_Num, Event::Click,
       [](W& w, C, const Fired&) {
         const int n = w.s_.script.edit_num_line;
         // The stored line can be negative or lie beyond a memo that has become shorter; the click
         // then does nothing.
         if (n >= 0 && n < static_cast<int>(w.s_.script.memo_macro.size())) {
           editor::memo_macro_selset_form2(w.s_);
           editor::Memo_pick(w.s_, n);
           w.refresh();
           // The caret comes last: refresh may fill the memo widget again and would lose a
           // selection made earlier.
           w.select_line(editor::memo_macro_focus(w.s_, n));
         }
       }},
      {C::Edit_Tikan, Event::Click,
       [](W& w, C, const Fired&) {
         // Checked again on a click, since the search text may have changed after the replace text
         // was typed; both take part in the decision.
         editor::tikan_visible(w.s_, view::from_qstring(w.tikan_->text()), view::from_qstring(w.kensaku_->currentText()));
         w.replace_b_->setVisible(w.s_.editor.replace_b_shown);
       }},
      {C::Edit1, Event::Click, [](W& w, C c, const Fired&) { w.arg_box_clicked(nth(c, C::Edit1)); }, 12},
      {C::Edit1, Event::DoubleClick, [](W& w, C, const Fired&) { w.edit1_double_clicked(); }},
      {C::ec1, Event::Click, [](W& w, C c, const Fired&) { w.show_badge(nth(c, C::ec1)); }, 12},
  };
  // Checked at compile time. One control may have several rows as long as the events differ, as
  // memo_macro has for Edit, Press and DoubleClick.
  static_assert(app::no_control_twice(rows));
  return rows;
}

}  // namespace kv::ui
