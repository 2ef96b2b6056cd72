/*
 * Builds the panel as nested widgets: a surface holds a column of header and scroll area, and the
 * scroll area holds the picker inside a padding widget. Widths pass down from the panel to the
 * picker, while heights come back up through heightForWidth() and the size hints. When the
 * picker's layout changes, the padding widget places it again and announces a new size, and the
 * scroll area does the same for a change in the padding widget, up to its maximum height. The
 * constructor does all the wiring and hands the bindings and callbacks on to the child widgets.
 */
#include "editor/background_color_panel.h"

#include "kit/localization.h"
#include "ui/scroll_edge_shadow_modifier.h"
#include "ui/scroll_track_indicator_modifier.h"
#include "ui/tovira_panel_close_button.h"
#include "ui/tovira_panel_header.h"
#include "ui/tovira_panel_reset_button.h"
#include "ui/tovira_panel_surface.h"

#include <QEvent>
#include <QPainterPath>
#include <QRegion>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The picker padded inside the scroll area. Its strips reach beyond its rows: it stands wider than the
// padded width by that overhang, and the viewport cuts what lies beyond its edges.
class PaddedPicker : public QWidget
{
public:
    // Takes the picker over as its child. No layout manages it, so place() has to set its geometry
    // by hand, and the event filter reports when the picker's needs change.
    explicit PaddedPicker(BackgroundPaletteSwatches *picker)
        : m_picker(picker)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        picker->setParent(this);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        picker->installEventFilter(this);
    }

    bool hasHeightForWidth() const override { return true; }
    // Must use the same picker width as place(), or the height would belong to a different
    // wrapping. Because the inset may be negative, subtracting it can widen the picker: an inset
    // of -4 turns 300 into 308. The padding adds 2 + 12, so a picker height of 200 gives 214.
    int heightForWidth(int width) const override
    {
        const int pickerWidth = width - 2 * inset();
        // A negative height means the picker has no height for this width; its size hint is used
        // then.
        int height = m_picker->hasHeightForWidth() ? m_picker->heightForWidth(pickerWidth) : -1;
        if (height < 0)
            height = m_picker->sizeHint().height();
        return int(BackgroundColorPanel::contentTopInset) + height
            + int(BackgroundColorPanel::contentBottomInset);
    }
    QSize sizeHint() const override
    {
        const int width = m_picker->sizeHint().width() + 2 * inset();
        return QSize(width, heightForWidth(width));
    }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A layout request can change the picker's height without resizing this widget, so
        // resizeEvent() alone would miss it.
        if (watched == m_picker && event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            place();
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    // Negative while the overhang is wider than the side inset.
    static int inset()
    {
        return int(BackgroundColorPanel::contentSideInset - BackgroundPaletteSwatches::stripOverhang(true));
    }
    void place()
    {
        const int pickerWidth = width() - 2 * inset();
        // The height is held at zero or more, for the moments when the widget is shorter than its
        // 14 points of padding.
        m_picker->setGeometry(inset(), int(BackgroundColorPanel::contentTopInset), pickerWidth,
            std::max(0,
                height()
                    - int(BackgroundColorPanel::contentTopInset + BackgroundColorPanel::contentBottomInset)));
    }

    BackgroundPaletteSwatches *m_picker;
};

