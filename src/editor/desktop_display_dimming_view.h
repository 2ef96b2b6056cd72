#pragma once

#include "kit/clock.h"

#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>

// What covers a display other than the edited one while the editor runs: the display darkened, and one
// centred card offering to move editing to this display. A press on the card (acting at mouse-down, once
// per press) calls `onTap`; while a request is under way the card shows a spinner instead of its icon,
// and a refused request (false) brings the icon back. The spinner animates only while switching; the
// hover animation (0.18 s, ease-out) runs on kit::Clock.
//
// Geometry is in points (the widget's coordinates). The card reacts to the pointer over itself and its
// 24-point side margins; the darkened area elsewhere reacts to nothing. The pointing-hand cursor is pushed
// on kit::CursorStack while the card is hovered and popped when the pointer leaves, the view hides or it
// is destroyed. Main thread only.
class DesktopDisplayDimmingView : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal maximumContentWidth = 420;
    static constexpr qreal cardSideMargin = 24;
    static constexpr qreal hoverDuration = 0.18;
    static constexpr qreal hoveredScale = 1.012;

    DesktopDisplayDimmingView(QString displayName, std::function<bool()> onTap, QWidget *parent = nullptr);
    ~DesktopDisplayDimmingView() override;

    QString displayName() const { return m_displayName; }
    bool isHovered() const { return m_isHovered; }
    bool isSwitching() const { return m_isSwitching; }
    // The card as drawn at rest (unscaled), and the area that reacts to the pointer: the card with its side
    // margins, scaled as drawn now.
    QRectF cardRect() const;
    QRectF interactiveRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Layout;
    Layout layout() const;
    void setHovered(bool hovered);
    void performPress();
    void scheduleFrame();
    void frame();
    qreal hoverProgress() const;
    qreal currentScale() const;

    QString m_displayName;
    std::function<bool()> m_onTap;
    bool m_isHovered = false;
    bool m_isSwitching = false;
    bool m_didHandlePress = false;
    // The hover animation: from m_hoverFrom at m_hoverStart (uptime) towards the hover state.
    qreal m_hoverFrom = 0;
    double m_hoverStart = -1;
    kit::Clock::Token m_frameToken = 0;
};
