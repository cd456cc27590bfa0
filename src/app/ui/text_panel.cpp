#include "app/ui/text_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include "app/import_command.h"
#include "app/main_form.h"
#include "app/main_memo.h"
#include "app/ui/fixed_font.h"
#include "app/ui/panel_button.h"
#include "params/repeat_state.h"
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
    return b;
  };
  connect(button("Button5", u"閉じる"), &QPushButton::clicked, this, [this] {
    app::place(s_, "e_panel").visible = false;
    s_.app.macro_h2 = false;
    sync();
  });
  for (const char* name : {"BitBtn3", "BitBtn8"})
    connect(button(name, u"保存"), &QPushButton::clicked, this, [this] {
      app::Save_macro_2(s_);
      sync();
    });
  connect(button("read_mac_2", u"読込"), &QPushButton::clicked, this, [this] {
    app::read_mac_2Click(s_);
    sync();
  });
  kensaku_ = new QComboBox(this);
  kensaku_->setObjectName(QStringLiteral("kensaku_combo"));
  kensaku_->setEditable(true);
  kensaku_->setInsertPolicy(QComboBox::InsertAtTop);
  kensaku_->setEditText(QStringLiteral("検索"));
  connect(button("ken_b2", u"検索↓"), &QPushButton::clicked, this, [this] { search(false); });
  connect(button("ken_b1", u"検索↑"), &QPushButton::clicked, this, [this] { search(true); });
  edit17_ = new QLineEdit(this);
  edit17_->setObjectName(QStringLiteral("Edit17"));
  connect(edit17_, &QLineEdit::textEdited, this,
          [this](const QString& t) { s_.app.form.edit17_text = view::from_qstring(t); });
  edit44_ = new QLineEdit(this);
  edit44_->setObjectName(QStringLiteral("Edit44"));
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QStringLiteral("Memo_macro_2"));
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setFont(japanese_fixed_font(10));
  connect(memo_, &QPlainTextEdit::textChanged, this, [this] { edited(); });
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("list_renzoku"));
  list_->setFont(japanese_fixed_font(10));
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (syncing_) return;
    s_.app.form.renzoku_index = row;
    app::list_renzokuClick(s_);
    sync();
  });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
    app::list_renzokuDblClick(s_);
    sync();
  });
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("StatusBar4"));
  status_->setFrameShape(QFrame::StyledPanel);
  sync();
}

// The next place of the search text below or above the caret, wrapping
// round once; the text found is selected.
void TextPanel::search(bool up) {
  const QString what = kensaku_->currentText();
  if (what.isEmpty()) return;
  if (kensaku_->findText(what) < 0) kensaku_->insertItem(0, what);
  const QTextDocument::FindFlags flags = up ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  if (memo_->find(what, flags)) return;
  QTextCursor c = memo_->textCursor();
  c.movePosition(up ? QTextCursor::End : QTextCursor::Start);
  memo_->setTextCursor(c);
  memo_->find(what, flags);
}

void TextPanel::edited() {
  if (syncing_) return;
  std::vector<std::string> lines;
  for (const QString& l : memo_->toPlainText().split(QLatin1Char('\n'))) lines.push_back(view::from_qstring(l));
  s_.app.script_display = std::move(lines);
}

void TextPanel::sync() {
  syncing_ = true;
  const auto show = [this](QWidget* w, const char* name) {
    const bool v = app::place(s_, name).visible;
    if (w->isHidden() == v) w->setVisible(v);
  };
  show(this, "e_panel");
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!w->objectName().isEmpty()) show(w, w->objectName().toLatin1().constData());
  for (const char* name : {"Button5", "BitBtn3", "BitBtn8"})
    if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name)))
      b->setEnabled(app::sw(s_, name).enabled);
  const QString text = joined(s_.app.script_display);
  if (memo_->toPlainText() != text) memo_->setPlainText(text);
  memo_->setReadOnly(s_.app.script_display_read_only || s_.editor.line_numbers_shown);
  const QColor base = qcolour(s_.app.memo_colour);
  if (memo_->palette().color(QPalette::Base) != base) {
    QPalette p = memo_->palette();
    p.setColor(QPalette::Base, base);
    memo_->setPalette(p);
  }
  QStringList items;
  for (const std::string& t : s_.app.form.renzoku_items) items << view::to_qstring(t);
  QStringList now;
  for (int i = 0; i < list_->count(); ++i) now << list_->item(i)->text();
  if (now != items) {
    list_->clear();
    list_->addItems(items);
  }
  if (list_->currentRow() != s_.app.form.renzoku_index) list_->setCurrentRow(s_.app.form.renzoku_index);
  const QString e17 = view::to_qstring(s_.app.form.edit17_text);
  if (edit17_->text() != e17) edit17_->setText(e17);
  const QString st = view::to_qstring(s_.app.status_bar4_panel0);
  if (status_->text() != st) status_->setText(st);
  // A repeated run colours its list by kind: pre-check or saving.
  const params::RepeatState& rs = s_.part<params::RepeatState>();
  const QString e44 = view::to_qstring(rs.edit44);
  if (edit44_->text() != e44) edit44_->setText(e44);
  const QString list_css = rs.kind == params::RepeatKind::Saving     ? QStringLiteral("background-color: #ffffeb; color: red;")
                           : rs.kind == params::RepeatKind::PreCheck ? QStringLiteral("background-color: #ebffff; color: blue;")
                                                                     : QString();
  if (list_->styleSheet() != list_css) list_->setStyleSheet(list_css);
  syncing_ = false;
}

}  // namespace kv::ui
