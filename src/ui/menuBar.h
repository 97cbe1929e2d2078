#pragma once

#include <QMenuBar>
#include <functional>

#include "services/commandIds.h"
#include "services/resourceTable.h"

// Fills bar with a menu of the program or of the language pack: each top-level popup becomes a
// menu of the bar, each command an action carrying its id, which triggers run with that id. Before
// a popup opens, aboutToShow is called with it, so the check marks can be set.
void fillMenuBar(QMenuBar& bar, const menuResource& menu, const std::function<void(commandId)>& run,
                 const std::function<void(QMenu&)>& aboutToShow);

// The command id an action carries; 0 for separators and popups.
commandId commandOf(const QAction* action);

// Visits every item of the menus, depth first: the items of a popup after the popup's own item.
void forEachMenuItem(const QList<QAction*>& actions, const std::function<void(QAction*)>& visit);

// The text of the command's item in the menu, searched through its popups; empty when it has none.
std::u16string commandText(const menuResource& menu, commandId id);

// Puts a mark on the action, or takes it away. The action stays checkable either way, so that
// assistive technology reads it as a check item that is checked or not.
void setMark(QAction* action, bool marked);
