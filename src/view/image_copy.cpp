/*
 * Turns the view's picture into clipboard images and picture files. The routes cut a part of the
 * picture into a second image when a frame or the parameter box asks for it, then pass the result
 * to the clipboard or to write_picture. The crop frame counts only while the copy window is shown;
 * otherwise picture_save takes the whole view. The picture folder and the status text change only
 * after a successful write, so a cancel or a failure leaves both as they were.
 */
#include "view/image_copy.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <cstdlib>
#include <system_error>

#include "common/params_state.h"
#include "common/view_panel_state.h"
#include "common/waits.h"
#include "model/path_names.h"
#include "model/waits.h"
#include "platform/paths.h"
#include "script/output_plan.h"
#include "selection/bar_state.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "view/element_view.h"

namespace kv::view {

void crop_frame(const CopyFrame& f, const QImage& bak, QImage& bbak) {
  // Even an empty frame gives a 1 x 1 image: a QImage without area is null and a painter cannot
  // draw on it.
  bbak = QImage(std::max(f.width, 1), std::max(f.height, 1), QImage::Format_RGB32);
  bbak.fill(Qt::white);
  QPainter p(&bbak);
  // A QRect made from two points includes both corners, hence the - 1: left 10 and right 110 take
  // columns 10 to 109. normalized() puts the edges in order for a frame that runs backwards.
  p.drawImage(QRect(0, 0, f.width, f.height), bak, QRect(QPoint(f.left, f.top), QPoint(f.right - 1, f.bottom - 1)).normalized());
}

bool BMP_Copy(Session& s, const QImage& bak, QImage& bbak) {
  if (!s.bar.copy_window_shown) return false;
  const CopyFrame& f = s.view_panel.mouse.copy_frame;
  // Checked before cropping, so that the 1 x 1 white fallback does not replace what the clipboard
  // holds.
  if (f.width <= 0 || f.height <= 0) return false;
  crop_frame(f, bak, bbak);
  QClipboard* c = QGuiApplication::clipboard();
  if (!c) return false;
  c->setImage(bbak);
  return true;
}

bool write_picture(const QImage& img, const std::filesystem::path& native, app::PictureKind k) {
  QSaveFile file(QFile::decodeName(native.c_str()));
  if (!file.open(QIODevice::WriteOnly)) return false;
  bool ok = false;
  if (k == app::PictureKind::Bmp) {
    QImageWriter w(&file, "bmp");
    ok = w.write(img.convertToFormat(QImage::Format_RGB888));
  } else {
    QImageWriter w(&file, "jpeg");
    w.setQuality(90);
    w.setOptimizedWrite(false);
    w.setProgressiveScanWrite(false);
    ok = w.write(img.convertToFormat(QImage::Format_RGB32));
  }
  // The data stays in a temporary file until commit() puts it in the target's place, so a failed
  // encode costs only that file.
  if (!ok) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

namespace {

void redraw_frame(Session& s) {
  if (s.bar.copy_window_shown && s.view_panel.mouse_hooks.copy_frame_set) s.view_panel.mouse_hooks.copy_frame_set();
}

// The chosen file: asks before an existing file is replaced, then writes.
bool save_chosen(Session& s, const QImage& img, const std::string& file, app::PictureKind k) {
  const auto native = platform::to_native_path(file, s.app.drive_root);
  if (!native) return false;
  std::error_code ec;
  if (std::filesystem::exists(*native, ec) && !app::yes_click(s, app::overwrite_question(s.app.eng_mode, file, k)))
    return false;
  return write_picture(img, *native, k);
}

}  // namespace

bool picture_save(Session& s, ElementView& v, app::PictureKind k, const PictureChooser& choose) {
  // Read once, before the dialog opens, so that the crop made now and the image picked for saving
  // later agree.
  const bool framed = s.bar.copy_window_shown;
  v.begin_paint();
  if (framed) crop_frame(s.view_panel.mouse.copy_frame, v.BakBMP, v.BBAKBMP);
  std::string& name = s.view_panel.picture_dialog.name;
  name = app::dialog_start_name(name, k);
  std::string folder = s.app.settings.picture_folder;
  if (!folder.empty()) {
    const auto native = platform::to_native_path(folder, s.app.drive_root);
    std::error_code ec;
    if (!native || !std::filesystem::is_directory(*native, ec)) folder.clear();
  }
  const std::string file = choose ? choose(folder, name, k) : std::string();
  bool saved = false;
  if (!file.empty()) {
    // Kept even when the write is refused or fails: the next dialog derives its start name from
    // this choice.
    name = file;
    saved = save_chosen(s, framed ? v.BBAKBMP : v.BakBMP, file, k);
  }
  if (saved) {
    s.app.settings.picture_folder = model::Dname_path_yn(file);
    const int n = framed ? 1 : 8;
    if (v.show_zoomed)
      for (int i = 1; i <= n; ++i) {
        const app::PixelRect r = app::zoom_rect(i, n, v.BakBMP.width(), v.BakBMP.height());
        v.show_zoomed(QRect(r.left, r.top, r.width(), r.height()));
      }
    s.status.status_bar1_panel0 = app::saved_status(s.app.eng_mode, file, k);
  }
  redraw_frame(s);
  return saved;
}

bool jpeg_Save_para(Session& s, ElementView& v, int k) {
  // The size of k names the output and its sign the action: 2 writes the picture of output 2, -2
  // deletes it, and 0 or 4 is refused.
  const int a = std::abs(k);
  if (a < 1 || a > 3) return false;
  const std::string file = app::para_picture_name(s.output.out_name[static_cast<std::size_t>(a)]);
  if (file.empty()) return false;
  const auto native = platform::to_native_path(file, s.app.drive_root);
  if (!native) return false;
  std::error_code ec;
  if (k <= -1) return std::filesystem::remove(*native, ec);
  v.begin_paint();
  const app::PixelRect r = app::para_picture_rect(s.params.para_box, s.script.jyousuu_count);
  v.BBAKBMP = QImage(r.width(), r.height(), QImage::Format_RGB32);
  v.BBAKBMP.fill(Qt::white);
  {
    QPainter p(&v.BBAKBMP);
    p.drawImage(QPoint(0, 0), v.BakBMP, QRect(r.left, r.top, r.width(), r.height()));
  }
  return write_picture(v.BBAKBMP, *native, app::PictureKind::Jpeg);
}

}  // namespace kv::view
