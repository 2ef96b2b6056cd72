/*
 * Draws a quit button row and makes it answer to a click and to Ctrl+Q. The key can arrive through
 * event(), when the row itself receives it, or through an event filter that showEvent() places on
 * the enclosing window. Both go to handleQuitKey(), and it and the click signal end in quit().
 */
#include "menupanel/menu_quit_row.h"

#include "kit/graphics/rounded_shape.h"
#include "kit/localization.h"
#include "pickers/menu_panel_parts.h"
#include "pickers/menu_row_controls.h"
#include "ui/tovira_colors.h"

#include <QKeyEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

MenuQuitRow::MenuQuitRow(std::function<void()> onQuit, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_onQuit(std::move(onQuit))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(kit::tr("Quit Tovira"));
    ToviraColors::repaintOnAppearanceChange(this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 6, 14, 10);
    layout->setSpacing(8);
    layout->addWidget(new MenuSymbol(QStringLiteral("power"), 11, kit::FontWeight::semibold, MenuForeground::secondary, 16),
        0, Qt::AlignVCenter);
    layout->addWidget(new MenuText(kit::tr("Quit Tovira"), kit::Font::systemFont(12, kit::FontWeight::medium),
                          MenuForeground::primary),
        0, Qt::AlignVCenter);
    layout->addStretch(1);
    m_caps = new ShortcutKeyCaps({ QStringLiteral("Ctrl"), QStringLiteral("Q") });
    // Lets clicks on the key caps through to the row, which would otherwise not be pressed there.
    m_caps->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_caps, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    connect(this, &QAbstractButton::clicked, this, &MenuQuitRow::quit);
}

void MenuQuitRow::quit()
{
    if (m_onQuit)
        m_onQuit();
}

void MenuQuitRow::showEvent(QShowEvent *event)
{
    // Ctrl+Q is the row's wherever the focus is in its window; the window is known once the row is shown.
    QWidget *top = window();
    // Showing the row again in the same window keeps the filter as it is; in another window the
    // filter moves along. If the row is itself the window, m_window stays null, as event() already
    // sees its keys.
    if (top != m_window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = top != this ? top : nullptr;
        if (m_window)
            m_window->installEventFilter(this);
    }
    ToviraPlainButtonStyle::showEvent(event);
}

bool MenuQuitRow::handleQuitKey(QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // The combination must match exactly, so Ctrl+Shift+Q is left alone, and a hidden row does not
    // take the key.
    if (key->keyCombination() != QKeyCombination(Qt::ControlModifier, Qt::Key_Q) || !isVisible())
        return false;
    // Claiming the override keeps every shortcut out; the press itself follows and quits.
    event->accept();
    // Holding Ctrl+Q gives an accepted override and a press that quits; the repeats that follow
    // are consumed without calling quit() again.
    if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
        quit();
    return true;
}

bool MenuQuitRow::event(QEvent *event)
{
    // Returning true with the event accepted stops it from travelling up to the window, where the
    // filter would handle the same press a second time.
    if (handleQuitKey(event))
        return true;
    return ToviraPlainButtonStyle::event(event);
}

bool MenuQuitRow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && handleQuitKey(event))
        return true;
    return ToviraPlainButtonStyle::eventFilter(watched, event);
}

QPainterPath MenuQuitRow::highlightShape() const
{
    return kit::RoundedShape::rect(QRectF(rect()), panelCornerRadius, kit::CornerCurve::continuous,
        kit::RoundedShape::bottomLeft | kit::RoundedShape::bottomRight);
}

void MenuQuitRow::paintEvent(QPaintEvent *)
{
    // The symbol, text and caps are child widgets that paint themselves, so without hover there is
    // nothing to draw here.
    if (!isHovered())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToviraColors::primary(ToviraColors::appearanceOf(this), 0.03));
    painter.drawPath(highlightShape());
}
