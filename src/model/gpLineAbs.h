#pragma once

#include "gpHaveText.h"
#include "graphPrimitive.h"

// A straight two-point segment with a label. The begin point is the anchor. Wires connect at both
// ends, pins at their end point only, plain lines nowhere; an unconnected connectable end shows a
// small cross. The label is drawn for wires and pins, never for plain lines.
class gpLineAbs : public graphPrimitive, public gpHaveText {
public:
  std::optional<docRect> getBounds(bool onlySelected) const override;
  void updateBounds() override;
  void draw(canvas& c) override;
  void layOutLabel(canvas& c) override;
  void dragTo(std::int32_t x, std::int32_t y) override;
  bool hitTest(std::int32_t x, std::int32_t y, int tolerance) override;
  void apply(char op, std::int32_t a, std::int32_t b) override;

  // What the drawing shows besides the segment: its label, and a cross on each connectable end
  // that the last connectivity pass found connected to nothing.
  bool showsLabel() const { return kind != 'l' && text && !text->empty(); }
  bool beginIsOpen() const { return beginConnects && beginLinks == 0; }
  bool endIsOpen() const { return endConnects && endLinks == 0; }

  bool beginConnects;
  bool endConnects;
  std::int32_t beginLinks = 0; // links found at each end by the last connectivity pass
  std::int32_t endLinks = 0;
  std::int32_t endX = 0;
  std::int32_t endY = 0;
  std::int32_t width = 1;
  std::uint32_t reserved = 0; // kept from line records of the native file, never interpreted

  static constexpr std::int32_t minLineWidth = 1;
  static constexpr std::int32_t maxLineWidth = 50;

protected:
  gpLineAbs(bool beginConnects, bool endConnects);
  gpLineAbs(const gpLineAbs& source) = default;

private:
  docPoint labelAnchor() const; // the middle of the segment
};

class gpLine : public gpLineAbs {
public:
  gpLine(std::int32_t x, std::int32_t y);
  std::unique_ptr<graphPrimitive> clone() const override;
};

class gpWire : public gpLineAbs {
public:
  gpWire(std::int32_t x, std::int32_t y);
  std::unique_ptr<graphPrimitive> clone() const override;
};

class gpPin : public gpLineAbs {
public:
  gpPin(std::int32_t x, std::int32_t y);
  std::unique_ptr<graphPrimitive> clone() const override;
};
