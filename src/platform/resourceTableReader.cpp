#include "resourceTableReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Deeper popups than this are no menu of ours; the limit also bounds the reader's recursion.
constexpr int maxMenuDepth = 8;

// A decimal id from 0 to 65535 written without sign or leading zeros, as the tables write them.
std::optional<std::uint16_t> parseId(const QString& key) {
  bool ok = false;
  const uint id = key.toUInt(&ok, 10);
  if (!ok || id > 0xFFFF || key != QString::number(id))
    return std::nullopt;
  return static_cast<std::uint16_t>(id);
}

std::optional<std::uint16_t> commandId(const QJsonValue& value) {
  const qint64 id = value.toInteger(-1);
  if (id < 0 || id > 0xFFFF)
    return std::nullopt;
  return static_cast<std::uint16_t>(id);
}

std::optional<menuResource> parseMenuItems(const QJsonValue& value, int depth);

std::optional<menuItem> parseMenuItem(const QJsonValue& value, int depth) {
  const QJsonObject object = value.toObject();
  menuItem item;
  if (object.value(QLatin1String("separator")).toBool())
    return item;
  const QJsonValue text = object.value(QLatin1String("text"));
  if (!text.isString())
    return std::nullopt;
  item.text = text.toString().toStdU16String();
  if (object.contains(QLatin1String("items"))) {
    auto items = parseMenuItems(object.value(QLatin1String("items")), depth + 1);
    if (!items)
      return std::nullopt;
    item.type = menuItem::kind::popup;
    item.items = std::move(*items);
    return item;
  }
  const auto command = commandId(object.value(QLatin1String("id")));
  if (!command)
    return std::nullopt;
  item.type = menuItem::kind::command;
  item.command = *command;
  return item;
}

std::optional<menuResource> parseMenuItems(const QJsonValue& value, int depth) {
  if (!value.isArray() || depth > maxMenuDepth)
    return std::nullopt;
  menuResource items;
  for (const QJsonValue& entry : value.toArray()) {
    auto item = parseMenuItem(entry, depth);
    if (!item)
      return std::nullopt;
    items.push_back(std::move(*item));
  }
  return items;
}

void parseStrings(const QJsonObject& strings, resourceTable& table) {
  for (auto entry = strings.begin(); entry != strings.end(); ++entry)
    if (const auto id = parseId(entry.key()); id && entry.value().isString())
      table.strings[*id] = entry.value().toString().toStdU16String();
}

void parseMenus(const QJsonObject& menus, resourceTable& table) {
  for (auto entry = menus.begin(); entry != menus.end(); ++entry)
    if (const auto id = parseId(entry.key()))
      if (auto items = parseMenuItems(entry.value(), 0))
        table.menus[*id] = std::move(*items);
}

} // namespace

std::optional<resourceTable> parseResourceTable(const QByteArray& json) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject())
    return std::nullopt;
  resourceTable table;
  parseStrings(document.object().value(QLatin1String("strings")).toObject(), table);
  parseMenus(document.object().value(QLatin1String("menus")).toObject(), table);
  return table;
}

std::optional<resourceTable> readResourceFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return std::nullopt;
  // Read one byte past the limit to tell a file at the limit from a larger one, without trusting
  // the size the file system reports (a pipe or a growing file has none to trust).
  const QByteArray bytes = file.read(maxResourceFileSize + 1);
  if (bytes.size() > maxResourceFileSize)
    return std::nullopt;
  return parseResourceTable(bytes);
}

resourceTable programResources() {
  return readResourceFile(QStringLiteral(":/english.json")).value_or(resourceTable{});
}
