#include "main_window/ui/text_panel.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include "common/editor_state.h"
#include "flows/editor_panel.h"
#include "flows/import_command.h"
#include "flows/main_memo.h"
#include "view_control/colour_scheme.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "main_window/ui/fixed_font.h"
#include "main_window/ui/panel_button.h"
#include "params/repeat_state.h"
#include "platform/english_words.h"
#include "platform/paths.h"
#include "shell/ui/handler_links.h"
#include "view/qt_text.h"

namespace kv::ui {

namespace {

QString joined(const std::vector<std::string>& lines) {
  QStringList l;
  l.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& t : lines) l << view::to_qstring(t);
  return l.join(QLatin1Char('\n'));
}

}  // namespace

TextPanel::TextPanel(Session& s, QWidget* parent) : QFrame(parent), s_(s) {
  setObjectName(QStringLiteral("e_panel"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  auto button = [this](const char* name, const char16_t* caption) {
    auto* b = new QPushButton(QString::fromUtf16(caption), this);
    b->setObjectName(QString::fromLatin1(name));
  };
  button("Button5", u"閉じる");
  button("BitBtn3", s_.app.eng_mode ? u"Save" : u"保存");
  button("BitBtn8", s_.app.eng_mode ? u"Save" : u"保存");
  s_.part<app::EditorPanel>().save_dialog = [this](Session& s, const app::SaveRequest& r) -> std::optional<std::string> {
    QFileDialog d(this);
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setNameFilter(QStringLiteral("Kva (*.kva)"));
    d.setDefaultSuffix(QString::fromStdString(r.default_ext));
    if (!r.initial_folder.empty())
      if (auto native = platform::to_native_path(r.initial_folder, s.app.drive_root))
        d.setDirectory(QString::fromStdString(native->string()));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    return platform::from_native_path(QFile::encodeName(d.selectedFiles().front()).toStdString());
  };
  button("read_mac_2", u"読込");
  // The mark that the text shown is an init file read by the read button.
  auto* vssz = new QLabel(this);
  vssz->setObjectName(QStringLiteral("vssz"));
  vssz->setAlignment(Qt::AlignCenter);
  vssz->setStyleSheet(QStringLiteral("background:rgb(255,255,200);"));
  kensaku_ = new QComboBox(this);
  kensaku_->setObjectName(QStringLiteral("kensaku_combo"));
  kensaku_->setEditable(true);
  kensaku_->setInsertPolicy(QComboBox::NoInsert);
  kensaku_->setEditText(s_.app.eng_mode ? QStringLiteral("Search") : QStringLiteral("検索"));
  button("ken_b2", u"検索↓");
  button("ken_b1", u"検索↑");
  edit17_ = new QLineEdit(this);
  edit17_->setObjectName(QStringLiteral("Edit17"));
  edit44_ = new QLineEdit(this);
  edit44_->setObjectName(QStringLiteral("Edit44"));
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QStringLiteral("Memo_macro_2"));
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setFont(japanese_fixed_font(10));
  // Not a user's action of its own: the caret's line follows the memo for the search.
  connect(memo_, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    if (!syncing_) s_.part<app::EditorPanel>().caret_line = memo_->textCursor().blockNumber();
  });
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("list_renzoku"));
  list_->setFont(japanese_fixed_font(10));
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("StatusBar4"));
  status_->setFrameShape(QFrame::StyledPanel);
  connect_rows(*this, handler_rows(), *this);
  sync();
}

std::vector<std::string> TextPanel::control_names() {
  return {"e_panel",       "Button5", "BitBtn3", "BitBtn8", "read_mac_2",   "vssz",         "kensaku_combo",
          "ken_b2",        "ken_b1",  "Edit17",  "Edit44",  "Memo_macro_2", "list_renzoku", "StatusBar4"};
}

