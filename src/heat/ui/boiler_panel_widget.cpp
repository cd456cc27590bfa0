/*
 * Shows the boiler panel state of the session in two Qt frames. The constructors create the labels
 * once and file them by name together with a pointer to the BoilerPanels member they show; refresh
 * then copies text, colours and visibility from the session into them. Nothing flows back from the
 * widgets, so whoever changes the state has to call refresh, as open_rh_vetch does after an
 * import. Both frames hold the session by reference and must not outlive it.
 */
#include "heat/ui/boiler_panel_widget.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>

#include "common/heat_state.h"
#include "heat/rv_import.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "shell/shell_state.h"

namespace kv::heat::ui {
namespace {

// Panel texts are code page 932 bytes. The captions written in the constructor pass through here
// as well, so those literals must also reach it in that encoding.
QString qs(const std::string& cp932) { return QString::fromStdString(platform::cp932_to_utf8_lossy(cp932)); }

// A negative red component means no colour, and its rule is left out so that the inherited style
// shows.
QString css(const Rgb& bg, const Rgb& font) {
  QString t;
  if (bg.r >= 0) t += QStringLiteral("background-color: rgb(%1,%2,%3);").arg(bg.r).arg(bg.g).arg(bg.b);
  if (font.r >= 0) t += QStringLiteral("color: rgb(%1,%2,%3);").arg(font.r).arg(font.g).arg(font.b);
  return t;
}

}  // namespace

BoilerPanelWidget::BoilerPanelWidget(Session& s, QWidget* parent) : QFrame(parent), s_(s) {
  // The style rules in refresh select the frames by these object names, which keeps the background
  // off the child labels. Renaming one here would lose its colour.
  setObjectName(QStringLiteral("rv_panel"));
  setFrameShape(QFrame::Panel);
  inner_ = new QFrame(this);
  inner_->setObjectName(QStringLiteral("Rv_panel_2"));
  inner_->setFrameShape(QFrame::Panel);
  inner_->setFrameShadow(QFrame::Raised);
  inner_->move(2, 2);
  qpanel_ = label("Q", 2, 15);
  fpanel_ = label("F", 2, 45);
  label13_ = label("流量 水温 バイパス", 5, 1);
  label14_ = label("流量 水温 バイパス", 5, 31);
  label15_ = label("熱交長-フィン幅 Fピッチ", 130, 1);
  label16_ = label("F厚-設-元 F枚", 118, 31);
  label17_ = label("燃料 CO2濃度 燃焼温度", 0, 1);
  label18_ = label("インプット", 0, 31);
  // The Q and F tiles get a fixed size in place of the one fitted to their text, as their
  // background shows a state.
  for (QLabel* l : {qpanel_, fpanel_}) l->resize(14, 15);
  add("Panel8", &BoilerPanels::panel8);
  add("Panel9", &BoilerPanels::panel9);
  add("Panel10", &BoilerPanels::panel10);
  add("Panel11", &BoilerPanels::panel11);
  add("Panel12", &BoilerPanels::panel12);
  add("Panel13", &BoilerPanels::panel13);
  add("Panel14", &BoilerPanels::panel14);
  add("Panel15", &BoilerPanels::panel15);
  add("Panel16", &BoilerPanels::panel16);
  add("Panel_gas", &BoilerPanels::panel_gas);
  add("PanelG", &BoilerPanels::panel_g);
  add("Panel20", &BoilerPanels::panel20);
  add("fint_st", &BoilerPanels::fint_st);
  add("fint_mt", &BoilerPanels::fint_mt);
  add("gyaku_panel", &BoilerPanels::gyaku_panel);
  add("teihatu_kouhatu", &BoilerPanels::teihatu_kouhatu);
  add("somitu_panel", &BoilerPanels::somitu_panel);
  resize(420, 66);
  // This has to come last: refresh dereferences the inner frame, the captions and the filed
  // panels.
  refresh();
}

// The label is a child of the inner frame, so Qt deletes it with that frame and its position
// counts from the frame's corner.
QLabel* BoilerPanelWidget::label(const char* text, int left, int top) {
  auto* l = new QLabel(qs(text), inner_);
  QFont f = l->font();
  f.setPixelSize(11);
  l->setFont(f);
  l->move(left, top);
  l->adjustSize();
  return l;
}

// Leaves the place unset, as refresh takes it from the state. A name used twice would replace the
// earlier map entry.
QLabel* BoilerPanelWidget::add(const char* name, PanelText BoilerPanels::*field) {
  auto* l = new QLabel(inner_);
  l->setObjectName(QString::fromLatin1(name));
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setAlignment(Qt::AlignCenter);
  l->setAutoFillBackground(true);
  QFont f = l->font();
  f.setPixelSize(11);
  l->setFont(f);
  panels_[name] = {l, field};
  return l;
}

QLabel* BoilerPanelWidget::panel(const std::string& name) const {
  auto it = panels_.find(name);
  return it == panels_.end() ? nullptr : it->second.first;
}

void BoilerPanelWidget::refresh() {
  const BoilerPanels& p = s_.heat.boiler.panels;
  for (auto& [name, entry] : panels_) {
    // The stored member pointer picks the PanelText out of the current state, so a new panel needs
    // just one add call.
    const PanelText& t = p.*(entry.second);
    QLabel* l = entry.first;
    l->setText(qs(t.text));
    // A panel without its own colour is drawn white here, unlike in the data panel below.
    l->setStyleSheet(css(t.colour.r >= 0 ? t.colour : rgb(255, 255, 255), t.font));
    // A zero width or height leaves the label where it was.
    if (t.width > 0 && t.height > 0) l->setGeometry(t.left, t.top, t.width, t.height);
  }
  // The old sheet is cleared first so that an unset colour returns to the default look.
  setStyleSheet(QString());
  if (p.rv_panel_colour.r >= 0)
    setStyleSheet(QStringLiteral("QFrame#rv_panel { background-color: rgb(%1,%2,%3); }")
                      .arg(p.rv_panel_colour.r).arg(p.rv_panel_colour.g).arg(p.rv_panel_colour.b));
  if (p.rv_panel_2_colour.r >= 0)
    inner_->setStyleSheet(QStringLiteral("QFrame#Rv_panel_2 { background-color: rgb(%1,%2,%3); }")
                              .arg(p.rv_panel_2_colour.r).arg(p.rv_panel_2_colour.g).arg(p.rv_panel_2_colour.b));
  qpanel_->setStyleSheet(css(p.qpanel_colour, {}));
  fpanel_->setStyleSheet(css(p.fpanel_colour, {}));
  // The state gives only the left edge of these captions; their rows stay as the constructor set
  // them.
  label13_->move(p.label13_left, label13_->y());
  label14_->move(p.label14_left, label14_->y());
  label16_->move(p.label16_left, label16_->y());
  label17_->move(p.label17_left, label17_->y());
  label18_->move(p.label18_left, label18_->y());
  // Until the state has a width, the size from the constructor stays. The heights are fixed at 62
  // inside and 66 outside.
  if (p.rv_panel_width > 0) {
    inner_->resize(p.rv_panel_2_width, 62);
    resize(p.rv_panel_width, 66);
  }
  setVisible(p.rv_panel_shown);
}

RvDataPanelWidget::RvDataPanelWidget(Session& s, QWidget* parent) : QFrame(parent), s_(s) {
  setObjectName(QStringLiteral("Rv_panel_B"));
  setFrameShape(QFrame::Panel);
  const struct {
    const char* name;
    PanelText BoilerPanels::*field;
    int height;
  } stack[] = {{"rv_vn", &BoilerPanels::rv_vn, 15},   {"rv_v0", &BoilerPanels::rv_v0, 15},
               {"rv_v2", &BoilerPanels::rv_v2, 13},   {"rv_v3", &BoilerPanels::rv_v3, 13},
               {"rv_time", &BoilerPanels::rv_time, 15}};
  const int width = 108;
  // Tops run 15, 30, 45, 58 and 71 for the stack, 86 for ryou_rv and 100 for the last row, so the
  // frame ends up 112 wide and 115 high.
  int y = 2 + 13;  // under Rv_PANEL_TOP
  auto make = [&](const char* name, PanelText BoilerPanels::*field, int x, int top, int w, int h) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setAutoFillBackground(true);
    QFont f = l->font();
    f.setPixelSize(10);
    l->setFont(f);
    l->setGeometry(x, top, w, h);
    panels_[name] = {l, field};
  };
  for (const auto& e : stack) {
    make(e.name, e.field, 2, y, width, e.height);
    y += e.height;
  }
  make("ryou_rv", &BoilerPanels::ryou_rv, 2, y, 108, 14);
  y += 14;
  // Four cells of 27 fill the same 108 pixels as the rows above, from x = 2 to 110.
  make("ryou_1RV", &BoilerPanels::ryou_1rv, 2, y, 27, 13);
  make("ryou_2RV", &BoilerPanels::ryou_2rv, 29, y, 27, 13);
  make("ryou_1SF", &BoilerPanels::ryou_1sf, 56, y, 27, 13);
  make("ryou_2SF", &BoilerPanels::ryou_2sf, 83, y, 27, 13);
  resize(width + 4, y + 13 + 2);
  refresh();
}

