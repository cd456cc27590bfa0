// The room a list box gives the choice it shows, and the width that shows
// its longest choice whole.
#pragma once

#include <QStringList>

class QComboBox;

namespace kv::ui {

// Pixels of the box that are not the shown text's: frame, arrow, margins.
int combo_chrome(const QComboBox& c);
// The box's width that shows each of its choices whole in its own font.
int combo_width_for_choices(const QComboBox& c);
// The same for choices it is about to take.
int combo_width_for_choices(const QComboBox& c, const QStringList& choices);

}  // namespace kv::ui
