// The area, volume and weight panel on the main view: its two modes, the
// calculation over the shown elements, showing a result and the reset that
// every new display, input click and run start makes.
#pragma once

namespace kv {
struct Session;
}

namespace kv::app {

// The mode combo's text: "体積" or "vol..." is the volume mode.
bool volume_mode(const Session& s);

// onn false: results back to "0", density "1", the panel laid out for its
// mode; onn true: the look of a displayed result.
void taiseki_on(Session& s, bool onn);

// "計算": the area of one face number (area mode) or the volume and weight
// (volume mode) of the shown elements, lengths times the scale factor.
void keisan_voLClick(Session& s);

// Clicks into the scale or density edit, a mode or a face number chosen.
void volume_input_click(Session& s);
void taiseki_panelClick(Session& s);
void men_panelClick(Session& s);

}  // namespace kv::app
