/*
 * Gives layer-drawn faces their pixel scale, a fresh root layer, small hour and colour
 * conversions, and two scope-bound transactions. A scale lookup falls back from the named display
 * to the first listed screen and then to 2. The transactions open in the constructor and commit in
 * the destructor, so the layer changes they cover must happen while the object is alive.
 */
#include "faces/core/layer_face_helpers.h"

#include "kit/accessibility_settings.h"
#include "kit/graphics/layer.h"
#include "kit/graphics/transaction.h"
#include "settings/clock_text.h"
#include "settings/display_descriptor.h"

namespace LayerFaceHelpers {

qreal mainScreenScale()
{
    const QList<kit::ScreenInfo> screens = DisplayDescriptor::screens();
    // A scale of zero or less counts as not reported, so callers can divide by the result.
    if (!screens.isEmpty() && screens.first().backingScale > 0)
        return screens.first().backingScale;
    return 2;
}

qreal displayScale(const std::optional<QString> &displayId)
{
    if (const std::optional<kit::ScreenInfo> screen = DisplayDescriptor::screenForDisplayId(displayId);
        screen && screen->backingScale > 0)
        return screen->backingScale;
    return mainScreenScale();
}

std::shared_ptr<kit::Layer> makeRootLayer(const std::shared_ptr<kit::Layer> &previous, QSizeF size)
{
    if (previous)
        previous->removeFromSuperlayer();
    auto root = std::make_shared<kit::Layer>();
    root->setFrame(QRectF(QPointF(), size));
    root->setBackgroundColor(Qt::transparent);
    return root;
}

int displayedHour(int hour)
{
    if (uses24HourClock())
        return hour;
    // Midnight and noon both reach 0 here and show as 12; 13 becomes 1 and 23 becomes 11.
    hour %= 12;
    return hour == 0 ? 12 : hour;
}

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

TickTransaction::TickTransaction(double duration, kit::TimingFunction::Name curve)
{
    kit::Transaction::begin();
    // Read once as the transaction opens: a later change of the preference affects only the next
    // tick.
    kit::Transaction::setDisableActions(kit::AccessibilitySettings::reduceMotion());
    kit::Transaction::setAnimationDuration(duration);
    kit::Transaction::setAnimationTimingFunction(kit::TimingFunction(curve));
}

TickTransaction::~TickTransaction()
{
    kit::Transaction::commit();
}

InstantTransaction::InstantTransaction()
{
    kit::Transaction::begin();
    kit::Transaction::setDisableActions(true);
}

InstantTransaction::~InstantTransaction()
{
    kit::Transaction::commit();
}

} // namespace LayerFaceHelpers
