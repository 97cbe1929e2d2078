#pragma once

#include <optional>

#include <vector>

#include "model/wireFollowing.h"
#include "spanningTool.h"

// Select and Multi-Select (the document's mode tells them apart): a tap selects what lies under
// it, a drag that starts on the selection moves it as one undoable step, with the wires connected
// to it stretching along unless they stay (wireFollowing.h), and any other drag selects by
// rectangle. The overlay is the moving selection's frame with the stretched wires, or the rubber
// band.
class selectTool : public spanningTool {
public:
  using spanningTool::spanningTool;

  void press(docPoint p) override;
  void release(docPoint p) override;
  void cancel() override;
  void paintOverlay(QPainter& painter, canvas& c) override;
  bool opensPartOnDoubleTap() const override { return true; }

private:
  void paintFollowingWires(QPainter& painter, colorRef color) const;

  std::optional<docRect> movingBounds_; // the selection being dragged
  bool wiresFollow_ = false;
  std::vector<followingEnd> following_; // found as the drag starts
};
