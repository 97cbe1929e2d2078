#pragma once

#include <vector>

#include "graphPrimitive.h"

// A filled polygon, filled and outlined in its colour. The anchor is kept equal to the first
// vertex. Single vertices can be grabbed (selection 2 + index), dragged, added and removed.
class gpArea : public graphPrimitive {
public:
  gpArea();                               // as the file loader makes it: no vertices yet
  gpArea(std::int32_t x, std::int32_t y); // as the area tool makes it: four vertices at (x, y)
  gpArea(const gpArea& source) = default;
  // Drawing objects are shared program-wide; destroying an area drops every cached brush.
  ~gpArea() override;

  std::optional<docRect> getBounds(bool onlySelected) const override;
  std::unique_ptr<graphPrimitive> clone() const override;
  void updateBounds() override;
  void draw(canvas& c) override;
  void dragTo(std::int32_t x, std::int32_t y) override;
  bool hitTest(std::int32_t x, std::int32_t y, int tolerance) override;
  void apply(char op, std::int32_t a, std::int32_t b) override;

  std::vector<docPoint> vertices;

  // The selection byte is read as signed, so vertices beyond this index cannot be grabbed.
  static constexpr std::size_t lastGrabbableVertex = 125;

private:
  // The index of the grabbed vertex, when the selection names one that exists.
  std::optional<std::size_t> grabbedVertex() const;
  void insertVertex(std::optional<std::size_t> grabbed);
  void removeVertex(std::optional<std::size_t> grabbed);
};
