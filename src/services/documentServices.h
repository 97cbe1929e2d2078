#pragma once

#include <functional>
#include <string>

class schematic;

// Gives the model the shell's texts and settings, and the folder new documents are named in.
void provideModelServices(std::u16string documentsFolder);

// How a document is written to its own file; the start-up sets the native file format. Without
// one no save can succeed, so a user who asks to save is told it failed instead of losing the
// drawing quietly.
using documentSaver = std::function<bool(schematic&)>;
void setDocumentSaver(documentSaver saver);

// Before a modified document is closed: asks whether to save it, with the document's title as the
// caption, and on Yes saves it, telling the user when that fails. Answers No and unmodified
// documents close without a word. The caller closes the document whatever happened.
void askToSaveBeforeClosing(schematic& document);
