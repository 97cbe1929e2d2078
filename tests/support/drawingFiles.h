#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "files/nativeFile.h"
#include "model/schematic.h"

// The bytes of a file; empty when it cannot be read.
inline std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A drawing read from a .SCH file; the test fails when it is no schematic.
inline std::unique_ptr<schematic> loadedDrawing(const std::filesystem::path& path) {
  auto document = std::make_unique<schematic>();
  EXPECT_TRUE(loadDocument(*document, fileBytes(path))) << path;
  return document;
}
