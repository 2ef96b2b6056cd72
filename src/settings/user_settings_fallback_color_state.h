#pragma once

#include <QColor>

#include <array>
#include <optional>

// The colours a custom background shows while its own colours are missing: the last gradient pair and
// the last solid colour. They start as the pair "#237A5A", "#C9553D" and the half-way blend of the two,
// and follow the custom colours the user sets. Nothing here is persisted.
//
// Main thread only; an identity owned by the settings store (not copyable).
class UserSettingsFallbackColorState
{
public:
    using ColorPair = std::array<QColor, 2>;

    UserSettingsFallbackColorState();
    ~UserSettingsFallbackColorState();
    UserSettingsFallbackColorState(const UserSettingsFallbackColorState &) = delete;
    UserSettingsFallbackColorState &operator=(const UserSettingsFallbackColorState &) = delete;

    // The process-wide initial pair, made once: "#237A5A" then "#C9553D".
    static const ColorPair &initialGradientPair();

    ColorPair lastGradientFallbackPair() const { return m_lastGradientFallbackPair; }
    void setLastGradientFallbackPair(const ColorPair &pair) { m_lastGradientFallbackPair = pair; }
    QColor lastSolidFallbackColor() const { return m_lastSolidFallbackColor; }
    void setLastSolidFallbackColor(const QColor &color) { m_lastSolidFallbackColor = color; }

    // Both given: the pair becomes (start, end) and the solid colour their 0.5 blend. One given: the
    // pair becomes that colour twice and the solid colour that colour. Neither: nothing changes.
    void recordGradientColors(const std::optional<QColor> &start, const std::optional<QColor> &end);
    // A colour becomes the solid colour and, twice, the pair; none changes nothing.
    void recordSolidColor(const std::optional<QColor> &color);

private:
    ColorPair m_lastGradientFallbackPair;
    QColor m_lastSolidFallbackColor;
};
