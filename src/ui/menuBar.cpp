/*
 * Builds the window's menus from menu resources and gives access to the resulting actions.
 * fillMenuBar empties the bar and rebuilds it, handing each popup to fillMenu, which calls itself
 * for nested popups. A command id travels in two ways: captured in the handler that passes it to
 * run, and stored as the action's data, from which commandOf reads it back. The other functions
 * search a resource, walk the finished actions or set a check mark.
 */
#include "menuBar.h"

#include <QMenu>

namespace {

void fillMenu(QMenu& menu, const std::vector<menuItem>& items,
              const std::function<void(commandId)>& run,
              const std::function<void(QMenu&)>& aboutToShow) {
  // Each nested popup gets its own connection, with the menu as context, so the captured reference
  // cannot outlive the menu.
  QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, aboutToShow] { aboutToShow(menu); });
  for (const menuItem& item : items) {
    const QString text = QString::fromStdU16String(item.text);
    switch (item.type) {
    case menuItem::kind::separator:
      menu.addSeparator();
      break;
    case menuItem::kind::popup:
      fillMenu(*menu.addMenu(text), item.items, run, aboutToShow);
      break;
    case menuItem::kind::command: {
      QAction* action = menu.addAction(text);
      const commandId id = item.command;
      action->setData(id);
      QObject::connect(action, &QAction::triggered, &menu, [run, id] { run(id); });
      break;
    }
    }
  }
}

} // namespace

void fillMenuBar(QMenuBar& bar, const menuResource& menu, const std::function<void(commandId)>& run,
                 const std::function<void(QMenu&)>& aboutToShow) {
  // The menus of the bar before go too, with their items and shortcuts; later, since the choice
  // of one of their items may be what replaces the bar.
  for (QAction* action : bar.actions())
    if (QMenu* popup = action->menu(); popup && popup->parent() == &bar)
      popup->deleteLater();
  bar.clear();
  for (const menuItem& item : menu) {
    const QString text = QString::fromStdU16String(item.text);
    // A separator at the top level is skipped.
    if (item.type == menuItem::kind::popup) {
      fillMenu(*bar.addMenu(text), item.items, run, aboutToShow);
    } else if (item.type == menuItem::kind::command) {
      // A top-level command (OK of the auxiliary screens) is a button of the bar itself.
      QAction* action = bar.addAction(text);
      const commandId id = item.command;
      action->setData(id);
      QObject::connect(action, &QAction::triggered, &bar, [run, id] { run(id); });
    }
  }
}

// An empty result stands for not found, so a match with empty text inside a popup does not stop
// the search.
std::u16string commandText(const menuResource& menu, commandId id) {
  for (const menuItem& item : menu) {
    if (item.type == menuItem::kind::command && item.command == id)
      return item.text;
    if (item.type == menuItem::kind::popup)
      if (std::u16string text = commandText(item.items, id); !text.empty())
        return text;
  }
  return {};
}

commandId commandOf(const QAction* action) {
  return action && !action->menu() ? static_cast<commandId>(action->data().toUInt()) : 0;
}

// visit must not delete the action, whose menu is read afterwards.
void forEachMenuItem(const QList<QAction*>& actions, const std::function<void(QAction*)>& visit) {
  for (QAction* action : actions) {
    visit(action);
    if (const QMenu* popup = action->menu())
      forEachMenuItem(popup->actions(), visit);
  }
}

// setChecked emits toggled but not triggered, so marking an item does not run its command.
void setMark(QAction* action, bool marked) {
  action->setCheckable(true);
  action->setChecked(marked);
}
