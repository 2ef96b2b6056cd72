/*
 * Picks one concrete style for a material's state and builds the ready-made effects.
 * resolvedStyle() walks the optional styles by priority and derives a fallback from the active
 * style when the wanted one is absent. The presets are function-local statics put together by
 * small helpers that wrap colours in functions, so a colour is computed when the style is applied,
 * not when the preset is made. They are returned by reference: what a caller assigns is what later
 * callers get.
 */
#include "ui/material_style.h"

#include <QGuiApplication>
#include <QPalette>

using MaterialStyle = NSMaterialViewEffect::MaterialStyle;

const QString MaterialStyle::darkenFilterName = QStringLiteral("darkenBlendMode");
const QString MaterialStyle::lightenFilterName = QStringLiteral("lightenBlendMode");
const QString MaterialStyle::destOverFilterName = QStringLiteral("destOver");

QColor srgbGrayColor(qreal white, qreal alpha)
{
    // QColor's RGB is sRGB, so the grey needs no colour-space conversion.
    return QColor::fromRgbF(float(white), float(white), float(white), float(alpha));
}

namespace {

// The colour is captured by value, so the function stays valid after the argument is gone.
std::function<QColor()> fixed(const QColor &color)
{
    return [color] { return color; };
}

std::function<QColor()> grey(qreal white, qreal alpha)
{
    return fixed(srgbGrayColor(white, alpha));
}

// Qt has no calibrated-white space apart from sRGB: the platform's calibrated greys are sRGB greys here.
std::function<QColor()> calibrated(qreal white, qreal alpha)
{
    return grey(white, alpha);
}

// The braces fill MaterialStyle in declaration order, so the two std::nullopt must stay in fifth
// and seventh place, for brightness and bleed.
MaterialStyle style(std::function<QColor()> background, std::function<QColor()> tint,
    std::optional<QString> filter = std::nullopt, std::optional<qreal> saturation = std::nullopt,
    std::optional<qreal> blur = std::nullopt)
{
    return { std::move(background), std::move(tint), std::move(filter), saturation, std::nullopt, blur,
        std::nullopt };
}

MaterialStyle opaqueStyle(std::function<QColor()> background)
{
    return style(std::move(background), fixed(Qt::transparent));
}

// The other states stay absent, so such an effect relies on the fallbacks of resolvedStyle() for
// them.
NSMaterialViewEffect effect(MaterialStyle active)
{
    NSMaterialViewEffect made;
    made.active = std::move(active);
    return made;
}

// The system's keyboard-focus colour: the palette's highlight.
QColor focusColor(qreal alpha = -1)
{
    QColor color = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
    // The default of -1 keeps the palette's own alpha; 0.7 replaces it.
    if (alpha >= 0)
        color.setAlphaF(float(alpha));
    return color;
}

} // namespace

MaterialStyle NSMaterialViewEffect::resolvedStyle(
    bool isActive, bool isEmphasized, bool reduceTransparency, bool increaseContrast) const
{
    // The inner function copies the active background function instead of capturing this, so the
    // returned style may outlive the effect. For subtle(), white at alpha 0.05 becomes solid
    // white.
    const auto opaqueFallback = [this] {
        return opaqueStyle([background = active.backgroundColor] {
            QColor color = background ? background() : QColor();
            color.setAlphaF(1.0f);
            return color;
        });
    };
    // Both accessibility branches return, so an emphasized or inactive material gets the same
    // opaque style as an active one.
    if (increaseContrast)
        return increasedContrast ? *increasedContrast : opaqueFallback();
    if (reduceTransparency)
        return reducedTransparency ? *reducedTransparency : opaqueFallback();
    // Tested before activity: an emphasized material in an inactive window does not get the
    // inactive style.
    if (isEmphasized) {
        if (emphasized)
            return *emphasized;
        MaterialStyle derived = active;
        // An active factor of 2.0 gives 2.4. Without one, as in lightThick(), the result is a
        // plain 1.2, whatever saturation the backdrop has at the time.
        derived.saturationFactor = active.saturationFactor ? *active.saturationFactor * 1.2 : 1.2;
        return derived;
    }
    // An inactive material without an inactive style gets the active one back; NSMaterialView
    // looks at `inactive` itself to tell the two cases apart.
    if (isActive || !inactive)
        return active;
    return *inactive;
}

// The tint has alpha 0 and there are no factors, so the backdrop keeps the blur and saturation it
// already has.
NSMaterialViewEffect &NSMaterialViewEffect::subtle()
{
    static NSMaterialViewEffect preset = effect(style(calibrated(1.0, 0.05), calibrated(1.0, 0.0)));
    return preset;
}

