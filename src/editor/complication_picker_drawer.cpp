/*
 * Builds the picker panel once in the constructor, as a fixed header row above a scrolling column
 * of card grids, and afterwards changes only its marks and texts. Clicks on a card or on Reset
 * write through the model and then call refresh(), which reads the shown kind back and hands it to
 * the title, the Reset button and the cards. refresh() also watches the binding, so a change from
 * elsewhere takes the same path one turn later. Shadows are painted by the widgets behind: the
 * card area draws those of the cards, and the drawer draws its own from a cached image.
 */
#include "editor/complication_picker_drawer.h"

#include "editor/complication_card_preview.h"
#include "kit/graphics/symbols.h"
#include "kit/localization.h"
#include "kit/main_queue.h"
#include "kit/observable.h"
#include "kit/text/text_line.h"
#include "ui/adaptive_grid.h"
#include "ui/tovira_fade.h"
#include "ui/tovira_panel_surface.h"
#include "ui/tovira_plain_button_style.h"
#include "ui/tovira_shape.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// shadowMargins() and the cached shadow image both use this radius and offset, so the room kept
// around the background and the blur drawn into it change together.
constexpr qreal kShadowRadius = 18;
constexpr qreal kShadowOffsetY = 8;
// Shared by the header row, the section titles and the grids, which keeps their left edges on one
// line.
constexpr int kSideInset = 16;
constexpr double kResetHoverDuration = 0.15;

QColor white(qreal opacity)
{
    return QColor::fromRgbF(1, 1, 1, float(opacity));
}

// The colour is part of the line, so showing a text at another opacity means building a new line;
// its measurements stay the same.
kit::TextLine line(const QString &text, qreal size, qreal weight, const QColor &color, qreal kern = 0)
{
    return kit::TextLine(kit::AttributedString(text, { kit::Font::systemFont(size, weight), color, kern }));
}

qreal lineHeight(const kit::TextLine &text)
{
    return text.ascent() + text.descent();
}

// Rounds up because widget sizes are whole numbers and rounding down would cut off the last
// fraction of a glyph: 61.2 by 14.5 becomes 62 by 15.
QSize ceilSize(qreal width, qreal height)
{
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

// The symbol gets a square whose side is the point size: size 10 around (11, 11) fills (6, 6) to
// (16, 16).
void drawSymbol(QPainter &painter, const QString &name, QPointF center, qreal pointSize, qreal weight,
    const QColor &color)
{
    kit::SymbolConfiguration symbol;
    symbol.pointSize = pointSize;
    symbol.weight = weight;
    symbol.color = color;
    kit::Symbols::draw(painter, name,
        QRectF(center - QPointF(pointSize / 2, pointSize / 2), QSizeF(pointSize, pointSize)), symbol);
}

// A card grid: adaptive columns of 148 to 172 points, 14 apart, rows 14 apart, inset at both sides.
QWidget *makeGrid(const QList<ComplicationCardPreview *> &cards)
{
    // Created without a parent; the layout it is added to later adopts it.
    auto *grid = new QWidget;
    auto *layout = new AdaptiveGrid(ComplicationPickerDrawer::cardMinimumWidth, ComplicationPickerDrawer::cardSpacing,
        ComplicationPickerDrawer::cardSpacing, grid);
    // The minimum width decides how many columns can fit: a 620-point background leaves 588 inside
    // the insets, where three columns need 3 × 148 + 2 × 14 = 472 and four would need 634.
    layout->setMaximumWidth(ComplicationPickerDrawer::cardMaximumWidth);
    layout->setContentsMargins(kSideInset, 0, kSideInset, 0);
    for (ComplicationCardPreview *card : cards)
        layout->addWidget(card);
    return grid;
}

// A section's title: the category's name upper-cased, tracked 0.8, inset at both sides.
class SectionTitle : public QWidget
{
public:
    // Upper-casing follows the default locale's rules and affects only the painted line; the
    // accessible name keeps the text as given.
    explicit SectionTitle(const QString &text)
        : m_line(line(QLocale().toUpper(text), 10, kit::FontWeight::semibold, white(0.42), 0.8))
    {
        setAccessibleName(text);
        setFixedHeight(int(std::ceil(lineHeight(m_line))));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        return ceilSize(kSideInset + m_line.advanceWidth() + kSideInset, lineHeight(m_line));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The y passed is the ascent, which puts the top of the line at the top of the widget.
        m_line.draw(painter, QPointF(kSideInset, m_line.ascent()));
    }

private:
    kit::TextLine m_line;
};

// The card area's scroll view: as tall as its content at the width given, at most the drawer's limit.
class CardScrollArea : public QScrollArea
{
public:
    explicit CardScrollArea(qreal maximumHeight)
        : m_maximumHeight(maximumHeight)
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The content takes the viewport's width, so the grids reflow when the drawer is resized;
        // the bars are hidden, but the wheel still scrolls.
        setWidgetResizable(true);
        viewport()->setAutoFillBackground(false);
        setAttribute(Qt::WA_TranslucentBackground);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Lets the enclosing layout ask for a height that suits the width, which is needed because
        // the number of card rows depends on the width.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // No frame or scroll bar takes up room, so the width given is also the content's width.
        // With a limit of 520.5, content of 900 gives 520 and content of 300 gives 300; without a
        // widget the height is 0.
        const int content = widget() ? widget()->heightForWidth(width) : 0;
        return std::min(content, int(std::floor(m_maximumHeight)));
    }
    QSize sizeHint() const override
    {
        const int width = widget() ? widget()->sizeHint().width() : 0;
        return QSize(width, heightForWidth(width));
    }
    // A zero minimum lets the layout shrink the area below its content height, and the rest is
    // reached by scrolling.
    QSize minimumSizeHint() const override { return QSize(0, 0); }

private:
    qreal m_maximumHeight;
};

} // namespace

