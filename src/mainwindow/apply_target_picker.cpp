/*
 * Shows which display a face is applied to and lets the user pick another. The picker lays out a
 * painted label and a painted button, and fills the button's menu with one action per option. A
 * press opens the menu, and a chosen action hands its option to the owner's callback. The shown
 * title changes only through setTitle, which also moves the check mark. Label and button measure
 * and paint with the same text helper, so their size hints match what they draw.
 */
#include "mainwindow/apply_target_picker.h"

#include "kit/graphics/symbols.h"
#include "kit/localization.h"
#include "kit/text/text_line.h"
#include "ui/tovira_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QActionGroup>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr qreal chevronSide = 10; // the caption-2 size
constexpr qreal labelSpacing = 4;
constexpr qreal horizontalPadding = 8;
constexpr qreal verticalPadding = 4;
constexpr qreal cornerRadius = 4;

// Builds the line anew for each measurement and each paint, so a changed title or colour needs no
// cache to be cleared.
kit::TextLine textLine(const QString &text, qreal size, qreal weight, const QColor &color)
{
    kit::TextAttributes attributes;
    attributes.font = kit::Font::systemFont(size, weight);
    attributes.foregroundColor = color;
    return kit::TextLine(kit::AttributedString(text, attributes));
}

// "Apply to", drawn with the design system's text.
class ApplyToLabel : public QWidget
{
public:
    explicit ApplyToLabel(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("applyToLabel"));
        setAccessibleName(kit::tr("Apply to"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        ToviraColors::repaintOnAppearanceChange(this);
    }

    QSize sizeHint() const override
    {
        // Only the metrics count here, so the colour is arbitrary.
        const kit::TextLine line = textLine(kit::tr("Apply to"), 11, kit::FontWeight::medium, Qt::black);
        // The 4 is the left inset at which paintEvent starts the text. Rounding up keeps a
        // fractional width from being cut off.
        return QSize(4 + int(std::ceil(line.advanceWidth())), int(std::ceil(line.ascent() + line.descent())));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const kit::TextLine line = textLine(kit::tr("Apply to"), 11, kit::FontWeight::medium,
            ToviraColors::secondary(ToviraColors::appearanceOf(this)));
        // The y given is the baseline, placed so that the text is centred by its ascent and
        // descent. At a height of 20 with ascent 11 and descent 3 it is 10 + 4 = 14, so the text
        // spans 3 to 17.
        line.draw(painter, QPointF(4, height() / 2.0 + (line.ascent() - line.descent()) / 2));
    }
};

} // namespace

ApplyTargetMenuButton::ApplyTargetMenuButton(QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("applyTargetMenuButton"));
    setAutoRaise(true);
    setCursor(Qt::ArrowCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ToviraColors::repaintOnAppearanceChange(this);
}

// Follows the title's width. A title 40 wide and 13 high gives 8 + 40 + 4 + 10 + 8 = 70 by 4 + 13
// + 4 = 21. The chevron sets the height when the text is lower than it.
QSize ApplyTargetMenuButton::sizeHint() const
{
    const kit::TextLine line = textLine(text(), 11, kit::FontWeight::regular, Qt::black);
    const qreal width = horizontalPadding + line.advanceWidth() + labelSpacing + chevronSide + horizontalPadding;
    const qreal height = verticalPadding + std::max(line.ascent() + line.descent(), chevronSide) + verticalPadding;
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void ApplyTargetMenuButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, ToviraColors::primary(appearance, 0.08));
    const QColor foreground = ToviraColors::primary(appearance);
    const kit::TextLine line = textLine(text(), 11, kit::FontWeight::regular, foreground);
    const qreal middle = height() / 2.0;
    line.draw(painter, QPointF(horizontalPadding, middle + (line.ascent() - line.descent()) / 2));
    kit::SymbolConfiguration configuration;
    configuration.pointSize = chevronSide;
    configuration.color = foreground;
    // The same sum as in sizeHint up to the chevron. Change both together, or the chevron leaves
    // its place at the right padding.
    const qreal x = horizontalPadding + line.advanceWidth() + labelSpacing;
    kit::Symbols::draw(painter, QStringLiteral("chevron.up.chevron.down"),
        QRectF(x, middle - chevronSide / 2, chevronSide, chevronSide), configuration);
}

ApplyTargetPicker::ApplyTargetPicker(const QList<DisplayTargetOption> &options, const QString &title,
    std::function<void(const DisplayTargetOption &)> onPick, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
{
    setObjectName(QStringLiteral("applyTargetPicker"));
    setFixedHeight(rowHeight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(8);
    layout->addWidget(new ApplyToLabel(this), 0, Qt::AlignVCenter);
    m_button = new ApplyTargetMenuButton(this);
    m_button->setAccessibleName(kit::tr("Apply to"));
    // A child of the button, as the action group is of the menu, so all of them go with the
    // picker.
    m_menu = new QMenu(m_button);
    m_menu->setObjectName(QStringLiteral("applyTargetMenu"));
    // To the window manager a menu dropped down from a button. The type is written to the native window, so
    // it is made first; the attribute then stays with the menu.
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        // Tested first so that the type is written once, at the first opening.
        if (!m_menu->testAttribute(Qt::WA_X11NetWmWindowTypeDropDownMenu)) {
            m_menu->winId();
            m_menu->setAttribute(Qt::WA_X11NetWmWindowTypeDropDownMenu);
        }
    });
    // One check mark, on the current target.
    auto *group = new QActionGroup(m_menu);
    group->setExclusive(true);
    for (const DisplayTargetOption &option : options) {
        QAction *action = m_menu->addAction(option.title);
        action->setData(option.id);
        action->setCheckable(true);
        group->addAction(action);
        // Callback and option are captured by copy, as the constructor's references may be gone
        // when the user picks. The pick leaves the button's text alone until the owner calls
        // setTitle.
        connect(action, &QAction::triggered, this, [onPick, option] {
            if (onPick)
                onPick(option);
        });
    }
    connect(m_button, &QAbstractButton::pressed, this, [this] {
        m_menu->popup(m_button->mapToGlobal(QPoint(0, m_button->height())));
        // The press ends in the menu; the button does not stay down.
        m_button->setDown(false);
    });
    // Needs the button and the filled menu: run before the loop, it would find no action to check.
    setTitle(title);
    layout->addWidget(m_button, 0, Qt::AlignVCenter);
    layout->addStretch(1);
}

// Finds the current action by its text, not by the option's id, so the title has to equal an
// option's title exactly. One that matches none leaves every action unchecked.
void ApplyTargetPicker::setTitle(const QString &title)
{
    m_button->setText(title);
    m_button->setAccessibleDescription(title);
    for (QAction *action : m_menu->actions())
        action->setChecked(action->text() == title);
    // The button has a fixed size policy, so a longer or shorter title takes effect only when the
    // layout asks for the size hint again.
    m_button->updateGeometry();
    m_button->update();
}

// The first option with an equal target wins. An empty list, or a target that is not among the
// options, gives the fallback title.
QString ApplyTargetPicker::menuTitle(const QList<DisplayTargetOption> &options, const DisplayApplyTarget &resolved)
{
    for (const DisplayTargetOption &option : options) {
        if (option.target == resolved)
            return option.title;
    }
    return kit::tr("Global");
}
