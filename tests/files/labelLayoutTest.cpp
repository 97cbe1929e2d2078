#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "files/labelLayout.h"
#include "model/canvas.h"
#include "model/gpArea.h"
#include "model/gpCircle.h"
#include "model/gpText.h"
#include "model/schematic.h"
#include "support/recordingDevice.h"
#include "support/segments.h"

namespace {

void addText(schematic& doc, int x, int y, std::optional<std::u16string> text, std::uint8_t align,
             int angle) {
  auto t = std::make_unique<gpText>();
  t->anchorX = x;
  t->anchorY = y;
  t->text = std::move(text);
  t->textAlign = align;
  t->textAngle = angle;
  t->textSize = 12 + angle / 30;
  doc.adopt(std::move(t));
}

// Every kind of label: wires and pins along both axes, a plain line's label (never shown), empty
// and missing labels, numbered, turned, aligned and selected texts, and primitives without one.
void buildLabelledDrawing(schematic& doc) {
  addSegment<gpWire>(doc, 100, 100, 200, 100).text = u"NET1";
  addSegment<gpPin>(doc, 200, 100, 200, 160).text = u"R?";
  addSegment<gpLine>(doc, 100, 200, 300, 240).text = u"hidden";
  addSegment<gpWire>(doc, 300, 100, 340, 100).text = u"";
  addSegment<gpWire>(doc, 340, 100, 340, 180);
  addText(doc, 450, 250, u"R?", alignCentreX | alignBottom, 0);
  addText(doc, 480, 100, u"C?", alignRight | alignCentreY, 90);
  addText(doc, 520, 100, u"long text", alignRight, 180);
  addText(doc, 560, 100, u"VCC", alignCentreY, 270);
  addText(doc, 600, 100, std::nullopt, 0, 0);
  addText(doc, 640, 100, u"sel", alignBottom, 0);
  doc.primitives.back()->selection = selectedWhole;
  auto circle = std::make_unique<gpCircle>(700, 100);
  circle->radius = 20;
  circle->updateBounds();
  doc.adopt(std::move(circle));
  auto area = std::make_unique<gpArea>();
  area->vertices = {{100, 260}, {140, 260}, {120, 290}};
  area->updateBounds();
  doc.adopt(std::move(area));
  doc.updateConnectivity();
  doc.numberTexts();
}

// The editor's first paint: every primitive whose label is not laid out is drawn at 100%.
void layOutByDrawing(schematic& doc, drawingDevice& device) {
  canvas c(device, 256, 0, 0);
  for (auto& primitive : doc.primitives)
    if (const auto* label = dynamic_cast<const gpHaveText*>(primitive.get());
        label && label->textDirty)
      primitive->draw(c);
}

// The font selections and measurements a device saw, in order.
std::vector<std::string> fontsAndMeasurements(const recordingDevice& device) {
  std::vector<std::string> seen;
  for (const std::string& call : device.calls)
    if (call.starts_with("font ") || call.starts_with("measure "))
      seen.push_back(call);
  return seen;
}

TEST(labelLayout, MeasuresWithoutDrawingAndGivesWhatTheDrawingPassGives) {
  schematic measured, drawn;
  buildLabelledDrawing(measured);
  buildLabelledDrawing(drawn);
  recordingDevice measuring, drawing;
  layOutLabels(measured, measuring);
  layOutByDrawing(drawn, drawing);

  ASSERT_EQ(measured.primitives.size(), drawn.primitives.size());
  for (std::size_t k = 0; k < measured.primitives.size(); ++k) {
    const graphPrimitive& m = *measured.primitives[k];
    const graphPrimitive& d = *drawn.primitives[k];
    EXPECT_EQ(m.bounds, d.bounds) << k;
    const auto* ml = dynamic_cast<const gpHaveText*>(&m);
    const auto* dl = dynamic_cast<const gpHaveText*>(&d);
    if (!ml)
      continue;
    const labelPlacement &mLayout = ml->text.layout(), &dLayout = dl->text.layout();
    EXPECT_EQ(mLayout.x, dLayout.x) << k;
    EXPECT_EQ(mLayout.y, dLayout.y) << k;
    EXPECT_EQ(mLayout.width, dLayout.width) << k;
    EXPECT_EQ(mLayout.height, dLayout.height) << k;
    EXPECT_EQ(mLayout.rect, dLayout.rect) << k;
    EXPECT_EQ(ml->textAngle, dl->textAngle) << k;
    EXPECT_EQ(ml->textDirty, dl->textDirty) << k;
  }
  // The same labels measured in the same fonts (the first font put back at the end), and
  // nothing drawn.
  EXPECT_EQ(fontsAndMeasurements(measuring), fontsAndMeasurements(drawing));
  EXPECT_EQ(fontsAndMeasurements(measuring).size(), measuring.calls.size());
}

TEST(labelLayout, LeavesLaidOutLabelsAlone) {
  schematic doc;
  buildLabelledDrawing(doc);
  recordingDevice first, second;
  layOutLabels(doc, first);
  layOutLabels(doc, second);
  EXPECT_FALSE(fontsAndMeasurements(first).empty());
  // Only the texts without a text stay dirty; they measure nothing.
  EXPECT_TRUE(fontsAndMeasurements(second).empty());
}

} // namespace
