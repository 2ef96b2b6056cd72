#pragma once

#include "pickers/swatch_strip.h"

#include <QList>

class ContentColorSwatchButton;

// A strip (see SwatchStrip) of the clock colour picker's swatches, 34 pt tall. It scrolls only when asked
// to (scrollToCentre), over the duration given.
class ContentColorSwatchRow : public SwatchStrip
{
    Q_OBJECT

public:
    static constexpr qreal height = 34;

    ContentColorSwatchRow(
        const QList<ContentColorSwatchButton *> &buttons, bool compact, QWidget *parent = nullptr);
    ~ContentColorSwatchRow() override;

    QList<ContentColorSwatchButton *> buttons() const { return m_buttons; }

    // Re-reads the inputs of every swatch.
    void inputsDidChange();

private:
    QList<ContentColorSwatchButton *> m_buttons;
};
