/*
 * Lays out a row of text pills on a rounded tray and marks the one whose index matches the
 * picker's selection. setPillTexts() replaces the pills and refits the tray; a click passes the
 * pill's index to choose(). The pills hold no selection of their own: each compares its index with
 * selectedIndex() when it paints. The picker's own paint reads the selection under tracking, so
 * that a change made elsewhere leads to a repaint.
 */
#include "ui/tovira_pill_picker.h"

#include "kit/main_queue.h"
#include "kit/observable.h"
#include "kit/text/text_line.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_plain_button_style.h"
#include "ui/tovira_shape.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

kit::TextLine pillText(const QString &text, const QColor &color)
{
    kit::TextAttributes attributes;
    attributes.font = kit::Font::monospacedSystemFont(11, kit::FontWeight::semibold);
    attributes.foregroundColor = color;
    return kit::TextLine(kit::AttributedString(text, attributes));
}

// One pill, sized once from its text and the picker's style. It keeps a plain pointer to the
// picker, which is also its parent and so outlives it.
class Pill : public ToviraPlainButtonStyle
{
public:
    Pill(const QString &text, int index, ToviraPillPickerBase *picker)
        : ToviraPlainButtonStyle(picker)
        , m_picker(picker)
        , m_index(index)
    {
        setText(text);
        setAccessibleName(text);
        const auto metrics = ToviraPillPickerBase::metrics(picker->pillStyle());
        const kit::TextLine line = pillText(text, Qt::black);
        // Text 30.2 wide with an inset of 8 needs 46.2 points, so 47 after rounding up, unless the
        // minimum width is larger.
        m_size = QSizeF(std::max(line.advanceWidth() + 2 * metrics.pillHorizontalInset,
                            ToviraPillPickerBase::pillMinimumWidth),
            line.ascent() + line.descent() + 2 * metrics.pillVerticalInset);
        setFixedSize(QSize(int(std::ceil(m_size.width())), int(std::ceil(m_size.height()))));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const auto appearance = ToviraColors::appearanceOf(this);
        const auto metrics = ToviraPillPickerBase::metrics(m_picker->pillStyle());
        const bool selected = m_picker->selectedIndex() == m_index;
        const qreal inset = ToviraPillPickerBase::rimWidth / 2;
        if (selected) {
            ToviraShape::fillAndRim(painter,
                ToviraShape::roundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), metrics.pillCornerRadius),
                ToviraColors::primary(appearance, metrics.selectedFill),
                ToviraColors::primary(appearance, metrics.selectedRim), ToviraPillPickerBase::rimWidth);
        }
        const kit::TextLine line = pillText(
            text(), selected ? ToviraColors::primary(appearance) : ToviraColors::secondary(appearance));
        // Centres the text, then goes down by the ascent to reach the baseline: 24 high with 10 up
        // and 3 down gives 5.5 + 10 = 15.5.
        const QPointF origin((width() - line.advanceWidth()) / 2,
            (height() - line.ascent() - line.descent()) / 2 + line.ascent());
        line.draw(painter, origin);
    }

private:
    ToviraPillPickerBase *m_picker;
    int m_index;
    QSizeF m_size;
};

} // namespace

ToviraPillPickerBase::ToviraPillPickerBase(ToviraPillPickerStyle style, QWidget *parent)
    : QWidget(parent)
    , m_style(style)
{
    setAttribute(Qt::WA_TranslucentBackground);
    ToviraColors::repaintOnAppearanceChange(this);
    setPillTexts({});
}

ToviraPillPickerBase::Metrics ToviraPillPickerBase::metrics(ToviraPillPickerStyle style)
{
    if (style == ToviraPillPickerStyle::menu) {
        return { 3, 10, 0.03, 0.06, 9, 5, 7, 0.1, 0.08 };
    }
    return { 4, 12, 0.05, 0.08, 10, 6, 8, 0.12, 0.1 };
}

void ToviraPillPickerBase::setPillTexts(const QStringList &texts)
{
    // The old pills are deleted at once; clearing the list keeps sizeHint() from reading freed
    // widgets.
    qDeleteAll(m_pills);
    m_pills.clear();
    const Metrics m = metrics(m_style);
    int x = int(m.trayInset);
    for (int i = 0; i < texts.size(); ++i) {
        auto *pill = new Pill(texts.at(i), i, this);
        pill->move(x, int(m.trayInset));
        // With an inset of 3, a spacing of 2 and a first pill 40 wide, the pills start at 3 and
        // 45.
        x += pill->width() + int(pillSpacing);
        connect(pill, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        m_pills.append(pill);
    }
    setFixedSize(sizeHint());
}

QSize ToviraPillPickerBase::sizeHint() const
{
    const Metrics m = metrics(m_style);
    int width = 0;
    int height = 0;
    for (const QWidget *pill : m_pills) {
        width += pill->width();
        height = std::max(height, pill->height());
    }
    // A row of n pills has n - 1 gaps; the max keeps an empty picker from counting a negative one,
    // which leaves just the insets, 6 by 6 for an inset of 3.
    width += int(pillSpacing) * std::max(int(m_pills.size()) - 1, 0);
    return QSize(width + 2 * int(m.trayInset), height + 2 * int(m.trayInset));
}

void ToviraPillPickerBase::paintEvent(QPaintEvent *)
{
    // Reading the selection under observation tracking repaints the pills when it changes elsewhere.
    QPointer<ToviraPillPickerBase> self(this);
    // Each paint registers the tracking again. The change callback only queues an update on the
    // main queue, and the QPointer makes that do nothing if the picker was deleted before it runs.
    kit::withObservationTracking([this] { return selectedIndex(); },
        [self] {
            kit::MainQueue::async([self] {
                if (self) {
                    self->update();
                }
            });
        });

    QPainter painter(this);
    const auto appearance = ToviraColors::appearanceOf(this);
    const Metrics m = metrics(m_style);
    // The rim is centred on the outline, so without this inset its outer half would be cut at the
    // widget's edge.
    const qreal inset = rimWidth / 2;
    ToviraShape::fillAndRim(painter,
        ToviraShape::roundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m.trayCornerRadius),
        ToviraColors::primary(appearance, m.trayFill), ToviraColors::primary(appearance, m.trayRim), rimWidth);
}
