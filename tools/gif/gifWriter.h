#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// A picture of at most 256 colours: each pixel is an index into the palette.
struct indexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> palette; // 0x00RRGGBB, 1 to 256 entries
  std::vector<std::uint8_t> pixels;   // width × height indices, row by row from the top
};

// The picture as a GIF89a file: one global colour table, one LZW-compressed image, no
// transparency and no animation. Empty when the picture is not well formed.
std::vector<std::uint8_t> encodeGif(const indexedImage& image);

// Writes encodeGif's bytes to path; false when the picture or the file could not be written.
bool writeGifFile(const std::filesystem::path& path, const indexedImage& image);
