/*
 * Carries out the main window's circuit commands: numbering parts, exporting the parts list or
 * netlist, editing one part's properties and checking the rules. routeCircuitCommand returns true
 * for each id it knows, even when no document is open and nothing happens, and false for the rest.
 * The circuit functions compute the results from the schematic, while this code chooses paths,
 * messages and screens. The rules check outlives its command: checkWindow keeps the findings and
 * hands the chosen one to a callback that selects and shows it in the current document.
 */
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>
#include <set>

#include "base/stringIds.h"
#include "circuit/circuit.h"
#include "circuit/circuitEdits.h"
#include "circuit/netlist.h"
#include "circuit/partsList.h"
#include "circuit/rulesCheck.h"
#include "editor/scrSchematic.h"
#include "exports.h"
#include "files/atomicFile.h"
#include "mainWindow.h"
#include "model/schematic.h"
#include "screens/partProperties.h"
#include "services/circuitFiles.h"
#include "services/messages.h"
#include "services/resources.h"
#include "services/workspace.h"
#include "services/writeFailureText.h"
#include "ui/clientArea.h"
#include "ui/repaint.h"

namespace {

// The rules check's window: the findings in a list beside the drawing. Choosing one selects what
// it concerns and shows it in the editor; the window stays open while the user looks.
class checkWindow : public QDialog {
public:
  checkWindow(QWidget* owner, std::vector<finding> findings, std::function<void(const finding&)> show)
      : QDialog(owner), findings_(std::move(findings)), show_(std::move(show)) {
    // routeCircuitCommand finds the open window by this name, so the two strings must stay equal.
    setObjectName(QStringLiteral("circuitCheck"));
    const QString title = QString::fromStdU16String(loadString(stringCheckTitle));
    setWindowTitle(title);
    setAccessibleName(title);
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setAccessibleName(title);
    for (const finding& f : findings_)
      list_->addItem(QString::fromStdU16String(findingText(f, false)));
    if (findings_.empty()) {
      list_->addItem(QString::fromStdU16String(loadString(stringCheckClean)));
      // The row that reports no findings is enabled but not selectable. Even as the current row it
      // would fail the bounds test below, as 0 < 0 is false, and show_ would not be called.
      list_->item(0)->setFlags(Qt::ItemIsEnabled);
    }
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setAccessibleName(buttons->button(QDialogButtonBox::Close)->text());
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
      if (row >= 0 && static_cast<std::size_t>(row) < findings_.size())
        show_(findings_[static_cast<std::size_t>(row)]);
    });
    // Closing deletes the window with its findings and callback, whether the user closes it or a
    // new check does.
    setAttribute(Qt::WA_DeleteOnClose);
  }

  QListWidget& list() { return *list_; }

private:
  std::vector<finding> findings_;
  std::function<void(const finding&)> show_;
  QListWidget* list_ = nullptr;
};

} // namespace

bool mainWindow::routeCircuitCommand(commandId id) {
  schematic* document = workspace_.document;
  switch (id) {
  case commandAnnotate:
    if (document && !annotate(*document))
      showMessage(loadString(stringNothingToAnnotate), messageInformation);
    return true;
  case commandExportPartsList:
  case commandExportNetlist: {
    if (!document)
      return true;
    const bool parts = id == commandExportPartsList;
    const QString path =
        exportPathInDocuments(*document, parts ? QStringLiteral(".csv") : QStringLiteral(".cir"));
    // Clears an earlier failure, so that the reason added to the error message below belongs to
    // this write.
    forgetWriteFailure();
    const std::string text = parts ? partsListCsv(*document)
                                   : writeNetlist(*document, document->title(),
                                                  programModelLibrary())
                                         .text;
    if (writeFileAtomically(std::filesystem::path(QFile::encodeName(path).toStdString()), text))
      showMessage(formatString(parts ? stringPartsListSaved : stringNetlistSaved,
                               path.toStdU16String()),
                  messageInformation);
    else
      showMessage(withLastWriteFailure(loadString(stringExportError)), messageError);
    return true;
  }
  case commandPartProperties: {
    // The part whose designator is selected: a double tap on a part selects it whole.
    if (!document)
      return true;
    // The first part in readCircuit's order with a selected designator wins: once group is set,
    // the !group test blocks further matches, though the loops run on. Being optional, it tells a
    // group numbered 0 from no match.
    std::optional<std::uint32_t> group;
    for (const circuitPart& part : readCircuit(*document).parts)
      for (const auto& p : document->primitives)
        if (!group && p->id() == part.designatorId && p->selection != 0)
          group = part.group;
    if (!group)
      showMessage(loadString(stringNoPartThere), messageInformation);
    else
      openAuxiliaryScreen(menuPartProperties,
                          std::make_unique<partProperties>(*document, *group, *client_));
    return true;
  }
  case commandPartApply:
    // OK: the fields' texts become the part's as one step; Cancel (Close) leaves without it.
    if (auto* properties = dynamic_cast<partProperties*>(screens_.active())) {
      // The fields are applied while the screen is still active, since properties belongs to the
      // screen being left.
      properties->apply();
      leaveAuxiliaryScreen();
    }
    return true;
  case commandCheck: {
    if (!document)
      return true;
    if (auto* open = findChild<QDialog*>(QStringLiteral("circuitCheck")))
      open->close(); // a fresh check replaces the last one's findings
    // The callback captures the main window, not the document: the list stays open while documents
    // may be switched or closed, so the current one is looked up at each choice.
    auto* window = new checkWindow(this, checkRules(*document), [this](const finding& f) {
      schematic* current = workspace_.document;
      if (!current)
        return;
      const std::set<std::uint32_t> ids(f.ids.begin(), f.ids.end());
      current->selectNone();
      for (auto& p : current->primitives)
        if (ids.contains(p->id()))
          p->selection = 1;
      // Without ids there is nothing to select, so the view goes to the finding's place with 64
      // units on each side: a place at 100, 200 gives the rectangle from 36, 136 to 164, 264.
      if (scrSchematic* e = editor()) {
        if (!ids.empty())
          e->view().showSelected();
        else
          e->view().fitRect(docRect{f.place.x - 64, f.place.y - 64, f.place.x + 64,
                                    f.place.y + 64});
      }
      updateUndoItems();
      requestRepaint(false);
    });
    window->resize(width(), height() / 3);
    window->show();
    return true;
  }
  default:
    return false;
  }
}
