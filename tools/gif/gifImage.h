#pragma once

#include <QImage>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gifWriter.h"

// The picture's colours as a palette in order of first appearance (so the top-left pixel's colour
// is index 0, the background), alpha ignored; none when it holds more than 256 colours.
std::optional<indexedImage> indexedFromImage(const QImage& picture);

// Writes the picture as a GIF file; false when it has too many colours or the file failed.
bool writeGifFile(const std::filesystem::path& path, const QImage& picture);

// A picture a generator of the build writes, and the file name it is written under.
struct namedPicture {
  std::string name;
  QImage picture;
};

// The main of a picture generator: takes the output folder as its one argument, creates it,
// draws the pictures and writes each there as a GIF file. Returns the process's exit code: 2 for
// a wrong command line, 1 when a file could not be written.
int writeGifPictures(int argc, char** argv, const std::function<std::vector<namedPicture>()>& draw);
