/*
 * Draws a capsule-shaped row of tab buttons whose selection lives in a caller's binding, not in
 * the bar. A click writes to the binding, then the bar reads it back and hands the result to the
 * buttons, which fade towards it. Changes made elsewhere arrive through an observation that is
 * renewed after each one, or put off until the bar is shown if it is hidden at the time. Hover
 * takes a similar path: a button reports it to the bar, and the bar tells the buttons which of
 * them shows it.
 */
#include "editor/editor_tab_bar.h"

#include "kit/graphics/symbols.h"
#include "kit/main_queue.h"
#include "kit/observable.h"
#include "kit/text/text_line.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_fade.h"
#include "ui/tovira_panel_surface.h"
#include "ui/tovira_plain_button_style.h"
#include "ui/tovira_shape.h"

#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal iconPointSize = 10;
constexpr qreal iconTitleSpacing = 5;
constexpr qreal labelHorizontalPadding = 10;
constexpr qreal labelVerticalPadding = 6;

// Without a width the line has its natural length, which the size hints measure; with one, a title
// that is too long is cut at its end.
kit::TextLine titleLine(const QString &text, const QColor &color, std::optional<qreal> width = std::nullopt)
{
    const kit::AttributedString string(text, { kit::Font::systemFont(11, kit::FontWeight::medium), color });
    return width ? kit::TextLine(string, *width, kit::TruncationMode::tail) : kit::TextLine(string);
}

QColor white(qreal opacity)
{
    return QColor::fromRgbF(1, 1, 1, float(opacity));
}

} // namespace

// One tab's capsule button. Its fill and label follow two fades: the selection (0…1) and the hover
// (0…1); the selected look wins over the hover look.
class EditorTabButton : public ToviraPlainButtonStyle
{
public:
    EditorTabButton(EditorTabBar &bar, EditorTab tab)
        : ToviraPlainButtonStyle(&bar)
        , m_bar(bar)
        , m_tab(tab)
        , m_selection(this, 0)
        , m_hover(this, 0)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAccessibleName(title(tab));
        // Read from the bar during construction, so the bar must have its flags set before it
        // creates its buttons.
        const bool truncates = m_bar.m_truncatesLabels;
        setSizePolicy(truncates ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Fixed);
        // A title that may not be cut keeps its button at its ideal width, however short of room the row is.
        if (!truncates)
            setMinimumWidth(sizeHint().width());
        connect(this, &QAbstractButton::clicked, this, [this] { m_bar.click(m_tab); });
        connect(this, &ToviraPlainButtonStyle::hoveredChanged, this, [this](bool hovered) {
            m_bar.setHoveredTab(hovered ? std::optional<EditorTab>(m_tab) : std::nullopt);
        });
    }

    EditorTab tab() const { return m_tab; }

    void setSelected(bool selected, bool animated)
    {
        if (animated)
            m_selection.animateTo(selected ? 1 : 0, EditorTabBar::animationDuration);
        else
            m_selection.setValue(selected ? 1 : 0);
    }
    void setHoverShown(bool hovered) { m_hover.animateTo(hovered ? 1 : 0, EditorTabBar::animationDuration); }

    // The hover share shrinks as the selection grows. With selection at 0.25 and hover at 1, the
    // opacity is a quarter of the selected value plus three quarters of the hovered one; at full
    // selection hover adds nothing.
    QColor fillAt(qreal selection, qreal hover) const
    {
        const qreal opacity = EditorTabBar::selectedFillOpacity * selection
            + EditorTabBar::hoveredFillOpacity * hover * (1 - selection);
        return opacity > 0 ? white(opacity) : QColor(Qt::transparent);
    }
    QColor labelAt(qreal selection) const
    {
        return white(EditorTabBar::restingLabelOpacity + (1 - EditorTabBar::restingLabelOpacity) * selection);
    }
    // Uses the values the fades are heading for, so the answer is the same during an animation as
    // after it.
    QColor targetFill() const { return fillAt(m_selection.target(), m_hover.target()); }
    QColor targetLabel() const { return labelAt(m_selection.target()); }

    // The fixed parts take 2 × 10 + 10 + 5 = 35, so a button 100 wide leaves 65 for the title.
    // Below 35 the result is negative, which painting clamps to zero.
    qreal titleRoom() const { return width() - 2 * labelHorizontalPadding - iconPointSize - iconTitleSpacing; }
    bool isTitleTruncated() const
    {
        return m_bar.m_truncatesLabels && titleLine(title(m_tab), Qt::white, titleRoom()).isTruncated();
    }

    QSize sizeHint() const override
    {
        const kit::TextLine text = titleLine(title(m_tab), Qt::white);
        const qreal w = 2 * labelHorizontalPadding + iconPointSize + iconTitleSpacing + text.advanceWidth();
        const qreal h = 2 * labelVerticalPadding + std::max(iconPointSize, text.ascent() + text.descent());
        // Rounded up so that the title is not short of a fraction of a pixel: an advance of 40.3
        // gives 75.3 and a width of 76.
        return QSize(int(std::ceil(w)), int(std::ceil(h)));
    }
    QSize minimumSizeHint() const override
    {
        // Titles that may not be cut make the ideal size the minimum too, so the layout has
        // nothing to squeeze.
        if (!m_bar.m_truncatesLabels)
            return sizeHint();
        // Room for the icon and the ellipsis alone.
        const kit::TextLine ellipsis = titleLine(QStringLiteral("…"), Qt::white);
        const qreal w = 2 * labelHorizontalPadding + iconPointSize + iconTitleSpacing + ellipsis.advanceWidth();
        return QSize(int(std::ceil(w)), sizeHint().height());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The clamps keep the mixed opacities within the range given by the constants, even if a
        // fade's value leaves 0 to 1.
        const qreal selection = std::clamp(m_selection.value(), 0.0, 1.0);
        const QColor fill = fillAt(selection, std::clamp(m_hover.value(), 0.0, 1.0));
        if (fill.alpha() > 0)
            painter.fillPath(ToviraShape::capsule(QRectF(rect())), fill);

        const QColor label = labelAt(selection);
        const kit::TextLine text = titleLine(title(m_tab), label,
            m_bar.m_truncatesLabels ? std::optional<qreal>(std::max(0.0, titleRoom())) : std::nullopt);
        const qreal textHeight = text.ascent() + text.descent();
        kit::SymbolConfiguration symbol;
        symbol.pointSize = iconPointSize;
        symbol.weight = kit::FontWeight::semibold;
        symbol.color = label;
        kit::Symbols::draw(painter, iconName(m_tab),
            QRectF(labelHorizontalPadding, (height() - iconPointSize) / 2, iconPointSize, iconPointSize), symbol);
        // The vertical position is the baseline, hence the added ascent. With a height of 28, an
        // ascent of 10 and a descent of 3, the text block starts at 7.5 and the baseline lies at
        // 17.5.
        text.draw(painter, QPointF(labelHorizontalPadding + iconPointSize + iconTitleSpacing,
                               (height() - textHeight) / 2 + text.ascent()));
    }

