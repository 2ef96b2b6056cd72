#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>

#include <memory>
#include <vector>

class QWidget;

// What a window draws below a group of material views: one picture shared by every view of a backdrop
// group in one window. It is the window's own drawing with the group's views, their children and whatever
// the window draws after the last of them left out, over the smallest rectangle that holds every view,
// at `pixelsPerPoint`.
//
// Qt cannot draw a window into a picture while that window paints, so the picture is made on the turn after
// it was marked stale (kit::MainQueue), and the views are then asked to repaint when its pixels changed.
// It is marked stale only: when a widget drawn into it paints again over
// the area (outside the capture itself; Qt also repaints what lies below a view that is not opaque when the
// view or its content repaints), when a view of the group moves, resizes, shows or hides, or when
// the widgets below change (children added, removed or restacked). A fresh picture equal to the last one
// keeps its generation, so the views re-filter only when the pixels below really changed. Nothing runs
// between those events. Main thread only.
class MaterialBackdropCapture final : public QObject,
                                      public std::enable_shared_from_this<MaterialBackdropCapture>
{
public:
    // The capture of `group` in `window`, shared while some view holds it.
    static std::shared_ptr<MaterialBackdropCapture> forGroup(QWidget *window, const QString &group);
    ~MaterialBackdropCapture() override;

    void addMember(QWidget *view);
    void removeMember(QWidget *view);

    // The resolution the views draw at: a new one makes the picture again.
    void setPixelsPerPoint(qreal pixelsPerPoint);
    qreal pixelsPerPoint() const { return m_pixelsPerPoint; }
    // Marks the picture stale and asks for a new one on a later turn (once however often it is called).
    void invalidate();
    bool isStale() const { return m_stale; }
    // Makes the picture now when it is stale; when its pixels changed, asks every view to repaint. True
    // when the pixels changed.
    bool refreshIfStale();

    // The picture (device pixels, its ratio set) and the area it covers in the window (points).
    const QImage &image() const { return m_image; }
    QRect area() const { return m_area; }
    // Grows by one each time the pixels change.
    quint64 generation() const { return m_generation; }
    // How many pictures were made, equal or not (for tests and benchmarks).
    int captureCount() const { return m_captureCount; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MaterialBackdropCapture(QWidget *window, const QString &group);
    void renderBelow(class QPainter &painter, QWidget *widget, int &membersSeen, QSet<QWidget *> &drawn);
    void watch(const QSet<QWidget *> &drawn);
    void forget(QObject *widget);
    QRect memberArea() const;

    QPointer<QWidget> m_window;
    const QWidget *m_windowKey;
    QString m_group;
    std::vector<QPointer<QWidget>> m_members;
    QSet<QWidget *> m_watched;
    QImage m_image;
    QRect m_area;
    qreal m_pixelsPerPoint = 0.25;
    bool m_scheduled = false;
    quint64 m_generation = 0;
    int m_captureCount = 0;
    bool m_stale = true;
    bool m_capturing = false;
};
