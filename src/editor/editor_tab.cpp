/*
 * Supplies the fixed list of editor tabs and maps a tab to its title and icon name.
 */
#include "editor/editor_tab.h"

#include "kit/localization.h"

QList<EditorTab> allEditorTabs()
{
    // Written out by hand, so a new enumerator must be added here as well as to both switches
    // below.
    return { EditorTab::background, EditorTab::watchColor, EditorTab::flapColor, EditorTab::complication,
        EditorTab::moveResize, EditorTab::settings };
}

QString title(EditorTab tab)
{
    // Without a default case, compilers can warn when an enumerator is not handled.
    switch (tab) {
    case EditorTab::background:
        return kit::tr("Background");
    case EditorTab::watchColor:
        return kit::tr("Clock Color");
    case EditorTab::flapColor:
        return kit::tr("Flap Color");
    case EditorTab::complication:
        return kit::tr("Complications");
    case EditorTab::moveResize:
        return kit::tr("Move & Resize");
    case EditorTab::settings:
        return kit::tr("Settings");
    }
    // Reached only by a value outside the enumerators, which gets an empty title.
    return {};
}

QString iconName(EditorTab tab)
{
    switch (tab) {
    case EditorTab::background:
        return QStringLiteral("paintpalette");
    case EditorTab::watchColor:
        return QStringLiteral("paintbrush");
    case EditorTab::flapColor:
        return QStringLiteral("rectangle.split.2x1");
    case EditorTab::complication:
        return QStringLiteral("dial.medium.fill");
    case EditorTab::moveResize:
        return QStringLiteral("arrow.up.and.down.and.arrow.left.and.right");
    case EditorTab::settings:
        return QStringLiteral("slider.horizontal.3");
    }
    return {};
}