private:
    EditorTabBar &m_bar;
    EditorTab m_tab;
    ToviraFade m_selection;
    ToviraFade m_hover;
};

EditorTabBar::EditorTabBar(ToviraBinding<std::optional<EditorTab>> selectedTab, QList<EditorTab> tabs,
    bool allowsDeselectCurrentTab, bool truncatesLabels, bool showsContainerShadow, QWidget *parent)
    : QWidget(parent)
    , m_selectedTab(std::move(selectedTab))
    , m_tabs(std::move(tabs))
    , m_allowsDeselectCurrentTab(allowsDeselectCurrentTab)
    , m_truncatesLabels(truncatesLabels)
    , m_showsContainerShadow(showsContainerShadow)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(truncatesLabels ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    // Extra margin for the shadow, which would otherwise be cut off at the widget's edge.
    // capsuleRect() takes the same amount off again, so the two calculations must stay alike.
    const QMargins room = showsContainerShadow ? ToviraShape::shadowMargins(shadowRadius, shadowOffsetY) : QMargins();
    layout->setContentsMargins(QMargins(int(horizontalPadding), int(verticalPadding), int(horizontalPadding),
                                   int(verticalPadding))
        + room);
    layout->setSpacing(int(spacing));
    for (const EditorTab tab : m_tabs) {
        // The button's constructor makes the bar its parent, so Qt deletes it with the bar and
        // m_buttons holds plain pointers.
        auto *button = new EditorTabButton(*this, tab);
        m_buttons.append(button);
        layout->addWidget(button);
    }
    // The first state is set without a fade; the buttons have to exist by now, as this call goes
    // through m_buttons.
    refreshSelection(false);
    trackSelection();
}

EditorTabBar::~EditorTabBar() = default;

