#pragma once

class QMenuBar;

// Gives the items of the bar's menus the keyboard shortcuts desktop users know (Ctrl+S saves,
// Ctrl+Z undoes, ...), by command id, so they work and show in the menus in every language. Only
// items of the menus get them: a shortcut does exactly what its item does, and only while the
// menu bar offers that item, so the auxiliary screens' bars carry none.
void addShortcuts(QMenuBar& bar);
