#pragma once

#include <QString>

// The MIME type of schematic files (*.sch).
inline const QString schematicMimeType = QStringLiteral("application/x-dravik-schematic");

// Associates schematic files with the program at programPath for the user: a shared-mime-info
// package and a desktop entry in the user's XDG data folder, then the MIME and desktop databases
// are refreshed where their tools are installed. Reports whether both files were written.
bool registerFileType(const QString& programPath);

// The installed package's names for the schematic file type and the program's desktop entry,
// under the MIME packages and applications folders of a system data folder.
inline const QString installedMimePackage = QStringLiteral("mime/packages/dev.korvel.Dravik.xml");
inline const QString installedDesktopEntry =
    QStringLiteral("applications/dev.korvel.Dravik.desktop");

// Whether an installed package registered the file type for every user: one of the system's data
// folders (XDG_DATA_DIRS, not the user's own) holds both its MIME package and its desktop entry,
// and that folder's MIME database has taken the type in.
bool fileTypeInstalledSystemWide();

// What the first run does: nothing when the file type is installed system-wide (a registration
// for the user would hide the package's entry behind one of its own), else registerFileType.
// Reports whether the file type is registered either way.
bool registerFileTypeUnlessInstalled(const QString& programPath);

// The desktop entry's Exec value: the program path quoted so that no character of it can act as
// a field code, a second argument or a shell character, then %f for the opened file.
QString desktopExecValue(const QString& programPath);