std::optional<EditorTab> EditorTabBar::selectedTab() const
{
    // A binding without a getter counts as no selection.
    return m_selectedTab.get ? m_selectedTab.get() : std::nullopt;
}

EditorTabButton *EditorTabBar::buttonFor(EditorTab tab) const
{
    for (EditorTabButton *button : m_buttons)
        if (button->tab() == tab)
            return button;
    // Null for a tab the bar was not given; the colour and truncation queries check for it and
    // fall back to neutral values.
    return nullptr;
}

QAbstractButton *EditorTabBar::button(EditorTab tab) const
{
    return buttonFor(tab);
}

QColor EditorTabBar::targetFill(EditorTab tab) const
{
    const EditorTabButton *button = buttonFor(tab);
    return button ? button->targetFill() : QColor(Qt::transparent);
}

QColor EditorTabBar::targetLabelColor(EditorTab tab) const
{
    const EditorTabButton *button = buttonFor(tab);
    return button ? button->targetLabel() : QColor();
}

bool EditorTabBar::isTitleTruncated(EditorTab tab) const
{
    const EditorTabButton *button = buttonFor(tab);
    return button && button->isTitleTruncated();
}

QRectF EditorTabBar::capsuleRect() const
{
    const QMargins room = m_showsContainerShadow ? ToviraShape::shadowMargins(shadowRadius, shadowOffsetY) : QMargins();
    return QRectF(rect()).marginsRemoved(room);
}

void EditorTabBar::click(EditorTab tab)
{
    // With deselection allowed, clicking the selected tab stores an absent tab. Without it, the
    // same click falls to the other branch and stores the tab again.
    if (m_allowsDeselectCurrentTab && selectedTab() == tab) {
        if (m_selectedTab.set)
            m_selectedTab.set(std::nullopt);
    } else if (m_selectedTab.set) {
        m_selectedTab.set(tab);
    }
    // Reads the binding back instead of assuming the click took effect, so a setter that refuses
    // the change leaves the old tab highlighted.
    refreshSelection(true);
}

void EditorTabBar::setHoveredTab(std::optional<EditorTab> tab)
{
    m_hoveredTab = tab;
    // An absent tab equals no button's tab, so the same loop also fades every hover out.
    for (EditorTabButton *button : m_buttons)
        button->setHoverShown(tab == button->tab());
}

void EditorTabBar::refreshSelection(bool animated)
{
    const std::optional<EditorTab> selected = selectedTab();
    for (EditorTabButton *button : m_buttons)
        button->setSelected(selected == button->tab(), animated);
}

void EditorTabBar::trackSelection()
{
    // A selection made elsewhere (keys, the bottom panel's close button) shows here on the next turn.
    const std::weak_ptr<int> alive = m_lifetime;
    // The value read is discarded; the read itself is what registers the binding for observation.
    kit::withObservationTracking([this] { selectedTab(); },
        [this, alive] {
            kit::MainQueue::async([this, alive] {
                // Has to come before any use of this: the bar may have been destroyed between the
                // change and this queued call.
                if (!alive.lock())
                    return;
                // Hidden, the bar reads the binding again only when shown: its owner may be gone by then.
                if (!isVisible()) {
                    // Tracking is not renewed on this path, so later changes go unnoticed until
                    // showEvent() reads the binding again.
                    m_isStale = true;
                    return;
                }
                refreshSelection(true);
                // Renews the observation after each handled change, so that the next one is
                // reported too.
                trackSelection();
            });
        });
}

void EditorTabBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_isStale) {
        m_isStale = false;
        // The change happened out of sight, so the buttons jump to it without a fade, and tracking
        // resumes where the hidden bar had dropped it.
        refreshSelection(false);
        trackSelection();
    }
}

void EditorTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = capsuleRect();
    const QPainterPath shape = ToviraShape::capsule(capsule);
    if (m_showsContainerShadow) {
        // The image covers the whole widget, margins included, and is drawn before the capsule so
        // that the fill lies on top of it.
        const QImage shadow = ToviraShape::shadowImage(size(), devicePixelRatioF(), shape.translated(0, 0),
            QColor::fromRgbF(0, 0, 0, float(shadowOpacity)), shadowRadius, shadowOffsetY);
        painter.drawImage(QPointF(0, 0), shadow);
    }
    // White glyphs need the dark material whatever the appearance: on the light one they would not show.
    painter.fillPath(shape, ToviraPanelSurface::materialFill(kit::Appearance::Name::dark, false));
}
