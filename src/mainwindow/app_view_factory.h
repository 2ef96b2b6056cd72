#pragma once

// Makes every main window show a new AppView (MainWindowContentSource's makeAppView), keeping the
// source's other handlers. Main thread, at start.
void installAppViewFactory();
