#pragma once

class drawingDevice;
class schematic;

// Lays out every label that is not laid out yet, as the editor's first paint does: each primitive
// whose label changed since its last layout is drawn once, at scale 256, on device. A label's size
// (and so a text's bounds, or a wire's bounds with its label) is known only after this, so exports
// and anything else that takes bounds call it first. Whatever it draws on device is scratch.
void layOutLabels(schematic& document, drawingDevice& device);
