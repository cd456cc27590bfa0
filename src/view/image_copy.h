// The framed part of the view picture to the clipboard, for the image copy window.
#pragma once

class QImage;

namespace kv {
struct Session;
}

namespace kv::view {

// While the image copy window is shown: bbak takes the crop frame's size, the
// frame's rectangle of bak is drawn into it (stretched when the sizes differ)
// and bbak goes to the clipboard as an image. False when nothing was copied.
bool BMP_Copy(Session& s, const QImage& bak, QImage& bbak);

}  // namespace kv::view