std::span<const HandlerRow<TextPanel, app::TextCtl>> TextPanel::handler_rows() {
  using C = app::TextCtl;
  using T = TextPanel;
  using app::Event;
  static constexpr HandlerRow<T, C> kRows[] = {
      // Close, save, save as, read.
      {C::Button5, Event::Click, runs<&app::Button5Click>},
      {C::BitBtn3, Event::Click, runs<&app::BitBtn3Click>},
      {C::BitBtn8, Event::Click, runs<&app::BitBtn8Click>},
      {C::read_mac_2, Event::Click, runs<&app::read_mac_2Click>},
      // The search text, down and up from the caret's line; its history set
      // by the refresh is no search typed.
      {C::kensaku_combo, Event::Edit,
       [](T& t, C, const Fired& f) {
         if (!t.syncing_) t.s_.part<app::EditorPanel>().search_text = view::from_qstring(f.text);
       }},
      {C::ken_b2, Event::Click, [](T& t, C, const Fired&) { t.search(false); }},
      {C::ken_b1, Event::Click, [](T& t, C, const Fired&) { t.search(true); }},
      // The line number typed, the memo's lines.
      {C::Edit17, Event::Edit, [](T& t, C, const Fired& f) { t.s_.win.form.edit17_text = view::from_qstring(f.text); }},
      {C::Memo_macro_2, Event::Edit, calls<&T::edited>},
      // A press in the memo: the caret's line into the line box (the memo
      // places its caret after the press: the line is read then); a key:
      // the save button enabled.
      {C::Memo_macro_2, Event::Press,
       [](T& t, C, const Fired&) {
         QTimer::singleShot(0, &t, [&t] {
           app::Memo_macro_2MouseDown(t.s_, t.memo_->textCursor().blockNumber());
           t.sync();
         });
       }},
      {C::Memo_macro_2, Event::Key,
       [](T& t, C, const Fired&) {
         app::Memo_macro_2KeyPress(t.s_);
         QTimer::singleShot(0, &t, [&t] { t.sync(); });
       }},
      // The continuous run's list: a row chosen by click or keys (the
      // refresh's own choice of the row is no user's), a row read.
      {C::list_renzoku, Event::Choose,
       [](T& t, C, const Fired& f) {
         if (t.syncing_) return;
         t.s_.win.form.renzoku_index = f.index;
         app::list_renzokuClick(t.s_);
         t.sync();
       }},
      {C::list_renzoku, Event::DoubleClick, runs<&app::list_renzokuDblClick>},
  };
  static_assert(app::no_control_twice(kRows));
  return kRows;
}

// The search of the core from the caret's line; the hit line is selected.
void TextPanel::search(bool up) {
  app::EditorPanel& p = s_.part<app::EditorPanel>();
  p.search_text = view::from_qstring(kensaku_->currentText());
  p.caret_line = memo_->textCursor().blockNumber();
  p.hit_line = -1;
  up ? app::ken_b1Click(s_) : app::ken_b2Click(s_);
  if (p.hit_line >= 0) {
    const QTextBlock b = memo_->document()->findBlockByNumber(p.hit_line);
    QTextCursor c(b);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    memo_->setTextCursor(c);
    memo_->setFocus();
  }
  sync();
}

void TextPanel::mousePressEvent(QMouseEvent* e) {
  app::e_panelMouseDown(s_, e->position().toPoint().x(), e->position().toPoint().y());
}

void TextPanel::mouseMoveEvent(QMouseEvent* e) {
  app::e_panelMouseMove(s_, e->position().toPoint().x(), e->position().toPoint().y());
  const app::Place& p = app::place(s_, app::Ctl::e_panel);
  setGeometry(p.left, p.top, p.width, p.height);
  place_children();
}

void TextPanel::mouseReleaseEvent(QMouseEvent*) { app::e_panelMouseUp(s_); }

void TextPanel::place_children() {
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    const std::string name = w->objectName().toStdString();
    if (name.empty()) continue;
    const app::Place& p = app::place_named(s_, name);
    if (p.width > 0 && p.height > 0) w->setGeometry(p.left, p.top, p.width, p.height);
  }
}

void TextPanel::edited() {
  if (syncing_) return;
  std::vector<std::string> lines;
  for (const QString& l : memo_->toPlainText().split(QLatin1Char('\n'))) lines.push_back(view::from_qstring(l));
  s_.script.display = std::move(lines);
}

