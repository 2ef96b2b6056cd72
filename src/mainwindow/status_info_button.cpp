/*
 * Draws a question mark and toggles an explanation popover on click. The popover reports its
 * hiding through a callback that clears both the flag and the pointer, so the state is reset
 * however it was closed and the next click opens a new one.
 */
#include "mainwindow/status_info_button.h"

#include "kit/graphics/symbols.h"
#include "mainwindow/status_line.h"
#include "mainwindow/status_popover.h"
#include "ui/tovira_colors.h"

#include <QPainter>

#include <cmath>

StatusInfoButton::StatusInfoButton(const QString &explanation, const QString &accessibilityLabel,
    const QString &accessibilityHint, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_explanation(explanation)
{
    setAccessibleName(accessibilityLabel);
    setAccessibleDescription(accessibilityHint);
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, &StatusInfoButton::toggle);
    ToviraColors::repaintOnAppearanceChange(this);
}

StatusInfoButton::~StatusInfoButton()
{
    if (StatusPopover *popover = m_popover.data()) {
        // The callback must go first: deleting a visible popover hides it, and the callback would
        // then write to a button that is being destroyed.
        popover->forgetAnchor();
        delete popover;
    }
}

QSize StatusInfoButton::sizeHint() const
{
    const int side = int(std::ceil(symbolPointSize));
    return QSize(side, side);
}

void StatusInfoButton::toggle()
{
    if (m_showsTooltip && m_popover) {
        // Closing hides the popover, and its callback resets the state, so nothing is cleared
        // here.
        m_popover->close();
        return;
    }
    m_showsTooltip = true;
    // Capturing this is sound because the destructor drops the callback before the button's
    // members go.
    auto *popover = new StatusPopover(this, m_explanation, [this] {
        m_showsTooltip = false;
        m_popover = nullptr;
    });
    m_popover = popover;
    popover->show();
}

void StatusInfoButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    kit::SymbolConfiguration symbol;
    symbol.pointSize = symbolPointSize;
    symbol.weight = kit::FontWeight::medium;
    symbol.color = StatusLine::tertiary(ToviraColors::appearanceOf(this));
    kit::Symbols::draw(painter, QStringLiteral("questionmark.circle"), QRectF(rect()), symbol);
}
