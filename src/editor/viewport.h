#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "model/geometry.h"

class schematic;

// Zoom is pixels per document unit times 256: 256 shows one unit per pixel.
constexpr std::int32_t minimumZoom = 16;
constexpr std::int32_t maximumZoom = 2048;
constexpr std::int32_t actualSizeZoom = 256;
// The view history keeps this many earlier views; older ones are dropped.
constexpr std::size_t viewHistoryLimit = 500;

struct pixelPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const pixelPoint&, const pixelPoint&) = default;
};

// Where the view stands: the document point at its top-left pixel and the zoom.
struct view {
  std::int32_t originX = 0;
  std::int32_t originY = 0;
  std::int32_t zoom = actualSizeZoom;
  friend bool operator==(const view&, const view&) = default;
};

// The grid's background pattern, in pixels: a square cell with a cross of half-length `arm` at
// its centre (a single dot when `arm` is 0).
struct gridPattern {
  std::int32_t cell = 0;
  std::int32_t arm = 0;
  friend bool operator==(const gridPattern&, const gridPattern&) = default;
};

// Arrow keys, as the screen maps them from the keyboard.
enum class arrowKey { left, right, up, down };

// Which edges of the drawing area the pointer is near while dragging; flags combine.
enum edgeFlag : std::uint8_t {
  edgeLeft = 1,
  edgeRight = 2,
  edgeTop = 16,
  edgeBottom = 32,
};

// The editor's view of one document: the zoom and origin, the mapping between pixels and
// document units, the limits that keep a grid step a whole number of pixels and grid points in
// the middle of the pattern's cells, the history that Previous View walks back, and the ways the
// view moves (zoom steps, fits, arrow keys, automatic scrolling during a drag). It knows nothing
// of painting: whoever owns it rebuilds the grid pattern and repaints when told the view changed.
class viewport {
public:
  // Starts at the view a new editor shows: all of the document fitted into lastPaintSize when
  // it has anything to show, else one unit per 1/96 inch at the middle of the drawing space.
  // Without a size yet (nothing painted so far) the fit waits for the first size the paint
  // gives. The history starts empty and no change is reported.
  viewport(const schematic& document, pixelSize lastPaintSize, int screenDpi);

  // Called after every change of zoom or origin.
  void setViewChangedHandler(std::function<void()> handler);

  const view& current() const { return current_; }
  std::int32_t zoom() const { return current_.zoom; }
  std::int32_t originX() const { return current_.originX; }
  std::int32_t originY() const { return current_.originY; }
  const std::deque<view>& history() const { return history_; }

  // The drawing area's size in pixels, as the last paint found it. A fit that waited for a size
  // is made now, without a report or a record in the history, since the view it leaves was never
  // shown; true when it was, so that the caller paints the new view.
  bool setViewSize(pixelSize size);
  pixelSize viewSize() const { return viewSize_; }
  // The document rectangle the drawing area shows.
  docRect visibleRect() const;

  docPoint toDocument(pixelPoint p) const;
  pixelPoint toPixel(docPoint p) const;

  // Records the current view, then applies the given one within the limits.
  void setView(view next);
  // Applies the view within the limits without recording the one it leaves: the steps of a
  // gesture, which records once when it ends.
  void showView(view next);
  // Changes the zoom and keeps the top-left corner; with the current zoom it re-aligns the view
  // to a changed grid.
  void setZoom(std::int32_t zoom);
  // Zooms and places the view so that r fills the drawing area, centred along the axis that has
  // room to spare. Nothing to fit, nothing happens; before the drawing area has a size, the fit
  // waits for it (setViewSize).
  void fitRect(std::optional<docRect> r);
  void showAll();
  void showSelected();
  // Goes back to the newest view of the history; a second call right after the first stays.
  void previousView();

  // Zoom steps of the zoom-step setting (a percentage), and one unit per pixel, about the
  // centre of the view: the document point there stays there.
  void zoomIn();
  void zoomOut();
  void zoomToActualSize();
  // Zoom steps in (steps > 0) or out (steps < 0) about the pixel p: the document point under it
  // stays there, as far as the limits and the grid's alignment allow.
  void zoomStepsAbout(pixelPoint p, int steps);
  // Changes to the zoom (within the limits) about the pixel p.
  void zoomAbout(pixelPoint p, std::int32_t zoom);

  // Moves the view by the given document units without recording it (the Drag Mode tool).
  void panBy(std::int32_t dx, std::int32_t dy);
  // Scrolls one step so that the drawing moves the way of the arrow, as the display is held.
  // Returns whether the bottom bar should hide for the next paint.
  bool onArrowKey(arrowKey key, bool landscape);
  // How far arrow keys and automatic scrolling move the view, in document units.
  std::int32_t scrollStep() const;

  // Automatic scrolling: while dragging near an edge, every tick scrolls one step toward it.
  // The first tick of a scroll records the view it leaves.
  void setDragging(bool dragging);
  // The edges of the drawing area within a fifteenth of its width of the pixel p.
  std::uint8_t edgeFlagsAt(pixelPoint p) const;
  void setEdgeFlags(std::uint8_t flags) { edgeFlags_ = flags; }
  std::uint8_t edgeFlags() const { return edgeFlags_; }
  void onAutoScrollTick();

  // The grid pattern for the current zoom and grid; none when the grid is off in both
  // directions, except at the largest zoom, whose pattern also dots every document unit.
  std::optional<gridPattern> currentGridPattern() const;

private:
  pixelPoint centre() const;
  // The view that shows r whole in the drawing area.
  view fittedView(const docRect& r) const;
  std::int32_t zoomInStep(std::int32_t zoom) const;
  void recordCurrentView();
  std::int32_t clampZoom(std::int32_t zoom) const;
  view normalizeOrigin(view v) const;
  void moveOrigin(std::int32_t dx, std::int32_t dy);
  void notifyViewChanged() const;

  const schematic& document_;
  view current_;
  std::deque<view> history_;
  pixelSize viewSize_;
  std::optional<docRect> pendingFit_; // a fit asked for before the drawing area had a size
  std::function<void()> viewChanged_;
  bool dragging_ = false;
  std::uint8_t edgeFlags_ = 0;
  int autoScrollTicks_ = 0;
};