// A vertical scroll area as tall as its content, up to `maximum`, with its bottom corners rounded.
class PanelScrollArea : public QScrollArea
{
public:
    explicit PanelScrollArea(qreal maximum)
        : m_maximum(maximum)
    {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The content still scrolls with the bar hidden; the panel attaches its own slim thumb.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        setAttribute(Qt::WA_TranslucentBackground);
        viewport()->setAutoFillBackground(false);
        // Maximum makes the size hint the upper limit of the height, and the zero minimum hint
        // lets the area shrink below it when space is short.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    }

    QSize sizeHint() const override
    {
        const int width = widget() ? widget()->sizeHint().width() : 0;
        // The content's height depends on its width, so it is asked for at the area's current
        // width, held to at least 1. With a maximum of 320.7, content of 500 gives 320 and content
        // of 200 gives 200.
        const int content = widget() ? widget()->heightForWidth(std::max(this->width(), 1)) : 0;
        return QSize(width, std::min(content, int(std::floor(m_maximum))));
    }
    QSize minimumSizeHint() const override { return QSize(0, 0); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The base class handles the event first and its answer is returned, so its own tracking
        // of the content stays intact.
        const bool result = QScrollArea::eventFilter(watched, event);
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return result;
    }
    void resizeEvent(QResizeEvent *event) override
    {
        // The mask is rebuilt for each size, as it is in the widget's own coordinates. At 300 ×
        // 400 with radius 26, the right side runs straight down to 374 and curves to (274, 400).
        QScrollArea::resizeEvent(event);
        // Square at the top, rounded as the panel at the bottom.
        const QRectF area(rect());
        const qreal r = BackgroundColorPanel::bottomCornerRadius;
        QPainterPath shape;
        shape.moveTo(area.topLeft());
        shape.lineTo(area.topRight());
        shape.lineTo(area.right(), area.bottom() - r);
        shape.quadTo(area.bottomRight(), QPointF(area.right() - r, area.bottom()));
        shape.lineTo(area.left() + r, area.bottom());
        shape.quadTo(area.bottomLeft(), QPointF(area.left(), area.bottom() - r));
        shape.closeSubpath();
        setMask(QRegion(shape.toFillPolygon().toPolygon()));
        // A new width can mean a new content height, so the size hint has to be asked for again.
        updateGeometry();
    }

private:
    qreal m_maximum;
};

} // namespace

BackgroundColorPanel::BackgroundColorPanel(const UserSettings &settings,
    ToviraBinding<BackgroundPreset> selection, BackgroundPaletteSwatches::ColorBinding customSolidColor,
    BackgroundPaletteSwatches::ColorBinding customGradientStartColor,
    BackgroundPaletteSwatches::ColorBinding customGradientEndColor, ToviraBinding<double> customGradientAngle,
    std::function<void()> onDismiss, bool showsPanelShadow, std::function<void()> onReset,
    qreal visibleContentHeight, QWidget *parent)
    : QWidget(parent)
{
    QList<QWidget *> trailing;
    // Tested before the callback is moved away. The list runs from left to right, so Reset is
    // added before the close button; without a callback `m_reset` stays null.
    if (onReset) {
        m_reset = new ToviraPanelResetButton(std::move(onReset));
        trailing.append(m_reset);
    }
    m_close = new ToviraPanelCloseButton(std::move(onDismiss));
    trailing.append(m_close);
    m_header
        = new ToviraPanelHeader(kit::tr("Background Color"), std::nullopt, QStringLiteral("paintpalette"),
            QColor::fromRgbF(0.44f, 0.42f, 0.73f, 1.0f), QColor(), QColor(), QColor(Qt::white), trailing);

    m_picker = new BackgroundPaletteSwatches(std::move(selection), std::move(customSolidColor),
        std::move(customGradientStartColor), std::move(customGradientEndColor),
        std::move(customGradientAngle), true, settings);
    auto *scrollArea = new PanelScrollArea(visibleContentHeight);
    // The padding widget becomes the picker's parent and the scroll area takes the padding widget,
    // so `m_picker` does not own what it points to.
    scrollArea->setWidget(new PaddedPicker(m_picker));
    // setWidget() turns the content's background on: the picker lies on the panel's material.
    scrollArea->widget()->setAutoFillBackground(false);
    m_scrollArea = scrollArea;
    m_edgeShadows
        = new ScrollEdgeShadowModifier(scrollArea, Qt::Vertical, 18, 0.22, Qt::TopEdge | Qt::BottomEdge);
    m_thumb = new ScrollTrackIndicatorModifier(scrollArea, 3, 3, 4, 0, 0.38);

    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    // This spacing and the picker's top inset add up: 12 + 2 puts 14 points between the header and
    // the picker.
    contentLayout->setSpacing(int(sectionSpacing));
    contentLayout->addWidget(m_header);
    contentLayout->addWidget(scrollArea);

    m_surface
        = new ToviraPanelSurface(topPadding, 0, ToviraSurfaceTone::standard(), showsPanelShadow, content);
    // Laying out the surface makes it a child of the panel, which then deletes the whole tree with
    // itself.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_surface);
}

BackgroundColorPanel::~BackgroundColorPanel() = default;
