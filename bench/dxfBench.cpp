// The DXF import against dxflib on the same large drawing: 50,000 LINE and 50,000 TEXT entities
// (about 14 MB), written as a drafting program writes them, read from the same file and parsed
// from the same bytes in memory. dxflib's side makes the same primitives from what it reports, so
// both measure a whole import. Then the whole conversion of a drawing of about 50 MB with
// polylines besides (read, convert and save the schematic, as dravik-cli dxf does) against
// dxflib reading the same file.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include "files/atomicFile.h"
#include "files/dxfImport.h"
#include "files/nativeFile.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/schematic.h"

namespace {

constexpr int entitiesOfEachKind = 50'000;

void appendPair(std::string& out, int code, const char* value) {
  char line[96];
  const int length = std::snprintf(line, sizeof line, "%3d\n%s\n", code, value);
  out.append(line, static_cast<std::size_t>(length));
}

void appendReal(std::string& out, int code, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  appendPair(out, code, text);
}

// The entity groups a drafting program writes: handle, layer, subclass markers, z coordinates.
void appendLine(std::string& out, int i) {
  appendPair(out, 0, "LINE");
  appendPair(out, 5, std::to_string(0x100 + 2 * i).c_str());
  appendPair(out, 100, "AcDbEntity");
  appendPair(out, 8, "0");
  appendPair(out, 100, "AcDbLine");
  appendReal(out, 10, i % 1000 * 7.25);
  appendReal(out, 20, i / 1000 * 3.5);
  appendReal(out, 30, 0);
  appendReal(out, 11, i % 1000 * 7.25 + 12.5);
  appendReal(out, 21, i / 1000 * 3.5 - 4.75);
  appendReal(out, 31, 0);
}

void appendText(std::string& out, int i) {
  appendPair(out, 0, "TEXT");
  appendPair(out, 5, std::to_string(0x101 + 2 * i).c_str());
  appendPair(out, 100, "AcDbEntity");
  appendPair(out, 8, "LABELS");
  appendPair(out, 100, "AcDbText");
  appendReal(out, 10, i % 1000 * 7.25);
  appendReal(out, 20, i / 1000 * 3.5 + 1);
  appendReal(out, 30, 0);
  appendReal(out, 40, 2.5);
  char label[16];
  std::snprintf(label, sizeof label, "R%d", i + 1);
  appendPair(out, 1, label);
  appendReal(out, 50, i % 4 * 90.0);
  appendPair(out, 72, "1");
  appendPair(out, 100, "AcDbText");
  appendPair(out, 73, "2");
}

// A closed polyline of four vertices, its header, vertices and end as a drafting program writes
// them.
void appendPolyline(std::string& out, int i) {
  appendPair(out, 0, "POLYLINE");
  appendPair(out, 5, std::to_string(0x200000 + 6 * i).c_str());
  appendPair(out, 100, "AcDbEntity");
  appendPair(out, 8, "0");
  appendPair(out, 100, "AcDb2dPolyline");
  appendPair(out, 66, "1");
  appendReal(out, 10, 0);
  appendReal(out, 20, 0);
  appendReal(out, 30, 0);
  appendPair(out, 70, "1");
  const double x = i % 1000 * 0.725, y = i / 1000 * 0.35;
  for (int k = 0; k < 4; ++k) {
    appendPair(out, 0, "VERTEX");
    appendPair(out, 5, std::to_string(0x200001 + 6 * i + k).c_str());
    appendPair(out, 100, "AcDbEntity");
    appendPair(out, 8, "0");
    appendPair(out, 100, "AcDbVertex");
    appendPair(out, 100, "AcDb2dVertex");
    appendReal(out, 10, x + (k == 1 || k == 2 ? 0.5 : 0));
    appendReal(out, 20, y + (k >= 2 ? 0.25 : 0));
    appendReal(out, 30, 0);
  }
  appendPair(out, 0, "SEQEND");
  appendPair(out, 5, std::to_string(0x200005 + 6 * i).c_str());
  appendPair(out, 100, "AcDbEntity");
  appendPair(out, 8, "0");
}

// A drawing's entities section around what appendEntities writes.
template <typename AppendEntities> std::string drawingBytes(AppendEntities appendEntities) {
  std::string out;
  appendPair(out, 0, "SECTION");
  appendPair(out, 2, "HEADER");
  appendPair(out, 9, "$ACADVER");
  appendPair(out, 1, "AC1015");
  appendPair(out, 0, "ENDSEC");
  appendPair(out, 0, "SECTION");
  appendPair(out, 2, "ENTITIES");
  appendEntities(out);
  appendPair(out, 0, "ENDSEC");
  appendPair(out, 0, "EOF");
  return out;
}

std::string largeDrawing() {
  return drawingBytes([](std::string& out) {
    for (int i = 0; i < entitiesOfEachKind; ++i) {
      appendLine(out, i);
      appendText(out, i);
    }
  });
}

// About 50 MB: lines, texts and polylines in equal numbers.
constexpr int mixedOfEachKind = 54'000;

std::string mixedDrawing() {
  return drawingBytes([](std::string& out) {
    for (int i = 0; i < mixedOfEachKind; ++i) {
      appendLine(out, i);
      appendText(out, i);
      appendPolyline(out, i);
    }
  });
}

// A drawing, written once into a scratch folder that is removed at exit.
class drawingFile {
public:
  explicit drawingFile(const std::string& bytes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvel-dxf-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      std::abort();
    folder_ = pattern;
    size_ = bytes.size();
    if (!writeFileAtomically(path(), bytes))
      std::abort();
  }
  ~drawingFile() { std::filesystem::remove_all(folder_); }

