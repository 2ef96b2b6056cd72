#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>

// A window of `size` holding the overlay under test, shown offscreen and painted dark as the main window is.
std::unique_ptr<QWidget> makeHost(QSize size = QSize(720, 760));

// `widget` rendered at `scale` over a fixed backdrop (stripes, so the scrim and material show).
QImage renderOverBackdrop(QWidget &widget, qreal scale);

// The approved PNG `name` in tests/onboarding/approved.
QString approvedOnboardingImage(const QString &name);

// The widgets under `root` of class T named `name`, in creation order.
template <typename T> QList<T *> named(QWidget *root, const char *name)
{
    return root->findChildren<T *>(QString::fromLatin1(name));
}
