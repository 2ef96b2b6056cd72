#pragma once

#include "kit/notification_center.h"
#include "ui/tovira_plain_button_style.h"

#include <QColor>

class ContentColorPaletteSwatches;

// The colour well of the clock colour picker's custom row: a small button filled with the colour the
// picker shows for the custom swatch. A click opens the application's colour panel (kit::ColorPanel,
// above other windows, without an opacity control) at that colour and makes this well its owner; from
// then on each colour the panel reports, while the well owns it, goes to the picker (takeWellColor).
// Opening the panel writes nothing. Accessible as "Custom content color". Main thread.
class ContentColorWell : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    static constexpr qreal wellWidth = 38;
    static constexpr qreal wellHeight = 22;

    explicit ContentColorWell(ContentColorPaletteSwatches &picker, QWidget *parent = nullptr);
    ~ContentColorWell() override;

    QColor color() const;
    void openColorPanel();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ContentColorPaletteSwatches &m_picker;
    kit::NotificationCenter::Token m_panelObserver;
    bool m_observesPanel = false;
};
