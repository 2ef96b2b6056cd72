#pragma once

#include <QString>

#include <functional>
#include <optional>

// Makes every main window show a new AppView (MainWindowContentSource's makeAppView), keeping the
// source's other handlers. `editingFaceId` says which face the on-desktop editor is editing, if any
// (empty: none ever is). Main thread, at start.
void installAppViewFactory(std::function<std::optional<QString>()> editingFaceId = {});
