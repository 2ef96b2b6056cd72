#include "pickers/content_color_swatch_button.h"

#include "kit/graphics/symbols.h"
#include "kit/localization.h"
#include "pickers/background_palette_text_p.h"
#include "pickers/copy_color_hex_to_pasteboard.h"
#include "pickers/swatch_accessibility_p.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_shape.h"

#include <QContextMenuEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {


void fillDisc(QPainter &painter, const QRectF &rect, const QBrush &brush)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawEllipse(rect);
}

void drawPlaceholder(QPainter &painter, const QRectF &rect, const QWidget *source)
{
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(source);
    fillDisc(painter, rect, ToviraColors::primary(appearance, 0.06));
    painter.setPen(QPen(ToviraColors::primary(appearance, 0.14), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    kit::SymbolConfiguration configuration;
    configuration.pointSize = 10;
    configuration.weight = kit::FontWeight::semibold;
    configuration.color = BackgroundPaletteText::color(BackgroundPaletteText::Style::secondary, source);
    kit::Symbols::draw(painter, QStringLiteral("plus"), QRectF(rect.center() - QPointF(5, 5), QSizeF(10, 10)),
        configuration);
}

} // namespace

ContentColorSwatchButton::ContentColorSwatchButton(
    Kind kind, ContentColorMode mode, Inputs inputs, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_kind(kind)
    , m_mode(kind == Kind::solid
              ? mode
              : (kind == Kind::custom ? ContentColorMode::custom : ContentColorMode::automatic))
    , m_inputs(std::move(inputs))
    , m_hover(this, 0)
{
    installSwatchAccessibility<ContentColorSwatchButton>();
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ToviraColors::repaintOnAppearanceChange(this);
    switch (m_kind) {
    case Kind::automatic:
        break;
    case Kind::solid:
        setAccessibleName(kit::tr("Content color %1").arg(displayName(m_mode)));
        break;
    case Kind::custom:
        setAccessibleName(kit::tr("Content color Custom"));
        setToolTip(kit::tr("Custom"));
        break;
    }
    m_wasSelected = isSelected();
    m_shown = shownNow();
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_inputs.action)
            m_inputs.action();
    });
    connect(this, &ToviraPlainButtonStyle::hoveredChanged, this, [this](bool hovered) {
        if (m_kind != Kind::automatic && m_inputs.onHover)
            m_inputs.onHover(hovered);
    });
}

ContentColorSwatchButton::~ContentColorSwatchButton() = default;

bool ContentColorSwatchButton::isSelected() const
{
    return m_inputs.isSelected && m_inputs.isSelected();
}

bool ContentColorSwatchButton::isShownHovered() const
{
    return m_kind != Kind::automatic && m_inputs.isHovered && m_inputs.isHovered();
}

bool ContentColorSwatchButton::showsColor() const
{
    return m_kind != Kind::custom || (m_inputs.showsColor && m_inputs.showsColor());
}

ContentColorSwatchButton::Shown ContentColorSwatchButton::shownNow() const
{
    Shown shown;
    shown.selected = isSelected();
    shown.showsColor = showsColor();
    if (m_kind == Kind::custom && shown.showsColor && m_inputs.color)
        shown.color = m_inputs.color();
    return shown;
}

void ContentColorSwatchButton::inputsDidChange()
{
    const qreal target = isShownHovered() ? 1.0 : 0.0;
    if (m_hover.target() != target)
        m_hover.animateTo(target, hoverDuration);
    const bool selected = isSelected();
    if (selected != m_wasSelected) {
        m_wasSelected = selected;
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    // The hover fade repaints by itself while it runs.
    const Shown now = shownNow();
    if (now != m_shown) {
        m_shown = now;
        update();
    }
}

QColor ContentColorSwatchButton::ringColor() const
{
    if (isSelected())
        return ToviraColors::accent(this);
    const qreal opacity = 0.15 + (0.35 - 0.15) * m_hover.value();
    return ToviraColors::primary(ToviraColors::appearanceOf(this), opacity);
}

qreal ContentColorSwatchButton::ringWidth() const
{
    return isSelected() ? 2 : 1;
}

QRectF ContentColorSwatchButton::ringRect() const
{
    return QRectF(shadowMargin, shadowMargin, ringSize, ringSize);
}

QMenu *ContentColorSwatchButton::copyColorMenu(QWidget *parent) const
{
    if (m_kind != Kind::solid)
        return nullptr;
    auto *menu = new QMenu(parent);
    const QColor copied = ::color(m_mode);
    menu->addAction(kit::tr("Copy Color"), menu, [copied] { copyColorHexToPasteboard(copied); });
    return menu;
}

QSize ContentColorSwatchButton::sizeHint() const
{
    const int side = int(std::ceil(ringSize + 2 * shadowMargin));
    return QSize(side, side);
}

bool ContentColorSwatchButton::hitButton(const QPoint &pos) const
{
    return ringRect().contains(pos);
}

void ContentColorSwatchButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring = ringRect();
    const qreal inset = (ringSize - faceSize) / 2;
    const QRectF face = ring.adjusted(inset, inset, -inset, -inset);
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);

    const qreal hover = m_kind == Kind::automatic ? 0.0 : m_hover.value();
    if (hover > 0) {
        QPainterPath shape;
        shape.addEllipse(ring.adjusted(-0.5, -0.5, 0.5, 0.5));
        ToviraShape::drawShadow(painter, shape, ToviraColors::primary(appearance, 0.2 * hover), 3 * hover, 1);
    }

    switch (m_kind) {
    case Kind::automatic: {
        QLinearGradient gradient(face.topLeft(), face.bottomRight());
        gradient.setColorAt(0, Qt::white);
        gradient.setColorAt(1, QColor::fromRgbF(0.15f, 0.15f, 0.15f, 1.0f));
        fillDisc(painter, face, gradient);
        break;
    }
    case Kind::solid:
        fillDisc(painter, face, ::color(m_mode));
        break;
    case Kind::custom:
        if (showsColor())
            fillDisc(painter, face, m_inputs.color ? m_inputs.color() : QColor(Qt::white));
        else
            drawPlaceholder(painter, face, this);
        break;
    }

    QPen pen(ringColor(), ringWidth(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring);
}

void ContentColorSwatchButton::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    QMenu *menu = copyColorMenu(this);
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
