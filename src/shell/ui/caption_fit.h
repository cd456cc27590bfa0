// Captions that fit their controls: the room a label, button, check box or
// list box gives its text, and a font step down where the text is wider
// than that.
#pragma once

#include <QFont>
#include <QHash>
#include <QString>

class QLineEdit;
class QWidget;

namespace kv::ui {

// The caption as drawn (mnemonic marks removed); empty for other controls.
QString caption_text(const QWidget& w);
// Pixels the control gives its caption in one line; -1: not a captioned
// control, or one that wraps or sizes itself.
int caption_room(const QWidget& w);
// What a captioned control or a list box may show: its caption, or its
// choices one a line (the edit line of a box one types into scrolls: -1).
QString fit_text(const QWidget& w);
int fit_room(const QWidget& w);
// The width an edit box gives its text: inside its frame and the style's
// margins.
int edit_room(const QLineEdit& e);
// The caption's width in the control's own font.
int caption_width(const QWidget& w);
// Every captioned control of the window: its designed font size when the
// caption fits at it, else the largest smaller size that fits (down to 8
// points); a caption wider still widens its control (not a list box, whose
// row is laid out to hold its choices).
// Widths measured once, by font and text: the windows are fitted again at
// every sync with mostly the same captions.
struct CaptionWidths {
  QHash<QFont, QHash<QString, int>> widths;  // by font, then by text
};
void fit_captions(QWidget& window, CaptionWidths* known = nullptr);

}  // namespace kv::ui
