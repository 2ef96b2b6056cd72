#pragma once

#include "kit/notification_center.h"
#include "ui/tovira_plain_button_style.h"

#include <QColor>

// A colour well of the pickers' custom colours: a small button filled with color(). A click opens the
// application's colour panel (kit::ColorPanel, above other windows, without an opacity control) at that
// colour and makes this well its owner; from then on each colour the panel reports, while the well owns it,
// goes to takeColor(). Opening the panel writes nothing. Main thread.
class ColorWell : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    static constexpr qreal wellWidth = 38;
    static constexpr qreal wellHeight = 22;

    ~ColorWell() override;

    // The colour shown now.
    virtual QColor color() const = 0;
    // Opens the colour panel for this well (what a click does).
    virtual void openColorPanel();
    // A colour picked for this well: stored where the subclass keeps it, then shown.
    void takeColor(const QColor &picked);

    QSize sizeHint() const override;

protected:
    explicit ColorWell(QWidget *parent = nullptr);

    void paintEvent(QPaintEvent *event) override;

private:
    virtual void storeColor(const QColor &picked) = 0;

    kit::NotificationCenter::Token m_panelObserver;
    bool m_observesPanel = false;
};
