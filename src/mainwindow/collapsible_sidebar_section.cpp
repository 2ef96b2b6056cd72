/*
 * Builds a sidebar section from a clickable header and a body, and moves it between collapsed and
 * expanded with three fades started together. A header click writes the opposite of the shown
 * state through the binding and then reads the binding back, so the section follows what the owner
 * kept, not what was asked for. One fade turns the chevron; two Presence objects fade the body and
 * the status towards opposite ends. A Presence leaves its widget visible until the fade out is
 * over and hides it only then. The fades call into child widgets, so they have to go before the
 * children do.
 */
#include "mainwindow/collapsible_sidebar_section.h"

#include "kit/graphics/symbols.h"
#include "kit/text/text_line.h"
#include "mainwindow/sidebar_icon_tile.h"
#include "mainwindow/sidebar_title_view.h"
#include "ui/kept_text_layout.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_fade.h"
#include "ui/tovira_plain_button_style.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal subtitleSize = 11;
constexpr qreal chevronSize = 9;
constexpr qreal hoverOpacity = 0.03;
// The tertiary label colour: the primary one at this opacity.
constexpr qreal tertiaryOpacity = 0.26;

// Built on the first call and shared from then on. The chevron, the body and the status are all
// given this curve with the same duration, which keeps them in step.
const kit::TimingFunction &easeInEaseOut()
{
    static const kit::TimingFunction timing(kit::TimingFunction::Name::easeInEaseOut);
    return timing;
}

// The header row: a plain button that tints itself while hovered.
class SectionHeader : public ToviraPlainButtonStyle
{
public:
    using ToviraPlainButtonStyle::ToviraPlainButtonStyle;

protected:
    // The base's painting is not called: what the row shows comes from its child widgets, which Qt
    // paints after their parent and so over the tint.
    void paintEvent(QPaintEvent *) override
    {
        if (!isHovered())
            return;
        QPainter painter(this);
        painter.fillRect(rect(), ToviraColors::primary(ToviraColors::appearanceOf(this), hoverOpacity));
    }
};

// The subtitle: one line, shortened with "…" when the room runs out.
class SubtitleView : public QWidget
{
public:
    SubtitleView(const QString &text, QWidget *parent)
        : QWidget(parent)
        , m_text(text)
    {
        // Clicks fall through to the header beneath, which has to take them anywhere in its row.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(text);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        ToviraColors::repaintOnAppearanceChange(this);
    }

    // Measures the line without a width limit (0), where the colour makes no difference. Rounding
    // up matters: an advance of 80.2 gives 81, while 80 would be too narrow and cut the text.
    QSize sizeHint() const override
    {
        const kit::TextLine natural = line(Qt::black, 0);
        return QSize(int(std::ceil(natural.advanceWidth())), int(std::ceil(natural.ascent() + natural.descent())));
    }
    // A minimum width of 0 lets the row become narrower than the text, which line() then shortens.
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QColor drawn = color();
        // The line is asked for by width and colour, the two inputs that change its look; the
        // lambda lays it out for exactly those.
        const kit::TextLine &text = m_drawn.get(width(), drawn, [&] { return line(drawn, width()); });
        QPainter painter(this);
        // The baseline that centres the line. With height 14, ascent 10.5 and descent 2.5 it is
        // (14 + 10.5 - 2.5) / 2 = 11, so the text spans 0.5 to 13.5.
        text.draw(painter, QPointF(0, (height() + text.ascent() - text.descent()) / 2));
    }

private:
    QColor color() const { return ToviraColors::secondary(ToviraColors::appearanceOf(this)); }

    // A width of 0 or less means no limit and gives the natural line.
    kit::TextLine line(const QColor &color, qreal width) const
    {
        kit::TextAttributes attributes;
        attributes.font = kit::Font::systemFont(subtitleSize, kit::FontWeight::regular);
        attributes.foregroundColor = color;
        const kit::AttributedString string(m_text, attributes);
        return width > 0 ? kit::TextLine(string, width, kit::TruncationMode::tail) : kit::TextLine(string);
    }

    QString m_text;
    KeptTextLayout<kit::TextLine> m_drawn;
};

