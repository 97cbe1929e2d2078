#pragma once

#include <QString>

// The MIME type of schematic files (*.sch).
inline const QString schematicMimeType = QStringLiteral("application/x-dravik-schematic");

// Associates schematic files with the program at programPath for the user: a shared-mime-info
// package and a desktop entry in the user's XDG data folder, then the MIME and desktop databases
// are refreshed where their tools are installed. Reports whether both files were written.
bool registerFileType(const QString& programPath);

// The desktop entry's Exec value: the program path quoted so that no character of it can act as
// a field code, a second argument or a shell character, then %f for the opened file.
QString desktopExecValue(const QString& programPath);