void TextPanel::sync() {
  syncing_ = true;
  const auto show = [this](QWidget* w, const char* name) {
    const bool v = app::place_named(s_, name).visible;
    if (w->isHidden() == v) w->setVisible(v);
  };
  const bool was_hidden = isHidden();
  show(this, "e_panel");
  // Opened, in front of the run slots a short window brings up to it.
  if (was_hidden && !isHidden()) raise();
  // The language is set after the panel is made.
  if (auto* vssz = findChild<QLabel*>(QStringLiteral("vssz")))
    vssz->setText(s_.app.eng_mode ? QStringLiteral("VSS Save") : QStringLiteral("VSS保存"));
  // Its controls' names are shared with other panels' (Edit17): the
  // main window's placing finds those, so the panel places its own.
  place_children();
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!w->objectName().isEmpty()) show(w, w->objectName().toLatin1().constData());
  for (const char* name : {"Button5", "BitBtn3", "BitBtn8"})
    if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name)))
      b->setEnabled(app::sw_named(s_, name).enabled);
  const QString text = joined(s_.script.display);
  if (memo_->toPlainText() != text) memo_->setPlainText(text);
  memo_->setReadOnly(s_.win.script_display_read_only || s_.editor.line_numbers_shown);
  const QColor base = qcolour(s_.win.memo_colour);
  if (memo_->palette().color(QPalette::Base) != base) {
    QPalette p = memo_->palette();
    p.setColor(QPalette::Base, base);
    memo_->setPalette(p);
  }
  QStringList items;
  for (const std::string& t : s_.win.form.renzoku_items) items << view::to_qstring(t);
  QStringList now;
  for (int i = 0; i < list_->count(); ++i) now << list_->item(i)->text();
  if (now != items) {
    list_->clear();
    list_->addItems(items);
  }
  if (list_->currentRow() != s_.win.form.renzoku_index) list_->setCurrentRow(s_.win.form.renzoku_index);
  const QString e17 = view::to_qstring(s_.win.form.edit17_text);
  if (edit17_->text() != e17) edit17_->setText(e17);
  const app::EditorPanel& ep = s_.part<app::EditorPanel>();
  QStringList history;
  for (const std::string& h : ep.history) history << view::to_qstring(h);
  QStringList items_now;
  for (int i = 0; i < kensaku_->count(); ++i) items_now << kensaku_->itemText(i);
  if (items_now != history) {
    const QString text = kensaku_->currentText();
    kensaku_->clear();
    kensaku_->addItems(history);
    kensaku_->setEditText(text);
  }
  for (auto [name, red] : {std::pair{"ken_b2", ep.down_red}, {"ken_b1", ep.up_red}})
    if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name))) {
      QPalette pal = b->palette();
      pal.setColor(QPalette::ButtonText, red ? Qt::red : Qt::black);
      b->setPalette(pal);
    }
  if (auto* b = findChild<QPushButton*>(QStringLiteral("BitBtn8"))) {
    b->setVisible(s_.win.display_save_shown && app::place(s_, app::Ctl::BitBtn8).visible);
    b->setText(s_.win.display_save_caption.empty() ? (s_.app.eng_mode ? QStringLiteral("Save") : QStringLiteral("保存")) : view::to_qstring(s_.win.display_save_caption));
  }
  if (auto* b = findChild<QPushButton*>(QStringLiteral("read_mac_2"))) b->setEnabled(s_.win.read_mac_2_enabled);
  // A file named there is shown as this system names it.
  const std::string& status = s_.status.status_bar4_panel0;
  // A path longer than the line is shortened in its middle, whole in its tip.
  const QString whole = view::to_qstring(platform::shown_if_path(status, s_.app.drive_root));
  const int room = app::place(s_, app::Ctl::StatusBar4).width - 2 * status_->frameWidth() - 2 * status_->margin() - 4;
  const QString st = room > 0 ? status_->fontMetrics().elidedText(whole, Qt::ElideMiddle, room) : whole;
  if (status_->text() != st) status_->setText(st);
  const QString tip = st == whole ? QString() : whole;
  if (status_->toolTip() != tip) status_->setToolTip(tip);
  // A repeated run colours its list by kind: pre-check or saving.
  const params::RepeatState& rs = s_.part<params::RepeatState>();
  const QString e44 = view::to_qstring(rs.edit44);
  if (edit44_->text() != e44) edit44_->setText(e44);
  const QString list_css = rs.kind == params::RepeatKind::Saving     ? QStringLiteral("background-color: #ffffeb; color: red;")
                           : rs.kind == params::RepeatKind::PreCheck ? QStringLiteral("background-color: #ebffff; color: blue;")
                                                                     : QString();
  set_sheet(list_, list_css);
  // Back to the memo, the panel takes the view panel's colour at once, not
  // at the next colour push.
  if (!app::place(s_, app::Ctl::list_renzoku).visible) {
    const QColor back = qcolour(app::view_panel_colour(s_));
    if (palette().color(QPalette::Window) != back) {
      QPalette p = palette();
      p.setColor(QPalette::Window, back);
      setAutoFillBackground(true);
      setPalette(p);
    }
  }
  syncing_ = false;
}

}  // namespace kv::ui
