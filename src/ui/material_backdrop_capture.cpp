/*
 * Keeps a picture of the part of a window that lies under a group of views, by walking the widget
 * tree and rendering each widget into an image. Events seen by the filter lead to invalidate(),
 * which queues one refreshIfStale(); that redraws through renderBelow() and then hands the widgets
 * it drew to watch(), so the next capture is triggered by what the last one contained. Two flags
 * carry the control: the stale flag says the picture is out of date, the scheduled flag that a
 * refresh is already queued.
 */
#include "ui/material_backdrop_capture.h"

#include "kit/main_queue.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <map>

namespace {

using Key = std::pair<const QWidget *, QString>;

// Holds weak pointers, so the table keeps no capture alive; the destructor takes its own entry
// out.
std::map<Key, std::weak_ptr<MaterialBackdropCapture>> &registry()
{
    static std::map<Key, std::weak_ptr<MaterialBackdropCapture>> captures;
    return captures;
}

QRect rectInWindow(const QWidget *widget, const QWidget *window)
{
    return QRect(widget->mapTo(window, QPoint()), widget->size());
}

} // namespace

std::shared_ptr<MaterialBackdropCapture> MaterialBackdropCapture::forGroup(
    QWidget *window, const QString &group)
{
    // The lookup creates an empty entry for a new key, whose lock() fails, so first use falls
    // through to making the capture.
    std::weak_ptr<MaterialBackdropCapture> &entry = registry()[{ window, group }];
    if (auto existing = entry.lock())
        return existing;
    std::shared_ptr<MaterialBackdropCapture> made(new MaterialBackdropCapture(window, group));
    entry = made;
    return made;
}

MaterialBackdropCapture::MaterialBackdropCapture(QWidget *window, const QString &group)
    : m_window(window)
    , m_windowKey(window)
    , m_group(group)
{
}

MaterialBackdropCapture::~MaterialBackdropCapture()
{
    // The raw key is used because the QPointer to the window reads null once the window is gone,
    // and the entry would then not be found.
    registry().erase({ m_windowKey, m_group });
    for (QWidget *widget : std::as_const(m_watched))
        widget->removeEventFilter(this);
    for (const QPointer<QWidget> &member : m_members) {
        if (member)
            member->removeEventFilter(this);
    }
}

void MaterialBackdropCapture::addMember(QWidget *view)
{
    m_members.emplace_back(view);
    view->installEventFilter(this);
    invalidate();
}

void MaterialBackdropCapture::removeMember(QWidget *view)
{
    // Entries whose view has been destroyed are dropped along the way.
    std::erase_if(m_members, [view](const QPointer<QWidget> &member) { return !member || member == view; });
    view->removeEventFilter(this);
    invalidate();
}

void MaterialBackdropCapture::setPixelsPerPoint(qreal pixelsPerPoint)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (pixelsPerPoint == m_pixelsPerPoint || !(pixelsPerPoint > 0))
        return;
    m_pixelsPerPoint = pixelsPerPoint;
    invalidate();
}

void MaterialBackdropCapture::invalidate()
{
    // Set before the early return, so a change that arrives while a refresh is queued is still
    // covered by it.
    m_stale = true;
    if (m_scheduled)
        return;
    m_scheduled = true;
    // The weak pointer lets the capture die before its turn comes; the queued call then does
    // nothing.
    kit::MainQueue::async([weak = weak_from_this()] {
        if (const auto self = weak.lock()) {
            // Cleared before refreshing, so that an invalidation raised during the refresh can
            // queue another turn.
            self->m_scheduled = false;
            self->refreshIfStale();
        }
    });
}

// Union of the views' rectangles in window points, empty when no view or no window is left.
QRect MaterialBackdropCapture::memberArea() const
{
    QRect area;
    for (const QPointer<QWidget> &member : m_members) {
        if (member && m_window)
            area |= rectInWindow(member, m_window);
    }
    return area;
}

