#pragma once

// What every Korvel program does first, the editor and the command-line tool alike: open the
// settings (a first run writes the defaults and registers the file type), load the program's own
// texts and the language pack of the user's language, give the model its services, and save
// documents in the native format when the user asks to before closing them.
// Needs a Qt application object and the Qt platform installed.
void startShell();
