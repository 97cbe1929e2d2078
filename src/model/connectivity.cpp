#include "connectivity.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "gpLineAbs.h"

namespace {

// Points packed into one sortable number: major coordinate in the high half, minor in the low
// half, each offset so that unsigned order is signed order.
using pointKey = std::uint64_t;

constexpr std::uint32_t biased(std::int32_t v) {
  return static_cast<std::uint32_t>(v) ^ 0x80000000u;
}
constexpr std::int32_t unbiased(std::uint32_t v) {
  return static_cast<std::int32_t>(v ^ 0x80000000u);
}
constexpr pointKey packKey(std::int32_t major, std::int32_t minor) {
  return (pointKey{biased(major)} << 32) | biased(minor);
}
constexpr std::int32_t keyMajor(pointKey k) {
  return unbiased(static_cast<std::uint32_t>(k >> 32));
}
constexpr std::int32_t keyMinor(pointKey k) { return unbiased(static_cast<std::uint32_t>(k)); }

// A stable sort by a 64-bit key. Large lists go a byte at a time from the lowest (a radix sort),
// skipping bytes that every key shares, such as the high bytes of small coordinates: on a large
// drawing that is several times faster than a comparison sort, which small lists keep.
template <typename T, typename KeyOf> void sortByKey(std::vector<T>& items, KeyOf keyOf) {
  constexpr std::size_t radixThreshold = 4096;
  if (items.size() < radixThreshold) {
    std::stable_sort(items.begin(), items.end(),
                     [&](const T& a, const T& b) { return keyOf(a) < keyOf(b); });
    return;
  }
  constexpr int keyBytes = 8;
  std::vector<std::array<std::uint32_t, 256>> counts(keyBytes);
  for (const T& item : items)
    for (int b = 0; b < keyBytes; ++b)
      ++counts[b][(keyOf(item) >> (8 * b)) & 0xFF];
  std::vector<T> sorted(items.size());
  for (int b = 0; b < keyBytes; ++b) {
    const auto byteOf = [&](const T& item) { return (keyOf(item) >> (8 * b)) & 0xFF; };
    auto& start = counts[b];
    if (start[byteOf(items.front())] == items.size())
      continue;
    std::uint32_t offset = 0;
    for (std::uint32_t& s : start)
      offset += std::exchange(s, offset);
    for (const T& item : items)
      sorted[start[byteOf(item)]++] = item;
    items.swap(sorted);
  }
}

struct segmentEnd {
  pointKey rowKey; // (y, x)
  std::uint32_t segment;
  bool begin;
  std::uint8_t ownEnds; // the segment's connectable ends at this point: 2 for a zero-length wire
};

// What the pass finds for one end: its point (an index into the distinct points) and its links.
struct endFinding {
  std::uint32_t point = 0;
  std::int32_t links = 0;
};

// The points grouped by square buckets of the drawing, for slanted wires: a wire visits the
// buckets along its way and tests the few points in each.
class pointBuckets {
public:
  static constexpr int sizeShift = 6; // 64 units a side

  explicit pointBuckets(const std::vector<pointKey>& points) {
    order_.resize(points.size());
    for (std::uint32_t i = 0; i < points.size(); ++i)
      order_[i] = i;
    const auto bucketOf = [&](std::uint32_t i) {
      return packKey(keyMajor(points[i]) >> sizeShift, keyMinor(points[i]) >> sizeShift);
    };
    sortByKey(order_, bucketOf);
    for (std::uint32_t i = 0; i < order_.size(); ++i) {
      auto [range, added] = ranges_.try_emplace(bucketOf(order_[i]), i, i);
      range->second.second = i + 1;
    }
  }

  // The points of the bucket at (column, row) in bucket units.
  template <typename Visit>
  void forEachIn(std::int64_t column, std::int64_t row, Visit visit) const {
    const auto found =
        ranges_.find(packKey(static_cast<std::int32_t>(row), static_cast<std::int32_t>(column)));
    if (found == ranges_.end())
      return;
    for (std::uint32_t i = found->second.first; i < found->second.second; ++i)
      visit(order_[i]);
  }

private:
  std::vector<std::uint32_t> order_; // point indices, bucket by bucket
  std::unordered_map<pointKey, std::pair<std::uint32_t, std::uint32_t>> ranges_;
};

// Every end point, in row order (by y, then x) and in column order (by x, then y), marked when it
// lies inside a wire. Each row and each column is a block of the sorted points; a wire looks up
// its row or column, or the columns it crosses, and searches only within them.
class pointsOnWires {
public:
  explicit pointsOnWires(std::vector<pointKey> rows);

