/*
 * Provides the small tool window for copying and saving the picture, draws its red frame over the
 * main window, and joins both to the view. The frame's rectangle lives in the session, not in the
 * window: Edit_set limits it to the client area, shows its numbers and asks for a repaint, and
 * paint_copy_frame draws it while the window is shown. The window reaches the outside through
 * callbacks that connect_copy_window fills in, and does without those still unset.
 * connect_view_tools also adds the volume panel and wraps hooks that were set earlier.
 */
#include "view_control/ui/image_copy_window.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "common/view_panel_state.h"
#include "main_window/ui/main_panels.h"
#include "main_window/ui/main_window.h"
#include "main_window/ui/volume_panel_widget.h"
#include "platform/paths.h"
#include "selection/bar_state.h"
#include "shell/shell_state.h"
#include "shell/ui/handler_links.h"
#include "view/element_view.h"
#include "view/image_copy.h"
#include "view/qt_text.h"
#include "view_control/image_copy_handlers.h"

namespace kv::ui {
namespace {

// The arrow handler turns a control into an arrow by subtracting y_Plus. Comparing the last arrow
// catches a control added to or taken from one of the two runs.
static_assert(static_cast<int>(app::FrameArrow::Thaba_plus) ==
              static_cast<int>(app::CopyCtl::Thaba_plus) - static_cast<int>(app::CopyCtl::y_Plus));

// name becomes the action's object name, which menu_item searches for. An empty key means no
// shortcut.
struct MenuItem {
  const char* name;
  const char16_t* ja;
  const char* en;
  QKeyCombination key;
};

}  // namespace

TForm8::TForm8(Session& session, QWidget* parent) : QWidget(parent, Qt::Tool), s_(session) {
  setObjectName(QStringLiteral("Form8"));
  const bool en = s_.app.eng_mode;
  setWindowTitle(en ? QStringLiteral("Copy and Paste (Picture)") : QStringLiteral("画像コピー・保存"));
  // The controls sit at fixed coordinates without a layout, so the window must not change size.
  setFixedSize(330, 130);
  auto* bar = new QMenuBar(this);
  bar->setGeometry(0, 0, 330, 24);
  // N1, N3 and N4 have no handler row and only space out the bar; N2, despite its similar name, is
  // the copy command.
  static const MenuItem kItems[] = {
      {"Close1", u"閉じる ", "Exit  ", {}},
      {"N1", u"", "", {}},
      {"BMP1", u"BMP保存", "   BMP Save   ", Qt::CTRL | Qt::Key_B},
      {"N3", u"|", "|", {}},
      {"Jpeg2", u"Jpeg保存", "Jpeg Save  ", Qt::CTRL | Qt::Key_J},
      {"N4", u"|", "|", {}},
      {"N2", u"コピーCtrL+C", "  Copy ", Qt::CTRL | Qt::Key_C},
  };
  for (const MenuItem& m : kItems) {
    QAction* a = bar->addAction(en ? QString::fromLatin1(m.en) : QString::fromUtf16(m.ja));
    a->setObjectName(QString::fromLatin1(m.name));
    if (m.key != QKeyCombination()) {
      a->setShortcut(QKeySequence(m.key));
      a->setShortcutContext(Qt::WindowShortcut);
    }
  }
  for (int k = 1; k <= 6; ++k) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("Edit%1").arg(k));
    e->setReadOnly(true);
    // Edit1 to Edit4 stand in one row in two pairs, at x 6, 58, 176 and 228: for k = 4 that is 6 +
    // 52 + 170. Edit5 and Edit6 stand one above the other at x 116, y 32 and 58.
    e->setGeometry(k <= 4 ? 6 + 52 * ((k - 1) % 2) + (k >= 3 ? 170 : 0) : 116, k <= 4 ? 32 : 32 + 26 * (k - 5), 48, 22);
    if (k >= 5) e->setStyleSheet(QStringLiteral("color:red;"));
    edit_[static_cast<std::size_t>(k)] = e;
  }
  // The top-left corner's buttons on the left, the bottom-right corner's on the right.
  static const struct {
    app::FrameArrow a;
    const char* name;
    const char* glyph;
    int left, top;
  } kArrows[] = {
      {app::FrameArrow::y_Plus, "y_Plus", "^", 32, 58},       {app::FrameArrow::y_minus, "y_minus", "v", 32, 100},
      {app::FrameArrow::x_minus, "x_minus", "<", 6, 79},      {app::FrameArrow::x_plus, "x_plus", ">", 58, 79},
      {app::FrameArrow::Ttaka_plus, "Ttaka_plus", "^", 272, 58}, {app::FrameArrow::Ttaka_minus, "Ttaka_minus", "v", 272, 100},
      {app::FrameArrow::THaba_Minus, "THaba_Minus", "<", 246, 79}, {app::FrameArrow::Thaba_plus, "Thaba_plus", ">", 298, 79},
  };
  // The right cluster repeats the left one 240 pixels further on. Each button is stored under its
  // enum value, so the order of the table has no effect.
  for (const auto& k : kArrows) {
    auto* b = new QPushButton(QString::fromLatin1(k.glyph), this);
    b->setObjectName(QString::fromLatin1(k.name));
    b->setGeometry(k.left, k.top, 24, 21);
    arrow_[static_cast<std::size_t>(k.a)] = b;
  }
  // Comes last, when the actions and buttons that the rows name have been made.
  connect_rows(*this, handler_rows(), *this);
}

