/*
 * Builds a sidebar row in which only the trailing button reacts to clicks, wrapped around a label
 * widget the caller supplies. The row lays out tile, title and button, runs the stored action on a
 * click and passes its disabled state to the button alone. The button paints nothing itself: the
 * label draws the content, and an overlay kept above it draws the hover outline. A hover change
 * starts a fade, and the overlay asks for the fade's current value each time it paints.
 */
#include "mainwindow/sidebar_action_section.h"

#include "mainwindow/sidebar_icon_tile.h"
#include "mainwindow/sidebar_title_view.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_fade.h"
#include "ui/tovira_shape.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace {

constexpr qreal outlineCornerRadius = 6;
constexpr qreal outlineOpacity = 0.14;

// The button's hover outline, above its label.
class ButtonOutline : public QWidget
{
public:
    ButtonOutline(std::function<qreal()> progress, QWidget *parent)
        : QWidget(parent)
        , m_progress(std::move(progress))
    {
        // The overlay covers the whole button; without this it would take the clicks and hover
        // meant for the button.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qreal progress = m_progress();
        if (progress <= 0)
            return;
        QPainter painter(this);
        // The fade scales the full opacity: halfway through, 0.14 × 0.5 gives 0.07.
        const QColor rim = ToviraColors::primary(ToviraColors::appearanceOf(this), outlineOpacity * progress);
        // A stroke 1 wide centred on the widget's very edge would lose its outer half to clipping,
        // so the path is moved in by 0.5 on each side.
        ToviraShape::fillAndRim(painter, ToviraShape::roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                                             outlineCornerRadius), QColor(), rim, 1.0);
    }

private:
    std::function<qreal()> m_progress;
};

} // namespace

SidebarActionButton::SidebarActionButton(QWidget *label, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_label(label)
{
    // Tab reaches the button, but clicking it does not move the keyboard focus there.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Reparenting hands the label to the button, which deletes it through Qt's parent ownership.
    m_label->setParent(this);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Copied once, so the label needs its accessible name before it is passed in; SidebarPillLabel
    // sets its own in its constructor.
    setAccessibleName(m_label->accessibleName());
    // The callback reads m_outlineFade, which is created only on the next line because the fade
    // needs the outline widget. Painting happens later, from the event loop, when both exist.
    m_outline = new ButtonOutline([this] { return outlineProgress(); }, this);
    m_outlineFade = std::make_unique<ToviraFade>(m_outline, 0.0);
    connect(this, &ToviraPlainButtonStyle::hoveredChanged, this, [this](bool hovered) {
        m_outlineFade->animateTo(hovered ? 1.0 : 0.0, outlineAnimation);
    });
}

SidebarActionButton::~SidebarActionButton() = default;

qreal SidebarActionButton::outlineProgress() const
{
    return m_outlineFade->value();
}

QSize SidebarActionButton::sizeHint() const
{
    return m_label->sizeHint();
}

// Deliberately empty so that the base class draws nothing beneath the label.
void SidebarActionButton::paintEvent(QPaintEvent *)
{
}

void SidebarActionButton::resizeEvent(QResizeEvent *event)
{
    ToviraPlainButtonStyle::resizeEvent(event);
    // No layout manages these two children, so both are stretched over the button here, and the
    // outline is raised to stay above the label.
    m_label->setGeometry(rect());
    m_outline->setGeometry(rect());
    m_outline->raise();
}

SidebarActionSection::SidebarActionSection(const QString &icon, const QString &title, const QColor &iconColor,
    qreal horizontalPadding, bool isDisabled, std::function<void()> action, QWidget *label, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_isDisabled(isDisabled)
{
    setAccessibleName(title);
    auto *layout = new QHBoxLayout(this);
    // Layout margins are whole numbers, so the padding is rounded to the nearest one.
    const int padding = int(std::lround(horizontalPadding));
    layout->setContentsMargins(padding, 10, padding, 10);
    layout->setSpacing(10);
    m_tile = new SidebarIconTile(icon, iconColor, this);
    layout->addWidget(m_tile, 0, Qt::AlignVCenter);
    m_titleView = new SidebarTitleView(title, this);
    layout->addWidget(m_titleView, 1, Qt::AlignVCenter);
    // The spacer's minimum length; the stack's own gaps stand on either side of it.
    layout->addSpacing(12);
    m_button = new SidebarActionButton(label, this);
    // Set directly, because setActionDisabled() would return early: m_isDisabled already holds
    // this value.
    m_button->setEnabled(!isDisabled);
    // Calling an empty std::function throws, so a row without an action ignores the click.
    connect(m_button, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
    layout->addWidget(m_button, 0, Qt::AlignVCenter);
}

void SidebarActionSection::setActionDisabled(bool disabled)
{
    if (disabled == m_isDisabled)
        return;
    m_isDisabled = disabled;
    m_button->setEnabled(!disabled);
}
