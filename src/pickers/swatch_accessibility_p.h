#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

// Assistive technologies see a swatch as a button that is selected while it is the choice. `Button` is a
// QObject class with isSelected(); call installSwatchAccessibility<Button>() from its constructor.
template <typename Button>
class AccessibleSwatch : public QAccessibleWidget
{
public:
    explicit AccessibleSwatch(Button *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State result = QAccessibleWidget::state();
        result.selectable = true;
        result.selected = static_cast<Button *>(widget())->isSelected();
        return result;
    }
};

template <typename Button>
void installSwatchAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
            if (className == QLatin1String(Button::staticMetaObject.className()) && object != nullptr
                && object->isWidgetType())
                return new AccessibleSwatch<Button>(static_cast<Button *>(object));
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}