  void markInside(const gpLineAbs& wire);
  bool isOnWire(std::size_t row) const { return onWire_[row] != 0; }

private:
  struct columnEntry {
    pointKey key; // (x, y)
    std::uint32_t row;
  };
  struct block {
    std::int32_t coordinate; // the y of a row, the x of a column
    std::uint32_t begin, end;
  };

  template <typename Entry, typename KeyOf>
  static std::vector<block> blocksOf(const std::vector<Entry>& sorted, KeyOf keyOf);
  static std::vector<block>::const_iterator firstBlockFrom(const std::vector<block>& blocks,
                                                           std::int32_t coordinate);
  void markRow(std::int32_t y, std::int32_t x1, std::int32_t x2);
  void markColumn(std::int32_t x, std::int32_t y1, std::int32_t y2);
  void markSlanted(const gpLineAbs& wire);
  void markSlantedByColumns(const gpLineAbs& wire);
  void markSlantedByBuckets(const gpLineAbs& wire);
  // The entries of a column strictly between two keys of it.
  std::pair<const columnEntry*, const columnEntry*> columnBetween(const block& column, pointKey low,
                                                                  pointKey high) const;

  std::vector<pointKey> rows_;
  std::vector<columnEntry> columns_;
  std::vector<block> rowBlocks_, columnBlocks_;
  std::vector<std::uint8_t> onWire_;    // bytes, not bits: marked in random order
  std::optional<pointBuckets> buckets_; // made when the first slanted wire asks for them
};

pointsOnWires::pointsOnWires(std::vector<pointKey> rows)
    : rows_(std::move(rows)), onWire_(rows_.size()) {
  columns_.reserve(rows_.size());
  for (std::uint32_t i = 0; i < rows_.size(); ++i)
    columns_.push_back({packKey(keyMinor(rows_[i]), keyMajor(rows_[i])), i});
  // The rows are in (y, x) order already: a stable sort by x alone gives (x, y) order.
  sortByKey(columns_, [](const columnEntry& e) { return e.key >> 32; });
  rowBlocks_ = blocksOf(rows_, [](pointKey k) { return k; });
  columnBlocks_ = blocksOf(columns_, [](const columnEntry& e) { return e.key; });
}

template <typename Entry, typename KeyOf>
std::vector<pointsOnWires::block> pointsOnWires::blocksOf(const std::vector<Entry>& sorted,
                                                          KeyOf keyOf) {
  std::vector<block> blocks;
  for (std::uint32_t i = 0; i < sorted.size(); ++i) {
    const std::int32_t major = keyMajor(keyOf(sorted[i]));
    if (blocks.empty() || blocks.back().coordinate != major)
      blocks.push_back({major, i, i});
    blocks.back().end = i + 1;
  }
  return blocks;
}

std::vector<pointsOnWires::block>::const_iterator
pointsOnWires::firstBlockFrom(const std::vector<block>& blocks, std::int32_t coordinate) {
  return std::lower_bound(blocks.begin(), blocks.end(), coordinate,
                          [](const block& b, std::int32_t c) { return b.coordinate < c; });
}

std::pair<const pointsOnWires::columnEntry*, const pointsOnWires::columnEntry*>
pointsOnWires::columnBetween(const block& column, pointKey low, pointKey high) const {
  const columnEntry* first = columns_.data() + column.begin;
  const columnEntry* last = columns_.data() + column.end;
  const auto byKey = [](const columnEntry& e, pointKey k) { return e.key < k; };
  const columnEntry* from = std::lower_bound(first, last, low + 1, byKey);
  return {from, std::lower_bound(from, last, high, byKey)};
}

// Marks the points strictly between the ends of a horizontal stretch.
void pointsOnWires::markRow(std::int32_t y, std::int32_t x1, std::int32_t x2) {
  const auto row = firstBlockFrom(rowBlocks_, y);
  if (row == rowBlocks_.end() || row->coordinate != y)
    return;
  const auto [left, right] = std::minmax(x1, x2);
  const auto first = rows_.begin() + row->begin, last = rows_.begin() + row->end;
  for (auto it = std::upper_bound(first, last, packKey(y, left));
       it != last && *it < packKey(y, right); ++it)
    onWire_[static_cast<std::size_t>(it - rows_.begin())] = 1;
}

// Marks the points strictly between the ends of a vertical stretch.
void pointsOnWires::markColumn(std::int32_t x, std::int32_t y1, std::int32_t y2) {
  const auto column = firstBlockFrom(columnBlocks_, x);
  if (column == columnBlocks_.end() || column->coordinate != x)
    return;
  const auto [top, bottom] = std::minmax(y1, y2);
  const auto [from, to] = columnBetween(*column, packKey(x, top), packKey(x, bottom));
  for (const columnEntry* e = from; e != to; ++e)
    onWire_[e->row] = 1;
}

// A slanted wire holds at most one point of each column: the one whose y is the wire's y at
// that x, truncated. It looks either at the columns in its extent that hold points, or at the
// points in the buckets along its way, whichever is fewer.
void pointsOnWires::markSlanted(const gpLineAbs& wire) {
  const auto [left, right] = std::minmax(wire.anchorX, wire.endX);
  const auto [top, bottom] = std::minmax(wire.anchorY, wire.endY);
  const std::int64_t bucketsOnTheWay = ((std::int64_t{right} - left) >> pointBuckets::sizeShift) +
                                       ((std::int64_t{bottom} - top) >> pointBuckets::sizeShift) +
                                       2;
  const auto columnsInExtent =
      firstBlockFrom(columnBlocks_, right) - firstBlockFrom(columnBlocks_, left);
  if (columnsInExtent <= bucketsOnTheWay) {
    markSlantedByColumns(wire);
    return;
  }
  if (!buckets_)
    buckets_.emplace(rows_);
  markSlantedByBuckets(wire);
}

namespace {

// The y of a slanted wire at x, with the truncating division the connection rule uses.
std::int64_t wireYAt(const gpLineAbs& wire, std::int64_t x) {
  const std::int64_t x1 = wire.anchorX, y1 = wire.anchorY;
  return y1 + (std::int64_t{wire.endY} - y1) * (x - x1) / (wire.endX - x1);
}

bool isEndOf(const gpLineAbs& wire, std::int64_t x, std::int64_t y) {
  return (x == wire.anchorX && y == wire.anchorY) || (x == wire.endX && y == wire.endY);
}

} // namespace

void pointsOnWires::markSlantedByColumns(const gpLineAbs& wire) {
  const auto [left, right] = std::minmax(wire.anchorX, wire.endX);
  for (auto column = firstBlockFrom(columnBlocks_, left);
       column != columnBlocks_.end() && column->coordinate <= right; ++column) {
    const std::int32_t x = column->coordinate;
    const auto y = static_cast<std::int32_t>(wireYAt(wire, x));
    if (isEndOf(wire, x, y))
      continue;
    const pointKey key = packKey(x, y);
    const auto [from, to] = columnBetween(*column, key - 1, key + 1);
    if (from != to)
      onWire_[from->row] = 1;
  }
}

void pointsOnWires::markSlantedByBuckets(const gpLineAbs& wire) {
  constexpr int shift = pointBuckets::sizeShift;
  const auto [left, right] = std::minmax(wire.anchorX, wire.endX);
  for (std::int64_t column = left >> shift; column <= right >> shift; ++column) {
    // The part of the wire within this strip of buckets, and the rows of buckets it crosses.
    const std::int64_t from = std::max<std::int64_t>(left, column << shift);
    const std::int64_t to = std::min<std::int64_t>(right, ((column + 1) << shift) - 1);
    const auto [low, high] = std::minmax({wireYAt(wire, from), wireYAt(wire, to)});
    for (std::int64_t row = low >> shift; row <= high >> shift; ++row) {
      buckets_->forEachIn(column, row, [&](std::uint32_t point) {
        const std::int64_t x = keyMinor(rows_[point]), y = keyMajor(rows_[point]);
        if (x >= from && x <= to && y == wireYAt(wire, x) && !isEndOf(wire, x, y))
          onWire_[point] = 1;
      });
    }
  }
}

void pointsOnWires::markInside(const gpLineAbs& wire) {
  if (wire.anchorY == wire.endY) {
    if (wire.anchorX != wire.endX)
      markRow(wire.anchorY, wire.anchorX, wire.endX);
  } else if (wire.anchorX == wire.endX) {
    markColumn(wire.anchorX, wire.anchorY, wire.endY);
  } else {
    markSlanted(wire);
  }
}

std::vector<gpLineAbs*> connectableSegments(primitiveList& primitives) {
  std::vector<gpLineAbs*> segments;
  for (auto& p : primitives)
    if (p->kind == 'w' || p->kind == 'p')
      segments.push_back(static_cast<gpLineAbs*>(p.get()));
  return segments;
}

std::vector<segmentEnd> sortedEnds(const std::vector<gpLineAbs*>& segments) {
  std::vector<segmentEnd> ends;
  ends.reserve(2 * segments.size());
  for (std::uint32_t i = 0; i < segments.size(); ++i) {
    const gpLineAbs& s = *segments[i];
    const bool zeroLength = s.anchorX == s.endX && s.anchorY == s.endY;
    const std::uint8_t ownEnds = s.beginConnects && s.endConnects && zeroLength ? 2 : 1;
    if (s.beginConnects)
      ends.push_back({packKey(s.anchorY, s.anchorX), i, true, ownEnds});
    if (s.endConnects)
      ends.push_back({packKey(s.endY, s.endX), i, false, ownEnds});
  }
  sortByKey(ends, [](const segmentEnd& e) { return e.rowKey; });
  return ends;
}

} // namespace

