#pragma once

// Small drawings for the circuit tests, written as the records of a .SCH file.

#include <memory>
#include <string>

#include "files/nativeFile.h"
#include "model/schematic.h"

namespace drawing {

inline std::string n(int v) { return std::to_string(v); }

// A two-pin part in group g: pins end at (x, y) and (x + 64, y); then its texts.
inline std::string twoPin(int g, int x, int y, const std::string& designator,
                          const std::string& value = "", const std::string& pinLabels = "") {
  std::string label1, label2;
  if (!pinLabels.empty()) {
    label1 = pinLabels.substr(0, pinLabels.find(','));
    label2 = pinLabels.substr(pinLabels.find(',') + 1);
  }
  std::string r = "p;0;" + n(g) + ";" + n(x + 16) + ";" + n(y) + ";" + n(x) + ";" + n(y) + ";1:" +
                  label1 + "\n" + "p;0;" + n(g) + ";" + n(x + 48) + ";" + n(y) + ";" +
                  n(x + 64) + ";" + n(y) + ";1:" + label2 + "\n" + "l;0;" + n(g) + ";" +
                  n(x + 16) + ";" + n(y) + ";" + n(x + 48) + ";" + n(y) + ";1;0:\n";
  r += "t;0;" + n(g) + ";" + n(x + 32) + ";" + n(y - 16) + ";14;0;9:" + designator + "\n";
  if (!value.empty())
    r += "t;0;" + n(g) + ";" + n(x + 32) + ";" + n(y + 4) + ";12;0;1:" + value + "\n";
  return r;
}

// A power symbol in group g whose pin ends at (x, y), named by its text.
inline std::string power(int g, int x, int y, const std::string& name) {
  return "p;0;" + n(g) + ";" + n(x) + ";" + n(y + 16) + ";" + n(x) + ";" + n(y) + ";1:\n" +
         "t;0;" + n(g) + ";" + n(x) + ";" + n(y + 20) + ";10;0;1:" + name + "\n";
}

inline std::string wire(int x1, int y1, int x2, int y2, const std::string& label = "") {
  return "w;0;0;" + n(x1) + ";" + n(y1) + ";" + n(x2) + ";" + n(y2) + ";1:" + label + "\n";
}

inline std::string text(int x, int y, const std::string& content, int g = 0) {
  return "t;0;" + n(g) + ";" + n(x) + ";" + n(y) + ";12;0;0:" + content + "\n";
}

inline std::unique_ptr<schematic> load(const std::string& records) {
  auto document = std::make_unique<schematic>();
  loadDocument(*document, "KV5F v1.1.0\n\n" + records);
  return document;
}

} // namespace drawing
