/*
 * Builds a form for one part of the circuit read out of the drawing, and writes the edited texts
 * back on request. The constructor fills two parallel lists, the fields and the ids of the texts
 * they edit, and apply walks both by one index, so they must grow together. The drawing is held by
 * reference and must outlive the screen. The panel gets its place and becomes visible in paint.
 */
#include "partProperties.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

#include "base/screenMetrics.h"
#include "base/stringIds.h"
#include "circuit/circuit.h"
#include "circuit/circuitEdits.h"
#include "model/gpText.h"
#include "model/schematic.h"
#include "services/resources.h"

namespace {

// The longest text a field takes, in characters: longer ones do not fit a drawing's label.
constexpr int textLimit = 255;

// Tries the primitives in order. An id that is absent or is no text gives an empty string, as does
// a text without a value; the kind test is what makes the cast valid.
std::u16string textOf(const schematic& document, std::uint32_t id) {
  for (const auto& p : document.primitives)
    if (p->id() == id && p->kind == 't')
      return static_cast<const gpText&>(*p).text.value_or(std::u16string());
  return {};
}

// The string id with its "%s" placeholders replaced by arguments, in order; a placeholder's
// replacement is not searched again.
QString formatted(std::uint32_t id, std::initializer_list<std::u16string> arguments) {
  QString text = QString::fromStdU16String(loadString(id));
  qsizetype from = 0;
  for (const std::u16string& argument : arguments) {
    const qsizetype at = text.indexOf(QStringLiteral("%s"), from);
    if (at < 0)
      break;
    const QString replacement = QString::fromStdU16String(argument);
    text.replace(at, 2, replacement);
    // Skips what was just inserted: "%s: %s" with the arguments "%s" and "A" becomes "%s: A",
    // since the second search starts at 2.
    from = at + replacement.size();
  }
  return text;
}

std::u16string decimal(std::size_t number) {
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

} // namespace

partProperties::partProperties(schematic& document, std::uint32_t group, QWidget& parent)
    : document_(document), panel_(new QWidget(&parent)) {
  // part points into this local copy, so it must not be kept after the constructor; only text ids
  // are. An unknown group leaves part null, which gives two disabled fields and no pins.
  const circuit found = readCircuit(document);
  const circuitPart* part = nullptr;
  for (const circuitPart& candidate : found.parts)
    if (candidate.group == group)
      part = &candidate;

  auto* layout = new QVBoxLayout(panel_);
  auto* form = new QFormLayout();
  layout->addLayout(form);
  const auto addField = [&](const QString& label, std::uint32_t textId) {
    auto* field = new QLineEdit(panel_);
    field->setMaxLength(textLimit);
    field->setAccessibleName(label);
    if (textId != 0)
      field->setText(QString::fromStdU16String(textOf(document, textId)));
    else
      field->setEnabled(false); // no text to edit: the part has no value
    auto* caption = new QLabel(label, panel_);
    caption->setBuddy(field);
    form->addRow(caption, field);
    fields_.push_back(field);
    // Id 0 keeps the lists aligned for a field without a text, and apply passes over it.
    textIds_.push_back(textId);
  };
  addField(QString::fromStdU16String(loadString(stringPartDesignator)),
           part ? part->designatorId : 0);
  addField(QString::fromStdU16String(loadString(stringPartValue)),
           part && part->valueId ? *part->valueId : 0);
  if (part)
    for (std::size_t k = 0; k < part->noteIds.size(); ++k)
      addField(formatted(stringPartText, {decimal(k + 1)}), part->noteIds[k]);

  const QString pinsTitle = QString::fromStdU16String(loadString(stringPartPins));
  auto* pinsCaption = new QLabel(pinsTitle, panel_);
  layout->addWidget(pinsCaption);
  pins_ = new QListWidget(panel_);
  pins_->setAccessibleName(pinsTitle);
  pinsCaption->setBuddy(pins_);
  if (part)
    for (const partPin& pin : part->pins) {
      auto* item = new QListWidgetItem(
          formatted(stringPartPin, {pin.number, found.nets.at(pin.net).name}), pins_);
      item->setFlags(Qt::ItemIsEnabled); // shown, not chosen
    }
  layout->addWidget(pins_, 1);
  // The fields take the keyboard first: a double tap opened the screen to edit them.
  if (!fields_.empty() && fields_.front()->isEnabled())
    fields_.front()->setFocus(Qt::OtherFocusReason);
}

// The fields, labels and pin list are the panel's children and go with it. The parent must still
// exist here, or the panel would already be deleted.
partProperties::~partProperties() { delete panel_; }

// Hands over every field that has a text, changed or not, in a single call; the result is
// editTexts's own.
bool partProperties::apply() {
  std::vector<std::pair<std::uint32_t, std::u16string>> changes;
  for (std::size_t k = 0; k < fields_.size(); ++k)
    if (textIds_[k] != 0)
      changes.emplace_back(textIds_[k], fields_[k]->text().toStdU16String());
  return editTexts(document_, changes);
}

void partProperties::paint(QPainter& painter, int width, int height) {
  painter.fillRect(0, 0, width, height, panel_->palette().window());
  const int margin = scaledToScreen(5);
  panel_->setGeometry(margin, margin, width - 2 * margin, height - 2 * margin);
  panel_->show();
}