// The disclosure chevron, turned by `rotation` degrees about its centre.
class Chevron : public QWidget
{
public:
    Chevron(std::function<qreal()> rotation, QWidget *parent)
        : QWidget(parent)
        , m_rotation(std::move(rotation))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(int(chevronSize), int(chevronSize));
        ToviraColors::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The origin moves to the centre first, so the rotation turns the glyph in place; the
        // glyph's rectangle below is centred on that origin.
        painter.translate(width() / 2.0, height() / 2.0);
        // Read at paint time, so a frame of the turn needs only a repaint. Positive angles turn
        // clockwise: at 90 the right-pointing chevron points down.
        painter.rotate(m_rotation());
        kit::SymbolConfiguration configuration;
        configuration.pointSize = chevronSize;
        configuration.weight = kit::FontWeight::semibold;
        configuration.color = ToviraColors::primary(ToviraColors::appearanceOf(this), tertiaryOpacity);
        kit::Symbols::draw(painter, QStringLiteral("chevron.right"),
            QRectF(-chevronSize / 2, -chevronSize / 2, chevronSize, chevronSize), configuration);
    }

private:
    std::function<qreal()> m_rotation;
};

// A picture of a body's rows, drawn at the fade's opacity in their place while they fade.
class BodyPicture : public QWidget
{
public:
    BodyPicture(const QPixmap &picture, std::function<qreal()> opacity, QWidget *parent)
        : QWidget(parent)
        , m_picture(picture)
        , m_opacity(std::move(opacity))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // QPainter takes opacities from 0 to 1, so a value beyond either end is held there.
        painter.setOpacity(std::clamp(m_opacity(), 0.0, 1.0));
        painter.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
    std::function<qreal()> m_opacity;
};

} // namespace

// A widget that fades in and out of the section: shown at once when it comes, hidden once its fade out
// ends. A small widget fades through an opacity effect, which exists only while the fade runs. A body
// fades as a picture: its rows are drawn once into a picture and hidden (keeping their room) while the
// picture fades in their place, so a frame of the fade paints one picture rather than every row.
class CollapsibleSidebarSection::Presence
{
public:
    // The fade starts at its end value, so the first state appears without animation. `widget` may
    // be null, as for a section without a status.
    Presence(QWidget *widget, bool shown, bool fadesAsPicture)
        : m_widget(widget)
        , m_fadesAsPicture(fadesAsPicture)
        , m_fade([this] { frame(); }, shown ? 1.0 : 0.0)
    {
        if (m_widget)
            m_widget->setVisible(shown);
    }

    // isVisible() also depends on the ancestors, so an expanded body reports 0 while the section
    // is off screen.
    qreal opacity() const { return m_widget && m_widget->isVisible() ? m_fade.value() : 0.0; }
    bool isAnimating() const { return m_fade.isAnimating(); }
    bool showsPicture() const { return m_picture != nullptr; }

    // Turns the presence towards shown or hidden. Hiding is never done here: frame() does it once
    // the fade has come to rest at 0. Without a widget only the number is kept.
    void setShown(bool shown, bool animated)
    {
        const qreal target = shown ? 1.0 : 0.0;
        if (!m_widget) {
            m_fade.setValue(target);
            return;
        }
        // Shown before the fade in starts, since a hidden widget would have nothing to fade.
        if (shown)
            m_widget->show();
        if (!animated) {
            m_fade.setValue(target);
            return;
        }
        if (m_fadesAsPicture)
            beginPicture();
        else if (!m_effect) {
            m_effect = new QGraphicsOpacityEffect;
            // A new effect has an opacity of its own (0.7), which would flash for a frame. A fade
            // reversed half-way keeps the effect it has.
            m_effect->setOpacity(m_fade.value());
            m_widget->setGraphicsEffect(m_effect);
        }
        m_fade.animateTo(target, toggleAnimation, easeInEaseOut());
    }

private:
    // Swaps the rows for a picture of them. The order matters: the body gets its size, the rows
    // are laid out and rendered, and only then hidden, as hidden rows would be missing from the
    // picture.
    void beginPicture()
    {
        // A fade reversed half-way goes on with the picture it has.
        if (m_picture)
            return;
        QWidget *section = m_widget->parentWidget();
        // The body at the size the section's layout is about to give it, its rows laid out.
        const int width = section ? section->width() : m_widget->width();
        // A body whose rows wrap gets its height from the width; otherwise the size hint gives it.
        const int height = m_widget->hasHeightForWidth() ? m_widget->heightForWidth(width) : m_widget->sizeHint().height();
        m_widget->resize(width, height);
        // Places the rows now rather than when the event loop gets to the layout request; the
        // picture would otherwise catch them at their old places.
        if (QLayout *layout = m_widget->layout())
            layout->activate();
        const qreal scale = m_widget->devicePixelRatioF();
        // Sized in device pixels: a body of 200 × 100 at a ratio of 2 gives 400 × 200 pixels, and
        // the ratio set below makes them draw as 200 × 100 again.
        QPixmap picture(m_widget->size() * scale);
        picture.setDevicePixelRatio(scale);
        // A new pixmap's contents are undefined, and the gaps between the rows must let the
        // background through.
        picture.fill(Qt::transparent);
        m_widget->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        m_hiddenRows.clear();
        for (QWidget *row : m_widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // isHidden() tells rows hidden on their own account, whatever the ancestors do. They
            // stay out of the list, so endPicture() does not bring them up.
            if (row->isHidden())
                continue;
            QSizePolicy policy = row->sizePolicy();
            // The row's own flag is noted before it is overwritten. Retaining the size keeps the
            // body at its height; without it the layout would close up as the rows hide.
            m_hiddenRows.append({ row, policy.retainSizeWhenHidden() });
            policy.setRetainSizeWhenHidden(true);
            row->setSizePolicy(policy);
            row->hide();
        }
        // Made after the rows were rendered and listed, so it is neither in its own picture nor
        // among the hidden rows. It is in no layout, hence the geometry set by hand.
        m_picture = new BodyPicture(picture, [this] { return m_fade.value(); }, m_widget);
        m_picture->setGeometry(m_widget->rect());
        m_picture->show();
    }

