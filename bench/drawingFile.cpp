// Writes the benchmarks' generated drawing of a given number of primitives as a .SCH file, for
// timing the real window on it (openWindow.sh): korvel_drawing_file <count> <path>.

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "files/nativeFile.h"
#include "model/schematic.h"
#include "platform/qtPlatform.h"
#include "sampleDocuments.h"
#include "services/programSession.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <count> <path>\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  qtPlatform platform;
  programSession session;
  platform.serve(session);
  schematic doc;
  fillDocument(doc, std::atoll(argv[1]));
  const std::string bytes = saveRecords(doc);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return out ? 0 : 1;
}
