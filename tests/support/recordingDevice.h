#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/drawingDevice.h"

// A drawing device that records every call as a line of text, for tests. Its text metrics are
// predictable: each character is half the font's cell height wide (at least one pixel), and a
// line is one cell high; a test may fix the extent instead.
class recordingDevice : public drawingDevice {
public:
  const penObject* selectPen(const penObject* pen) override;
  const fontObject* selectFont(const fontObject* font) override;
  const brushObject* selectBrush(const brushObject* brush) override;
  void moveTo(devicePoint p) override;
  void lineTo(devicePoint p) override;
  void setPixel(devicePoint p, colorRef color) override;
  void rectangle(const deviceRect& r) override;
  void ellipse(const deviceRect& r) override;
  void polygon(std::span<const devicePoint> vertices) override;
  void textOut(devicePoint topLeft, std::u16string_view text) override;
  textExtent measureText(std::u16string_view text) override;
  void setClip(const std::optional<deviceRect>& clip) override;
  void setTextColor(colorRef color) override;

  std::vector<std::string> calls;
  const penObject* pen = nullptr;
  const fontObject* font = nullptr;
  const brushObject* brush = nullptr;
  std::optional<textExtent> fixedExtent;
};