// The badge, "Change Complication" and the shown kind's title below it.
class ComplicationPickerDrawer::Title : public QWidget
{
public:
    static constexpr qreal badgeSide = 22;

    Title()
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QString subtitle() const { return m_subtitle; }
    void setSubtitle(const QString &subtitle)
    {
        // refresh() calls this after each pick or reset, so an unchanged text returns before any
        // new layout or repaint.
        if (subtitle == m_subtitle)
            return;
        m_subtitle = subtitle;
        setAccessibleName(kit::tr("Change Complication") + QStringLiteral(", ") + subtitle);
        // The subtitle can be the wider of the two lines, so the fixed size is worked out again
        // for each new text.
        setFixedSize(sizeHint());
        update();
    }

    QSize sizeHint() const override
    {
        const kit::TextLine title = titleLine();
        const kit::TextLine subtitle = subtitleLine();
        return ceilSize(badgeSide + kGap + std::max(title.advanceWidth(), subtitle.advanceWidth()),
            std::max(badgeSide, lineHeight(title) + kLineGap + lineHeight(subtitle)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRectF badge(0, (height() - badgeSide) / 2, badgeSide, badgeSide);
        ToviraShape::fillAndRim(painter, ToviraShape::roundedRect(badge, 5), QColor::fromRgbF(0.44f, 0.5f, 0.56f),
            QColor(), 0);
        drawSymbol(painter, QStringLiteral("dial.medium.fill"), badge.center(), 10, kit::FontWeight::semibold,
            Qt::white);

        const kit::TextLine title = titleLine();
        const kit::TextLine subtitle = subtitleLine();
        const qreal x = badgeSide + kGap;
        // Centres the two lines as one block, as the badge is centred, so both share a middle
        // whichever is taller.
        const qreal top = (height() - (lineHeight(title) + kLineGap + lineHeight(subtitle))) / 2;
        title.draw(painter, QPointF(x, top + title.ascent()));
        subtitle.draw(painter, QPointF(x, top + lineHeight(title) + kLineGap + subtitle.ascent()));
    }

private:
    static constexpr qreal kGap = 10;
    static constexpr qreal kLineGap = 2;

    // Measuring and painting both build their lines here and in subtitleLine(), so the size
    // reserved always fits the text drawn.
    static kit::TextLine titleLine()
    {
        return line(kit::tr("Change Complication"), 13, kit::FontWeight::semibold, Qt::white);
    }
    kit::TextLine subtitleLine() const { return line(m_subtitle, 11, kit::FontWeight::medium, white(0.52)); }

    QString m_subtitle;
};

// "Reset" on a faint capsule, dimmed while there is nothing to reset; its outline brightens under the
// pointer.
class ComplicationPickerDrawer::ResetButton : public ToviraPlainButtonStyle
{
public:
    explicit ResetButton(std::function<void()> action)
        : m_hover(this, 0)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAccessibleName(kit::tr("Reset"));
        // Measured at full opacity; the dimmed and the normal label differ only in colour, so one
        // fixed size serves both states.
        const kit::TextLine label = labelLine(1);
        setFixedSize(ceilSize(2 * kHorizontalInset + label.advanceWidth(), 2 * kVerticalInset + lineHeight(label)));
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
        connect(this, &ToviraPlainButtonStyle::hoveredChanged, this,
            [this](bool hovered) { m_hover.animateTo(hovered ? 1 : 0, kResetHoverDuration); });
    }

    qreal hoverFraction() const { return m_hover.value(); }

protected:
    void changeEvent(QEvent *event) override
    {
        // The fill, outline and label opacities all depend on isEnabled(), so a change of that
        // state needs a repaint.
        if (event->type() == QEvent::EnabledChange)
            update();
        ToviraPlainButtonStyle::changeEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const bool canReset = isEnabled();
        const qreal hover = std::clamp(m_hover.value(), 0.0, 1.0);
        // Half-way through the hover fade the outline is 0.14 + 0.10 × 0.5 = 0.19; a disabled
        // button stays at 0.06 whatever the pointer does.
        const qreal outline = canReset ? 0.14 + (0.24 - 0.14) * hover : 0.06;
        // Pulled in by half of the 0.5 rim on each side.
        const QRectF capsule = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
        ToviraShape::fillAndRim(
            painter, ToviraShape::capsule(capsule), white(canReset ? 0.1 : 0.04), white(outline), 0.5);
        const kit::TextLine label = labelLine(canReset ? 0.82 : 0.35);
        label.draw(painter, QPointF(kHorizontalInset, (height() - lineHeight(label)) / 2 + label.ascent()));
    }

private:
    static constexpr qreal kHorizontalInset = 12;
    static constexpr qreal kVerticalInset = 6;

    static kit::TextLine labelLine(qreal opacity)
    {
        return line(kit::tr("Reset"), 11, kit::FontWeight::semibold, white(opacity));
    }

    ToviraFade m_hover;
};

// "xmark" on a faint 22-point circle.
class ComplicationPickerDrawer::CloseButton : public ToviraPlainButtonStyle
{
public:
    explicit CloseButton(std::function<void()> action)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAccessibleName(kit::tr("Close"));
        setFixedSize(22, 22);
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // On a 22 by 22 square the capsule becomes a circle.
        ToviraShape::fillAndRim(painter, ToviraShape::capsule(QRectF(rect())), white(0.08), QColor(), 0);
        drawSymbol(painter, QStringLiteral("xmark"), QRectF(rect()).center(), 9, kit::FontWeight::bold, white(0.45));
    }
};

