#pragma once

#include "kit/views/screen_info.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <optional>

namespace kit {

class ScreenProvider;

// The connected screens and their changes. Main thread only.
//
// Rectangles and points are in points. `frame`/`visibleFrame` of every ScreenInfo are in the y-up global
// space whose origin is the bottom-left corner of the primary screen; the conversions below translate
// between it and the window system's y-down global space (Qt's). See ScreenInfo.
class Screens : public QObject
{
    Q_OBJECT

public:
    explicit Screens(std::unique_ptr<ScreenProvider> provider, QObject *parent = nullptr);
    ~Screens() override;

    // The connected screens, primary first; empty while none is connected.
    QList<ScreenInfo> screens() const;
    std::optional<ScreenInfo> primary() const;
    std::optional<ScreenInfo> screen(quint32 number) const;

    // Conversions against the current primary screen (an empty rectangle while there is none).
    QRectF toYUp(const QRectF &yDown) const;
    QRectF toYDown(const QRectF &yUp) const;
    QPointF toYUp(const QPointF &yDown) const;
    QPointF toYDown(const QPointF &yUp) const;

    // The same against `primaryGeometry`, the primary screen's y-down geometry. Each pair is its own
    // inverse.
    static QRectF toYUp(const QRectF &yDown, const QRectF &primaryGeometry);
    static QRectF toYDown(const QRectF &yUp, const QRectF &primaryGeometry);
    static QPointF toYUp(const QPointF &yDown, const QRectF &primaryGeometry);
    static QPointF toYDown(const QPointF &yUp, const QRectF &primaryGeometry);

signals:
    // Per screen, matched by number. A moved screen has a new frame or visible frame (which also happens
    // to every screen when the primary one changes); a rescaled one a new backing scale.
    void screenAdded(const kit::ScreenInfo &screen);
    void screenRemoved(const kit::ScreenInfo &screen);
    void screenMoved(const kit::ScreenInfo &screen);
    void screenRescaled(const kit::ScreenInfo &screen);
    // After the signals above, once for every change that made any difference (the order, a name or an
    // EDID too). screens() already returns the new list when any of these is emitted.
    void screensChanged();

private:
    void refresh();
    QList<ScreenInfo> read() const;

    std::unique_ptr<ScreenProvider> m_provider;
    QList<ScreenInfo> m_screens;
};

} // namespace kit
