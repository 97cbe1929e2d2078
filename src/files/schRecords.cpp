#include "schRecords.h"

#include "labelEncoding.h"
#include "model/visitPrimitive.h"
#include "recordNumbers.h"

namespace {

// The label's line of a record: the text in the label encoding, then a line feed.
void appendLabelLine(std::string& out, const gpHaveText& label) {
  if (label.text)
    appendEncodedLabel(out, *label.text);
  out.push_back('\n');
}

// A plain line also keeps its reserved number; its label is written, though never read back.
void appendRecord(std::string& out, const gpLineAbs& s) {
  recordNumbers record(s.kind);
  record.addUnsigned(s.color)
      .addUnsigned(s.group)
      .addUnsigned(static_cast<std::uint32_t>(s.anchorX))
      .addUnsigned(static_cast<std::uint32_t>(s.anchorY))
      .addUnsigned(static_cast<std::uint32_t>(s.endX))
      .addUnsigned(static_cast<std::uint32_t>(s.endY))
      .addUnsigned(static_cast<std::uint32_t>(s.width));
  if (s.kind == 'l')
    record.addUnsigned(s.reserved);
  record.appendTo(out, ':');
  appendLabelLine(out, s);
}

void appendRecord(std::string& out, const gpCircle& c) {
  recordNumbers('c')
      .addUnsigned(c.color)
      .addUnsigned(c.group)
      .addUnsigned(static_cast<std::uint32_t>(c.anchorX))
      .addUnsigned(static_cast<std::uint32_t>(c.anchorY))
      .addUnsigned(static_cast<std::uint32_t>(c.width))
      .addUnsigned(static_cast<std::uint32_t>(c.radius))
      .addSigned(c.clipX)
      .addSigned(c.clipY)
      .appendTo(out, '\n');
}

void appendRecord(std::string& out, const gpText& t) {
  recordNumbers('t')
      .addUnsigned(t.color)
      .addUnsigned(t.group)
      .addUnsigned(static_cast<std::uint32_t>(t.anchorX))
      .addUnsigned(static_cast<std::uint32_t>(t.anchorY))
      .addUnsigned(static_cast<std::uint32_t>(t.textSize))
      .addSigned(t.textAngle)
      .addUnsigned(t.textAlign)
      .appendTo(out, ':');
  appendLabelLine(out, t);
}

// An area's vertices run on past the eight numbers a run holds, in as many runs as they need.
void appendRecord(std::string& out, const gpArea& a) {
  recordNumbers record('a');
  record.addUnsigned(a.color).addUnsigned(a.group);
  for (const docPoint& v : a.vertices) {
    if (record.room() < 2) {
      record.appendTo(out);
      record.clear();
    }
    record.addUnsigned(static_cast<std::uint32_t>(v.x))
        .addUnsigned(static_cast<std::uint32_t>(v.y));
  }
  record.appendTo(out, '\n');
}

} // namespace

void appendSchRecord(std::string& out, const graphPrimitive& p) {
  visitPrimitive(p, [&out](const auto& concrete) { appendRecord(out, concrete); });
}
