#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "services/resourceTable.h"

// Resource tables, the program's own and the language packs', are JSON documents:
//   {"strings": {"101": "Schematic", ...},
//    "menus": {"102": [{"text": "File", "items": [{"text": "New", "id": 32804},
//                                                  {"separator": true}, ...]}, ...]}}
// Ids are decimal numbers from 0 to 65535. Nothing in a table runs.

// Files larger than this are no resource table; the packs are a few kilobytes.
constexpr qint64 maxResourceFileSize = 1 << 20;

// The table in json; none when json is not a JSON object. An entry of the wrong form is left
// out, so its id reads as missing; a menu with any malformed item is left out whole, because
// the program finds menu items by their position.
std::optional<resourceTable> parseResourceTable(const QByteArray& json);

// The table in a file; none when the file is missing, unreadable, too large or not a table.
std::optional<resourceTable> readResourceFile(const QString& path);

// The program's own English strings and menus, built into the program.
resourceTable programResources();
