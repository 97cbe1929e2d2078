#pragma once

#include <filesystem>
#include <optional>

#include "gifWriter.h"

class QImage;

// The picture's colours as a palette in order of first appearance (so the top-left pixel's colour
// is index 0, the background), alpha ignored; none when it holds more than 256 colours.
std::optional<indexedImage> indexedFromImage(const QImage& picture);

// Writes the picture as a GIF file; false when it has too many colours or the file failed.
bool writeGifFile(const std::filesystem::path& path, const QImage& picture);
