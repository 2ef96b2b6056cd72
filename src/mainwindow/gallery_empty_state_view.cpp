/*
 * Draws a centred symbol, title and message on a panel, with a real child button below them while
 * there is search text. The search text decides everything: symbolName(), titleText() and
 * messageText() derive from it, and setValue() creates or deletes the button to match.
 * heightForWidth() and paintEvent() walk the same stack of spacings and text blocks, so a change
 * to one has to be made in the other. The button is not part of the painted stack; layoutButton()
 * places it from the bottom edge, in the space heightForWidth() adds for it.
 */
#include "mainwindow/gallery_empty_state_view.h"

#include "kit/graphics/symbols.h"
#include "kit/localization.h"
#include "kit/text/text_block.h"
#include "kit/text/text_line.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_plain_button_style.h"
#include "ui/tovira_shape.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal topSpace = 20; // above the panel
constexpr qreal verticalPadding = 32;
constexpr qreal horizontalPadding = 24;
constexpr qreal symbolSide = 32;
constexpr qreal stackSpacing = 16;
constexpr qreal textSpacing = 6;

kit::TextAttributes attributes(qreal size, qreal weight, const QColor &color)
{
    kit::TextAttributes result;
    result.font = kit::Font::systemFont(size, weight);
    result.foregroundColor = color;
    return result;
}

// Wraps the text to `width` and centres it. The width is held to at least 1, because a widget
// narrower than its two paddings gives a negative one: 40 - 2 * 24 = -8.
kit::TextBlock centredBlock(const QString &text, qreal size, qreal weight, const QColor &color, qreal width)
{
    kit::TextBlockOptions options;
    options.alignment = kit::TextAlignment::center;
    return kit::TextBlock(kit::AttributedString(text, attributes(size, weight, color)), std::max<qreal>(width, 1), options);
}

kit::TextLine buttonLabel(const QColor &color)
{
    return kit::TextLine(kit::AttributedString(kit::tr("Clear Search"), attributes(11, kit::FontWeight::semibold, color)));
}

// The label plus 12 pt at each side and 5 pt above and below. The black is arbitrary, since only
// the measurements are used. The button's fixed size, its painted frame, its position and the
// view's height all come from here, so they stay in step.
QSizeF buttonSize()
{
    const kit::TextLine label = buttonLabel(Qt::black);
    return QSizeF(12 + label.advanceWidth() + 12, 5 + label.ascent() + label.descent() + label.leading() + 5);
}

// "Clear Search" on a faint rounded rectangle.
class ClearSearchButton : public ToviraPlainButtonStyle
{
public:
    explicit ClearSearchButton(QWidget *parent)
        : ToviraPlainButtonStyle(parent)
    {
        setObjectName(QStringLiteral("clearSearchButton"));
        setAccessibleName(kit::tr("Clear Search"));
        // toSize() rounds to the nearest integer and may lose a fraction: 70.4 becomes 70. The
        // extra point makes it 71, so the frame painted at the exact size is not cut off.
        setFixedSize(buttonSize().toSize() + QSize(1, 1));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
        const QRectF frame(QPointF(), buttonSize());
        painter.fillPath(ToviraShape::roundedRect(frame, 6), ToviraColors::primary(appearance, 0.08));
        const kit::TextLine label = buttonLabel(ToviraColors::primary(appearance, 0.6));
        // Text is drawn from its baseline, hence the ascent added to the top padding.
        label.draw(painter, QPointF(12, 5 + label.ascent()));
    }
};

} // namespace

