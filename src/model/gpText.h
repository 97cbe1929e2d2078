#pragma once

#include "gpHaveText.h"
#include "graphPrimitive.h"

// A free text: its label drawn around the anchor. It turns in quarter turns, grows and shrinks,
// and mirrors by moving its anchor and flipping its alignment, so it stays readable. The first '?'
// of its string shows the number the document's numbering pass gives it.
class gpText : public graphPrimitive, public gpHaveText {
public:
  gpText();                               // as the file loader makes it: no text
  gpText(std::int32_t x, std::int32_t y); // as the text tool makes it: the next label

  std::unique_ptr<graphPrimitive> clone() const override;
  void updateBounds() override;
  void draw(canvas& c) override;
  void layOutLabel(canvas& c) override;
  void dragTo(std::int32_t x, std::int32_t y) override;
  bool hitTest(std::int32_t x, std::int32_t y, int tolerance) override;
  void apply(char op, std::int32_t a, std::int32_t b) override;

  std::uint32_t autoNumber = 0; // shown in place of the first '?'; 0 shows the text as it is

private:
  void transformLabel(char op);
};
