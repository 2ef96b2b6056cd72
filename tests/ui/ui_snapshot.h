#pragma once

#include "kit/views/appearance.h"

#include <QImage>
#include <QString>

class QWidget;

// Renders `widget` (at its current size) in `appearance` at `scale` device pixels per point, over the
// window background of that appearance, as a user would see it in a panel.
QImage renderInAppearance(QWidget &widget, kit::Appearance::Name appearance, qreal scale);

// The approved PNG `name` in tests/ui/approved.
QString approvedUiImage(const QString &name);

// Checks `widget` light and dark at scales 1 and 2 against "<name>-<light|dark>@<scale>x.png".
void expectMatchesApprovedInBothAppearances(QWidget &widget, const QString &name);

// Mouse input as the window system delivers it (QtTest is not linked).
void mousePress(QWidget *widget, QPoint at);
void mouseMove(QWidget *widget, QPoint at);
void mouseRelease(QWidget *widget, QPoint at);
void mouseClick(QWidget *widget, QPoint at);
// The pointer entering and leaving `widget`.
void hoverEnter(QWidget &widget);
void hoverLeave(QWidget &widget);
