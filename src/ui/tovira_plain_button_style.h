#pragma once

#include <QAbstractButton>

// The base of the design system's clickable widgets: a button that draws its label unchanged (no
// pressed, focus or hover look of its own) and shows the pointing-hand cursor while the pointer is over
// it. The cursor goes through kit::CursorStack: one push on entering, one pop on leaving, also when the
// button is hidden or destroyed while hovered. Subclasses draw their label in paintEvent and may read
// isHovered() for a hover look of their own; clicked() fires on release inside, as for any button.
class ToviraPlainButtonStyle : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ToviraPlainButtonStyle(QWidget *parent = nullptr);
    ~ToviraPlainButtonStyle() override;

    bool isHovered() const { return m_hovered; }

signals:
    void hoveredChanged(bool hovered);

protected:
    bool event(QEvent *event) override;
    // The whole widget rectangle takes clicks, transparent parts included.
    bool hitButton(const QPoint &pos) const override;

private:
    void setHovered(bool hovered);

    bool m_hovered = false;
};
