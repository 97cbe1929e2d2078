#pragma once

#include <functional>
#include <optional>
#include <string>

class schematic;

// The folder new documents are named in and a save makes when it is missing.
void setDocumentsFolder(std::u16string documentsFolder);

// Opens the file into an empty document as openDocument does, and tells the user: an error with
// the path and the reason when it is not opened, a warning when the user may not write the file.
// Whether it opened.
bool openAsAsked(schematic& document, const std::u16string& path);

// The seams below belong to the current program session (programSession.h).

// How a document is written to path, or to its own file without one; the start-up sets the
// native file format. Without one no save can succeed, so a user who asks to save is told it
// failed instead of losing the drawing quietly.
using documentSaver =
    std::function<bool(schematic& document, const std::optional<std::u16string>& path)>;
void setDocumentSaver(documentSaver saver);

// Told of every save the user asked for that succeeded, once the document is clean. The
// autosave (owner) sets it as it starts and releases it as it ends.
using saveListener = std::function<void(const schematic& document)>;
void setSaveListener(const void* owner, saveListener listener);
void releaseSaveListener(const void* owner);

// How the user chooses another place for a document (the Save As dialog): its path, or none when
// the user cancels. The window (owner) sets it as it opens and releases it as it closes; without
// one, saving elsewhere is cancelled.
using savePathChooser = std::function<std::optional<std::u16string>(const schematic& document)>;
void setSavePathChooser(const void* owner, savePathChooser chooser);
void releaseSavePathChooser(const void* owner);

enum class saveOutcome { saved, failed, cancelled };

// The warning that characters (the label characters the file cannot store) will be saved as '?'.
std::u16string unstorableCharactersWarning(const std::u16string& characters);

// Saves the document as the user asked. When its labels hold characters the file cannot store,
// the user is first told which ones will become '?' and may cancel. Before its own file is
// replaced after something else wrote it since the document read or saved it (or, for a document
// not yet saved, when a file of its name exists), and before a file the user may not write is
// replaced, the user is asked: overwrite, save elsewhere or cancel. A new document's documents
// folder is made when missing. A failed save is reported with its reason, and saving elsewhere is
// offered.
saveOutcome saveAsAsked(schematic& document, const std::optional<std::u16string>& path);

// Saves the document where the user chooses, as saveAsAsked does; cancelled when none is chosen.
saveOutcome saveElsewhere(schematic& document);

// Before a modified document is closed: asks whether to save it, with the document's title as the
// caption and the answers Save, Discard and Cancel, and on Save saves it as saveAsAsked does. True
// when the document may close: it was unmodified, the user discarded the changes, or it was
// saved. Cancel, and a save that failed or was cancelled, keep the document open, so the drawing
// is not lost.
bool askToSaveBeforeClosing(schematic& document);