NSMaterialViewEffect &NSMaterialViewEffect::lightUltraThin()
{
    static NSMaterialViewEffect preset
        = effect(style(calibrated(1.0, 0.3), calibrated(0.94, 1.0), MaterialStyle::darkenFilterName));
    return preset;
}

// Every state has its own style, so no fallback applies. The blur is 30 in all three translucent
// states, so a change between them moves only colours and saturation: 1.8 active, 1.2 inactive,
// 2.2 emphasized.
NSMaterialViewEffect &NSMaterialViewEffect::light()
{
    static NSMaterialViewEffect preset = [] {
        const QString darken = MaterialStyle::darkenFilterName;
        NSMaterialViewEffect made = effect(style(grey(0.9647, 0.45), grey(0.9333, 0.5), darken, 1.8, 30));
        made.inactive = style(grey(0.92, 0.6), grey(0.9333, 0.7), darken, 1.2, 30);
        made.emphasized = style(grey(0.95, 0.55), grey(0.9, 0.6), darken, 2.2, 30);
        made.reducedTransparency = opaqueStyle(grey(0.8784, 1.0));
        made.increasedContrast = opaqueStyle(fixed(QColor::fromRgbF(0.8235f, 0.8235f, 0.8235f, 1.0f)));
        // The rim widths stay 0. NSMaterialView::applyRim() still counts the outer line as
        // visible, because its alpha is above 0, and draws it one point wide under increased
        // contrast.
        made.rimColor = { QColor(Qt::transparent), QColor::fromRgbF(1, 1, 1, 0.5f) };
        return made;
    }();
    return preset;
}

NSMaterialViewEffect &NSMaterialViewEffect::dark()
{
    static NSMaterialViewEffect preset = [] {
        const QString lighten = MaterialStyle::lightenFilterName;
        NSMaterialViewEffect made = effect(style(grey(0.2157, 0.45), grey(0.08627, 0.5), lighten, 1.6, 30));
        made.inactive = style(grey(0.18, 0.6), grey(0.08627, 0.7), lighten, 1.2, 30);
        made.emphasized = style(grey(0.24, 0.55), grey(0.1, 0.6), lighten, 2.0, 30);
        made.reducedTransparency = opaqueStyle(grey(0.12, 1.0));
        made.increasedContrast = opaqueStyle(fixed(QColor::fromRgbF(0.09804f, 0.09804f, 0.09804f, 1.0f)));
        // Both colours have some alpha, so increased contrast shows both lines, unlike in light().
        made.rimColor = { QColor::fromRgbF(1, 1, 1, 0.2f), QColor::fromRgbF(0, 0, 0, 0.8f) };
        return made;
    }();
    return preset;
}

NSMaterialViewEffect &NSMaterialViewEffect::lightThick()
{
    static NSMaterialViewEffect preset
        = effect(style(calibrated(0.97, 0.7), calibrated(0.94, 1.0), MaterialStyle::darkenFilterName));
    return preset;
}

NSMaterialViewEffect &NSMaterialViewEffect::lightUltraThick()
{
    static NSMaterialViewEffect preset
        = effect(style(calibrated(0.97, 0.85), calibrated(0.94, 1.0), MaterialStyle::darkenFilterName));
    return preset;
}

NSMaterialViewEffect &NSMaterialViewEffect::lightThin()
{
    static NSMaterialViewEffect preset
        = effect(style(calibrated(1.0, 0.4), calibrated(0.84, 1.0), MaterialStyle::darkenFilterName));
    return preset;
}

NSMaterialViewEffect &NSMaterialViewEffect::darkThin()
{
    static NSMaterialViewEffect preset
        = effect(style(calibrated(0.12, 0.45), calibrated(0.16, 1.0), MaterialStyle::lightenFilterName));
    return preset;
}

NSMaterialViewEffect &NSMaterialViewEffect::darkThick()
{
    static NSMaterialViewEffect preset
        = effect(style(calibrated(0.12, 0.8), calibrated(0.01, 1.0), MaterialStyle::lightenFilterName));
    return preset;
}

NSMaterialViewEffect &NSMaterialViewEffect::selection()
{
    // The focus colour is read at each application, so it follows palette changes.
    static NSMaterialViewEffect preset = effect(style(
        [] { return focusColor(0.7); }, [] { return focusColor(); }, MaterialStyle::destOverFilterName));
    return preset;
}
