#include "gifWriter.h"

#include <algorithm>
#include <fstream>
#include <unordered_map>

namespace {

constexpr int maxCodeBits = 12;
// The dictionary starts over one code short of the 12-bit limit, which every decoder follows.
constexpr int dictionaryLimit = (1 << maxCodeBits) - 1;

bool wellFormed(const indexedImage& image) {
  const std::size_t area = static_cast<std::size_t>(image.width) * image.height;
  return image.width > 0 && image.height > 0 && image.width <= 0xFFFF && image.height <= 0xFFFF &&
         !image.palette.empty() && image.palette.size() <= 256 && image.pixels.size() == area &&
         std::all_of(image.pixels.begin(), image.pixels.end(),
                     [&](std::uint8_t index) { return index < image.palette.size(); });
}

// The bits of the colour table's size: 2^bits entries hold the palette.
int paletteBits(std::size_t colours) {
  int bits = 1;
  while ((std::size_t{1} << bits) < colours)
    ++bits;
  return bits;
}

void putWord(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Packs variable-width codes least significant bit first, as GIF's LZW stream expects.
class codeWriter {
public:
  void put(int code, int bits) {
    buffer_ |= static_cast<std::uint32_t>(code) << filled_;
    filled_ += bits;
    while (filled_ >= 8) {
      bytes_.push_back(static_cast<std::uint8_t>(buffer_ & 0xFF));
      buffer_ >>= 8;
      filled_ -= 8;
    }
  }
  std::vector<std::uint8_t> finish() {
    if (filled_ > 0)
      bytes_.push_back(static_cast<std::uint8_t>(buffer_ & 0xFF));
    return std::move(bytes_);
  }

private:
  std::vector<std::uint8_t> bytes_;
  std::uint32_t buffer_ = 0;
  int filled_ = 0;
};

std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& pixels, int minCodeBits) {
  const int clearCode = 1 << minCodeBits;
  const int endCode = clearCode + 1;
  std::unordered_map<std::uint32_t, int> dictionary; // (prefix code << 8 | pixel) -> code
  int nextCode = 0;
  int codeBits = 0;
  codeWriter out;
  const auto startOver = [&] {
    out.put(clearCode, codeBits == 0 ? minCodeBits + 1 : codeBits);
    dictionary.clear();
    nextCode = endCode + 1;
    codeBits = minCodeBits + 1;
  };

  startOver();
  int prefix = pixels.front();
  for (std::size_t i = 1; i < pixels.size(); ++i) {
    const std::uint32_t key = static_cast<std::uint32_t>(prefix) << 8 | pixels[i];
    const auto known = dictionary.find(key);
    if (known != dictionary.end()) {
      prefix = known->second;
      continue;
    }
    out.put(prefix, codeBits);
    dictionary.emplace(key, nextCode++);
    // The decoder learns each code one step later, so it widens one code later too.
    if (nextCode > (1 << codeBits) && codeBits < maxCodeBits)
      ++codeBits;
    if (nextCode >= dictionaryLimit)
      startOver();
    prefix = pixels[i];
  }
  out.put(prefix, codeBits);
  out.put(endCode, codeBits);
  return out.finish();
}

} // namespace

std::vector<std::uint8_t> encodeGif(const indexedImage& image) {
  if (!wellFormed(image))
    return {};
  const int bits = paletteBits(image.palette.size());
  std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  putWord(out, image.width);
  putWord(out, image.height);
  // A global colour table of 2^bits entries, colour resolution bits; background colour 0.
  out.push_back(static_cast<std::uint8_t>(0x80 | (bits - 1) << 4 | (bits - 1)));
  out.push_back(0);
  out.push_back(0);
  for (std::size_t i = 0; i < (std::size_t{1} << bits); ++i) {
    const std::uint32_t rgb = i < image.palette.size() ? image.palette[i] : 0;
    out.push_back(static_cast<std::uint8_t>(rgb >> 16));
    out.push_back(static_cast<std::uint8_t>(rgb >> 8));
    out.push_back(static_cast<std::uint8_t>(rgb));
  }

  out.push_back(0x2C); // image descriptor: the whole screen, no local table, not interlaced
  putWord(out, 0);
  putWord(out, 0);
  putWord(out, image.width);
  putWord(out, image.height);
  out.push_back(0);

  const int minCodeBits = std::max(2, bits); // the format's least code size is 2
  out.push_back(static_cast<std::uint8_t>(minCodeBits));
  const std::vector<std::uint8_t> data = compress(image.pixels, minCodeBits);
  for (std::size_t at = 0; at < data.size(); at += 255) {
    const std::size_t length = std::min<std::size_t>(255, data.size() - at);
    out.push_back(static_cast<std::uint8_t>(length));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + length));
  }
  out.push_back(0);    // end of the image data
  out.push_back(0x3B); // trailer
  return out;
}

bool writeGifFile(const std::filesystem::path& path, const indexedImage& image) {
  const std::vector<std::uint8_t> bytes = encodeGif(image);
  if (bytes.empty())
    return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file.flush());
}
