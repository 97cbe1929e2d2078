// dravik-cli: Korvel's exports, DXF conversion and schematic summary from the command line.
// It needs no display: drawing goes to off-screen pictures.

#include <QGuiApplication>
#include <iostream>

#include "cli.h"
#include "platform/qtPlatform.h"
#include "startup.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  installQtPlatform();
  startShell();
  return runCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