bool MaterialBackdropCapture::refreshIfStale()
{
    if (!m_stale)
        return false;
    m_stale = false;
    const qreal pixelsPerPoint = m_pixelsPerPoint;
    const QRect area = memberArea();
    if (!m_window || area.isEmpty() || !(pixelsPerPoint > 0)) {
        // With nothing to capture the picture is dropped, and this counts as a change only if
        // there was one.
        const bool changed = !m_image.isNull();
        m_image = QImage();
        m_area = area;
        if (changed)
            ++m_generation;
        return changed;
    }
    // At 0.25 pixels per point an area of 201 × 101 points gives 50.25 × 25.25, rounded to 50 × 25
    // pixels; a tiny area still gets one pixel.
    const QSize pixels((QSizeF(area.size()) * pixelsPerPoint).toSize().expandedTo(QSize(1, 1)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSet<QWidget *> drawn;
    {
        QPainter painter(&image);
        // Scales by the rounded size (50 / 201 in that example) rather than by the nominal ratio,
        // so the area fills the image exactly.
        painter.scale(qreal(pixels.width()) / area.width(), qreal(pixels.height()) / area.height());
        painter.translate(-area.topLeft());
        int membersSeen = 0;
        // Rendering sends paint events to the watched widgets; without this flag the filter would
        // take them for new drawing and mark the picture stale again, without end.
        m_capturing = true;
        renderBelow(painter, m_window, membersSeen, drawn);
        m_capturing = false;
    }
    ++m_captureCount;
    watch(drawn);
    image.setDevicePixelRatio(pixelsPerPoint);
    // A moved or resized area counts as a change even where the pixels happen to match.
    const bool changed = area != m_area || image != m_image;
    m_area = area;
    if (changed) {
        m_image = std::move(image);
        ++m_generation;
        for (const QPointer<QWidget> &member : m_members) {
            if (member)
                member->update();
        }
    }
    return changed;
}

// Draws `widget` and, in stacking order, its children, until every member has been met; members and
// their children are left out. `painter` is in window points.
void MaterialBackdropCapture::renderBelow(
    QPainter &painter, QWidget *widget, int &membersSeen, QSet<QWidget *> &drawn)
{
    const bool isMember = std::any_of(m_members.begin(), m_members.end(),
        [widget](const QPointer<QWidget> &member) { return member == widget; });
    if (isMember) {
        ++membersSeen;
        return;
    }
    const QRect place = rectInWindow(widget, m_window);
    const QRect area = memberArea();
    // Children are clipped to their parent, so a widget outside the area can be skipped with its
    // whole subtree.
    if (!place.intersects(area))
        return;
    drawn.insert(widget);
    QWidget::RenderFlags flags;
    if (widget->isWindow() && !widget->testAttribute(Qt::WA_TranslucentBackground))
        flags |= QWidget::DrawWindowBackground;
    // The source's top left lands at the target offset.
    const QRect overlap = area & place;
    // The flags leave out DrawChildren, so only the widget's own drawing is rendered and the loop
    // below decides about each child. For a widget at (100, 50) and an overlap starting at (120,
    // 60), the source region starts at (20, 10) and lands at (120, 60).
    widget->render(&painter, overlap.topLeft(), QRegion(overlap.translated(-place.topLeft())), flags);
    for (QObject *child : widget->children()) {
        // Children are listed bottom first, so once the last member is met everything that follows
        // lies above it.
        if (membersSeen >= int(m_members.size()))
            return;
        auto *childWidget = qobject_cast<QWidget *>(child);
        if (!childWidget || childWidget->isWindow() || childWidget->isHidden())
            continue;
        renderBelow(painter, childWidget, membersSeen, drawn);
    }
}

void MaterialBackdropCapture::watch(const QSet<QWidget *> &drawn)
{
    // Compares the old set with the new one, so filters are touched only on widgets that left or
    // joined.
    for (QWidget *widget : std::as_const(m_watched)) {
        if (!drawn.contains(widget))
            widget->removeEventFilter(this);
    }
    for (QWidget *widget : drawn) {
        if (!m_watched.contains(widget)) {
            widget->installEventFilter(this);
            // The connection outlives a widget's time in the set; the unique flag keeps a second
            // one from being made when it returns.
            connect(
                widget, &QObject::destroyed, this, &MaterialBackdropCapture::forget, Qt::UniqueConnection);
        }
    }
    m_watched = drawn;
}

void MaterialBackdropCapture::forget(QObject *widget)
{
    // By the time destroyed() is emitted the widget part is already gone, so the pointer serves
    // only as a key and must not be dereferenced.
    m_watched.remove(static_cast<QWidget *>(widget));
    invalidate();
}

bool MaterialBackdropCapture::eventFilter(QObject *watched, QEvent *event)
{
    if (m_capturing)
        return false;
    const bool isMember = std::any_of(m_members.begin(), m_members.end(),
        [watched](const QPointer<QWidget> &member) { return member == watched; });
    switch (event->type()) {
    case QEvent::Paint:
        // Members are left out because a changed capture asks them to repaint, which would
        // otherwise start the next capture.
        if (!isMember && m_window && !m_stale) {
            auto *widget = static_cast<QWidget *>(watched);
            // The event's rectangle is in the widget's own coordinates and is moved to the
            // window's to compare it with the captured area.
            const QRect painted
                = static_cast<QPaintEvent *>(event)->rect().translated(widget->mapTo(m_window, QPoint()));
            if (painted.intersects(m_area))
                invalidate();
        }
        break;
    case QEvent::Move:
        // The window moving on the screen moves what it draws along with the views.
        if (watched != m_window)
            invalidate();
        break;
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::ZOrderChange:
        invalidate();
        break;
    default:
        break;
    }
    // The filter only observes; each event goes on to its widget.
    return false;
}
