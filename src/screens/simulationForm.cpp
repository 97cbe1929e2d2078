/*
 * Turns the figures typed for an analysis into a checked request, or into the index of a bad field
 * with a message. readAnalysisForm does the checking on plain texts and needs no widget;
 * simulationForm owns the widgets, passes their texts to it in read and shows the outcome. The
 * order of the fields ties the parts together: fieldNames, defaultAnalysisTexts and
 * readAnalysisForm must list the figures alike, or a message would land on the wrong field.
 */
#include "simulationForm.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "base/screenMetrics.h"
#include "base/stringIds.h"
#include "circuit/spiceValue.h"
#include "services/resources.h"

namespace {

// A figure's text without blanks, so that "10 ms" reads as "10ms".
std::u16string withoutBlanks(const std::u16string& text) {
  std::u16string result;
  for (char16_t c : text)
    if (c != u' ' && c != u'\u00A0')
      result.push_back(c);
  return result;
}

// Replaces the first %s of the message with the field's name; a translation without %s is returned
// as it stands.
std::u16string withField(std::uint32_t message, std::uint32_t field) {
  std::u16string text = loadString(message);
  if (const auto at = text.find(u"%s"); at != std::u16string::npos)
    text.replace(at, 2, loadString(field));
  return text;
}

// A time or frequency above zero; none for anything else.
std::optional<double> positive(const std::u16string& text, bool frequency) {
  const auto value = readComponentValue(withoutBlanks(text), frequency);
  // The isfinite test is needed beside the comparison: infinity is above zero, and NaN <= 0 is
  // false, so both would pass as figures.
  if (!value || !std::isfinite(value->number) || value->number <= 0)
    return std::nullopt;
  return value->number;
}

constexpr int mostPointsPerDecade = 10000;
// Limits stop time divided by time step: 1 s in steps of 10 ns would be 1e8 steps and is refused,
// while the default texts make 1000.
constexpr double mostTimeSteps = 1e7;

std::vector<std::uint32_t> fieldNames(analysisKind kind) {
  if (kind == analysisKind::transient)
    return {stringStopTime, stringTimeStep};
  return {stringStartFrequency, stringStopFrequency, stringPointsPerDecade};
}

} // namespace

std::vector<std::u16string> defaultAnalysisTexts(analysisKind kind) {
  if (kind == analysisKind::transient)
    return {u"10m", u"10u"};
  return {u"10", u"1Meg", u"20"};
}

std::variant<analysisRequest, analysisFormError>
readAnalysisForm(analysisKind kind, const std::vector<std::u16string>& texts) {
  // A text missing from the list reads as empty, so a short list gives a field error, or a step
  // left to the simulator, and no access past the end.
  const auto text = [&](std::size_t k) { return k < texts.size() ? texts[k] : std::u16string(); };
  analysisRequest request;
  request.kind = kind;
  if (kind == analysisKind::transient) {
    const auto stop = positive(text(0), false);
    if (!stop)
      return analysisFormError{0, withField(stringBadTime, stringStopTime)};
    request.stopTime = *stop;
    if (!withoutBlanks(text(1)).empty()) { // empty: the simulator chooses
      const auto step = positive(text(1), false);
      if (!step)
        return analysisFormError{1, withField(stringBadTime, stringTimeStep)};
      // A step equal to the stop time is refused too. Both limits share one message and blame the
      // step, field 1, even when the stop time is what was mistyped.
      if (*step >= *stop || *stop / *step > mostTimeSteps)
        return analysisFormError{1, loadString(stringStepTooLarge)};
      request.timeStep = *step;
    }
    return request;
  }
  const auto start = positive(text(0), true);
  if (!start)
    return analysisFormError{0, withField(stringBadFrequency, stringStartFrequency)};
  const auto stop = positive(text(1), true);
  if (!stop)
    return analysisFormError{1, withField(stringBadFrequency, stringStopFrequency)};
  // Equal frequencies are refused as well, since a sweep needs a range; the stop field is blamed.
  if (*stop <= *start)
    return analysisFormError{1, loadString(stringFrequencyOrder)};
  // The count is a plain whole number from 1 to mostPointsPerDecade. Blanks are dropped, so "1
  // 000" reads as 1000, but a sign, a point or a scale letter is refused: "1k" is no count here,
  // though it is a frequency.
  const std::u16string points = withoutBlanks(text(2));
  int count = 0;
  bool digits = !points.empty() && points.size() <= 5;
  for (char16_t c : points)
    if (c >= u'0' && c <= u'9')
      count = count * 10 + (c - u'0');
    else
      digits = false;
  if (!digits || count < 1 || count > mostPointsPerDecade)
    return analysisFormError{2, loadString(stringBadPoints)};
  request.startFrequency = *start;
  request.stopFrequency = *stop;
  request.pointsPerDecade = count;
  return request;
}

