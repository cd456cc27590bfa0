/*
 * Stores each item's original bytes under a private item role beside its displayed text, and marks
 * the box with a dynamic property. Lookups then run from index or shown text to bytes, and from
 * bytes back to shown text, so relabelling an item leaves its kept value alone.
 */
#include "main_window/ui/kept_choices.h"

#include <QByteArray>
#include <QComboBox>
#include <QVariant>

#include "view/qt_text.h"

namespace kv::ui {
namespace {

constexpr int kKeptRole = Qt::UserRole + 71;
constexpr const char* kKeptProperty = "kv_kept_items";

QByteArray bytes(const std::string& t) { return QByteArray(t.data(), static_cast<qsizetype>(t.size())); }

void add_one(QComboBox& c, const std::string& item) {
  c.addItem(view::to_qstring(item));
  c.setItemData(c.count() - 1, bytes(item), kKeptRole);
}

}  // namespace

void add_kept_items(QComboBox& c, const std::vector<std::string>& items) {
  c.setProperty(kKeptProperty, true);
  for (const std::string& i : items) add_one(c, i);
}

void add_kept_items(QComboBox& c, std::initializer_list<const char*> items) {
  c.setProperty(kKeptProperty, true);
  for (const char* i : items) add_one(c, i);
}

bool keeps_items(const QComboBox& c) { return c.property(kKeptProperty).toBool(); }

std::string kept_text(const QComboBox& c, int i) {
  if (i < 0 || i >= c.count()) return {};
  const QVariant v = c.itemData(i, kKeptRole);
  // An item without the role gives its displayed text; a stored empty string is still valid and
  // returns empty.
  if (!v.isValid()) return view::from_qstring(c.itemText(i));
  const QByteArray b = v.toByteArray();
  return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

std::string kept_text(const QComboBox& c, const QString& shown) {
  // The first match wins when several items show the same text.
  for (int i = 0; i < c.count(); ++i)
    if (c.itemText(i) == shown) return kept_text(c, i);
  return view::from_qstring(shown);
}

QString shown_text(const QComboBox& c, const std::string& kept) {
  const QByteArray b = bytes(kept);
  // Compares stored bytes, so a relabelled item is still found.
  for (int i = 0; i < c.count(); ++i)
    if (c.itemData(i, kKeptRole).toByteArray() == b) return c.itemText(i);
  return view::to_qstring(kept);
}

}  // namespace kv::ui
