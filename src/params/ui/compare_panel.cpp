/*
 * Builds the controls of a parameter comparison panel and keeps them equal to CompareState. User
 * actions go one way: a combo choice, a button click or a double click runs a command of
 * params/compare on the session, then after_. Nothing here redraws by itself after a command, so
 * the new state shows once sync() is called. sync() goes the other way and copies texts, places
 * and colours from the state into the controls, with syncing_ set meanwhile.
 */
#include "params/ui/compare_panel.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/main_form.h"
#include "params/compare.h"
#include "view/qt_text.h"

namespace kv::params::ui {
namespace {

// Colours are packed with red in the lowest byte, the reverse of CSS hex order: 0x0000ff gives
// rgb(255,0,0).
QString rgb_css(int c) { return QStringLiteral("rgb(%1,%2,%3)").arg(c & 0xff).arg((c >> 8) & 0xff).arg((c >> 16) & 0xff); }

constexpr int kActive = 0xffe6ff;  // RGB(255, 230, 255)

}  // namespace

ComparePanel::ComparePanel(Session& s, QWidget& panel, std::function<void()> after_change)
    : QObject(&panel), s_(s), panel_(panel), after_(std::move(after_change)) {
  setObjectName(QStringLiteral("ComparePanel"));
  combo_ = new QComboBox(&panel);
  combo_->setObjectName(QStringLiteral("hikaku_combo"));
  combo_->installEventFilter(this);
  connect(combo_, qOverload<int>(&QComboBox::activated), this, [this](int k) {
    // A choice reported while sync() fills the combo is not the user's and must not run the
    // command.
    if (syncing_) return;
    params::hikaku_comboClick(s_, k);
    if (after_) after_();
  });
  sansho_set_ = new QPushButton(&panel);
  sansho_set_->setObjectName(QStringLiteral("sansho_set"));
  connect(sansho_set_, &QPushButton::clicked, this, [this] {
    params::sansho_setClick(s_);
    if (after_) after_();
  });
  for (int k = 1; k <= 10; ++k) {
    auto* e = new QLineEdit(&panel);
    e->setObjectName(QStringLiteral("ha%1").arg(k, 2, 10, QLatin1Char('0')));
    e->setReadOnly(true);
    ha_[static_cast<std::size_t>(k)] = e;
  }
  hikaku_panel_ = new QLabel(&panel);
  hikaku_panel_->setObjectName(QStringLiteral("hikaku_panel"));
  hikaku_panel_->setAlignment(Qt::AlignCenter);
  hikaku_panel_->installEventFilter(this);
  sync();
}

// Only the combo and the data-name label have this filter, so a double click not on the label is
// the combo's. The label's is consumed by returning true; the combo's returns false and still
// reaches the combo.
bool ComparePanel::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick) {
    if (o == hikaku_panel_) params::hikaku_panelDblClick(s_);
    else params::hikaku_comboDblClick(s_);
    if (after_) after_();
    return o == hikaku_panel_;
  }
  return QObject::eventFilter(o, e);
}

void ComparePanel::sync() {
  const CompareState& c = s_.params.compare;
  syncing_ = true;
  {
    const QSignalBlocker block(combo_);
    QStringList items;
    for (const std::string& t : c.items) items << view::to_qstring(t);
    QStringList now;
    for (int k = 0; k < combo_->count(); ++k) now << combo_->itemText(k);
    // The list is rebuilt only when a text, the order or the count differs, so an unchanged combo
    // is not emptied at each sync.
    if (now != items) {
      combo_->clear();
      combo_->addItems(items);
    }
    // An index outside the list selects nothing, and only then does the placeholder text set below
    // show.
    if (c.item_index >= 0 && c.item_index < combo_->count()) combo_->setCurrentIndex(c.item_index);
    else combo_->setCurrentIndex(-1);
    combo_->setPlaceholderText(view::to_qstring(c.combo_text));
  }
  combo_->setGeometry(c.combo_left, 2, std::max(c.combo_width, 10), c.combo_height);
  combo_->setStyleSheet(QStringLiteral("QComboBox{background:%1;}").arg(rgb_css(c.active ? kActive : 0xffffff)));
  sansho_set_->setText(view::to_qstring(c.sansho_caption));
  sansho_set_->setGeometry(c.sansho_left, 2, c.sansho_width, c.combo_height);
  sansho_set_->setDown(c.sansho_lowered);
  sansho_set_->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;}")
                                 .arg(rgb_css(c.sansho_colour), c.sansho_blue ? QStringLiteral("blue") : QStringLiteral("black")));
  for (int k = 1; k <= 10; ++k) {
    const auto u = static_cast<std::size_t>(k);
    QLineEdit* e = ha_[u];
    e->setGeometry(c.ha_left[u], c.ha_top, c.ha_width, 21);
    e->setVisible(c.ha_shown[u]);
    e->setText(view::to_qstring(c.ha[u]));
    // Colour 0 stands for "not set" and is drawn white, so a box cannot be given a black
    // background.
    e->setStyleSheet(QStringLiteral("QLineEdit{background:%1;}").arg(rgb_css(c.ha_colour[u] == 0 ? 0xffffff : c.ha_colour[u])));
  }
  hikaku_panel_->setText(view::to_qstring(c.data_name));
  // The label spans from the combo's left edge to the button's right edge: left 10, button at 200
  // and 50 wide give a width of 240.
  const int right = c.sansho_left + c.sansho_width;
  hikaku_panel_->setGeometry(c.combo_left, c.data_name_top, std::max(right - c.combo_left, 10), c.data_name_height);
  hikaku_panel_->setStyleSheet(QStringLiteral("QLabel{background:%1;color:%2;border:1px solid gray;}")
                                   .arg(rgb_css(c.data_name_colour), rgb_css(c.data_name_font)));
  syncing_ = false;
}

}  // namespace kv::params::ui
