#include "menupanel/menu_quit_row.h"

#include "kit/localization.h"
#include "kit/graphics/rounded_shape.h"
#include "menupanel/menu_panel_parts_p.h"
#include "menupanel/menu_row_controls.h"
#include "ui/tovira_colors.h"

#include <QAction>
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
    m_caps->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_caps, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    const auto quit = [this] {
        if (m_onQuit)
            m_onQuit();
    };
    connect(this, &QAbstractButton::clicked, this, quit);
    // Only while the panel's window is the active one; the caps show it.
    m_quit = new QAction(this);
    m_quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_quit->setShortcutContext(Qt::WindowShortcut);
    connect(m_quit, &QAction::triggered, this, quit);
    addAction(m_quit);
}

QPainterPath MenuQuitRow::highlightShape() const
{
    return kit::RoundedShape::rect(QRectF(rect()), panelCornerRadius, kit::CornerCurve::continuous,
        kit::RoundedShape::bottomLeft | kit::RoundedShape::bottomRight);
}

void MenuQuitRow::paintEvent(QPaintEvent *)
{
    if (!isHovered())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToviraColors::primary(ToviraColors::appearanceOf(this), 0.03));
    painter.drawPath(highlightShape());
}