QLabel* RvDataPanelWidget::panel(const std::string& name) const {
  auto it = panels_.find(name);
  return it == panels_.end() ? nullptr : it->second.first;
}

// Geometry is not touched, since the constructor has fixed it; unset colours stay unset.
void RvDataPanelWidget::refresh() {
  const BoilerPanels& p = s_.heat.boiler.panels;
  for (auto& [name, entry] : panels_) {
    const PanelText& t = p.*(entry.second);
    entry.first->setText(qs(t.text));
    entry.first->setStyleSheet(css(t.colour, t.font));
  }
  setVisible(p.rv_panel_b_shown);
}

void open_rh_vetch(Session& s, QWidget* parent, BoilerPanelWidget* panel) {
  if (s.app.edition != Edition::RNVetch) return;
  QString start;
  const std::string& folder = s.app.settings.data_folder;
  // The folder is offered only if it converts to a native path and exists; otherwise the start
  // stays empty and Qt chooses the directory.
  if (auto native = platform::to_native_path(folder, s.app.drive_root); native && QDir(*native).exists())
    start = QString::fromStdString(native->string());
  // The extension is matched in any case.
  const QString file = QFileDialog::getOpenFileName(parent, QString(), start,
                                                    QStringLiteral("Rh-Vetch DATA files (*.[qQ][uU][iI])"));
  // An empty name means the dialog was cancelled, and the loaded design stays as it is.
  if (file.isEmpty()) return;
  // The import takes its path in code page 932, so the name from Qt is converted back from UTF-8.
  Read_rh_Vetch(s, platform::utf8_to_cp932_lossy(file.toStdString()));
  if (panel) panel->refresh();
}

}  // namespace kv::heat::ui
