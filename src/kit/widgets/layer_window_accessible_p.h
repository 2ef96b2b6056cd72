#pragma once

#include <QAccessibleWidget>

#include <vector>

namespace kit {

class LayerWindow;
class View;

// A LayerWindow for Qt's accessibility, and through Qt's bridge for AT-SPI: a window whose children are
// the AccessibleElement views of its tree, in tree order, depth first, each read by its label (name and
// value), as static text at its place on screen. Hidden views and what lies inside an element are left
// out. The children are looked up in the live tree on every question, so a changed or rebuilt tree needs
// no notice; an element index past the current count is an invalid interface. Interfaces are made only
// when an assistive technology (or a test) asks. Main thread only.
class LayerWindowAccessible final : public QAccessibleWidget
{
public:
    explicit LayerWindowAccessible(LayerWindow *window);
    ~LayerWindowAccessible() override;

    // Makes Qt ask this class for every LayerWindow; once per process.
    static void install();
    // The views `root`'s tree exposes, as above; empty without a root.
    static std::vector<const View *> elements(const View *root);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    LayerWindow *layerWindow() const;

    // The interfaces made for the element indexes so far, registered with Qt, deleted with this one.
    mutable std::vector<QAccessible::Id> m_children;
};

} // namespace kit