    // Brings the rows back as they were. With no picture up it does nothing, so frame() calls it
    // for either kind of fade.
    void endPicture()
    {
        delete m_picture;
        m_picture = nullptr;
        for (const auto &[row, retains] : m_hiddenRows) {
            // A row can be deleted during the fade; its pointer is then null.
            if (!row)
                continue;
            // Shown before the flag is put back: the flag counts only while a row is hidden, so at
            // no moment does the row lose its room.
            row->show();
            QSizePolicy policy = row->sizePolicy();
            policy.setRetainSizeWhenHidden(retains);
            row->setSizePolicy(policy);
        }
        m_hiddenRows.clear();
    }

    // The fade's callback: passes the value on to the effect or the picture and, once the fade has
    // stopped, takes down what it needed.
    void frame()
    {
        if (!m_widget)
            return;
        if (m_effect)
            m_effect->setOpacity(m_fade.value());
        if (m_picture) {
            // Follows the body if it is resized during the fade; the picture's pixels stay as
            // rendered.
            m_picture->setGeometry(m_widget->rect());
            m_picture->update();
        }
        if (m_fade.isAnimating())
            return;
        if (m_effect) {
            m_widget->setGraphicsEffect(nullptr); // deletes it
            m_effect = nullptr;
        }
        // Comes before the body hides: rows left hidden would be passed over by the next
        // beginPicture().
        endPicture();
        if (m_fade.target() <= 0)
            m_widget->hide();
    }

    QPointer<QWidget> m_widget;
    bool m_fadesAsPicture;
    // The widget owns the effect and deletes it, so this pointer has to notice.
    QPointer<QGraphicsOpacityEffect> m_effect;
    QPointer<QWidget> m_picture;
    QList<std::pair<QPointer<QWidget>, bool>> m_hiddenRows;
    // Declared last and so destroyed first: the members its callback uses are still there when it
    // goes.
    ToviraFade m_fade;
};

