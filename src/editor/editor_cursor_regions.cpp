/*
 * Chooses a host widget's cursor from a list of rectangles. An update stores the given regions and
 * forced cursor, and apply() turns them into a clipped list once the host is visible and has a
 * size; until then a pending flag leaves the work to a later Show or Resize event. The event
 * filter remembers the last pointer position, and lookups at that position read the clipped list,
 * not the given one. The filter only observes: it returns false on each path, so the host still
 * handles its own events.
 */
#include "editor/editor_cursor_regions.h"

#include <QEnterEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

EditorCursorRegions::EditorCursorRegions(QWidget *host)
    : QObject(host)
    , m_host(host)
{
    // The cursor follows the pointer over the host, buttons or not.
    m_host->setMouseTracking(true);
    m_host->installEventFilter(this);
}

EditorCursorRegions::~EditorCursorRegions() = default;

void EditorCursorRegions::update(
    const QList<EditorCursorRegion> &regions, const std::optional<QCursor> &forcedCursor)
{
    m_regions = regions;
    m_forcedCursor = forcedCursor;
    if (canApply()) {
        apply();
        return;
    }
    m_pending = true;
    // A forced cursor shows at once, sized or not.
    if (m_forcedCursor) {
        m_host->setCursor(*m_forcedCursor);
    }
}

std::optional<QCursor> EditorCursorRegions::cursorAt(QPointF location) const
{
    // Searching from the back makes the last installed region win. With A over x 0 to 20 and B,
    // added later, over x 10 to 30, x = 15 gives B and x = 5 gives A.
    for (auto it = m_installed.crbegin(); it != m_installed.crend(); ++it) {
        const QRectF &r = it->rect;
        // Half-open, as hit areas are: a shared edge belongs to one region only.
        if (location.x() >= r.left() && location.x() < r.right() && location.y() >= r.top()
            && location.y() < r.bottom()) {
            return it->cursor;
        }
    }
    return std::nullopt;
}

bool EditorCursorRegions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_host) {
        return false;
    }
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Resize:
        // Sizes change the clipping too, so regions already given are applied again.
        if ((m_pending || !m_regions.isEmpty() || m_forcedCursor) && canApply()) {
            apply();
        }
        break;
    case QEvent::MouseMove:
        m_pointer = static_cast<QMouseEvent *>(event)->position();
        showCursorAtPointer();
        break;
    case QEvent::Enter:
        m_pointer = static_cast<QEnterEvent *>(event)->position();
        showCursorAtPointer();
        break;
    case QEvent::Leave:
        // Forgetting the position keeps a later apply() from looking up a point the pointer has
        // left; without a forced cursor it then unsets the host's cursor.
        m_pointer.reset();
        break;
    default:
        break;
    }
    return false;
}

bool EditorCursorRegions::canApply() const
{
    return m_host->isVisible() && !m_host->rect().isEmpty();
}

void EditorCursorRegions::apply()
{
    m_pending = false;
    const QRectF bounds(m_host->rect());
    m_installed.clear();
    if (m_forcedCursor) {
        m_installed.append({ QStringLiteral("forced"), bounds, *m_forcedCursor });
    } else {
        for (const EditorCursorRegion &region : std::as_const(m_regions)) {
            // Tested before clipping because QRectF::intersected normalises negative sizes, so an
            // inverted rectangle could come out of it with a real area.
            if (region.rect.isEmpty()) {
                continue;
            }
            const QRectF inside = region.rect.intersected(bounds);
            if (!inside.isEmpty()) {
                m_installed.append({ region.id, inside, region.cursor });
            }
        }
    }
    if (m_forcedCursor) {
        m_host->setCursor(*m_forcedCursor);
    } else {
        showCursorAtPointer();
    }
}

void EditorCursorRegions::showCursorAtPointer()
{
    const std::optional<QCursor> cursor = m_pointer ? cursorAt(*m_pointer) : std::nullopt;
    if (cursor) {
        m_host->setCursor(*cursor);
    } else {
        m_host->unsetCursor();
    }
}
