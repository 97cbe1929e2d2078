#pragma once

// Puts every program-wide value of the services back as the program starts with them: the
// application record, the settings store, the message service, the message pump, the document
// saver and its listener.
void resetProgramState();