std::span<const HandlerRow<TForm8, app::CopyCtl>> TForm8::handler_rows() {
  using C = app::CopyCtl;
  using app::Event;
  // The arrow buttons stand in the order of the frame's arrows.
  static constexpr auto arrow = [](TForm8& w, C c, const Fired&) {
    // y_Plus gives 0 and the control after it 1, so both enums must list the arrows in the same
    // order.
    app::frame_arrow(w.s_, static_cast<app::FrameArrow>(static_cast<int>(c) - static_cast<int>(C::y_Plus)));
  };
  static constexpr HandlerRow<TForm8, C> rows[] = {
      {C::Close1, Event::Click, [](TForm8& w, C, const Fired&) { w.close(); }},
      {C::BMP1, Event::Click,
       [](TForm8& w, C, const Fired&) {
         if (w.save) w.save(app::PictureKind::Bmp);
       }},
      {C::Jpeg2, Event::Click,
       [](TForm8& w, C, const Fired&) {
         if (w.save) w.save(app::PictureKind::Jpeg);
       }},
      {C::N2, Event::Click,
       [](TForm8& w, C, const Fired&) {
         if (w.copy) w.copy();
       }},
      {C::y_Plus, Event::Click, arrow},
      {C::y_minus, Event::Click, arrow},
      {C::x_minus, Event::Click, arrow},
      {C::x_plus, Event::Click, arrow},
      {C::Ttaka_plus, Event::Click, arrow},
      {C::Ttaka_minus, Event::Click, arrow},
      {C::THaba_Minus, Event::Click, arrow},
      {C::Thaba_plus, Event::Click, arrow},
  };
  static_assert(app::no_control_twice(rows));
  return rows;
}

QAction* TForm8::menu_item(const char* name) const { return findChild<QAction*>(QString::fromLatin1(name)); }

// Brings the fields and the main window up to date with the session's frame.
void TForm8::Edit_set() {
  CopyFrame& f = s_.view_panel.mouse.copy_frame;
  // The limiting works on the session's own frame through the reference and comes before the
  // values are read, so the fields show the limited numbers.
  if (client_size) {
    const QSize c = client_size();
    app::normalise_copy_frame(f, c.width(), c.height());
  }
  // The leading 0 is a filler that lets v[k] match Edit k: v[1] is left, v[6] height.
  const int v[7] = {0, f.left, f.top, f.right, f.bottom, f.width, f.height};
  for (int k = 1; k <= 6; ++k) edit_[static_cast<std::size_t>(k)]->setText(QString::number(v[k]));
  if (repaint_main) repaint_main();
}

void TForm8::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Set before Edit_set asks for the repaint, since paint_copy_frame draws nothing while this is
  // false.
  s_.bar.copy_window_shown = true;
  Edit_set();
}

void TForm8::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  s_.bar.copy_window_shown = false;
  // This is the bar's own field, not the rectangle in mouse.copy_frame. The rectangle is left as
  // it is, so the next show starts from it.
  s_.bar.copy_frame = 0;
  s_.view_panel.mouse.rotating = false;
  if (repaint_main) repaint_main();
}

void paint_copy_frame(const Session& s, QPainter& p) {
  if (!s.bar.copy_window_shown) return;
  const CopyFrame& f = s.view_panel.mouse.copy_frame;
  p.save();
  p.setPen(Qt::red);
  p.setBrush(Qt::NoBrush);
  // A polyline does not close itself, so the first corner is given again as the fifth point.
  p.drawPolyline(QPolygon({QPoint(f.left, f.top), QPoint(f.left, f.bottom), QPoint(f.right, f.bottom),
                           QPoint(f.right, f.top), QPoint(f.left, f.top)}));
  p.setBrush(Qt::red);
  // The handles are centred on their corners: with left at 100 the square starts at 93 and is 14
  // wide.
  p.drawRect(f.left - 7, f.top - 7, 14, 14);
  p.drawRect(f.right - 7, f.bottom - 7, 14, 14);
  p.restore();
}

