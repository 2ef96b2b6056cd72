/*
 * Paints a rounded card and its shadow around one content widget. The layout margins keep the
 * content clear of the shadow's room, and cardRect() gives the painting, the shadow and the window
 * mask the same outline. As a panel window the surface asks kit::WindowRoles at each show whether
 * a compositor runs; the answer picks the translucent or the opaque material and sets or clears
 * the mask.
 */
#include "ui/tovira_panel_surface.h"

#include "kit/widgets/window_roles.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_shape.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

ToviraPanelSurface::ToviraPanelSurface(qreal topPadding, qreal bottomPadding, const ToviraSurfaceTone &tone,
    bool showsShadow, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_topPadding(topPadding)
    , m_bottomPadding(bottomPadding)
    , m_tone(tone)
    , m_showsShadow(showsShadow)
    , m_content(content)
{
    setAttribute(Qt::WA_TranslucentBackground);
    ToviraColors::repaintOnAppearanceChange(this);
    auto *layout = new QVBoxLayout(this);
    const QMargins shadow = shadowMargins();
    // Paddings are rounded to whole points, as layout margins are integers: 12.5 becomes 13.
    layout->setContentsMargins(shadow.left(), shadow.top() + int(std::lround(topPadding)), shadow.right(),
        shadow.bottom() + int(std::lround(bottomPadding)));
    layout->setSpacing(0);
    if (content)
        layout->addWidget(content);
}

ToviraPanelSurface::~ToviraPanelSurface() = default;

QMargins ToviraPanelSurface::shadowMargins()
{
    return ToviraShape::shadowMargins(shadowRadius, shadowOffsetY);
}

QRectF ToviraPanelSurface::cardRect() const
{
    return QRectF(rect()).marginsRemoved(QMarginsF(shadowMargins()));
}

void ToviraPanelSurface::makePanelWindow(kit::WindowRoles &roles, kit::WindowRole role)
{
    roles.apply(this, role, kit::WindowOption::Transparent | kit::WindowOption::BlurBehind);
    // showEvent() uses this pointer again, so `roles` must outlive the surface's last show.
    m_roles = &roles;
    m_opaqueMaterial = !roles.isCompositing();
}

QColor ToviraPanelSurface::materialFill(kit::Appearance::Name appearance, bool opaque)
{
    // Without a blur behind it, an ultra-thin material would let busy backdrops through: it is kept dense.
    const bool dark = appearance == kit::Appearance::Name::dark;
    QColor fill = dark ? QColor(34, 34, 38) : QColor(242, 242, 245);
    fill.setAlphaF(opaque ? 1.0f : 0.78f);
    return fill;
}

void ToviraPanelSurface::showEvent(QShowEvent *event)
{
    // The flag has to be refreshed before the mask, which depends on it; a compositor may have
    // started or stopped while the panel was hidden.
    if (m_roles)
        m_opaqueMaterial = !m_roles->isCompositing();
    updateWindowMask();
    QWidget::showEvent(event);
}

void ToviraPanelSurface::resizeEvent(QResizeEvent *event)
{
    updateWindowMask();
    QWidget::resizeEvent(event);
}

void ToviraPanelSurface::updateWindowMask()
{
    // Inside another widget, or before makePanelWindow(), no mask is set.
    if (!m_roles || !isWindow())
        return;
    if (m_opaqueMaterial) {
        // The mask follows the card, not the whole widget, so the shadow margins are cut off too.
        const QPainterPath card = ToviraShape::roundedRect(cardRect(), cornerRadius);
        setMask(QRegion(card.toFillPolygon().toPolygon()));
    } else if (!mask().isEmpty()) {
        clearMask();
    }
}

const QImage &ToviraPanelSurface::shadowImage(qreal scale)
{
    // The image is rebuilt only when the pixel size or the scale changes: 300 by 200 points at
    // scale 2 needs 600 by 400 pixels. The scale is compared too, because 600 by 400 points at
    // scale 1 needs the same pixels but a different shadow.
    const QSize pixels = (QSizeF(size()) * scale).toSize();
    if (m_shadow.size() == pixels && m_shadow.devicePixelRatio() == scale)
        return m_shadow;
    m_shadow = ToviraShape::shadowImage(QSizeF(size()), scale,
        ToviraShape::roundedRect(cardRect(), cornerRadius), ToviraColors::shadow(), shadowRadius, shadowOffsetY);
    return m_shadow;
}

void ToviraPanelSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto appearance = ToviraColors::appearanceOf(this);
    const QRectF card = cardRect();
    const QPainterPath shape = ToviraShape::roundedRect(card, cornerRadius);

    // The shadow stage is always there; without the shadow its colour is clear.
    if (m_showsShadow)
        painter.drawImage(QPointF(0, 0), shadowImage(painter.device()->devicePixelRatioF()));
    painter.fillPath(shape, materialFill(appearance, m_opaqueMaterial));

    QLinearGradient wash(card.topLeft(), card.bottomRight());
    wash.setColorAt(0, m_tone.gradientStart());
    wash.setColorAt(1, m_tone.gradientEnd());
    painter.fillPath(shape, wash);
    ToviraShape::fillAndRim(painter, shape, QColor(), m_tone.rim(appearance), rimWidth);
}
