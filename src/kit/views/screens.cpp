/*
 * Keeps a snapshot of the connected screens and turns the provider's change notices into signals
 * about single screens. read() fetches the list and fills in the y-up rectangles; refresh() swaps
 * in the new snapshot and compares it with the old one. Queries and the conversions without an
 * explicit primary geometry answer from the snapshot, not from the provider.
 */
#include "kit/views/screens.h"

#include "kit/log.h"
#include "kit/views/screen_provider.h"

#include <algorithm>

namespace kit {

namespace {

// qCInfo calls its category argument, so it is given this function rather than a category object.
const QLoggingCategory &log()
{
    return Log::category("Screens");
}

std::optional<ScreenInfo> find(const QList<ScreenInfo> &screens, quint32 number)
{
    const auto it = std::find_if(screens.begin(), screens.end(),
                                 [number](const ScreenInfo &screen) { return screen.number == number; });
    if (it == screens.end())
        return std::nullopt;
    return *it;
}

QRectF primaryGeometry(const QList<ScreenInfo> &screens)
{
    return screens.isEmpty() ? QRectF() : screens.first().geometry;
}

} // namespace

Screens::Screens(std::unique_ptr<ScreenProvider> provider, QObject *parent)
    : QObject(parent)
    , m_provider(std::move(provider))
    , m_screens(read())
{
    connect(m_provider.get(), &ScreenProvider::changed, this, &Screens::refresh);
}

Screens::~Screens() = default;

QList<ScreenInfo> Screens::screens() const
{
    return m_screens;
}

std::optional<ScreenInfo> Screens::primary() const
{
    if (m_screens.isEmpty())
        return std::nullopt;
    return m_screens.first();
}

std::optional<ScreenInfo> Screens::screen(quint32 number) const
{
    return find(m_screens, number);
}

QRectF Screens::toYUp(const QRectF &yDown) const
{
    return toYUp(yDown, primaryGeometry(m_screens));
}

QRectF Screens::toYDown(const QRectF &yUp) const
{
    return toYDown(yUp, primaryGeometry(m_screens));
}

QPointF Screens::toYUp(const QPointF &yDown) const
{
    return toYUp(yDown, primaryGeometry(m_screens));
}

QPointF Screens::toYDown(const QPointF &yUp) const
{
    return toYDown(yUp, primaryGeometry(m_screens));
}

QRectF Screens::toYUp(const QRectF &yDown, const QRectF &primaryGeometry)
{
    // The bottom edge in y-down becomes the origin in y-up, so the bottom-left corner is the one
    // converted. With a 1920 by 1080 primary at the origin, a rectangle at y 100 with height 200
    // lands at 1080 - 300 = 780.
    const QPointF bottomLeft = toYUp(QPointF(yDown.left(), yDown.top() + yDown.height()), primaryGeometry);
    return QRectF(bottomLeft, yDown.size());
}

QRectF Screens::toYDown(const QRectF &yUp, const QRectF &primaryGeometry)
{
    const QPointF topLeft = toYDown(QPointF(yUp.left(), yUp.top() + yUp.height()), primaryGeometry);
    return QRectF(topLeft, yUp.size());
}

QPointF Screens::toYUp(const QPointF &yDown, const QRectF &primaryGeometry)
{
    // Flips y about the primary screen's bottom edge and measures x from its left edge. With an
    // empty primary rectangle at the origin, x is kept and y only changes sign.
    return QPointF(yDown.x() - primaryGeometry.left(), primaryGeometry.top() + primaryGeometry.height() - yDown.y());
}

QPointF Screens::toYDown(const QPointF &yUp, const QRectF &primaryGeometry)
{
    return QPointF(yUp.x() + primaryGeometry.left(), primaryGeometry.top() + primaryGeometry.height() - yUp.y());
}

QList<ScreenInfo> Screens::read() const
{
    QList<ScreenInfo> screens = m_provider->screens();
    // One primary geometry serves all screens, since they share a single y-up origin.
    const QRectF primary = primaryGeometry(screens);
    for (ScreenInfo &screen : screens) {
        screen.frame = toYUp(screen.geometry, primary);
        screen.visibleFrame = toYUp(screen.availableGeometry, primary);
    }
    return screens;
}

void Screens::refresh()
{
    const QList<ScreenInfo> old = m_screens;
    m_screens = read();
    if (m_screens == old)
        return;

    qCInfo(log) << "screens changed:" << old.size() << "->" << m_screens.size();
    // Removals go out first, carrying the last known values, because the new list no longer holds
    // these screens.
    for (const ScreenInfo &gone : old) {
        if (!find(m_screens, gone.number))
            emit screenRemoved(gone);
    }
    for (const ScreenInfo &screen : m_screens) {
        const std::optional<ScreenInfo> before = find(old, screen.number);
        if (!before) {
            emit screenAdded(screen);
            // A new screen is only announced as added; it has no earlier state to compare with.
            continue;
        }
        // A screen that both moved and was rescaled gets both signals, in this order.
        if (before->frame != screen.frame || before->visibleFrame != screen.visibleFrame)
            emit screenMoved(screen);
        if (before->backingScale != screen.backingScale)
            emit screenRescaled(screen);
    }
    emit screensChanged();
}

} // namespace kit
