/*
 * Turns each call on the device into one line appended to calls, so the order of the lines is the
 * order of the calls. format prints the numbers and narrow the texts. The select methods also keep
 * the current pen, font or brush and hand back the one before; the font kept this way decides what
 * measureText answers when no fixed extent is set.
 */
#include "support/recordingDevice.h"

#include <cstdio>

namespace {

std::string format(const char* pattern, auto... values) {
  // A line holds at most 199 characters, and snprintf cuts the rest; lists and texts of open
  // length are therefore joined on outside this function.
  char line[200];
  std::snprintf(line, sizeof line, pattern, values...);
  return line;
}

std::string narrow(std::u16string_view text) {
  std::string out;
  // Works by UTF-16 code unit: 5Ω becomes 5?, and a surrogate pair gives two question marks.
  for (char16_t c : text)
    out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

} // namespace

const penObject* recordingDevice::selectPen(const penObject* p) {
  if (p)
    calls.push_back(format("pen %d %d %06x", p->style, p->deviceWidth, p->color));
  else
    calls.push_back("pen initial");
  // After the swap p holds the former pen, null if there was none.
  std::swap(pen, p);
  return p;
}

const fontObject* recordingDevice::selectFont(const fontObject* f) {
  if (f)
    calls.push_back(format("font %d %d", f->height, f->angle));
  else
    calls.push_back("font initial");
  std::swap(font, f);
  return f;
}

const brushObject* recordingDevice::selectBrush(const brushObject* b) {
  if (b)
    calls.push_back(format("brush %06x", b->color));
  else
    calls.push_back("brush initial");
  std::swap(brush, b);
  return b;
}

void recordingDevice::moveTo(devicePoint p) { calls.push_back(format("moveTo %d,%d", p.x, p.y)); }

void recordingDevice::lineTo(devicePoint p) { calls.push_back(format("lineTo %d,%d", p.x, p.y)); }

void recordingDevice::setPixel(devicePoint p, colorRef color) {
  calls.push_back(format("pixel %d,%d %06x", p.x, p.y, color));
}

void recordingDevice::rectangle(const deviceRect& r) {
  calls.push_back(format("rectangle %d,%d,%d,%d", r.left, r.top, r.right, r.bottom));
}

void recordingDevice::ellipse(const deviceRect& r) {
  calls.push_back(format("ellipse %d,%d,%d,%d", r.left, r.top, r.right, r.bottom));
}

void recordingDevice::polygon(std::span<const devicePoint> vertices) {
  std::string line = "polygon";
  for (const devicePoint& v : vertices)
    line += format(" %d,%d", v.x, v.y);
  calls.push_back(line);
}

void recordingDevice::textOut(devicePoint topLeft, std::u16string_view text) {
  calls.push_back(format("text %d,%d ", topLeft.x, topLeft.y) + narrow(text));
}

textExtent recordingDevice::measureText(std::u16string_view text) {
  calls.push_back("measure " + narrow(text));
  if (fixedExtent)
    return *fixedExtent;
  // Without a font three characters measure 24 by 16; a height of 1 halves to 0, hence the
  // minimum.
  const int height = font ? font->height : 16;
  return {static_cast<int>(text.size()) * std::max(1, height / 2), height};
}

void recordingDevice::setClip(const std::optional<deviceRect>& clip) {
  if (clip)
    calls.push_back(format("clip %d,%d,%d,%d", clip->left, clip->top, clip->right, clip->bottom));
  else
    calls.push_back("clip none");
}

void recordingDevice::setTextColor(colorRef color) {
  calls.push_back(format("textColor %06x", color));
}
