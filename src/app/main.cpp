// Dravik: the schematic editor. Start-up opens the settings (a first run writes the defaults and
// registers the file type), loads the language pack of the user's language, creates the window
// with the first document, opens a schematic named on the command line and offers the copies of
// modified documents that a run which ended without closing left behind. At the end every
// modified document asks to be saved.

#include <QApplication>
#include <QSettings>
#include <string>

#include "autosave.h"
#include "mainWindow.h"
#include "model/drawingCaches.h"
#include "model/schematic.h"
#include "platform/programStartup.h"
#include "platform/qtPlatform.h"
#include "services/documentServices.h"
#include "services/programSession.h"
#include "services/workspace.h"

namespace {

// A first window shaped like a handheld held upright; later starts take the size last left.
constexpr QSize firstWindowSize(480, 720);

QSettings windowSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Morlen"),
                   QStringLiteral("Dravik"));
}

// The command line as one text, as the program was handed it: the arguments joined by blanks.
// They stay the system's bytes, so that a file name that is not UTF-8 opens too; Qt has taken
// out its own options.
std::string passedCommandLine(int argc, char** argv) {
  std::string line;
  for (int k = 1; k < argc; ++k)
    line.append(k > 1 ? " " : "").append(argv[k]);
  return line;
}

// Closing the window has asked the documents to be saved. Should the program end another way,
// whatever is still open asks now, though it can no longer keep the program running.
void shutDown(workspace& work) {
  for (const auto& document : work.documents)
    askToSaveBeforeClosing(*document);
  work.document = nullptr;
  work.documents.clear();
  work.clipboard.reset();
  releasePenAndFontCaches();
}

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Names the user's application data folder, where the recovery copies live.
  QApplication::setOrganizationName(QStringLiteral("Morlen"));
  QApplication::setApplicationName(QStringLiteral("Dravik"));
  qtPlatform platform;
  programSession session;
  platform.serve(session);
  startProgram(programRole::editor, session);

  int result = 0;
  workspace work;
  {
    mainWindow window(work);
    window.resize(windowSettings().value(QStringLiteral("window/size"), firstWindowSize).toSize());
    work.documents.push_back(makeDocument());
    work.document = work.documents.back().get();
    window.showAtStart(passedCommandLine(argc, argv));
    documentAutosave autosave(window, recoveryRoot(), askWithMessageBox);
    autosave.offerLeftBehind();
    result = QApplication::exec();
    autosave.endCleanly();
    windowSettings().setValue(QStringLiteral("window/size"), window.normalGeometry().size());
  }
  shutDown(work);
  return result;
}
