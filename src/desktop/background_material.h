#pragma once

#include <QStringList>

struct BackgroundRenderColors;

// The form in which a background reaches a host view: a live gradient through colour texts ("#RRGGBB",
// first to last) at an angle in whole degrees (a solid colour is two equal stops), or transparent (the
// host view is cleared and the desktop shows through). A value.
class BackgroundMaterial
{
public:
    enum class Kind {
        liveGradient,
        transparent,
    };

    static BackgroundMaterial liveGradient(const QStringList &colors, int angle);
    static BackgroundMaterial transparent();
    // The material a render description stands for: transparent when it has no colour texts.
    static BackgroundMaterial fromRenderColors(const BackgroundRenderColors &renderColors);

    Kind kind() const { return m_kind; }
    bool isTransparent() const { return m_kind == Kind::transparent; }
    // Empty and 0 for transparent.
    const QStringList &colors() const { return m_colors; }
    int angle() const { return m_angle; }

    friend bool operator==(const BackgroundMaterial &, const BackgroundMaterial &) = default;

private:
    BackgroundMaterial(Kind kind, QStringList colors, int angle);

    Kind m_kind;
    QStringList m_colors;
    int m_angle;
};
