#pragma once

#include <QCursor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

class QWidget;

// One area of a widget with its own pointer cursor. `rect` is in the widget's coordinates (points, origin
// top left, y down).
struct EditorCursorRegion
{
    QString id;
    QRectF rect;
    QCursor cursor;

    friend bool operator==(const EditorCursorRegion &a, const EditorCursorRegion &b)
    {
        return a.id == b.id && a.rect == b.rect && a.cursor == b.cursor;
    }
};

// Pointer cursors by region for a host widget. X11 has no cursor rectangles: the host's cursor is set
// (QWidget::setCursor) from a lookup at the pointer on each pointer move over the host, and at once on
// each update, so a forced cursor shows without the pointer moving.
//
// The installed regions are the given ones clipped to the host's bounds, empty ones skipped; where two
// overlap the later one wins. A forced cursor covers the whole host instead. An update that arrives while
// the host is hidden or has no size is applied when the host is first shown or resized. Outside every
// region the host's cursor is unset (its parent's shows).
//
// Watches the host's events (an event filter; it turns on the host's mouse tracking); it takes none. Main thread only; the host must
// outlive this object (make it a member of the host).
class EditorCursorRegions : public QObject
{
    Q_OBJECT

public:
    explicit EditorCursorRegions(QWidget *host);
    ~EditorCursorRegions() override;

    // Replaces the regions (in priority order, the last highest) and the forced cursor. Every update
    // applies, equal or not.
    void update(const QList<EditorCursorRegion> &regions, const std::optional<QCursor> &forcedCursor);

    const QList<EditorCursorRegion> &regions() const { return m_regions; }
    const std::optional<QCursor> &forcedCursor() const { return m_forcedCursor; }
    // The regions as last applied (clipped, the forced cursor as one region "forced" over the bounds).
    const QList<EditorCursorRegion> &installedRegions() const { return m_installed; }
    // Whether an update waits for the host to be shown or sized.
    bool isPending() const { return m_pending; }
    // The cursor the installed regions give at `location` (host coordinates); none outside them.
    std::optional<QCursor> cursorAt(QPointF location) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool canApply() const;
    void apply();
    void showCursorAtPointer();

    QWidget *m_host;
    QList<EditorCursorRegion> m_regions;
    std::optional<QCursor> m_forcedCursor;
    bool m_pending = false;
    QList<EditorCursorRegion> m_installed;
    std::optional<QPointF> m_pointer;
};
