#include "pngExport.h"

#include <csetjmp>
#include <png.h>

#include "atomicFile.h"
#include "byteSink.h"

namespace {

// libpng's warnings concern the caller's use of it, which is fixed; they would only clutter the
// error stream.
void ignoreWarning(png_structp, png_const_charp) {}

// One PNG file being written to a sink. libpng reports its errors by a long jump; each call into
// it is made from a function of its own that sets the jump point and holds no object with a
// destructor, so the jump leaves only libpng's own frames.
class pngEncoder {
public:
  explicit pngEncoder(byteSink& out)
      : out_(out),
        png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, ignoreWarning)),
        info_(png_ ? png_create_info_struct(png_) : nullptr) {
    if (info_)
      png_set_write_fn(png_, this, &pngEncoder::write, &pngEncoder::flush);
  }
  ~pngEncoder() { png_destroy_write_struct(&png_, &info_); }
  pngEncoder(const pngEncoder&) = delete;
  pngEncoder& operator=(const pngEncoder&) = delete;

  // The header: 8-bit RGB, not interlaced, rows given as blue, green and red bytes.
  bool begin(std::uint32_t width, std::uint32_t height, std::int32_t dpi) {
    if (!info_ || setjmp(png_jmpbuf(png_)))
      return false;
    png_set_IHDR(png_, info_, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A resolution of 0 says nothing: the file then carries none, and readers take their own.
    if (const auto pixelsPerMetre = static_cast<png_uint_32>(dpi * 39.37); pixelsPerMetre > 0)
      png_set_pHYs(png_, info_, pixelsPerMetre, pixelsPerMetre, PNG_RESOLUTION_METER);
    png_write_info(png_, info_);
    png_set_bgr(png_);
    return !failed_;
  }
  bool row(const std::uint8_t* bgr) {
    if (setjmp(png_jmpbuf(png_)))
      return false;
    png_write_row(png_, bgr);
    return !failed_;
  }
  bool end() {
    if (setjmp(png_jmpbuf(png_)))
      return false;
    png_write_end(png_, nullptr);
    return !failed_;
  }

private:
  static void write(png_structp png, png_bytep data, png_size_t length) {
    auto* self = static_cast<pngEncoder*>(png_get_io_ptr(png));
    // A refused write spoils the sink; the rest is dropped and the export fails at its next step.
    if (!self->failed_)
      self->failed_ = !self->out_.write(
          {reinterpret_cast<const char*>(data), static_cast<std::size_t>(length)});
  }
  static void flush(png_structp) {}

  byteSink& out_;
  png_structp png_;
  png_infop info_;
  bool failed_ = false;
};

// The format's sides are 31-bit numbers; libpng also refuses sides beyond its own limit.
bool pngCanHold(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= PNG_USER_WIDTH_MAX && height <= PNG_USER_HEIGHT_MAX;
}

} // namespace

bool exportPng(schematic& document, byteSink& out, const bmpExportOptions& options,
               rasterSurface& surface) {
  const auto plan = planRasterExport(document, options, surface, false);
  if (!plan || !rasterPictureWithinLimit(*plan, options) || !pngCanHold(plan->width, plan->height))
    return false;
  pngEncoder encoder(out);
  return encoder.begin(static_cast<std::uint32_t>(plan->width),
                       static_cast<std::uint32_t>(plan->height), options.dpi) &&
         renderRows(
             document, *plan, options.bandRows, surface, rowOrder::topDown,
             [&encoder](std::span<const std::uint8_t> row) { return encoder.row(row.data()); },
             options.progress) &&
         encoder.end();
}

bool exportPng(schematic& document, const std::filesystem::path& path,
               const bmpExportOptions& options, rasterSurface& surface) {
  atomicFileWriter file(path);
  return file.isOpen() && exportPng(document, file, options, surface) && file.commit();
}
