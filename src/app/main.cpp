// Dravik: until the editor window exists, a demonstration of the drawing core on a sample
// schematic. With a display it opens a window; without one it writes the picture to a PNG file.
// Before that it opens the settings (a first run writes the defaults and registers the file type)
// and loads the language pack of the user's language.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRasterWindow>
#include <cstdio>
#include <cstdlib>

#include "coreDemo.h"
#include "model/drawingCaches.h"
#include "model/version.h"
#include "platform/programStartup.h"
#include "platform/qtPlatform.h"

namespace {

constexpr int demoScale = 512; // two pixels per document unit
constexpr int demoOriginX = 40;
constexpr int demoOriginY = 60;
constexpr QSize demoSize(800, 360);

class demoWindow : public QRasterWindow {
public:
  explicit demoWindow(std::vector<std::unique_ptr<graphPrimitive>>& primitives)
      : primitives_(primitives) {
    setTitle(QStringLiteral("Korvel v" KORVEL_VERSION_TEXT " - drawing core demonstration"));
    resize(demoSize);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintSample(painter, primitives_, demoScale, demoOriginX, demoOriginY);
  }

private:
  std::vector<std::unique_ptr<graphPrimitive>>& primitives_;
};

bool haveDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

} // namespace

int main(int argc, char** argv) {
  const bool windowed = haveDisplay();
  if (!windowed)
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  installQtPlatform();
  startProgram(programRole::editor);

  auto primitives = sampleSchematic();
  std::printf("Korvel v" KORVEL_VERSION_TEXT ": the editor window arrives in a later release.\n"
              "This is a demonstration of the drawing core on a sample schematic.\n\n"
              "Its records in the native file format:\n%s\n",
              sampleRecords(primitives).c_str());

  if (!windowed) {
    QImage picture(demoSize, QImage::Format_RGB32);
    QPainter painter(&picture);
    paintSample(painter, primitives, demoScale, demoOriginX, demoOriginY);
    painter.end();
    const char* path = "korvel-demo.png";
    if (!picture.save(path)) {
      std::fprintf(stderr, "Could not write %s\n", path);
      return 1;
    }
    std::printf("No display found: the drawing was written to %s\n", path);
    return 0;
  }
  demoWindow window(primitives);
  window.show();
  const int result = app.exec();
  releasePenAndFontCaches();
  return result;
}
