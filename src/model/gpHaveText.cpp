#include "gpHaveText.h"

#include <algorithm>

#include "canvas.h"
#include "utf8.h"

labelText::labelText(const labelText& source) {
  if (!source.block_)
    return;
  block_ = source.block_->text.empty() ? &emptyText() : new block{source.block_->text, {}};
}

labelText& labelText::operator=(std::optional<std::u16string> text) {
  if (!text) {
    release();
  } else if (ownsBlock()) {
    block_->text = std::move(*text);
  } else {
    block_ = text->empty() ? &emptyText() : new block{std::move(*text), {}};
  }
  return *this;
}

labelPlacement& labelText::layoutToMeasure() {
  if (!ownsBlock())
    block_ = new block{block_->text, {}}; // an empty text's own block
  return block_->layout;
}

void labelText::release() {
  if (ownsBlock())
    delete block_;
  block_ = nullptr;
}

gpHaveText::gpHaveText(std::uint8_t align) : textAlign(align) {}

gpHaveText::gpHaveText(const gpHaveText& source)
    : text(source.text), textSize(source.textSize), textAngle(source.textAngle),
      textAlign(source.textAlign) {}

std::u16string shownLabelText(const std::u16string& text, std::uint32_t autoNumber) {
  // Only the first page of a long label is shown: the text layout costs tens of bytes a character,
  // and no picture shows more. The document keeps the whole text.
  std::size_t kept = std::min(text.size(), longestShownLabel);
  if (kept < text.size() && kept > 0 && isHighSurrogate(text[kept - 1]))
    --kept; // not half a character
  std::u16string shown = text.substr(0, kept);
  if (const auto mark = shown.find(u'?'); autoNumber != 0 && mark != std::u16string::npos) {
    std::u16string number;
    for (char c : std::to_string(autoNumber))
      number.push_back(static_cast<char16_t>(c));
    shown.replace(mark, 1, number);
  }
  if (kept < text.size())
    shown.push_back(u'\u2026'); // an ellipsis
  return shown;
}

std::int32_t gpHaveText::shownTextSize() const { return std::min(textSize, largestShownTextSize); }

int normalizedAngle(std::int32_t angle) { return ((angle % 360) + 360) % 360; }

void gpHaveText::drawLabel(canvas& c, std::uint32_t autoNumber, std::int32_t ax, std::int32_t ay) {
  if (!text)
    return;
  c.selectFont(shownTextSize(), textAngle);
  const std::u16string shown = shownLabelText(*text, autoNumber);
  if (textDirty)
    fit(c, shown, ax, ay);
  c.canvasText(text.layout().x, text.layout().y, shown);
}

void gpHaveText::measureLabel(canvas& c, std::uint32_t autoNumber, std::int32_t ax,
                              std::int32_t ay) {
  if (!text || !textDirty)
    return;
  c.selectFont(shownTextSize(), textAngle);
  fit(c, shownLabelText(*text, autoNumber), ax, ay);
}

// Measures the shown text in the selected font and lays the label out from its extent.
void gpHaveText::fit(canvas& c, std::u16string_view shown, std::int32_t ax, std::int32_t ay) {
  const textExtent extent = c.canvasTextExtent(shown);
  labelPlacement& layout = text.layoutToMeasure();
  layout.width = extent.width;
  layout.height = extent.height;
  layOut(ax, ay);
  textDirty = false;
}

void gpHaveText::layOut(std::int32_t ax, std::int32_t ay) {
  labelPlacement& layout = text.layoutToMeasure();
  const std::int64_t w = layout.width, h = layout.height;
  const std::int64_t dx = (textAlign & alignCentreX) ? -(w / 2) : (textAlign & alignRight) ? -w : 0;
  const std::int64_t dy = (textAlign & alignCentreY)  ? -(h / 2)
                          : (textAlign & alignBottom) ? -h
                                                      : 0;
  // The offsets run along the text's own axes, so that the layout's rectangle covers the text
  // exactly as the rotated font draws it from (layout.x, layout.y). Angles off the quarter turns
  // only come from imported drawings; they are laid out as 0 degrees while the font still turns.
  std::int64_t x, y, left, top, right, bottom;
  switch (normalizedAngle(textAngle)) {
  case 90:
    x = ax + dy, y = ay - dx;
    left = x, top = y - w, right = x + h, bottom = y;
    break;
  case 180:
    x = ax - dx, y = ay - dy;
    left = x - w, top = y - h, right = x, bottom = y;
    break;
  case 270:
    x = ax - dy, y = ay + dx;
    left = x - h, top = y, right = x, bottom = y + w;
    break;
  default:
    x = ax + dx, y = ay + dy;
    left = x, top = y, right = x + w, bottom = y + h;
    break;
  }
  layout.x = saturate32(x);
  layout.y = saturate32(y);
  layout.rect = {saturate32(left), saturate32(top), saturate32(right), saturate32(bottom)};
}