  std::filesystem::path path() const { return folder_ / "large.dxf"; }
  std::filesystem::path schematicPath() const { return folder_ / "large.sch"; }
  std::size_t size() const { return size_; }

private:
  std::filesystem::path folder_;
  std::size_t size_ = 0;
};

const drawingFile& drawing() {
  static const drawingFile file(largeDrawing());
  return file;
}

const drawingFile& mixed() {
  static const drawingFile file(mixedDrawing());
  return file;
}

// Makes the import's primitives from what dxflib reports: the same mapping to document units,
// text sizes and labels.
class primitiveBuilder : public DL_CreationAdapter {
public:
  explicit primitiveBuilder(schematic& document) : document_(document) {}

  void addLine(const DL_LineData& data) override {
    auto line = std::make_unique<gpLine>(documentX(data.x1), documentY(data.y1));
    line->endX = documentX(data.x2);
    line->endY = documentY(data.y2);
    line->width = 1;
    add(std::move(line));
  }

  void addText(const DL_TextData& data) override {
    auto text = std::make_unique<gpText>();
    text->anchorX = documentX(data.ipx);
    text->anchorY = documentY(data.ipy);
    text->text = dxfDecodeText(data.text);
    text->textSize = std::max(1, static_cast<int>(3 * data.height));
    text->textAngle = static_cast<int>(std::lround(data.angle * 180 / std::numbers::pi));
    add(std::move(text));
  }

  // Polyline vertices chain plain lines at ten document units per drawing unit.
  void addPolyline(const DL_PolylineData&) override { chainOpen_ = false; }

  void addVertex(const DL_VertexData& data) override {
    const double x = 10 * data.x, y = 10 * data.y;
    if (chainOpen_) {
      auto segment = std::make_unique<gpLine>(documentX(chainX_), documentY(chainY_));
      segment->endX = documentX(x);
      segment->endY = documentY(y);
      add(std::move(segment));
    }
    chainX_ = x;
    chainY_ = y;
    chainOpen_ = true;
  }

private:
  static std::int32_t documentX(double x) { return 9000 + static_cast<std::int32_t>(x); }
  static std::int32_t documentY(double y) { return 9000 - static_cast<std::int32_t>(y); }

  void add(std::unique_ptr<graphPrimitive> primitive) {
    primitive->updateBounds();
    document_.adopt(std::move(primitive));
  }

  schematic& document_;
  bool chainOpen_ = false;
  double chainX_ = 0;
  double chainY_ = 0;
};

void reportSize(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * drawing().size()));
  state.counters["entities"] = 2 * entitiesOfEachKind;
}

void reportMixedSize(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * mixed().size()));
  state.counters["dxfMB"] = static_cast<double>(mixed().size()) / 1e6;
}

void BM_korvelImport(benchmark::State& state) {
  const std::filesystem::path path = drawing().path();
  for (auto _ : state) {
    schematic document;
    importDxf(document, path);
    benchmark::DoNotOptimize(document.primitives.data());
  }
  reportSize(state);
}
BENCHMARK(BM_korvelImport)->Unit(benchmark::kMillisecond);

// The parsing alone, from bytes already in memory: our import takes them as they are, dxflib
// reads them through a string stream.
void BM_korvelImportBytes(benchmark::State& state) {
  std::string bytes;
  if (!readWholeFile(drawing().path(), bytes))
    state.SkipWithError("the drawing could not be read");
  for (auto _ : state) {
    schematic document;
    importDxfBytes(document, bytes);
    benchmark::DoNotOptimize(document.primitives.data());
  }
  reportSize(state);
}
BENCHMARK(BM_korvelImportBytes)->Unit(benchmark::kMillisecond);

// dxflib reads the file at path into a document, once per iteration.
void readWithDxflib(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    schematic document;
    primitiveBuilder builder(document);
    DL_Dxf reader;
    if (!reader.in(path, &builder))
      state.SkipWithError("dxflib could not read the drawing");
    benchmark::DoNotOptimize(document.primitives.data());
  }
}

void BM_dxflibImport(benchmark::State& state) {
  readWithDxflib(state, drawing().path().string());
  reportSize(state);
}
BENCHMARK(BM_dxflibImport)->Unit(benchmark::kMillisecond);

void BM_dxflibImportBytes(benchmark::State& state) {
  std::string bytes;
  if (!readWholeFile(drawing().path(), bytes))
    state.SkipWithError("the drawing could not be read");
  for (auto _ : state) {
    schematic document;
    primitiveBuilder builder(document);
    std::istringstream stream(bytes);
    DL_Dxf reader;
    if (!reader.in(stream, &builder))
      state.SkipWithError("dxflib could not read the drawing");
    benchmark::DoNotOptimize(document.primitives.data());
  }
  reportSize(state);
}
BENCHMARK(BM_dxflibImportBytes)->Unit(benchmark::kMillisecond);

// What dravik-cli dxf does: import the drawing and save it as a schematic.
void BM_korvelDxfToSchematic(benchmark::State& state) {
  const std::filesystem::path path = mixed().path();
  const std::u16string schematicPath = mixed().schematicPath().u16string();
  for (auto _ : state) {
    schematic document;
    importDxf(document, path);
    if (!saveDocument(document, schematicPath))
      state.SkipWithError("the schematic could not be saved");
  }
  reportMixedSize(state);
}
BENCHMARK(BM_korvelDxfToSchematic)->Unit(benchmark::kMillisecond);

void BM_dxflibReadMixed(benchmark::State& state) {
  readWithDxflib(state, mixed().path().string());
  reportMixedSize(state);
}
BENCHMARK(BM_dxflibReadMixed)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
