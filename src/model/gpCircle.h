#pragma once

#include "graphPrimitive.h"

// A circle outline given by centre (the anchor) and radius, or the part of it that two cuts keep.
// clipX > 0 keeps the part left of a vertical line at clipX percent of the diameter from the left
// edge, clipX < 0 the part right of a line at |clipX| percent from the right edge; clipY does the
// same with top and bottom. ±100 or more keeps the whole circle. The radius handle is the
// rightmost point, (anchorX + radius, anchorY).
class gpCircle : public graphPrimitive {
public:
  gpCircle();                               // as the file loader makes it: the default colour
  gpCircle(std::int32_t x, std::int32_t y); // as the circle tool makes it: black

  std::optional<docRect> getBounds(bool onlySelected) const override;
  std::unique_ptr<graphPrimitive> clone() const override;
  void updateBounds() override;
  void draw(canvas& c) override;
  void dragTo(std::int32_t x, std::int32_t y) override;
  bool hitTest(std::int32_t x, std::int32_t y, int tolerance) override;
  void apply(char op, std::int32_t a, std::int32_t b) override;

  std::int32_t radius = 0;
  std::int32_t width = 1;
  std::int8_t clipX = 0;
  std::int8_t clipY = 0;

private:
  void resizeByHandle(std::int32_t dx, std::int32_t dy);
};
