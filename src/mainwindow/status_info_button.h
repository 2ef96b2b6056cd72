#pragma once

#include "mainwindow/status_popover.h"
#include "ui/tovira_plain_button_style.h"

#include <QPointer>
#include <QString>

// The question-mark button of a status row: the symbol "questionmark.circle" at 11 pt, medium weight, in
// the tertiary style. A click toggles its explanation (`showsTooltip`): it opens a StatusPopover over the
// button, and a click while it is shown closes it, as does a click elsewhere. Its accessible name and
// description are the label and hint given. Main thread only.
class StatusInfoButton : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    static constexpr qreal symbolPointSize = 11;

    StatusInfoButton(const QString &explanation, const QString &accessibilityLabel,
        const QString &accessibilityHint, QWidget *parent = nullptr);
    ~StatusInfoButton() override;

    QString explanation() const { return m_explanation; }
    // Whether the explanation is shown.
    bool showsTooltip() const { return m_showsTooltip; }
    // The popover while it is shown; null otherwise.
    StatusPopover *popover() const { return m_popover; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void toggle();

    QString m_explanation;
    bool m_showsTooltip = false;
    QPointer<StatusPopover> m_popover;
};
