#pragma once

class drawingDevice;
class rasterSurface;
class schematic;

// Lays out every label that is not laid out yet, as the editor's first paint at 100% does: each
// label whose layout is dirty is measured in its font on device, at scale 256, and the bounds
// that depend on it (a text's, or a wire's with its label) follow. Nothing is drawn: only the
// device's fonts and text metrics are used. Exports and anything else that takes bounds call it
// first.
void layOutLabels(schematic& document, drawingDevice& device);

// The same on a scratch picture of surface, for the exports that are handed a surface rather than
// a device. False when the surface has no picture to give.
bool layOutLabelsOnScratch(schematic& document, rasterSurface& surface);
