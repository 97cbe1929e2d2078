#pragma once

// Who is starting. The editor owns the user's settings: its first run writes the defaults and
// registers the file type. The command-line tool only reads the settings, and a first run of it
// changes nothing on the disk.
enum class programRole { editor, commandLine };

class programSession;

// What every Korvel program does first, into its session: open the settings, load the program's
// own texts and the language pack of the user's language with Qt's own texts in its language,
// name the documents folder, and save documents in the native format when the user asks to.
// Needs a Qt application object and the Qt platform.
void startProgram(programRole role, programSession& session);

// Gives Qt's own texts (the standard buttons of message boxes and file dialogs) the language the
// loaded strings name, replacing the translation installed before; English when Qt has none.
void installQtTranslations();
