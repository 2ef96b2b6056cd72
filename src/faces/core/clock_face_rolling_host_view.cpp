/*
 * Keeps a rolling view's layer at the right backing scale and supplies the measuring and signature
 * helpers that its subclasses lay out with. A move to another host or a scale change updates the
 * layer first and then requests a layout, in which the subclasses compare signatures and rebuild
 * if needed. The helpers hold no state of their own.
 */
#include "faces/core/clock_face_rolling_host_view.h"

#include "kit/text/attributed_string.h"
#include "kit/text/text_line.h"
#include "kit/views/view_host.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

#include <algorithm>
#include <cmath>

ClockFaceRollingHostView::ClockFaceRollingHostView()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    layer()->setContentsScale(screen ? screen->devicePixelRatio() : 2.0);
    layer()->setMasksToBounds(false);
}

void ClockFaceRollingHostView::viewDidMoveToHost()
{
    applyRollingBackingScale(*this);
    // Requested even when the scale stayed the same.
    setNeedsLayout();
}

void ClockFaceRollingHostView::viewDidChangeBackingProperties()
{
    applyRollingBackingScale(*this);
    setNeedsLayout();
}

qreal rollingBackingScale(const kit::View &view)
{
    const qreal scale = view.host() ? view.host()->backingScaleFactor() : view.layer()->contentsScale();
    // The finite check is needed because std::max would hand a NaN first argument straight back,
    // and infinity would pass as well.
    return std::isfinite(scale) ? std::max<qreal>(scale, 1.0) : 1.0;
}

qreal applyRollingBackingScale(kit::View &view)
{
    const qreal scale = rollingBackingScale(view);
    if (view.layer()->contentsScale() != scale)
        view.layer()->setContentsScale(scale);
    return scale;
}

QString rollingSignatureNumber(qreal value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // The shortest form of 32 is "32", which becomes "32.0"; 32.5 and exponent forms such as
    // "1e+20" stay as they are, as do infinities and NaN.
    if (std::isfinite(value) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QString rollingSignatureFontName(const kit::Font &font)
{
    return font.postScriptName() + QLatin1Char('#') + QString::number(qHash(font), 16);
}

qreal rollingMeasuredWidth(const QString &text, const kit::Font &font, qreal kern)
{
    kit::TextAttributes attributes;
    attributes.font = font;
    attributes.kern = kern;
    return std::ceil(kit::TextLine(kit::AttributedString(text, attributes)).advanceWidth());
}

qreal rollingLineHeight(const kit::Font &font)
{
    // The descender counts as negative below the baseline, so subtracting it adds its depth: 11.4
    // and -2.9 give 14.3, rounded up to 15.
    return std::ceil(font.ascender() - font.descender());
}