// The scrolling content: the "None" grid and the sections. The cards' shadows fall outside the cards, so
// this widget, which leaves room around them, draws them beneath the cards.
class ComplicationPickerDrawer::CardArea : public QWidget
{
public:
    // The cards must be descendants of this widget by the time it paints, because paintEvent maps
    // their positions up to it.
    void addCards(const QList<ComplicationCardPreview *> &cards)
    {
        for (ComplicationCardPreview *card : cards) {
            card->setShadowHost(this);
            m_cards.append(card);
        }
    }

protected:
    // Qt paints a parent before its children, which is what puts these shadows beneath the cards.
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        const QMargins margins = ComplicationCardPreview::shadowMargins();
        for (ComplicationCardPreview *card : std::as_const(m_cards)) {
            // Cards sit inside grids, and most grids inside section blocks, so a card's own
            // position is not in this widget's coordinates.
            const QRect area(card->mapTo(this, QPoint(0, 0)), card->size());
            // The test includes the shadow margins: a strip beside a card may need its shadow
            // redrawn even when the card itself is outside the exposed area.
            if (card->isVisibleTo(this) && event->rect().intersects(area.marginsAdded(margins)))
                card->paintShadow(painter, area.topLeft());
        }
    }

private:
    QList<ComplicationCardPreview *> m_cards;
};

