/*
 * Builds the two OpenFOAM panels, passes what the user does in them to the core's handlers, and
 * paints the outcome back. The session holds the state; the widgets are a view of it that refresh
 * rewrites as a whole. An action goes through its row in handler_rows, mostly by way of run, which
 * calls the handler, refreshes and then tells the owner through changed. Dragging takes another
 * path: eventFilter hands the mouse positions to the core and refresh moves the panels. While
 * refresh fills the boxes, filling_ is set so that the choice rows ignore its own writes.
 */
#include "solver/ui/foam_panel_widget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "flows/foam_panel.h"
#include "flows/import_command.h"
#include "import/reader_state.h"
#include "main_window/main_form.h"
#include "main_window/main_options.h"
#include "main_window/ui/kept_choices.h"
#include "platform/english_words.h"
#include "shell/ui/handler_links.h"
#include "solver/install_detect.h"
#include "solver/openfoam_install.h"
#include "solver/solver_state.h"
#include "view/qt_text.h"

namespace kv::solver::ui {
namespace {

const QString kPanelColour = QStringLiteral("background-color: rgb(215,215,215);");
const QString kBoxColour = QStringLiteral("background-color: rgb(210,255,255);");

}  // namespace

// The order matters: all controls are made and named first, then the rows are connected, and
// refresh comes last because it dereferences several controls by name without a null test. Object
// names are the keys here, so a renamed control must also be renamed in control_names, in refresh
// and in the layout it is placed from.
FoamPanelWidget::FoamPanelWidget(Session& s, QWidget* parent) : QFrame(parent), s_(s) {
  setObjectName(QStringLiteral("VTK_PANEL"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  mesh_ = new QFrame(parent);
  mesh_->setObjectName(QStringLiteral("foam_mesh_panel"));
  mesh_->setFrameShape(QFrame::Panel);
  mesh_->setFrameShadow(QFrame::Raised);
  for (QFrame* f : {static_cast<QFrame*>(this), mesh_}) {
    f->setAutoFillBackground(true);
    // Qt style sheets pass down to child widgets. The selector with the object name keeps the grey
    // to the panel itself, so the buttons and boxes inside keep their own look.
    f->setStyleSheet(QStringLiteral("QFrame#") + f->objectName() + QStringLiteral(" { ") + kPanelColour + QStringLiteral(" }"));
    f->installEventFilter(this);
  }

  kind_ = new QComboBox(this);
  kind_->setObjectName(QStringLiteral("vtk_E1"));
  // The positions are the values of foam_install.chosen: 0 for the first item, 1 for the second.
  // refresh may replace the captions but not their order.
  kind_->addItems({QStringLiteral("BlueCFD"), QStringLiteral("ESI-OPENCAE")});
  case_ = new QLineEdit(this);
  case_->setObjectName(QStringLiteral("VTK_E2"));
  case_->setPlaceholderText(s_.app.eng_mode ? QStringLiteral("system/controlDict, or click a file in constant/polyMesh")
                                             : QStringLiteral("/system/controldict 又は /constant/polyMesh内ファイルクリック"));
  for (QWidget* w : {static_cast<QWidget*>(kind_), static_cast<QWidget*>(case_)}) w->setStyleSheet(kBoxColour);
  button(this, "DEL_VTK", u"パネル消去");
  button(this, "VTK_S", u"VTK-作成");
  button(this, "vtks_panel", u"クリック　/constant/polyMesh/内　読み登録後に、ボタンを押します");
  button(this, "Read_VTKG2", u"VTK-読込");
  button(this, "foam_s", u"計算開始");
  button(this, "ControlDict_B", u"ControlDict");
  button(this, "Retry", u"初期化");
  button(this, "Foa_sol_paneL", u"結果読込");
  vtk_combo_ = new QComboBox(this);
  vtk_combo_->setObjectName(QStringLiteral("vtk_combo"));
  vtk_combo_->addItems({QStringLiteral("メッシュのみ"), QStringLiteral("解を読む")});
  vtk_tcombo_ = new QComboBox(this);
  vtk_tcombo_->setObjectName(QStringLiteral("vtk_tcombo"));
  kv::ui::add_kept_items(*vtk_tcombo_, {"最終ステップのみ", "すべて"});
  times_ = new QComboBox(this);
  times_->setObjectName(QStringLiteral("OP_result_combo"));

  button(mesh_, "Foam_mesh_makeB", u"メッシュ作成");
  button(mesh_, "Foam_mesh_ReadB", u"メッシュ読込");
  button(mesh_, "foam_mesh_change", u"修正");
  button(mesh_, "setfields", u"Setfield実行");
  app_ = new QLabel(mesh_);
  app_->setObjectName(QStringLiteral("foam_mesh_app"));
  app_->setFrameShape(QFrame::Panel);
  app_->setAlignment(Qt::AlignCenter);
  app_->installEventFilter(this);
  // The mesh panel stands beside this one, not in it.
  for (QWidget* root : {static_cast<QWidget*>(this), static_cast<QWidget*>(mesh_)})
    kv::ui::connect_rows(*root, handler_rows(), *this);
  refresh();
}

// The mesh panel is a child of the parent, not of this widget, so Qt would not destroy it along
// with this one. Deleting it also takes it out of the parent's child list.
FoamPanelWidget::~FoamPanelWidget() { delete mesh_; }

QWidget* FoamPanelWidget::button(QWidget* parent, const char* name, const char16_t* caption) {
  auto* b = new QPushButton(QString::fromUtf16(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

// The table is a static constant, so the returned span stays valid after the call. A press on
// foam_s, for example, goes through click to run, which calls app::foam_sClick with the session,
// then refresh, then changed.
std::span<const kv::ui::HandlerRow<FoamPanelWidget, FoamCtl>> FoamPanelWidget::handler_rows() {
  using C = FoamCtl;
  using W = FoamPanelWidget;
  using app::Event;
  using kv::ui::Fired;
  static constexpr auto click = [](W& w, void (*f)(Session&)) { w.run([&w, f] { f(w.s_); }); };
  // Choices that refresh writes are no user's.
  static constexpr auto by_user = [](const W& w) { return !w.filling_; };
  static constexpr kv::ui::HandlerRow<W, C> rows[] = {
      {C::vtk_E1, Event::Choose,
       [](W& w, C, const Fired& f) {
         // A choice arriving while refresh fills the box is dropped; otherwise run would start a
         // second refresh inside the first.
         if (!by_user(w)) return;
         w.run([&w, index = f.index] {
           // Stored before the handler runs, because vtk_E1Change receives just the session and
           // has to find the new choice there.
           w.s_.solver.foam_install.chosen = index;
           vtk_E1Change(w.s_);
         });
       }},
      {C::VTK_E2, Event::Finish,
       [](W& w, C, const Fired&) {
         if (!by_user(w)) return;
         // The box shows the case as this system names it; a text left as shown keeps the case.
         w.run([&w] {
           // The stored path and the shown one can be spelled differently, so an untouched box
           // must not be written back. An emptied box differs from a shown path and therefore
           // stores an empty case path.
           if (w.case_->text() != w.shown_case()) w.s_.readers.foam.case_path = view::from_qstring(w.case_->text());
         });
       }},
      {C::DEL_VTK, Event::Click, [](W& w, C, const Fired&) { click(w, app::DEL_VTKClick); }},
      {C::VTK_S, Event::Click, [](W& w, C, const Fired&) { click(w, app::VTK_SClick); }},
      {C::vtks_panel, Event::Click, [](W& w, C, const Fired&) { click(w, app::touroku_foam); }},
      {C::Read_VTKG2, Event::Click, [](W& w, C, const Fired&) { click(w, app::Read_VTKG2Click); }},
      {C::foam_s, Event::Click, [](W& w, C, const Fired&) { click(w, app::foam_sClick); }},
      {C::ControlDict_B, Event::Click, [](W& w, C, const Fired&) { click(w, app::ControlDict_BClick); }},
      {C::Retry, Event::Click, [](W& w, C, const Fired&) { click(w, app::RetryClick); }},
      {C::Foa_sol_paneL, Event::Click, [](W& w, C, const Fired&) { click(w, app::Foa_sol_paneLClick); }},
      // The two read choices and the threshold time are read when a button runs.
      {C::vtk_combo, Event::Choose,
       [](W& w, C, const Fired& f) {
         // Stored without run, so neither refresh nor changed follows.
         if (by_user(w)) w.s_.solver.foam_run.vtk_combo = f.index;
       }},
      {C::vtk_tcombo, Event::Choose,
       [](W& w, C, const Fired& f) {
         if (!by_user(w)) return;
         // Index and text are stored together so that they describe the same item; refresh
         // restores the box from the index alone.
         w.s_.solver.foam_run.vtk_tcombo = f.index;
         w.s_.solver.foam_run.vtk_tcombo_text = kv::ui::kept_text(*w.vtk_tcombo_, f.index);
       }},
      {C::OP_result_combo, Event::Choose,
       [](W& w, C, const Fired& f) {
         if (by_user(w)) w.s_.readers.foam.time_index = f.index;
       }},
      {C::Foam_mesh_makeB, Event::Click, [](W& w, C, const Fired&) { click(w, app::Foam_mesh_makeBClick); }},
      {C::Foam_mesh_ReadB, Event::Click, [](W& w, C, const Fired&) { click(w, app::Foam_mesh_ReadBClick); }},
      {C::foam_mesh_change, Event::Click, [](W& w, C, const Fired&) { click(w, app::foam_mesh_changeClick); }},
      {C::setfields, Event::Click, [](W& w, C, const Fired&) { click(w, app::setfieldsClick); }},
  };
  static_assert(app::no_control_twice(rows));
  return rows;
}

// The handler finishes before refresh reads the session, and the owner is told last, when the
// panels already show the new state. changed may be unset.
void FoamPanelWidget::run(const std::function<void()>& f) {
  f();
  refresh();
  if (changed) changed();
}

// Kept by hand in step with the names given in the constructor, since it has to answer without a
// widget.
std::vector<std::string> FoamPanelWidget::control_names() {
  return {"VTK_PANEL",       "vtk_E1",          "VTK_E2",           "DEL_VTK",   "VTK_S",         "vtks_panel",
          "Read_VTKG2",      "foam_s",          "ControlDict_B",    "Retry",     "Foa_sol_paneL", "vtk_combo",
          "vtk_tcombo",      "OP_result_combo", "foam_mesh_panel",  "Foam_mesh_makeB", "Foam_mesh_ReadB",
          "foam_mesh_change", "setfields",      "foam_mesh_app"};
}

// Both panels are compared first because findChild looks at descendants, not at the object it is
// called on. This panel's children are searched before the mesh panel's.
QWidget* FoamPanelWidget::control(const std::string& name) const {
  const QString n = QString::fromStdString(name);
  if (objectName() == n) return const_cast<FoamPanelWidget*>(this);
  if (mesh_->objectName() == n) return mesh_;
  if (auto* w = findChild<QWidget*>(n)) return w;
  return mesh_->findChild<QWidget*>(n);
}

// Mouse events of the two panels and the label are consumed here by returning true; everything
// else goes on to QFrame. Each handled event ends in refresh, which is how a drag becomes visible,
// but changed is not called.
bool FoamPanelWidget::eventFilter(QObject* o, QEvent* e) {
  const QEvent::Type t = e->type();
  if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease)
    return QFrame::eventFilter(o, e);
  // The cast is valid because other event types have already left. The position counts from the
  // corner of the widget that got the event, so on app_ it is relative to the label, not to the
  // mesh panel.
  const QPoint q = static_cast<QMouseEvent*>(e)->position().toPoint();
  if (o == this) {
    if (t == QEvent::MouseButtonPress) app::VTK_PANELMouseDown(s_, q.x(), q.y());
    if (t == QEvent::MouseMove) app::VTK_PANELMouseMove(s_, q.x(), q.y());
    if (t == QEvent::MouseButtonRelease) app::VTK_PANELMouseUp(s_);
  } else if (o == mesh_ || o == app_) {
    if (t == QEvent::MouseButtonPress) app::foam_mesh_panelMouseDown(s_, q.x(), q.y());
    if (t == QEvent::MouseMove) app::foam_mesh_panelMouseMove(s_, q.x(), q.y());
    if (t == QEvent::MouseButtonRelease) app::foam_mesh_panelMouseUp(s_);
  } else {
    return QFrame::eventFilter(o, e);
  }
  refresh();
  return true;
}

QString FoamPanelWidget::shown_case() const {
  const std::string& p = s_.readers.foam.case_path;
  return view::to_qstring(p.empty() ? p : platform::shown_path(p, s_.app.drive_root));
}

void FoamPanelWidget::refresh() {
  // Cleared on the last line. An early return in between would leave the boxes deaf to the user.
  filling_ = true;
  const import::FoamPanel& fp = s_.readers.foam;
  // While the panel is hidden the stored install state is used and installed is not called.
  const FoamInstall& fi = fp.panel_shown ? installed(s_).foam_install : s_.solver.foam_install;
  // Every control where the layout put it.
  for (QWidget* parent : {static_cast<QWidget*>(this), static_cast<QWidget*>(mesh_)})
    for (QWidget* w : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      // A child without a name has no place to look up.
      if (w->objectName().isEmpty()) continue;
      const app::Place& p = app::place_named(s_, w->objectName().toStdString());
      // A place with zero width or height leaves the control's geometry as it was.
      if (p.width > 0 && p.height > 0) w->setGeometry(p.left, p.top, p.width, p.height);
    }
  // An empty item keeps the caption it already has.
  for (int i = 0; i < 2; ++i)
    if (!fi.items[static_cast<std::size_t>(i)].empty())
      kind_->setItemText(i, view::to_qstring(fi.items[static_cast<std::size_t>(i)]));
  // An index of -1 shows no selection, so a chosen value of 2, for example, leaves the box blank.
  kind_->setCurrentIndex(fi.chosen == 0 || fi.chosen == 1 ? fi.chosen : -1);
  // Written only on a difference, since setText moves the cursor to the end.
  if (const QString path = shown_case(); case_->text() != path) case_->setText(path);
  const std::pair<const char*, bool> enabled[] = {
      {"VTK_S", fp.vtk_make_enabled},          {"foam_s", fp.start_enabled},
      {"ControlDict_B", fp.controldict_enabled}, {"Foam_mesh_makeB", fp.mesh_make_enabled},
      {"Foam_mesh_ReadB", fp.mesh_read_enabled}, {"foam_mesh_change", s_.solver.foam_run.mesh_change_enabled},
      {"setfields", fp.setfields_enabled}};
  for (const auto& [n, on] : enabled)
    if (QWidget* w = control(n)) w->setEnabled(on);
  // From here on the controls are used without a null test, so these names must exist.
  control("Read_VTKG2")->setVisible(fp.vtk_read_shown);
  control("Retry")->setVisible(fp.retry_shown);
  // These two take their visibility from the layout, unlike the two above; whether setfields is
  // enabled is a separate flag.
  control("setfields")->setVisible(app::place(s_, app::Ctl::setfields).visible);
  control("vtk_tcombo")->setVisible(app::place(s_, app::Ctl::vtk_tcombo).visible);
  // The hints of the mesh-read and result-read buttons were shown once.
  const QString red = QStringLiteral("color: rgb(255,0,0);");
  control("Foam_mesh_ReadB")->setStyleSheet(s_.solver.foam_run.mesh_read_red ? red : QString());
  control("Foa_sol_paneL")->setStyleSheet(s_.solver.foam_run.result_read_red ? red : QString());
  app_->setText(view::to_qstring(fp.mesh_tool));
  vtk_combo_->setCurrentIndex(s_.solver.foam_run.vtk_combo);
  vtk_tcombo_->setCurrentIndex(s_.solver.foam_run.vtk_tcombo);
  QStringList times;
  for (const std::string& t : fp.times) times << view::to_qstring(t);
  if (times.isEmpty()) times = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
  QStringList now;
  for (int i = 0; i < times_->count(); ++i) now << times_->itemText(i);
  // The list is rebuilt only when it changed; clear drops the selection, so the index has to be
  // set afterwards.
  if (now != times) {
    times_->clear();
    times_->addItems(times);
  }
  times_->setCurrentIndex(fp.times.empty() ? 1 : fp.time_index);
  times_->setStyleSheet(fp.times_black ? QString() : QStringLiteral("color: grey;"));
  const app::Place& panel = app::place(s_, app::Ctl::VTK_PANEL);
  const app::Place& mesh = app::place(s_, app::Ctl::foam_mesh_panel);
  setGeometry(panel.left, panel.top, panel.width, panel.height);
  mesh_->setGeometry(mesh.left, mesh.top, mesh.width, mesh.height);
  // The mesh panel is a sibling, so hiding this one does not hide it; it follows its own flag in
  // the layout.
  setVisible(fp.panel_shown);
  mesh_->setVisible(mesh.visible);
  filling_ = false;
}

}  // namespace kv::solver::ui
