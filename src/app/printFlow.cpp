/*
 * Sends a drawing to a printer or to a preview window. Both flows turn away an empty drawing with
 * a message, show the same panel of choices, copy the panel's state into the caller's sheetOptions
 * and pass it to printDocument, which leaves the pages to drawSheets. The print flow draws once,
 * after its dialog is accepted. The preview draws at every paint request, so a changed choice only
 * has to ask the preview widget to update.
 */
#include "printFlow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <functional>

#include "base/messageFlags.h"
#include "base/stringIds.h"
#include "model/schematic.h"
#include "platform/pdfExport.h"
#include "platform/sheetDrawing.h"
#include "services/messages.h"
#include "services/resources.h"

namespace {

QString text(std::uint32_t id) { return QString::fromStdU16String(loadString(id)); }

// The drawing's choices: fitted or at a scale in percent, and the title block. It starts with the
// choices kept and tells `changed` of every change.
class printChoicesPanel : public QWidget {
public:
  // The signals are connected last, so filling in the starting values never calls `changed`, which
  // may also be empty.
  printChoicesPanel(const sheetOptions& options, std::function<void()> changed, bool row)
      : fit_(new QRadioButton(text(stringPrintFitToPage), this)),
        scale_(new QRadioButton(text(stringPrintScale), this)), percent_(new QSpinBox(this)),
        titleBlock_(new QCheckBox(text(stringPrintTitleBlock), this)),
        changed_(std::move(changed)) {
    setWindowTitle(text(stringPrintOptionsTab)); // the print dialog's tab shows it
    setAccessibleName(windowTitle());
    fit_->setAccessibleName(fit_->text());
    scale_->setAccessibleName(scale_->text());
    titleBlock_->setAccessibleName(titleBlock_->text());
    percent_->setAccessibleName(text(stringPrintScale));
    // The range comes before the value: a spin box starts with 0 to 99 and would cut 100 down to
    // 99.
    percent_->setRange(smallestScalePercent, largestScalePercent);
    percent_->setSuffix(QStringLiteral(" %"));
    // A scalePercent of 0 stands for fitting to the page; the box then holds 100, ready for a
    // switch to the scale.
    percent_->setValue(options.scalePercent > 0 ? options.scalePercent : 100);
    (options.scalePercent > 0 ? scale_ : fit_)->setChecked(true);
    percent_->setEnabled(scale_->isChecked());
    titleBlock_->setChecked(options.titleBlock);

    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(scale_);
    scaleRow->addWidget(percent_);
    scaleRow->addStretch();
    QBoxLayout* layout = row ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                             : static_cast<QBoxLayout*>(new QVBoxLayout(this));
    layout->addWidget(fit_);
    layout->addLayout(scaleRow);
    layout->addWidget(titleBlock_);
    layout->addStretch();

    const auto tell = [this] {
      percent_->setEnabled(scale_->isChecked());
      if (changed_)
        changed_();
    };
    // The two radio buttons exclude each other, so every switch between them toggles fit_;
    // connecting scale_ too would report each switch twice.
    connect(fit_, &QRadioButton::toggled, this, tell);
    connect(percent_, &QSpinBox::valueChanged, this, tell);
    connect(titleBlock_, &QCheckBox::toggled, this, tell);
  }

  sheetOptions options() const {
    // While fitting is chosen the percentage is given as 0, so 150 left in the disabled box is not
    // kept.
    return {titleBlock_->isChecked(), scale_->isChecked() ? percent_->value() : 0};
  }

private:
  QRadioButton* fit_;
  QRadioButton* scale_;
  QSpinBox* percent_;
  QCheckBox* titleBlock_;
  std::function<void()> changed_;
};

// Asks for the bounds of the whole drawing, not just the selection, and tells the user when there
// are none, before a dialog opens.
bool hasDrawing(const schematic& document) {
  if (document.documentBounds(false))
    return true;
  showMessage(loadString(stringNothingToPrint), messageInformation);
  return false;
}

} // namespace

bool printDocument(schematic& document, QPrinter& printer, const sheetOptions& options,
                   const progressReport& progress) {
  if (!document.documentBounds(false))
    return false;
  printer.setDocName(QString::fromStdU16String(document.title()));
  printer.setCreator(QStringLiteral("Dravik"));
  // drawSheets gets the printer's own operations as callbacks: one sets the resolution it asks
  // for, the other abandons the job.
  return drawSheets(
      document, printer, [&](int resolution) { printer.setResolution(resolution); }, options,
      pdfExportOptionsFromSettings().removeSelection, progress, [&] { printer.abort(); });
}

void printFlow(QWidget* owner, schematic& document, sheetOptions& choices) {
  if (!hasDrawing(document))
    return;
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, owner);
  auto* panel = new printChoicesPanel(choices, {}, false);
  dialog.setOptionTabs({panel});
  if (dialog.exec() != QDialog::Accepted)
    return;
  // Copied only after acceptance, so a cancelled dialog leaves the caller's choices alone; a print
  // that then fails still keeps them.
  choices = panel->options();
  // A large drawing takes a while: its progress shows. It has no Cancel: Qt's printers on this
  // system send what was drawn when the job ends, so stopping half-way would print half a drawing.
  QProgressDialog progress(text(stringPrinting), QString(), 0, 1, owner);
  progress.setCancelButton(nullptr);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(1000);
  // Reaching the maximum would otherwise reset and hide the dialog while printDocument may still
  // be working.
  progress.setAutoReset(false);
  progress.setAccessibleName(progress.labelText());
  const bool printed =
      printDocument(document, printer, choices, [&](std::int64_t done, std::int64_t total) {
        // The maximum goes first: it starts at 1, and a value such as 3 of 12 would lie outside
        // the old range.
        progress.setMaximum(static_cast<int>(total));
        progress.setValue(static_cast<int>(done));
        return true;
      });
  if (!printed)
    showMessage(loadString(stringPrintFailed), messageError);
}

// Unlike printFlow, this keeps the panel's choices however the window is closed.
void printPreviewFlow(QWidget* owner, schematic& document, sheetOptions& choices) {
  if (!hasDrawing(document))
    return;
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog preview(&printer, owner);
  preview.setAccessibleName(text(stringPrintOptionsTab));
  auto* pages = preview.findChild<QPrintPreviewWidget*>();
  auto* panel = new printChoicesPanel(
      choices,
      [pages] {
        if (pages)
          pages->updatePreview();
      },
      true);
  // The preview's own layout is its toolbar above the pages; the choices go between them. A Qt
  // that lays the dialog out otherwise shows them below.
  if (auto* layout = qobject_cast<QVBoxLayout*>(preview.layout()))
    layout->insertWidget(1, panel);
  else if (preview.layout())
    preview.layout()->addWidget(panel);
  // The choices are read afresh at each request, before printDocument uses them, so the pages
  // follow the panel. The captured references stay valid because exec() returns before the locals
  // go.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&document, &choices, panel](QPrinter* target) {
                     choices = panel->options();
                     printDocument(document, *target, choices);
                   });
  preview.exec();
  choices = panel->options();
}