ComplicationPickerDrawer::ComplicationPickerDrawer(const ComplicationSlot &slot,
    ToviraBinding<ComplicationConfig> config, std::function<void()> onDismiss, bool showsShadow,
    qreal visibleContentHeight, NowPlayingProvider &nowPlaying, QWidget *parent)
    : QWidget(parent)
    , m_model(slot, std::move(config.get), std::move(config.set))
    , m_onDismiss(std::move(onDismiss))
    , m_showsShadow(showsShadow)
    , m_visibleContentHeight(visibleContentHeight)
{
    setAttribute(Qt::WA_TranslucentBackground);
    const QMargins shadow = shadowMargins();
    const int sides = shadow.left() + shadow.right();
    // The width limits apply to the background, so the shadow room is added to both.
    setMinimumWidth(int(minimumBackgroundWidth) + sides);
    setMaximumWidth(int(maximumBackgroundWidth) + sides);

    auto *stack = new QVBoxLayout(this);
    // Content starts 14 points inside the background at top and bottom but runs to its side edges;
    // the rows apply their own side inset, which leaves the card shadows room there.
    stack->setContentsMargins(shadow.left(), shadow.top() + 14, shadow.right(), shadow.bottom() + 14);
    stack->setSpacing(10);

    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(kSideInset, 0, kSideInset, 0);
    row->setSpacing(12);
    m_title = new Title;
    // Refreshes at once instead of waiting for the observation callback, which would come a turn
    // later and only if the binding reads observable state.
    m_reset = new ResetButton([this] {
        m_model.resetAssignment();
        refresh();
    });
    m_close = new CloseButton([this] {
        // The callback may be empty, and calling an empty std::function throws.
        if (m_onDismiss)
            m_onDismiss();
    });
    row->addWidget(m_title, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_reset, 0, Qt::AlignVCenter);
    row->addWidget(m_close, 0, Qt::AlignVCenter);
    stack->addWidget(header);

    // The lists depend on the slot alone: the cards are made once; picks change only their marks.
    const ComplicationType shown = m_model.shownComplication();
    // The outer lambda borrows the constructor's locals and runs only here; the click handler
    // outlives the constructor, so it captures the kind by value. Cards join m_cards in creation
    // order, which is the order cards() returns.
    const auto makeCard = [&](ComplicationType type, const QString &title) {
        auto *card = new ComplicationCardPreview(type, title, type == shown, [this, type] {
            m_model.assign(type);
            refresh();
        }, nowPlaying, cardHeight, titleBlockHeight);
        m_cards.append(card);
        return card;
    };
    auto *area = new CardArea;
    auto *content = new QVBoxLayout(area);
    content->setContentsMargins(0, 2, 0, 20);
    content->setSpacing(18);
    m_grids.append(makeGrid({ makeCard(ComplicationType::none, kit::tr("None")) }));
    content->addWidget(m_grids.last());
    for (const ComplicationPickerModel::Section &section : m_model.categorySections()) {
        QList<ComplicationCardPreview *> cards;
        for (ComplicationType type : section.kinds)
            cards.append(makeCard(type, m_model.pickerDisplayName(type)));
        auto *block = new QWidget;
        auto *column = new QVBoxLayout(block);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        column->addWidget(new SectionTitle(displayName(section.category)));
        m_grids.append(makeGrid(cards));
        column->addWidget(m_grids.last());
        content->addWidget(block);
    }
    // Takes up the surplus when the viewport is taller than the cards, so the sections keep their
    // spacing and stay at the top.
    content->addStretch(1);
    // Must follow the loops above, since it registers the cards that are in the list at this
    // moment.
    area->addCards(m_cards);

    m_scrollArea = new CardScrollArea(visibleContentHeight);
    // Applies the same floored limit as heightForWidth(), so the layout cannot stretch the area
    // past it when the drawer is tall.
    m_scrollArea->setMaximumHeight(int(std::floor(visibleContentHeight)));
    m_scrollArea->setWidget(area);
    // Has to come after setWidget(), which turns the background fill on and would hide the panel
    // behind the cards.
    area->setAutoFillBackground(false);
    stack->addWidget(m_scrollArea);

    // Needs the title, the Reset button and the cards to exist; it fills in the subtitle and the
    // Reset state and arms the first observation.
    refresh();
}

