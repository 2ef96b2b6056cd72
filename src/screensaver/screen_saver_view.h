#pragma once

#include "kit/views/view.h"

#include <QRectF>
#include <QSizeF>

#include <memory>

class QPainter;
class QWidget;

// The base of a screen-saver module's view, as the saver host drives it: made with a frame and whether
// it is a preview, started and stopped, resized, asked for its options window. The host is our own
// program (tovira-saver), which calls these operations; nothing here talks to a window system.
//
// The view draws through its layer: the layer's background (opaque black) and then drawRect(), in the
// view's own space (points, y up from the bottom-left corner). The base keeps the animation time interval
// as a value and runs no frame timer of its own: animateOneFrame() is the host's to call.
//
// Main thread only; an identity (not copyable), owned by the host.
class ScreenSaverView : public kit::View
{
public:
    ScreenSaverView(const QRectF &frame, bool isPreview);
    ~ScreenSaverView() override;

    bool isPreview() const { return m_isPreview; }
    bool isAnimating() const { return m_isAnimating; }

    // Seconds between frames that the host asks for; 1/30 unless set.
    double animationTimeInterval() const { return m_animationTimeInterval; }
    void setAnimationTimeInterval(double seconds);

    virtual void startAnimation();
    virtual void stopAnimation();
    virtual void animateOneFrame();

    virtual bool hasConfigureSheet() const;
    // A new options window (not shown) owned by the caller; none by default.
    virtual std::unique_ptr<QWidget> configureSheet();

    // Gives the view a new size, its origin kept. Non-finite or negative sizes are refused.
    virtual void setFrameSize(QSizeF size);

    // Marks the view's own drawing as changed.
    void setNeedsDisplay();

protected:
    // The view's own drawing over `dirtyRect`, y up, after the layer's background. Draws nothing here.
    virtual void drawRect(QPainter &painter, const QRectF &dirtyRect);

private:
    struct Drawing;

    ScreenSaverView(const QRectF &frame, bool isPreview, std::shared_ptr<Drawing> drawing);

    bool m_isPreview;
    bool m_isAnimating = false;
    double m_animationTimeInterval = 1.0 / 30.0;
    // Shared with the layer (and its presentation copies), which outlive the view only as husks.
    std::shared_ptr<Drawing> m_drawing;
};
