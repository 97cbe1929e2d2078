// dravik-cli: Korvel's exports, DXF conversion and schematic summary from the command line.
// It needs no display: drawing goes to off-screen pictures.

#include <QGuiApplication>
#include <iostream>

#include "cli.h"
#include "platform/qtPlatform.h"
#include "platform/programStartup.h"
#include "services/programSession.h"

namespace {

// Standard error carries the program's own messages only; Qt's notes about its environment (a
// missing runtime folder when run as root, say) are not the user's business here.
void keepQtNotesQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::cerr << message.toStdString() << '\n';
}

} // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(keepQtNotesQuiet);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  qtPlatform platform;
  programSession session;
  platform.serve(session);
  startProgram(programRole::commandLine, session);
  return runCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
