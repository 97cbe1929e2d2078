#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "model/drawingDevice.h"

// Draws nothing and measures text roughly as the real devices do, so that only the canvas, its
// caches and the code around them are at work: for benchmarks and fuzz targets.
class nullDevice : public drawingDevice {
public:
  const penObject* selectPen(const penObject* p) override { return std::exchange(pen_, p); }
  const fontObject* selectFont(const fontObject* f) override { return std::exchange(font_, f); }
  const brushObject* selectBrush(const brushObject* b) override { return std::exchange(brush_, b); }
  void moveTo(devicePoint) override {}
  void lineTo(devicePoint) override {}
  void setPixel(devicePoint, colorRef) override {}
  void rectangle(const deviceRect&) override {}
  void ellipse(const deviceRect&) override {}
  void polygon(std::span<const devicePoint>) override {}
  void textOut(devicePoint, std::u16string_view) override {}
  textExtent measureText(std::u16string_view text) override {
    const int height = font_ ? font_->height : 1;
    const std::int64_t width = static_cast<std::int64_t>(text.size()) * (height / 2 + 1);
    return {static_cast<int>(std::min<std::int64_t>(width, INT32_MAX)), height};
  }
  void setClip(const std::optional<deviceRect>&) override {}
  void setTextColor(colorRef) override {}

private:
  const penObject* pen_ = nullptr;
  const fontObject* font_ = nullptr;
  const brushObject* brush_ = nullptr;
};