simulationForm::simulationForm(analysisKind kind, const std::vector<std::u16string>& texts,
                               QWidget& parent, std::function<void()> submit)
    : kind_(kind), panel_(new QWidget(&parent)) {
  auto* layout = new QVBoxLayout(panel_);
  const QString title = QString::fromStdU16String(
      loadString(kind == analysisKind::transient ? stringTransient : stringAcSweep));
  auto* heading = new QLabel(title, panel_);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  layout->addWidget(heading);
  panel_->setAccessibleName(title);
  auto* form = new QFormLayout();
  layout->addLayout(form);
  const std::vector<std::uint32_t> names = fieldNames(kind);
  // Fields are appended in the order of fieldNames, which makes the index in an analysisFormError
  // valid for fields_.
  for (std::size_t k = 0; k < names.size(); ++k) {
    const QString label = QString::fromStdU16String(loadString(names[k]));
    auto* field = new QLineEdit(panel_);
    field->setAccessibleName(label);
    field->setMaxLength(32);
    field->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhNoAutoUppercase);
    if (k < texts.size())
      field->setText(QString::fromStdU16String(texts[k]));
    // An empty submit is not connected, as calling an empty function would throw when Enter is
    // pressed.
    if (submit)
      QObject::connect(field, &QLineEdit::returnPressed, field, submit);
    auto* caption = new QLabel(label, panel_);
    caption->setBuddy(field);
    form->addRow(caption, field);
    fields_.push_back(field);
  }
  problem_ = new QLabel(panel_);
  problem_->setWordWrap(true);
  problem_->setStyleSheet(QStringLiteral("color: #B00000"));
  problem_->setAccessibleName(title);
  problem_->hide();
  layout->addWidget(problem_);
  layout->addStretch(1);
  fields_.front()->setFocus(Qt::OtherFocusReason);
}

// Deleting the panel deletes the fields and labels with it. The form must be destroyed before
// parent, which would otherwise have deleted the panel already.
simulationForm::~simulationForm() { delete panel_; }

std::vector<std::u16string> simulationForm::texts() const {
  std::vector<std::u16string> result;
  for (const QLineEdit* field : fields_)
    result.push_back(field->text().toStdU16String());
  return result;
}

// Success hides the message of an earlier attempt. Failure shows the new one and selects the whole
// text of the field at fault, so that typing replaces it.
std::optional<analysisRequest> simulationForm::read() {
  const auto outcome = readAnalysisForm(kind_, texts());
  if (const auto* request = std::get_if<analysisRequest>(&outcome)) {
    problem_->hide();
    return *request;
  }
  const auto& error = std::get<analysisFormError>(outcome);
  const QString message = QString::fromStdU16String(error.message);
  problem_->setText(message);
  problem_->setAccessibleDescription(message);
  problem_->show();
  QLineEdit* field = fields_.at(error.field);
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
  return std::nullopt;
}

// The panel gets its place at each paint and so follows the client area's size. With a scaled
// margin of 10, a width of 400 leaves it 380.
void simulationForm::paint(QPainter& painter, int width, int height) {
  painter.fillRect(0, 0, width, height, panel_->palette().window());
  const int margin = scaledToScreen(5);
  panel_->setGeometry(margin, margin, width - 2 * margin, height - 2 * margin);
  panel_->show();
}
