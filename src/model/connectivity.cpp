#include "connectivity.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "connectionRules.h"
#include "gpLineAbs.h"
#include "largeBuffer.h"

namespace {

// The pass's own buffers, which on a large drawing run to hundreds of megabytes.
template <typename T> using scratch = std::vector<T, largeBufferAllocator<T>>;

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
template <typename T, typename KeyOf> void sortByKey(scratch<T>& items, KeyOf keyOf) {
  constexpr std::size_t radixThreshold = 4096;
  if (items.size() < radixThreshold) {
    std::stable_sort(items.begin(), items.end(),
                     [&](const T& a, const T& b) { return keyOf(a) < keyOf(b); });
    return;
  }
  constexpr int keyBytes = 8;
  scratch<std::array<std::uint32_t, 256>> counts(keyBytes);
  for (const T& item : items)
    for (int b = 0; b < keyBytes; ++b)
      ++counts[b][(keyOf(item) >> (8 * b)) & 0xFF];
  scratch<T> sorted(items.size());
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

// The points grouped by square buckets over their extent, for slanted wires: a wire visits the
// buckets along its way and tests the few points in each. Buckets are 64 units a side, or larger
// where the points spread so far that a table of such buckets would outgrow the points.
class pointBuckets {
public:
  explicit pointBuckets(const scratch<pointKey>& points);

  int sizeShift() const { return shift_; }
  std::int64_t columnOf(std::int64_t x) const { return (x - originX_) >> shift_; }
  std::int64_t rowOf(std::int64_t y) const { return (y - originY_) >> shift_; }
  std::int64_t columnStart(std::int64_t column) const { return originX_ + (column << shift_); }
  std::int64_t columns() const { return columns_; }
  std::int64_t rows() const { return rows_; }

  // The points of the bucket at (column, row).
  template <typename Visit>
  void forEachIn(std::int64_t column, std::int64_t row, Visit visit) const {
    const auto cell = static_cast<std::size_t>(row * columns_ + column);
    for (std::uint32_t i = start_[cell]; i < start_[cell + 1]; ++i)
      visit(order_[i]);
  }

private:
  int shift_ = 6;
  std::int64_t originX_ = 0, originY_ = 0, columns_ = 0, rows_ = 0;
  scratch<std::uint32_t> start_; // where each bucket's points begin in order_, and the end
  scratch<std::uint32_t> order_; // point indices, bucket by bucket
};

pointBuckets::pointBuckets(const scratch<pointKey>& points) {
  std::int64_t right = INT32_MIN, bottom = INT32_MIN;
  originX_ = originY_ = INT32_MAX;
  for (pointKey p : points) {
    originX_ = std::min<std::int64_t>(originX_, keyMinor(p));
    right = std::max<std::int64_t>(right, keyMinor(p));
    originY_ = std::min<std::int64_t>(originY_, keyMajor(p));
    bottom = std::max<std::int64_t>(bottom, keyMajor(p));
  }
  const auto limit = 4 * static_cast<std::int64_t>(points.size()) + 4096;
  while ((((right - originX_) >> shift_) + 1) * (((bottom - originY_) >> shift_) + 1) > limit)
    ++shift_;
  columns_ = ((right - originX_) >> shift_) + 1;
  rows_ = ((bottom - originY_) >> shift_) + 1;
  // A counting sort of the points by bucket.
  start_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
  const auto cellOf = [&](pointKey p) {
    return static_cast<std::size_t>(rowOf(keyMajor(p)) * columns_ + columnOf(keyMinor(p)));
  };
  for (pointKey p : points)
    ++start_[cellOf(p) + 1];
  for (std::size_t c = 1; c < start_.size(); ++c)
    start_[c] += start_[c - 1];
  order_.resize(points.size());
  scratch<std::uint32_t> next(start_.begin(), start_.end() - 1);
  for (std::uint32_t i = 0; i < points.size(); ++i)
    order_[next[cellOf(points[i])]++] = i;
}

// Every end point, in row order (by y, then x) and in column order (by x, then y), marked when it
// lies inside a wire. Each row and each column is a block of the sorted points; a wire looks up
// its row or column, or the columns it crosses, and searches only within them.
class pointsOnWires {
public:
  explicit pointsOnWires(scratch<pointKey> rows);

  void markInside(const gpLineAbs& wire);
  bool isOnWire(std::size_t row) const { return onWire_[row] != 0; }
  docPoint pointAt(std::size_t row) const { return {keyMinor(rows_[row]), keyMajor(rows_[row])}; }

private:
  struct columnEntry {
    pointKey key; // (x, y)
    std::uint32_t row;
  };
  struct block {
    std::int32_t coordinate; // the y of a row, the x of a column
    std::uint32_t begin, end;
  };

  // The blocks in coordinate order, and where the first block at or after a coordinate is. In a
  // drawing of ordinary size a table answers that directly; otherwise a binary search does.
  static scratch<columnEntry> columnsOf(const scratch<pointKey>& rows);

  class blockTable {
  public:
    template <typename Entry, typename KeyOf> blockTable(const scratch<Entry>& sorted, KeyOf keyOf);
    scratch<block>::const_iterator firstFrom(std::int32_t coordinate) const;
    scratch<block>::const_iterator end() const { return blocks_.end(); }

  private:
    scratch<block> blocks_;
    scratch<std::uint32_t> firstAt_; // by coordinate - first block's coordinate, when made
  };
  void markRow(std::int32_t y, std::int32_t x1, std::int32_t x2);
  void markColumn(std::int32_t x, std::int32_t y1, std::int32_t y2);
  void markSlanted(const gpLineAbs& wire);
  void markSlantedByColumns(const gpLineAbs& wire);
  void markSlantedByBuckets(const gpLineAbs& wire);
  // The entries of a column strictly between two keys of it.
  std::pair<const columnEntry*, const columnEntry*> columnBetween(const block& column, pointKey low,
                                                                  pointKey high) const;

  scratch<pointKey> rows_;
  scratch<columnEntry> columns_;
  blockTable rowBlocks_, columnBlocks_;
  scratch<std::uint8_t> onWire_;        // bytes, not bits: marked in random order
  std::optional<pointBuckets> buckets_; // made when the first slanted wire asks for them
};

pointsOnWires::pointsOnWires(scratch<pointKey> rows)
    : rows_(std::move(rows)), columns_(columnsOf(rows_)),
      rowBlocks_(rows_, [](pointKey k) { return k; }),
      columnBlocks_(columns_, [](const columnEntry& e) { return e.key; }), onWire_(rows_.size()) {}

// The columns are the rows turned: the rows are in (y, x) order already, so a stable sort by x
// alone gives (x, y) order.
scratch<pointsOnWires::columnEntry> pointsOnWires::columnsOf(const scratch<pointKey>& rows) {
  scratch<pointsOnWires::columnEntry> columns;
  columns.reserve(rows.size());
  for (std::uint32_t i = 0; i < rows.size(); ++i)
    columns.push_back({packKey(keyMinor(rows[i]), keyMajor(rows[i])), i});
  sortByKey(columns, [](const pointsOnWires::columnEntry& e) { return e.key >> 32; });
  return columns;
}

template <typename Entry, typename KeyOf>
pointsOnWires::blockTable::blockTable(const scratch<Entry>& sorted, KeyOf keyOf) {
  for (std::uint32_t i = 0; i < sorted.size(); ++i) {
    const std::int32_t major = keyMajor(keyOf(sorted[i]));
    if (blocks_.empty() || blocks_.back().coordinate != major)
      blocks_.push_back({major, i, i});
    blocks_.back().end = i + 1;
  }
  if (blocks_.empty())
    return;
  const std::int64_t first = blocks_.front().coordinate, span = blocks_.back().coordinate - first;
  constexpr std::int64_t largestTable = std::int64_t{1} << 20;
  if (span >=
      std::min<std::int64_t>(largestTable, 16 * static_cast<std::int64_t>(blocks_.size()) + 65536))
    return;
  firstAt_.resize(static_cast<std::size_t>(span) + 1);
  std::uint32_t b = 0;
  for (std::int64_t c = 0; c <= span; ++c) {
    while (blocks_[b].coordinate < first + c)
      ++b;
    firstAt_[static_cast<std::size_t>(c)] = b;
  }
}

scratch<pointsOnWires::block>::const_iterator
pointsOnWires::blockTable::firstFrom(std::int32_t coordinate) const {
  if (!firstAt_.empty()) {
    const std::int64_t offset = std::int64_t{coordinate} - blocks_.front().coordinate;
    if (offset <= 0)
      return blocks_.begin();
    if (offset >= static_cast<std::int64_t>(firstAt_.size()))
      return blocks_.end();
    return blocks_.begin() + firstAt_[static_cast<std::size_t>(offset)];
  }
  return std::lower_bound(blocks_.begin(), blocks_.end(), coordinate,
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
  const auto row = rowBlocks_.firstFrom(y);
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
  const auto column = columnBlocks_.firstFrom(x);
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
  if (!buckets_)
    buckets_.emplace(rows_);
  const auto [left, right] = std::minmax(wire.anchorX, wire.endX);
  const auto [top, bottom] = std::minmax(wire.anchorY, wire.endY);
  const int shift = buckets_->sizeShift();
  const std::int64_t bucketsOnTheWay =
      ((std::int64_t{right} - left) >> shift) + ((std::int64_t{bottom} - top) >> shift) + 2;
  const auto columnsInExtent = columnBlocks_.firstFrom(right) - columnBlocks_.firstFrom(left);
  if (columnsInExtent <= bucketsOnTheWay)
    markSlantedByColumns(wire);
  else
    markSlantedByBuckets(wire);
}

void pointsOnWires::markSlantedByColumns(const gpLineAbs& wire) {
  const auto [left, right] = std::minmax(wire.anchorX, wire.endX);
  for (auto column = columnBlocks_.firstFrom(left);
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
  const pointBuckets& buckets = *buckets_;
  const auto [left, right] = std::minmax(wire.anchorX, wire.endX);
  const std::int64_t firstColumn = std::max<std::int64_t>(0, buckets.columnOf(left));
  const std::int64_t lastColumn = std::min(buckets.columns() - 1, buckets.columnOf(right));
  for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
    // The part of the wire within this strip of buckets, and the rows of buckets it crosses.
    const std::int64_t from = std::max<std::int64_t>(left, buckets.columnStart(column));
    const std::int64_t to = std::min<std::int64_t>(right, buckets.columnStart(column + 1) - 1);
    const auto [low, high] = std::minmax({wireYAt(wire, from), wireYAt(wire, to)});
    const std::int64_t lastRow = std::min(buckets.rows() - 1, buckets.rowOf(high));
    for (std::int64_t row = std::max<std::int64_t>(0, buckets.rowOf(low)); row <= lastRow; ++row) {
      buckets.forEachIn(column, row, [&](std::uint32_t point) {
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

scratch<gpLineAbs*> connectableSegments(primitiveList& primitives) {
  scratch<gpLineAbs*> segments;
  for (auto& p : primitives)
    if (connects(*p))
      segments.push_back(static_cast<gpLineAbs*>(p.get()));
  return segments;
}

scratch<segmentEnd> sortedEnds(const scratch<gpLineAbs*>& segments) {
  scratch<segmentEnd> ends;
  ends.reserve(2 * segments.size());
  for (std::uint32_t i = 0; i < segments.size(); ++i) {
    const gpLineAbs& s = *segments[i];
    const auto own = static_cast<std::uint8_t>(ownEnds(s));
    if (s.beginConnects)
      ends.push_back({packKey(s.anchorY, s.anchorX), i, true, own});
    if (s.endConnects)
      ends.push_back({packKey(s.endY, s.endX), i, false, own});
  }
  sortByKey(ends, [](const segmentEnd& e) { return e.rowKey; });
  return ends;
}

// The distinct end points in row order, and what each segment's ends found there.
struct endLinks {
  scratch<pointKey> points;
  scratch<endFinding> atBegin, atEnd;
};

// Every end at a point links to the other segments' connectable ends there; each distinct point
// is a run of the sorted ends. The findings are kept beside the segments rather than in them, so
// that this pass in point order touches compact arrays only. The sorted ends go when it is done,
// before the larger tables of the points on wires are made.
endLinks linkEnds(const scratch<gpLineAbs*>& segments) {
  const scratch<segmentEnd> ends = sortedEnds(segments);
  endLinks found{{}, scratch<endFinding>(segments.size()), scratch<endFinding>(segments.size())};
  auto& [points, atBegin, atEnd] = found;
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
  return found;
}

} // namespace

std::vector<docPoint> updateConnectivity(primitiveList& primitives) {
  const scratch<gpLineAbs*> segments = connectableSegments(primitives);
  endLinks found = linkEnds(segments);
  const std::size_t pointCount = found.points.size();
  pointsOnWires inside(std::move(found.points));
  for (const gpLineAbs* s : segments)
    if (s->kind == 'w')
      inside.markInside(*s);

  // An end with fewer than two links that rests inside a wire counts two; the points of ends with
  // more than one link are junctions, listed in row order.
  scratch<std::uint8_t> isJunction(pointCount);
  const auto settle = [&](const endFinding& end) {
    std::int32_t links = end.links;
    if (links < 2 && inside.isOnWire(end.point))
      links = 2;
    if (links > 1)
      isJunction[end.point] = 1;
    return links;
  };
  for (std::uint32_t i = 0; i < segments.size(); ++i) {
    gpLineAbs& s = *segments[i];
    s.beginLinks = s.beginConnects ? settle(found.atBegin[i]) : 0;
    s.endLinks = settle(found.atEnd[i]);
  }
  std::vector<docPoint> junctions;
  for (std::uint32_t point = 0; point < pointCount; ++point)
    if (isJunction[point])
      junctions.push_back(inside.pointAt(point));
  return junctions;
}