std::vector<docPoint> updateConnectivity(primitiveList& primitives) {
  const std::vector<gpLineAbs*> segments = connectableSegments(primitives);
  const std::vector<segmentEnd> ends = sortedEnds(segments);

  // Every end at a point links to the other segments' connectable ends there; each distinct point
  // is a run of the sorted ends. The findings are kept beside the segments rather than in them,
  // so that this pass in point order touches compact arrays only.
  std::vector<pointKey> points;
  std::vector<endFinding> atBegin(segments.size()), atEnd(segments.size());
  for (std::size_t i = 0; i < ends.size();) {
    std::size_t j = i;
    while (j < ends.size() && ends[j].rowKey == ends[i].rowKey)
      ++j;
    const auto point = static_cast<std::uint32_t>(points.size());
    for (std::size_t k = i; k < j; ++k) {
      const std::int32_t links = static_cast<std::int32_t>(j - i) - ends[k].ownEnds;
      (ends[k].begin ? atBegin : atEnd)[ends[k].segment] = {point, links};
    }
    points.push_back(ends[i].rowKey);
    i = j;
  }

  pointsOnWires inside(points);
  for (const gpLineAbs* s : segments)
    if (s->kind == 'w')
      inside.markInside(*s);

  // In list order: an end with fewer than two links that rests inside a wire counts two, and
  // ends with more than one link are junctions, each point listed once.
  std::vector<std::uint8_t> listed(points.size());
  std::vector<docPoint> junctions;
  const auto settle = [&](const endFinding& found) {
    std::int32_t links = found.links;
    if (links < 2 && inside.isOnWire(found.point))
      links = 2;
    if (links > 1 && !listed[found.point]) {
      listed[found.point] = 1;
      junctions.push_back({keyMinor(points[found.point]), keyMajor(points[found.point])});
    }
    return links;
  };
  for (std::uint32_t i = 0; i < segments.size(); ++i) {
    gpLineAbs& s = *segments[i];
    s.beginLinks = s.beginConnects ? settle(atBegin[i]) : 0;
    s.endLinks = settle(atEnd[i]);
  }
  return junctions;
}