namespace {

// The picture save dialog: starts in the folder with the name, asks no
// overwrite question of its own (the save asks it).
std::string choose_picture(QWidget* parent, const std::string& folder, const std::string& name, app::PictureKind k) {
  const bool bmp = k == app::PictureKind::Bmp;
  QFileDialog d(parent);
  d.setAcceptMode(QFileDialog::AcceptSave);
  d.setOption(QFileDialog::DontConfirmOverwrite, true);
  d.setNameFilter(bmp ? QStringLiteral("BMP (*.bmp)") : QStringLiteral("Jpeg (*.jpg)"));
  d.setDefaultSuffix(bmp ? QStringLiteral("bmp") : QStringLiteral("jpg"));
  if (!folder.empty()) d.setDirectory(view::to_qstring(folder));
  if (!name.empty()) d.selectFile(view::to_qstring(name));
  // An empty result means that nothing was chosen. The second test keeps front() off an empty
  // list.
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
  const auto cp932 = platform::from_native_path(QFile::encodeName(d.selectedFiles().front()).toStdString());
  // A path that cannot be converted comes back empty, just like a cancelled dialog.
  return cp932 ? *cp932 : std::string();
}

}  // namespace

// The callbacks hold references, so the session, both windows and the view must outlive their use.
// The size is asked for at each call and so follows a resized main window.
void connect_copy_window(Session& s, TForm1& form1, TForm8& form8, view::ElementView& v) {
  form8.client_size = [&form1] { return form1.size(); };
  form8.repaint_main = [&form1] { form1.update(); };
  form8.save = [&s, &form1, &v](app::PictureKind k) {
    view::picture_save(s, v, k, [&form1](const std::string& folder, const std::string& name, app::PictureKind kind) {
      return choose_picture(&form1, folder, name, kind);
    });
    form1.update();
  };
  form8.copy = [&s, &v] { view::BMP_Copy(s, v.BakBMP, v.BBAKBMP); };
  s.view_panel.mouse_hooks.copy_frame_set = [&form8] { form8.Edit_set(); };
}

// Meant to run once, after the central widget and the menu bar are made: another call would add a
// second volume panel and one more layer around the wrapped hooks. form8 may be null.
void connect_view_tools(Session& s, TForm1& form1, TForm8* form8, view::ElementView& v) {
  if (form8) {
    connect_copy_window(s, form1, *form8, v);
  } else {
    // Its Edit_set without the window: the frame limited to the client, the main window repainted.
    s.view_panel.mouse_hooks.copy_frame_set = [&s, &form1] {
      app::normalise_copy_frame(s.view_panel.mouse.copy_frame, form1.width(), form1.height());
      form1.update();
    };
  }
  v.show_zoomed = [&form1](const QRect& r) { form1.show_zoomed(r); };
  // The volume panel stands among the main window's panels, placed by its layout.
  auto* volume = new VolumePanelWidget(s, form1.centralWidget());
  volume->placed_again = [&form1] { form1.panels().column_changed(); };
  MainPanels& panels = form1.panels();
  // The earlier hook is moved into the new one before the assignment replaces it, so it still runs
  // first. It may be empty, hence the test.
  panels.after_sync = [volume, before = std::move(panels.after_sync)] {
    if (before) before();
    volume->sync();
  };
  v.show = [&form1, volume, shown = std::move(v.show)](const QImage& img) {
    if (shown) shown(img);
    // The drawing has not finished: the panels it moves settle at the next sync.
    form1.panels().showing_picture(true);
    volume->sync();
    form1.panels().showing_picture(false);
    form1.update();
  };
  // The display menu's colour item and the exit item, captioned by the
  // language and the edition; the main window's table joins their handlers.
  QMenuBar* bar = form1.menuBar();
  // Gives null for an unknown name, and the item is then skipped.
  auto item = [bar](const char* name) { return bar->findChild<QAction*>(QString::fromLatin1(name)); };
  const bool en = s.app.eng_mode;
  if (QAction* colour = item("color_p"))
    colour->setText(en ? QStringLiteral("Color_Panel&") : QStringLiteral("　カラーパレット "));
  const std::string& exit = s.app.shell.captions.exit_item;
  // A caption from the session wins over the language; English or Japanese is chosen only when it
  // is empty.
  if (QAction* a = item("Exit1"))
    a->setText(!exit.empty() ? view::to_qstring(exit)
               : en          ? QStringLiteral("  Exit_Kestrovan")
                             : QStringLiteral("  Kestrovan 終了"));
}

}  // namespace kv::ui
