#include "params/ui/param_row.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/params_state.h"
#include "params/build.h"
#include "params/values.h"
#include "view/qt_text.h"

namespace kv::params::ui {

ParamRowWidget::ParamRowWidget(Session& s, QWidget* parent) : QWidget(parent), s_(s) {
  setObjectName(QStringLiteral("param_row"));
  combo_ = new QComboBox(this);
  combo_->setObjectName(QStringLiteral("para_combo"));
  for (int k = 1; k <= 10; ++k) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("Edit%1").arg(k));
    edits_[static_cast<std::size_t>(k)] = e;
    connect(e, &QLineEdit::textEdited, this, [this, k](const QString& t) {
      s_.params.row.edit_text[static_cast<std::size_t>(k)] = view::from_qstring(t);
    });
  }
  auto button = [this](const char* name, const QString& caption, void (*click)(Session&)) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    connect(b, &QPushButton::clicked, this, [this, click] {
      click(s_);
      refresh();
    });
    return b;
  };
  button8_ = button("Button8", QStringLiteral("値設定"), Button8Click);
  button4_ = button("Button4", QStringLiteral("仮作成"), Button4Click);
  button1_ = button("Button1", QStringLiteral("形状作成"), Button1Click);
  connect(combo_, &QComboBox::activated, this, [this](int index) {
    if (refreshing_) return;
    s_.params.row.combo_index = index;
    Combo_set(s_);
    s_.ui.request_redraw();
    refresh();
  });
  refresh();
}

void ParamRowWidget::place(QWidget* w, const RowControl& c) {
  w->setGeometry(c.left, c.top, c.width, c.height);
  w->setVisible(c.visible);
}

void ParamRowWidget::refresh() {
  refreshing_ = true;
  const ParamRow& r = s_.params.row;
  const script::TextList& items = s_.script.para_combo;
  combo_->clear();
  for (const std::string& t : items) combo_->addItem(view::to_qstring(t));
  combo_->setCurrentIndex(r.combo_index < items.size() ? r.combo_index : -1);
  place(combo_, r.combo);
  for (int k = 1; k <= 10; ++k) {
    QLineEdit* e = edits_[static_cast<std::size_t>(k)];
    place(e, r.edit[static_cast<std::size_t>(k)]);
    e->setText(view::to_qstring(r.edit_text[static_cast<std::size_t>(k)]));
  }
  place(button8_, r.button8);
  place(button4_, r.button4);
  place(button1_, r.button1);
  button8_->setDown(r.button8_pressed);
  button4_->setDown(r.button4_pressed);
  button1_->setDown(r.button1_pressed);
  refreshing_ = false;
}

}  // namespace kv::params::ui
