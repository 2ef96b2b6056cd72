/*
 * Keeps a gradient pair and a solid colour in step, so that either kind of background has
 * something to show. Both record methods write the two fields together, while the header's plain
 * setters change one alone.
 */
#include "settings/user_settings_fallback_color_state.h"

#include "settings/color_functions.h"

#include <QCoreApplication>
#include <QThread>

const UserSettingsFallbackColorState::ColorPair &UserSettingsFallbackColorState::initialGradientPair()
{
    static const ColorPair pair { colorFromHex(QStringLiteral("#237A5A")),
        colorFromHex(QStringLiteral("#C9553D")) };
    return pair;
}

UserSettingsFallbackColorState::UserSettingsFallbackColorState()
    : m_lastGradientFallbackPair(initialGradientPair())
    , m_lastSolidFallbackColor(interpolateColor(initialGradientPair()[0], initialGradientPair()[1], 0.5))
{
}

UserSettingsFallbackColorState::~UserSettingsFallbackColorState()
{
    // Passes when no application object exists, since there is no main thread to compare with
    // then.
    Q_ASSERT_X(
        !QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread(),
        __FILE__, "released off the main thread");
}

void UserSettingsFallbackColorState::recordGradientColors(
    const std::optional<QColor> &start, const std::optional<QColor> &end)
{
    if (start && end) {
        m_lastGradientFallbackPair = { *start, *end };
        m_lastSolidFallbackColor = interpolateColor(*start, *end, 0.5);
        return;
    }
    // At most one colour is present by now, so testing start first favours neither.
    if (const std::optional<QColor> &only = start ? start : end)
        recordSolidColor(only);
}

void UserSettingsFallbackColorState::recordSolidColor(const std::optional<QColor> &color)
{
    if (!color)
        return;
    m_lastSolidFallbackColor = *color;
    // A pair of equal colours draws as a flat gradient.
    m_lastGradientFallbackPair = { *color, *color };
}
