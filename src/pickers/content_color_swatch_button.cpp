/*
 * Draws one content colour swatch and passes its clicks and hover on to closures. Selection, hover
 * and the custom colour are read through the inputs whenever they are needed, and a missing
 * closure has a fallback. Nothing here watches those values, so the owner calls inputsDidChange()
 * after a change; the button then compares a fresh snapshot with m_shown and repaints if they
 * differ.
 */
#include "pickers/content_color_swatch_button.h"

#include "kit/localization.h"
#include "pickers/copy_color_hex_to_pasteboard.h"
#include "pickers/swatch_accessibility_p.h"

#include <QContextMenuEvent>
#include <QLinearGradient>
#include <QMenu>

// `mode` counts only for the solid kind: passing slate with Kind::custom still gives custom.
ContentColorSwatchButton::ContentColorSwatchButton(
    Kind kind, ContentColorMode mode, Inputs inputs, QWidget *parent)
    : SwatchButton(parent)
    , m_kind(kind)
    , m_mode(kind == Kind::solid
              ? mode
              : (kind == Kind::custom ? ContentColorMode::custom : ContentColorMode::automatic))
    , m_inputs(std::move(inputs))
{
    installSwatchAccessibility<ContentColorSwatchButton>();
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
    takeSelectionState();
    // The starting point for inputsDidChange(), taken once m_inputs is in place.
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
    // Filled in only for a custom swatch that shows its colour, so a colour change behind the
    // placeholder causes no repaint.
    if (m_kind == Kind::custom && shown.showsColor && m_inputs.color)
        shown.color = m_inputs.color();
    return shown;
}

void ContentColorSwatchButton::inputsDidChange()
{
    followState();
    // The hover fade repaints by itself while it runs.
    const Shown now = shownNow();
    // Hover is not part of Shown, so a change of hover alone does not get to this update().
    if (now != m_shown) {
        m_shown = now;
        update();
    }
}

QMenu *ContentColorSwatchButton::copyColorMenu(QWidget *parent) const
{
    if (m_kind != Kind::solid)
        return nullptr;
    auto *menu = new QMenu(parent);
    // Captured by value, so the action needs nothing from the button when it runs.
    const QColor copied = ::color(m_mode);
    menu->addAction(kit::tr("Copy Color"), menu, [copied] { copyColorHexToPasteboard(copied); });
    return menu;
}

void ContentColorSwatchButton::drawFace(QPainter &painter, const QRectF &face) const
{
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
}

void ContentColorSwatchButton::contextMenuEvent(QContextMenuEvent *event)
{
    // Accepted even when there is no menu, so the event does not travel on to the parent widget.
    event->accept();
    QMenu *menu = copyColorMenu(this);
    if (!menu)
        return;
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
