/*
 * Shows the application's identity at the leading edge and hosts an action strip at the trailing
 * edge, either directly or inside a scroll area. The identity is one painted widget that measures
 * and draws its texts through the same two line builders. setStrip swaps strip and container
 * together, and resizeEvent hands each new width to the callback given at construction. At most
 * one strip and one scroll area are current at a time; a null m_compactScroller is what marks the
 * full tier.
 */
#include "mainwindow/header_title_row.h"

#include "kit/localization.h"
#include "kit/text/text_line.h"
#include "mainwindow/header_action_strip.h"
#include "services/status_bar_icon.h"
#include "ui/tovira_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal iconSide = 28;
constexpr qreal groupSpacing = 8;

kit::TextLine nameLine(const QColor &color)
{
    kit::TextAttributes attributes;
    attributes.font = kit::Font::systemFont(16, kit::FontWeight::semibold);
    attributes.foregroundColor = color;
    return kit::TextLine(kit::AttributedString(kit::tr("Tovira"), attributes));
}

kit::TextLine versionLine(const QString &version, const QColor &color)
{
    kit::TextAttributes attributes;
    attributes.font = kit::Font::monospacedSystemFont(12, kit::FontWeight::medium);
    attributes.foregroundColor = color;
    return kit::TextLine(kit::AttributedString(version, attributes));
}

// The icon, the product name and the version, the two texts on one baseline.
class HeaderIdentity : public QWidget
{
public:
    HeaderIdentity(const QString &version, QWidget *parent)
        : QWidget(parent)
        , m_version(version)
    {
        setObjectName(QStringLiteral("headerIdentity"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The texts are painted, not held in labels, so this name is what assistive tools get. An
        // empty version adds no trailing space.
        setAccessibleName(m_version.isEmpty() ? kit::tr("Tovira") : kit::tr("Tovira") + QLatin1Char(' ') + m_version);
        ToviraColors::repaintOnAppearanceChange(this);
    }

    QSize sizeHint() const override
    {
        // The same sum as the steps in paintEvent: a name 52.4 wide and a version 30.2 wide give
        // 28 + 8 + 52.4 + 8 + 30.2 = 126.6, rounded up to 127. The colour plays no part in
        // measuring.
        qreal width = iconSide + groupSpacing + nameLine(Qt::black).advanceWidth();
        if (!m_version.isEmpty())
            width += groupSpacing + versionLine(m_version, Qt::black).advanceWidth();
        return QSize(int(std::ceil(width)), int(iconSide));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
        const QRectF iconRect(0, (height() - iconSide) / 2, iconSide, iconSide);
        // The image is requested at the screen's pixel density while iconRect stays in points: at
        // a ratio of 2, the 28 pt icon is requested 56 pixels wide.
        const qreal scale = std::max<qreal>(1, devicePixelRatioF());
        QImage icon = StatusBarIcon::plainImage(
            appearance == kit::Appearance::Name::dark, scale * iconSide / StatusBarIcon::size.width());
        // Without an image the icon's place stays blank and the texts keep their positions.
        if (!icon.isNull()) {
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(iconRect, icon);
            painter.restore();
        }
        const kit::TextLine name = nameLine(ToviraColors::primary(appearance));
        // Both texts sit on the name's baseline, the pair centred in the 28 pt group.
        const qreal baseline = height() / 2.0 + (name.ascent() - name.descent()) / 2;
        qreal x = iconSide + groupSpacing;
        name.draw(painter, QPointF(x, baseline));
        if (!m_version.isEmpty()) {
            x += name.advanceWidth() + groupSpacing;
            versionLine(m_version, ToviraColors::secondary(appearance)).draw(painter, QPointF(x, baseline));
        }
    }

private:
    QString m_version;
};

} // namespace

HeaderTitleRow::HeaderTitleRow(const QString &version, std::function<void(qreal width)> onWidth, QWidget *parent)
    : QWidget(parent)
    , m_version(version)
    , m_onWidth(std::move(onWidth))
{
    setObjectName(QStringLiteral("headerTitleRow"));
    setMinimumHeight(minimumRowHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(16, 8, 16, 8);
    m_layout->setSpacing(12);
    m_layout->addWidget(new HeaderIdentity(version, this), 0, Qt::AlignVCenter);
    // setStrip appends its container after this stretch, which pushes it to the trailing edge.
    m_layout->addStretch(1);
}

// Works in a fixed order: free the strip from its old scroll area if it is to be kept, put it in
// the new container, and only then delete what is left over. `strip` must not be null, as it is
// used without a check.
void HeaderTitleRow::setStrip(HeaderActionStrip *strip, bool compact)
{
    HeaderActionStrip *oldStrip = m_strip;
    QScrollArea *oldScroller = m_compactScroller;
    // The same strip moving to the other tier's container is kept.
    if (oldScroller && oldScroller->widget() == strip)
        oldScroller->takeWidget();
    m_strip = strip;
    m_compactScroller = nullptr;
    QWidget *container = strip;
    if (compact) {
        auto *scroller = new QScrollArea(this);
        scroller->setObjectName(QStringLiteral("headerCompactScroller"));
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setWidgetResizable(false);
        scroller->viewport()->setAutoFillBackground(false);
        scroller->setWidget(strip);
        // Must follow setWidget, which turns the strip's background filling on.
        strip->setAutoFillBackground(false);
        // With widgetResizable off the scroll area does not size the strip, so it is done by hand.
        // A natural width of 480 gives a 480 wide area; 700 gives one of 560 and the rest scrolls.
        const QSize natural = strip->sizeHint().expandedTo(strip->minimumSize());
        strip->resize(natural);
        // A narrower strip keeps its natural width; a wider one scrolls.
        scroller->setFixedSize(std::min(natural.width(), compactMaximumWidth), natural.height());
        m_compactScroller = scroller;
        container = scroller;
    } else {
        strip->setParent(this);
    }
    m_layout->addWidget(container, 0, Qt::AlignVCenter);
    // Needed because a widget given a new parent is hidden until it is shown again.
    container->show();
    // A replaced strip still inside the old scroll area goes with it. Without a scroll area the
    // old strip is deleted by itself, unless it is the one just placed; on the first call it is
    // null and the delete does nothing.
    if (oldScroller)
        delete oldScroller;
    else if (oldStrip != strip)
        delete oldStrip;
}

void HeaderTitleRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Changes of height alone are not reported, and an empty callback is skipped.
    if (m_onWidth && event->size().width() != event->oldSize().width())
        m_onWidth(event->size().width());
}
