#include "mainwindow/clock_language_picker.h"

#include "kit/graphics/symbols.h"
#include "kit/localization.h"
#include "kit/text/text_line.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_shape.h"

#include <QActionGroup>
#include <QMenu>
#include <QPainter>

#include <cmath>

namespace {

constexpr qreal textSize = 12;
constexpr qreal chevronSide = 10;
constexpr qreal spacing = 4;
constexpr qreal horizontalPadding = 8;
constexpr qreal verticalPadding = 4;
constexpr qreal cornerRadius = 5;

kit::TextLine textLine(const QString &text, const QColor &color)
{
    kit::TextAttributes attributes;
    attributes.font = kit::Font::systemFont(textSize, kit::FontWeight::regular);
    attributes.foregroundColor = color;
    return kit::TextLine(kit::AttributedString(text, attributes));
}

} // namespace

ClockLanguagePicker::ClockLanguagePicker(ToviraBinding<ClockLanguage> selection, QWidget *parent)
    : QToolButton(parent)
    , m_selection(std::move(selection))
{
    setObjectName(QStringLiteral("clockLanguagePicker"));
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(kit::tr("Clock Language"));
    ToviraColors::repaintOnAppearanceChange(this);

    connect(this, &QAbstractButton::pressed, this, [this] { popUp(); });
    refresh();
}

QMenu *ClockLanguagePicker::menu()
{
    // Made at the first pop-up: laying out every language's name, in its own script, costs more than the
    // rest of the settings section, and opening the section would pay it.
    if (m_menu)
        return m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("clockLanguageMenu"));
    auto *group = new QActionGroup(m_menu);
    group->setExclusive(true);
    for (const ClockLanguage language : allCases<ClockLanguage>()) {
        QAction *action = m_menu->addAction(displayName(language));
        action->setCheckable(true);
        action->setData(rawValue(language));
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, language] {
            if (m_selection.set)
                m_selection.set(language);
            refresh();
        });
    }
    refresh();
    return m_menu;
}

void ClockLanguagePicker::refresh()
{
    const ClockLanguage language = m_selection.get ? m_selection.get() : ClockLanguage::system;
    const QString name = displayName(language);
    if (m_menu) {
        for (QAction *action : m_menu->actions())
            action->setChecked(action->data().toString() == rawValue(language));
    }
    if (name == text())
        return;
    setText(name);
    setAccessibleDescription(name);
    updateGeometry();
    update();
}

void ClockLanguagePicker::popUp()
{
    menu();
    QAction *checked = nullptr;
    for (QAction *action : m_menu->actions()) {
        if (action->isChecked())
            checked = action;
    }
    // To the window manager a pop-up menu. The type is written to the native window only when the attribute
    // changes on it: the window is made first, and the attribute (which every menu starts with) set anew.
    if (!m_menu->testAttribute(Qt::WA_WState_Created)) {
        m_menu->winId();
        m_menu->setAttribute(Qt::WA_X11NetWmWindowTypePopupMenu, false);
        m_menu->setAttribute(Qt::WA_X11NetWmWindowTypePopupMenu, true);
    }
    m_menu->setActiveAction(checked);
    // The chosen item over the button, as a pop-up button places its menu; no nested event loop.
    m_menu->popup(mapToGlobal(QPoint(0, 0)), checked);
    // The press ends in the menu; the button does not stay down.
    setDown(false);
}

QSize ClockLanguagePicker::sizeHint() const
{
    const kit::TextLine line = textLine(text(), Qt::black);
    const qreal width = horizontalPadding + line.advanceWidth() + spacing + chevronSide + horizontalPadding;
    const qreal height = verticalPadding + std::max(line.ascent() + line.descent(), chevronSide) + verticalPadding;
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void ClockLanguagePicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
    painter.fillPath(ToviraShape::roundedRect(QRectF(rect()), cornerRadius), ToviraColors::primary(appearance, 0.08));
    const QColor foreground = ToviraColors::primary(appearance);
    const kit::TextLine line = textLine(text(), foreground);
    const qreal middle = height() / 2.0;
    line.draw(painter, QPointF(horizontalPadding, middle + (line.ascent() - line.descent()) / 2));
    kit::SymbolConfiguration configuration;
    configuration.pointSize = chevronSide;
    configuration.color = foreground;
    kit::Symbols::draw(painter, QStringLiteral("chevron.up.chevron.down"),
        QRectF(horizontalPadding + line.advanceWidth() + spacing, middle - chevronSide / 2, chevronSide, chevronSide),
        configuration);
}
