#pragma once

#include "complications/complication_slot.h"
#include "faces/core/face_category.h"
#include "kit/views/view.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kit {
class Layer;
} // namespace kit

// The one interface through which hosts (desktop windows, gallery previews, the screen saver, the
// editor) see a clock face. Hosts hold a face only through it, get a fresh one from
// FaceRegistry::makeFace, and push their context (display, date, flags) on the settings store's
// render-context stacks around every call: a face reads everything but the date from the settings store
// and those stacks.
//
// Call order: makeView (or, when it gives none, makeLayer) with the canvas size; setActive(true) when the
// host starts showing the face; update on every tick; setActive(false) when it stops. Still images come
// from snapshotImage on a face of the caller's own, never on one a desktop window shows (the default
// rebuilds the face's layers).
//
// Sizes are in points. Faces live on the main thread: created, called and released there. Identities:
// not copyable.
class ClockFace
{
public:
    ClockFace();
    virtual ~ClockFace();
    ClockFace(const ClockFace &) = delete;
    ClockFace &operator=(const ClockFace &) = delete;

    // --- Descriptive attributes: fixed at construction ---

    // The face identifier ("flip-type"), the key of every per-face table.
    virtual QString id() const = 0;
    // The proper name ("Departure"), not localized.
    virtual QString name() const = 0;
    virtual FaceCategory category() const = 0;
    // A one-line description, localized when the face is constructed.
    virtual QString tagline() const = 0;
    // The dotted application version that introduced the face; none by default (never marked new).
    virtual std::optional<QString> introducedInVersion() const { return std::nullopt; }
    // Whether a gallery preview may refresh the face on a timer of its own; true by default.
    virtual bool supportsLiveUpdates() const { return true; }

    // --- Drawing ---

    // The face's root layer for a canvas of `size` (frame origin zero, size `size`). Faces drawn by a
    // view answer with an empty, clear layer of the size. The caller shares ownership with the face,
    // which keeps what it built to change it in update().
    virtual std::shared_ptr<kit::Layer> makeLayer(QSizeF size) = 0;
    // A view for a canvas of `size` when the face is drawn by a view tree; none (the default) for faces
    // drawn by their layer. The host owns the view (it becomes a subview of the host's view); the face
    // may keep a pointer to it to change it in update() until setActive(false).
    virtual std::unique_ptr<kit::View> makeView(QSizeF size);
    // Brings the face to `date`, the host's render date.
    virtual void update(const QDateTime &date) = 0;
    // True when a host starts showing the face, false when it stops: faces with timers, observers or
    // animations of their own start and stop them here. Does nothing by default.
    virtual void setActive(bool active);
    // A still image of `width` × `height` points drawn at `scale` pixels per point (its device pixel ratio
    // is `scale`); a null image when none can be made. By default renderLayerSnapshot over makeLayer.
    virtual QImage snapshotImage(qreal width, qreal height, qreal scale);
    // The face's complication slots for a canvas of `size`, frames normalised to it; empty by default.
    virtual QList<ComplicationSlot> complicationSlots(QSizeF size) const;
    // Where the visible content lies within a canvas of `size`, as fractions of its width and height (x,
    // y, width, height in 0…1); none by default.
    virtual std::optional<QRectF> contentBounds(QSizeF size) const;
};

// The shared still image of a layer-drawn face: builds a layer tree with `makeLayer` for `width` ×
// `height` points, lays it out and draws it into a premultiplied ARGB bitmap of (width × scale) ×
// (height × scale) pixels, each side truncated toward zero, with a device pixel ratio of `scale` (so its
// size in points is width × height). A null image when a pixel side comes to zero or less, a value is
// not finite, or the builder gives no layer. Main thread.
QImage renderLayerSnapshot(const std::function<std::shared_ptr<kit::Layer>(QSizeF)> &makeLayer, qreal width,
    qreal height, qreal scale);