CollapsibleSidebarSection::CollapsibleSidebarSection(const QString &icon, const QString &title,
    const QString &subtitle, const QColor &iconColor, qreal horizontalPadding, ToviraBinding<bool> isExpanded,
    QWidget *statusView, QWidget *headerSupplementary, const QList<QWidget *> &content, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_isExpanded(std::move(isExpanded))
    , m_statusView(statusView)
    , m_supplement(headerSupplementary)
{
    // Without a getter the section starts, and stays, collapsed.
    m_shownExpanded = m_isExpanded.get ? m_isExpanded.get() : false;
    const int padding = int(std::lround(horizontalPadding));
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    auto *header = new SectionHeader(this);
    header->setObjectName(QStringLiteral("sectionHeader"));
    header->setFocusPolicy(Qt::TabFocus);
    header->setAccessibleName(title);
    header->setAccessibleDescription(subtitle);
    m_header = header;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(padding, 10, padding, 10);
    row->setSpacing(10);
    m_tile = new SidebarIconTile(icon, iconColor, header);
    // Keeps the tile level with the title's first line when the title wraps.
    row->addWidget(m_tile, 0, Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(4);
    auto *first = new QHBoxLayout;
    first->setSpacing(8);
    m_titleView = new SidebarTitleView(title, header);
    first->addWidget(m_titleView, 1, Qt::AlignVCenter);
    // The spacer's minimum length; the stack's own gaps stand on either side of it.
    first->addSpacing(8);
    if (m_statusView) {
        m_statusView->setParent(header);
        m_statusView->setAttribute(Qt::WA_TransparentForMouseEvents);
        first->addWidget(m_statusView, 0, Qt::AlignVCenter);
    }
    // The callback reads m_chevronTurn, which is made at the end of this constructor; the chevron
    // must not paint before then.
    m_chevron = new Chevron([this] { return chevronRotation(); }, header);
    first->addWidget(m_chevron, 0, Qt::AlignVCenter);
    lines->addLayout(first);
    m_subtitleLine = new QHBoxLayout;
    m_subtitleLine->setSpacing(4);
    m_subtitleLine->addWidget(new SubtitleView(subtitle, header), 0, Qt::AlignVCenter);
    m_subtitleLine->addStretch(1);
    lines->addLayout(m_subtitleLine);
    row->addLayout(lines, 1);
    stack->addWidget(header);
    // m_supplement already holds this pointer, so nothing is deleted. The subtitle has to be in
    // its line by now, as the supplement goes in at index 1.
    setHeaderSupplementary(headerSupplementary);

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("sectionBody"));
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(padding, 12, padding, 12);
    body->setSpacing(12);
    for (QWidget *widget : content)
        body->addWidget(widget);
    stack->addWidget(m_body);

    // 1 stands for expanded. The status starts at the opposite end and, being small, fades through
    // an effect rather than a picture.
    m_chevronTurn = std::make_unique<ToviraFade>(m_chevron, m_shownExpanded ? 1.0 : 0.0);
    m_bodyPresence = std::make_unique<Presence>(m_body, m_shownExpanded, true);
    m_statusPresence = std::make_unique<Presence>(m_statusView, !m_shownExpanded, false);
    connect(header, &QAbstractButton::clicked, this, [this] { toggle(); });
}

CollapsibleSidebarSection::~CollapsibleSidebarSection()
{
    // The fades repaint children that go with the widget.
    m_bodyPresence.reset();
    m_statusPresence.reset();
    m_chevronTurn.reset();
}

void CollapsibleSidebarSection::setHeaderSupplementary(QWidget *supplement)
{
    // Passing the current supplement again does not delete it. A deleted one leaves the layout by
    // itself, which frees its place after the subtitle.
    if (m_supplement && m_supplement != supplement)
        delete m_supplement;
    m_supplement = supplement;
    if (!supplement)
        return;
    supplement->setParent(m_header);
    // After the subtitle, before the trailing stretch.
    m_subtitleLine->insertWidget(1, supplement, 0, Qt::AlignVCenter);
    // setParent() hides a widget, and a child added to a visible parent stays hidden until shown.
    supplement->show();
}

// Compares with the state shown, so a repeated call with the same value does not restart the
// animation.
void CollapsibleSidebarSection::refresh()
{
    const bool expanded = m_isExpanded.get ? m_isExpanded.get() : false;
    if (expanded != m_shownExpanded)
        showExpanded(expanded, true);
}

// If the setter already led to a refresh(), the one below finds no difference; if the owner kept
// the old value, the section stays as it is.
void CollapsibleSidebarSection::toggle()
{
    if (m_isExpanded.set)
        m_isExpanded.set(!m_shownExpanded);
    refresh();
}

void CollapsibleSidebarSection::showExpanded(bool expanded, bool animated)
{
    m_shownExpanded = expanded;
    // Off screen there is nothing to animate.
    animated = animated && isVisible();
    // A duration of 0 stands for a jump here, while the presences take the flag itself.
    m_chevronTurn->animateTo(expanded ? 1.0 : 0.0, animated ? toggleAnimation : 0.0, easeInEaseOut());
    m_bodyPresence->setShown(expanded, animated);
    m_statusPresence->setShown(!expanded, animated);
}

qreal CollapsibleSidebarSection::chevronRotation() const
{
    // A quarter turn over the fade: 0.5 gives 45 degrees.
    return m_chevronTurn->value() * 90.0;
}

qreal CollapsibleSidebarSection::bodyOpacity() const
{
    return m_bodyPresence->opacity();
}

qreal CollapsibleSidebarSection::statusOpacity() const
{
    return m_statusPresence->opacity();
}

bool CollapsibleSidebarSection::isBodyFadingAsPicture() const
{
    return m_bodyPresence->showsPicture();
}

bool CollapsibleSidebarSection::isAnimating() const
{
    return m_chevronTurn->isAnimating() || m_bodyPresence->isAnimating() || m_statusPresence->isAnimating();
}
