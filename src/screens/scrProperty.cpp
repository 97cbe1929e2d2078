/*
 * Edits a schematic's description in one text field and shows counts of its primitives in another.
 * The constructor decodes the stored Windows-1251 text and fills both fields, paint places and
 * shows them, and the destructor encodes the text again and hands it to the document if it
 * differs. The document and the parent widget must therefore outlive the screen.
 */
#include "scrProperty.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <array>

#include "base/screenMetrics.h"
#include "base/stringIds.h"
#include "files/labelEncoding.h"
#include "model/graphPrimitive.h"
#include "model/schematic.h"
#include "model/windows1251.h"
#include "services/resources.h"

namespace {

// The longest description the document keeps, in characters.
constexpr qsizetype descriptionLimit = 511;

// A description is one line of the schematic file, so it is one paragraph: Enter types nothing
// and line breaks that arrive otherwise (pasted text) become blanks when it is stored.
class paragraphOnly : public QObject {
public:
  explicit paragraphOnly(QObject* parent) : QObject(parent) {}

protected:
  // Returning true swallows the key before the field sees it. Modifiers are not looked at, so
  // Shift+Enter is stopped too.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress)
      return false;
    const int key = static_cast<const QKeyEvent&>(*event).key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
  }
};

// Breaks are replaced one for one after the cut, so the result keeps to the limit; a pair "\r\n"
// would become two blanks.
std::u16string storedDescription(QString text) {
  text = text.left(descriptionLimit);
  for (QChar& c : text)
    if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
      c = u' ';
  return text.toStdU16String();
}

} // namespace

std::u16string statisticsText(const schematic& document) {
  constexpr std::array<char, 6> kinds = {'l', 'p', 'w', 'c', 'a', 't'};
  // The first count is the total and kinds[k] is counted in counts[k + 1]. Two 'l', one 'w' and
  // one primitive of a kind not listed give {4, 2, 0, 1, 0, 0, 0}.
  std::array<unsigned, 7> counts{static_cast<unsigned>(document.primitives.size())};
  for (const auto& primitive : document.primitives)
    for (std::size_t k = 0; k < kinds.size(); ++k)
      if (primitive->kind == kinds[k])
        ++counts[k + 1];
  return formatNumbers(stringStatistics, counts);
}

scrProperty::scrProperty(schematic& document, QWidget& parent)
    : document_(document), description_(new QPlainTextEdit(&parent)),
      statistics_(new QPlainTextEdit(&parent)) {
  const QString statistics =
      QString::fromStdU16String(statisticsText(document)).replace(QStringLiteral("\r\n"), "\n");
  statistics_->setPlainText(statistics);
  statistics_->setReadOnly(true);
  statistics_->setAccessibleName(QString::fromStdU16String(loadString(stringStatisticsField)));
  statistics_->setAccessibleDescription(statistics);
  const std::u16string description =
      document.description ? decodeWindows1251(*document.description) : std::u16string();
  description_->setPlainText(QString::fromStdU16String(description).left(descriptionLimit));
  description_->setAccessibleName(QString::fromStdU16String(loadString(stringDescriptionField)));
  // The filter is a child of the field and is deleted with it.
  description_->installEventFilter(new paragraphOnly(description_));
}

scrProperty::~scrProperty() {
  // The text has to be read before the field is deleted below. A document without a description
  // compares as an empty one, so leaving an empty field untouched makes no edit.
  std::string description = encodeLabel(storedDescription(description_->toPlainText()));
  // A changed description is an undoable edit of the document: closing it asks to save it.
  if (description != document_.description.value_or(std::string()))
    document_.describe(std::move(description));
  delete description_;
  delete statistics_;
}

void scrProperty::paint(QPainter& painter, int width, int height) {
  painter.fillRect(0, 0, width, height, description_->palette().window());
  // Each field gets half the height less a margin of 5 above and below: unscaled, a height of 320
  // puts this one at 5 and the other at 165, both 150 high.
  description_->setGeometry(scaledToScreen(5), scaledToScreen(5), width - scaledToScreen(10),
                            height / 2 - scaledToScreen(10));
  statistics_->setGeometry(scaledToScreen(5), height / 2 + scaledToScreen(5),
                           width - scaledToScreen(10), height / 2 - scaledToScreen(10));
  description_->show();
  statistics_->show();
}
