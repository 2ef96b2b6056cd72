/*
 * Puts a setting row and its switch inside one button, so that a click anywhere is handled in a
 * single place. The row and the switch share the same binding but let mouse events through; the
 * clicked handler writes the value and then has the switch read it again. The button itself paints
 * only the hover tint.
 */
#include "ui/tovira_toggle_setting_row.h"

#include "ui/tovira_colors.h"
#include "ui/tovira_shape.h"
#include "ui/tovira_toggle.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

ToviraToggleSettingRow::ToviraToggleSettingRow(std::optional<QString> icon, const QString &label,
    ToviraSettingRowStyle style, qreal horizontalPadding, qreal verticalPadding, ToviraBinding<bool> isOn,
    QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_isOn(std::move(isOn))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(label);
    ToviraColors::repaintOnAppearanceChange(this);

    m_toggle = new ToviraToggle(label, m_isOn);
    // Every click lands on the row, which flips the value once; the switch only shows it.
    m_toggle->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_row = new ToviraSettingRow(icon, label, style, m_toggle, this);
    m_row->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *layout = new QHBoxLayout(this);
    // Layout margins are whole numbers, so the paddings are rounded to the nearest: 7.5 becomes 8.
    const int h = int(std::lround(horizontalPadding));
    const int v = int(std::lround(verticalPadding));
    layout->setContentsMargins(h, v, h, v);
    layout->addWidget(m_row);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    connect(this, &QAbstractButton::clicked, this, [this] {
        // Flipping needs both halves of the binding, the getter for the current value and the
        // setter for its opposite; without either the click changes nothing.
        if (m_isOn.set && m_isOn.get) {
            m_isOn.set(!m_isOn.get());
        }
        m_toggle->refresh(); // slides the switch, also for a value owner that cannot be observed
    });
}

void ToviraToggleSettingRow::paintEvent(QPaintEvent *)
{
    // A parent paints before its children, so the tint lies behind the row's title and switch.
    if (!isHovered()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const auto appearance = ToviraColors::appearanceOf(this);
    // A card's tint keeps to the row's own rectangle, inside the extra paddings; a plain row's
    // band covers the whole button, paddings included.
    if (m_row->rowStyle() == ToviraSettingRowStyle::card) {
        painter.setBrush(ToviraColors::primary(appearance, 0.035));
        const qreal r = ToviraSettingRow::cardCornerRadius;
        painter.drawPath(ToviraShape::roundedRect(QRectF(m_row->geometry()), r));
    } else {
        painter.fillRect(rect(), ToviraColors::primary(appearance, 0.03));
    }
}
