// Pictures of the view: the framed part to the clipboard for the image copy
// window, BMP and JPEG files through the save dialog, the parameter-box
// picture beside a saved deck, and the one writer every picture file uses.
#pragma once

#include <QImage>
#include <filesystem>
#include <functional>
#include <string>

#include "view_control/image_files.h"

namespace kv {
struct Session;
struct CopyFrame;
}

namespace kv::view {

class ElementView;

// While the image copy window is shown: bbak takes the crop frame's size, the
// frame's rectangle of bak is drawn into it (stretched when the sizes differ)
// and bbak goes to the clipboard as an image. False when nothing was copied.
bool BMP_Copy(Session& s, const QImage& bak, QImage& bbak);

// bbak := the frame's rectangle of bak, at the frame's size.
void crop_frame(const CopyFrame& f, const QImage& bak, QImage& bbak);

// Writes img to the native path through a temporary file: BMP as 24-bit
// colour, JPEG at quality 90, baseline, colour, full size. False when the
// file could not be written (an existing file is then left as it was).
bool write_picture(const QImage& img, const std::filesystem::path& native, app::PictureKind k);

// The save dialog: gets the start folder (empty: the dialog's own), the
// start file name and the kind; gives the chosen CP932 path, "" on cancel.
using PictureChooser = std::function<std::string(const std::string& folder, const std::string& name, app::PictureKind k)>;

// TForm1.bmp_save / jpeg_save: the framed part while the copy window is
// shown, else the whole view, saved as the file the dialog chose. False
// when nothing was saved (cancel, a No to the overwrite question, a failed write).
bool picture_save(Session& s, ElementView& v, app::PictureKind k, const PictureChooser& choose);

// The parameter-box picture of output |k|: k >= 0 writes it from the view
// without a question, k <= -1 deletes it. False when nothing was written
// or deleted.
bool jpeg_Save_para(Session& s, ElementView& v, int k);

}  // namespace kv::view
