#pragma once

#include <QList>
#include <QString>

// The editor's tabs, in the order the top bar offers them. No selected tab is an absent optional.
enum class EditorTab {
    background,
    watchColor,
    flapColor,
    complication,
    moveResize,
    settings,
};

// Every tab, in declaration order.
QList<EditorTab> allEditorTabs();
// The tab's title in the current language, looked up at every call.
QString title(EditorTab tab);
// The system-symbol name of the tab's icon (kit::Symbols).
QString iconName(EditorTab tab);