ComplicationPickerDrawer::~ComplicationPickerDrawer() = default;

ComplicationCardPreview *ComplicationPickerDrawer::card(ComplicationType type) const
{
    // Gives null for a kind that has no card in this slot.
    const auto found = std::find_if(
        m_cards.begin(), m_cards.end(), [type](const ComplicationCardPreview *card) { return card->type() == type; });
    return found == m_cards.end() ? nullptr : *found;
}

QString ComplicationPickerDrawer::subtitle() const
{
    return m_title->subtitle();
}

QAbstractButton *ComplicationPickerDrawer::resetButton() const
{
    return m_reset;
}

QAbstractButton *ComplicationPickerDrawer::closeButton() const
{
    return m_close;
}

QMargins ComplicationPickerDrawer::shadowMargins()
{
    return ToviraShape::shadowMargins(kShadowRadius, kShadowOffsetY);
}

QRectF ComplicationPickerDrawer::backgroundRect() const
{
    return QRectF(rect()).marginsRemoved(QMarginsF(shadowMargins()));
}

QSize ComplicationPickerDrawer::sizeHint() const
{
    const QMargins shadow = shadowMargins();
    const int width = int(idealBackgroundWidth) + shadow.left() + shadow.right();
    return QSize(width, heightForWidth(width));
}

void ComplicationPickerDrawer::refresh()
{
    // The binding is read under observation tracking: a change made elsewhere to observable state it reads
    // calls back once (before the new value is stored), so the drawer reads it again on the next turn. Only
    // the read is tracked (the cards' live values are theirs to follow), and only while no tracking is
    // armed, so picks do not pile up registrations.
    if (!m_observing) {
        // Suppose a pick changes tracked state: the callback clears this flag and queues a
        // refresh, then the click's own refresh() arms tracking again. The queued one finds it
        // armed and only updates the widgets.
        m_observing = true;
        QPointer<ComplicationPickerDrawer> self(this);
        // The value read is not used; reading it inside the call is what registers the
        // dependencies.
        kit::withObservationTracking([this] { return m_model.config(); },
            [self] {
                // The registration can outlive the drawer, hence the guarded pointer; it is tested
                // again in the queued call because the drawer may be destroyed between the two.
                if (!self)
                    return;
                self->m_observing = false;
                kit::MainQueue::async([self] {
                    if (self)
                        self->refresh();
                });
            });
    }
    const ComplicationType shown = m_model.shownComplication();
    m_title->setSubtitle(m_model.pickerDisplayName(shown));
    m_reset->setEnabled(m_model.canReset());
    // Cards ignore an unchanged value, so moving from one kind to another starts a fade on just
    // the two cards concerned.
    for (ComplicationCardPreview *card : std::as_const(m_cards))
        card->setSelected(card->type() == shown);
}

void ComplicationPickerDrawer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF background = backgroundRect();
    const QPainterPath shape = ToviraShape::roundedRect(background, cornerRadius);
    if (m_showsShadow) {
        const qreal scale = painter.device()->devicePixelRatioF();
        // The image is rebuilt only when the drawer's size or the screen's scale changes: 700 by
        // 500 points at scale 1.5 calls for 1050 by 750 pixels. Repaints of the translucent
        // children also pass through here, so drawing the blur each time would be costly.
        if (m_shadow.isNull() || m_shadow.devicePixelRatio() != scale
            || m_shadow.size() != (QSizeF(size()) * scale).toSize()) {
            m_shadow = ToviraShape::shadowImage(
                QSizeF(size()), scale, shape, QColor::fromRgbF(0, 0, 0, 0.24f), kShadowRadius, kShadowOffsetY);
        }
        // The image covers the whole widget, margins included, so it is drawn at the widget's
        // origin and not at the background's.
        painter.drawImage(QPointF(0, 0), m_shadow);
    }
    // No backdrop blur on X11: the ultra-thin material is the design system's translucent dark fill.
    ToviraShape::fillAndRim(painter, shape, ToviraPanelSurface::materialFill(kit::Appearance::Name::dark, false),
        white(0.12), 0.5);
}
