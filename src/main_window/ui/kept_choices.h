// Choice boxes whose chosen item the program keeps as the item's text. Each
// item carries that text (CP932, as designed) beside the text it shows, so
// English mode can show its own words while the kept setting is the same in
// both languages.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

class QComboBox;
class QString;

namespace kv::ui {

// Adds the items and marks the box as one whose items carry their texts.
void add_kept_items(QComboBox& c, const std::vector<std::string>& items);
void add_kept_items(QComboBox& c, std::initializer_list<const char*> items);
bool keeps_items(const QComboBox& c);

// The kept text of item i.
std::string kept_text(const QComboBox& c, int i);
// The kept text of a shown or typed text: that of the item showing it, else
// the text itself.
std::string kept_text(const QComboBox& c, const QString& shown);
// What the box shows for a kept text: the item standing for it shows its own
// text; any other text shows as it is.
QString shown_text(const QComboBox& c, const std::string& kept);

}  // namespace kv::ui