GalleryEmptyStateView::GalleryEmptyStateView(const QString &searchText, std::function<void()> onClearSearch, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("galleryEmptyState"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Makes layouts ask heightForWidth(), as the message may wrap to more lines in a narrow
    // column.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    ToviraColors::repaintOnAppearanceChange(this);
    setValue(searchText, std::move(onClearSearch));
}

void GalleryEmptyStateView::setValue(const QString &searchText, std::function<void()> onClearSearch)
{
    m_onClearSearch = std::move(onClearSearch);
    // Worked out before m_searchText is overwritten below. Going from "a" to "ab" counts as a
    // change, since the message quotes the text and may wrap differently; a new callback alone
    // does not.
    const bool changed = searchText != m_searchText || (!m_clearButton && !searchText.isEmpty());
    m_searchText = searchText;
    if (!m_searchText.isEmpty() && !m_clearButton) {
        m_clearButton = new ClearSearchButton(this);
        // Reads m_onClearSearch at the click, so a callback replaced by a later setValue() takes
        // effect without connecting again.
        connect(m_clearButton, &QAbstractButton::clicked, this, [this] {
            if (m_onClearSearch)
                m_onClearSearch();
        });
        // A child created after its parent became visible stays hidden until it is shown
        // explicitly.
        m_clearButton->show();
    } else if (m_searchText.isEmpty() && m_clearButton) {
        delete m_clearButton;
        m_clearButton = nullptr;
    }
    // Set outside the `changed` branch, because the constructor's call with empty text changes
    // nothing and still needs the names.
    setAccessibleName(titleText());
    setAccessibleDescription(messageText());
    if (changed) {
        updateGeometry();
        // Called directly, as a resizeEvent() comes only if the new text also changes the widget's
        // size.
        layoutButton();
        update();
    }
}

QString GalleryEmptyStateView::symbolName() const
{
    return m_searchText.isEmpty() ? QStringLiteral("heart.slash") : QStringLiteral("magnifyingglass");
}

QString GalleryEmptyStateView::titleText() const
{
    return m_searchText.isEmpty() ? kit::tr("No favorites yet") : kit::tr("No results");
}

QString GalleryEmptyStateView::messageText() const
{
    return m_searchText.isEmpty() ? kit::tr("Click the heart on any face to save it here")
                                  : kit::tr("No faces match \"%1\"").arg(m_searchText);
}

QRectF GalleryEmptyStateView::panelRect() const
{
    return QRectF(0, topSpace, width(), height() - topSpace);
}

int GalleryEmptyStateView::heightForWidth(int width) const
{
    // Must match the width paintEvent() wraps to, or the text would take a different number of
    // lines than was reserved. At a width of 400 it is 400 - 48 = 352.
    const qreal inner = width - 2 * horizontalPadding;
    qreal height = topSpace + verticalPadding + symbolSide + stackSpacing;
    height += centredBlock(titleText(), 14, kit::FontWeight::semibold, Qt::black, inner).size().height();
    height += textSpacing + centredBlock(messageText(), 12, kit::FontWeight::regular, Qt::black, inner).size().height();
    if (!m_searchText.isEmpty())
        height += stackSpacing + buttonSize().height();
    // Rounded up, so that the fractional text heights do not eat into the bottom padding.
    return int(std::ceil(height + verticalPadding));
}

QSize GalleryEmptyStateView::sizeHint() const
{
    return QSize(400, heightForWidth(400));
}

void GalleryEmptyStateView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutButton();
}

void GalleryEmptyStateView::layoutButton()
{
    if (!m_clearButton)
        return;
    const QSizeF size = buttonSize();
    // Measured from the bottom: at a height of 240 with a 24 pt button, the top is 240 - 32 - 24 =
    // 184. At the height heightForWidth() returns, this leaves the stack spacing between message
    // and button, give or take the rounding.
    const qreal top = height() - verticalPadding - size.height();
    m_clearButton->move(QPointF((width() - size.width()) / 2, top).toPoint());
}

void GalleryEmptyStateView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
    const QPainterPath panel = ToviraShape::roundedRect(panelRect(), 12);
    ToviraShape::fillAndRim(painter, panel, ToviraColors::primary(appearance, 0.03),
        ToviraColors::primary(appearance, 0.08), 0.5);

    const qreal inner = width() - 2 * horizontalPadding;
    // `y` is the top of the next item: the symbol at 20 + 32 = 52, the title at 52 + 32 + 16 =
    // 100, then the message below the title's wrapped height.
    qreal y = topSpace + verticalPadding;
    kit::SymbolConfiguration configuration;
    configuration.pointSize = symbolSide;
    configuration.weight = kit::FontWeight::light;
    configuration.color = ToviraColors::primary(appearance, 0.3);
    kit::Symbols::draw(painter, symbolName(), QRectF((width() - symbolSide) / 2, y, symbolSide, symbolSide), configuration);
    y += symbolSide + stackSpacing;
    const kit::TextBlock title
        = centredBlock(titleText(), 14, kit::FontWeight::semibold, ToviraColors::primary(appearance, 0.6), inner);
    title.draw(painter, QPointF(horizontalPadding, y));
    y += title.size().height() + textSpacing;
    const kit::TextBlock message
        = centredBlock(messageText(), 12, kit::FontWeight::regular, ToviraColors::primary(appearance, 0.4), inner);
    message.draw(painter, QPointF(horizontalPadding, y));
}
