#include "kit/inline_raster.h"

#include "kit/coverage_p.h"

#include <QBrush>
#include <QColor>
#include <QHashFunctions>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kit {

namespace {

class StateGuard
{
public:
    explicit StateGuard(QPainter &painter)
        : m_painter(painter)
    {
        m_painter.save();
    }
    ~StateGuard() { m_painter.restore(); }
    StateGuard(const StateGuard &) = delete;
    StateGuard &operator=(const StateGuard &) = delete;

private:
    QPainter &m_painter;
};

// The most pixels a temporary image of a fill takes; a larger fill is drawn in strips of this size.
constexpr qint64 largestFillImage = 2048 * 2048;

bool isRaster(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster;
}

bool isSourceOver(const QPainter &painter)
{
    return painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// Whether the brush paints an opaque colour at the painter's opacity, as the engine rounds it (256ths).
bool isOpaqueSolid(const QPainter &painter, const QBrush &brush)
{
    return brush.style() == Qt::SolidPattern && brush.color().alpha() == 255
        && qRound(painter.opacity() * 256) >= 256;
}

// The world transform under which painter coordinates are device pixels, when there is one.
std::optional<QTransform> deviceWorld(const QPainter &painter)
{
    // The device transform is the world transform followed by the rest (view, redirection, pixel ratio):
    // device = world · rest in Qt's row-vector order, so the world wanted is rest⁻¹ = device⁻¹ · world.
    bool invertible = false;
    const QTransform deviceInverse = painter.deviceTransform().inverted(&invertible);
    if (!invertible)
        return std::nullopt;
    return deviceInverse * painter.worldTransform();
}

// The device pixels within `deviceBounds` that the painter's clip lets through (all when it has none).
QRect paintableArea(const QPainter &painter, const QRectF &deviceBounds)
{
    QRect area = deviceBounds.toAlignedRect().adjusted(-1, -1, 1, 1);
    if (painter.hasClipping())
        area &= painter.deviceTransform().mapRect(painter.clipBoundingRect()).toAlignedRect();
    return area;
}

// The most rectangles side by side in the clip of this thread's painting (ClipRectsPerRow).
thread_local int t_clipRectsPerRow = 1;

// The rows of a band of at most `rows`: fewer under a clip of many rectangles a row, whose spans add up
// (a drawing's own edges take a few spans a row more).
int bandHeight(int rows)
{
    constexpr int mostSpans = 95;
    constexpr int ownSpans = 4;
    return std::clamp(mostSpans / (t_clipRectsPerRow + ownSpans), 1, rows);
}

// Calls `draw` once per band of at most `rows` device rows of `deviceBounds`, clipped to the band.
void inBands(QPainter &painter, const QRectF &deviceBounds, const std::function<void()> &draw,
    int rows = InlineRaster::bandRows)
{
    const QRect area = paintableArea(painter, deviceBounds);
    if (area.isEmpty())
        return;
    const std::optional<QTransform> toDevice = deviceWorld(painter);
    if (area.height() <= rows || !toDevice) {
        draw();
        return;
    }
    const QTransform world = painter.worldTransform();
    rows = bandHeight(rows);
    for (int y = area.top(); y <= area.bottom(); y += rows) {
        StateGuard guard(painter);
        painter.setWorldTransform(*toDevice);
        painter.setClipRect(QRect(area.left(), y, area.width(), std::min(rows, area.bottom() + 1 - y)), Qt::IntersectClip);
        painter.setWorldTransform(world);
        draw();
    }
}

// Blends `source` of `image` (its pixels) with its top left on device pixel `at`, one to one, under the
// painter's clip, opacity and composition mode (source-over or source), in bands.
void blit(QPainter &painter, QPoint at, const QImage &image, const QRect &source)
{
    const std::optional<QTransform> toDevice = deviceWorld(painter);
    if (!toDevice)
        return;
    // A view of the same pixels at a ratio of 1: the engine blends those one to one without scaling, and
    // setting the ratio on the image itself would copy it.
    const QImage pixels(image.constBits(), image.width(), image.height(), image.bytesPerLine(), image.format());
    StateGuard guard(painter);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setWorldTransform(*toDevice);
    const int band = bandHeight(InlineRaster::bandRows);
    for (int y = source.top(); y <= source.bottom(); y += band) {
        const int rows = std::min(band, source.bottom() + 1 - y);
        painter.drawImage(QPointF(at.x(), at.y() + y - source.top()), pixels,
            QRectF(source.left(), y, source.width(), rows));
    }
}

// The rectangles of the painter's clip within `area` (device pixels): a repaint of two distant places
// draws two small images, not one spanning both. Under a turned or projected painter, `area` itself.
std::vector<QRect> paintableParts(const QPainter &painter, const QRect &area)
{
    if (!painter.hasClipping() || painter.deviceTransform().type() > QTransform::TxScale)
        return { area };
    const QRegion parts = painter.deviceTransform().map(painter.clipRegion()) & area;
    // A clip of many rectangles (a path's) draws its bounds at once.
    constexpr int mostParts = 8;
    if (parts.rectCount() > mostParts)
        return { area };
    return { parts.begin(), parts.end() };
}

// The most pixels of the image this thread keeps for small fills (256 KiB).
constexpr qint64 largestKeptFillImage = 256 * 256;

// Pixels that small fills of this thread draw into, one after another: most fills through an image are
// small (a dot's corner, a ring's stretch under a moving hand), and a fresh image for each costs more than
// its drawing (an allocation, new pages the system clears and maps, and a new paint engine for every one).
// The pixels hold largestKeptFillImage; the image views as many of them as the last fill took, and keeps
// its paint engine while fills of that size follow one another.
thread_local std::unique_ptr<quint32[]> t_keptFillPixels;
thread_local QImage t_keptFillImage;
// A fill is drawing into the kept pixels: a fill within it takes a fresh image.
thread_local bool t_keptFillImageInUse = false;

// An image of `size` pixels to draw into and blend at once, cleared unless told otherwise: a view of this
// thread's kept pixels where they are free and large enough, else a fresh image.
class FillImage
{
public:
    enum class Clear { yes, no };

    explicit FillImage(QSize size, Clear clear = Clear::yes)
    {
        m_keeps = !t_keptFillImageInUse && !size.isEmpty()
            && qint64(size.width()) * size.height() <= largestKeptFillImage;
        if (m_keeps) {
            if (!t_keptFillPixels)
                t_keptFillPixels = std::make_unique_for_overwrite<quint32[]>(size_t(largestKeptFillImage));
            if (t_keptFillImage.size() != size)
                t_keptFillImage = QImage(reinterpret_cast<uchar *>(t_keptFillPixels.get()), size.width(),
                    size.height(), size.width() * 4, QImage::Format_ARGB32_Premultiplied);
            t_keptFillImageInUse = true;
        } else {
            m_fresh = QImage(size, QImage::Format_ARGB32_Premultiplied);
        }
        if (clear == Clear::yes && !image().isNull())
            image().fill(Qt::transparent);
    }
    ~FillImage()
    {
        if (m_keeps)
            t_keptFillImageInUse = false;
    }
    FillImage(const FillImage &) = delete;
    FillImage &operator=(const FillImage &) = delete;

    QImage &image() { return m_keeps ? t_keptFillImage : m_fresh; }

private:
    bool m_keeps = false;
    QImage m_fresh;
};

// Draws with `draw` into images of `area` (device pixels), in strips of at most largestFillImage pixels,
// and blends them. `draw` is told the strip it draws.
void fillThroughImages(
    QPainter &painter, const QRect &area, const std::function<void(QPainter &, const QRect &part)> &draw)
{
    const int rows = int(std::clamp<qint64>(largestFillImage / area.width(), 1, area.height()));
    for (int y = area.top(); y <= area.bottom(); y += rows) {
        const QRect strip(area.left(), y, area.width(), std::min(rows, area.bottom() + 1 - y));
        FillImage image(strip.size());
        if (image.image().isNull())
            return;
        {
            QPainter fill(&image.image());
            fill.setRenderHints(painter.renderHints());
            fill.setTransform(painter.deviceTransform() * QTransform::fromTranslate(-strip.x(), -strip.y()));
            fill.setCompositionMode(QPainter::CompositionMode_Source);
            draw(fill, strip);
        }
        blit(painter, strip.topLeft(), image.image(), image.image().rect());
    }
}

// Small solid fills drawn again where they were (a blinking colon's dots, a card's corners under a fade)
// keep their coverage: drawn again, in any colour, the coverage is coloured as the engine colours a partly
// covered pixel, in place of rasterizing the path once more. A fill is kept from the second time it is
// drawn alike, so that a shape drawn once, or moving, costs nothing more. This thread's fills only.
class KeptCoverages
{
public:
    // The coverage of `path` filled over device pixels `area` by `painter`'s transform and hints, or null
    // the first time such a fill is asked for.
    const QImage *find(const QPainter &painter, const QRect &area, const QPainterPath &path)
    {
        if (qint64(area.width()) * area.height() > largestKept)
            return nullptr;
        const QTransform &device = painter.deviceTransform();
        const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
        const size_t key = keyOf(device, area, path, antialiased);
        const auto it = std::find_if(m_fills.begin(), m_fills.end(), [&](const Fill &fill) {
            return fill.key == key && fill.area == area && fill.antialiased == antialiased
                && sameTransform(fill.device, device) && samePath(fill.path, path);
        });
        if (it == m_fills.end()) {
            // First seen: remembered without its coverage.
            m_fills.insert(m_fills.begin(), Fill { key, device, area, path, antialiased, {} });
            trimTo(largestCount, largestBytes);
            return nullptr;
        }
        std::rotate(m_fills.begin(), it, it + 1);
        Fill &fill = m_fills.front();
        if (fill.coverage.isNull()) {
            fill.coverage = coverageOf(painter, area, path);
            m_bytes += fill.coverage.sizeInBytes();
            trimTo(largestCount, largestBytes);
        }
        return fill.coverage.isNull() ? nullptr : &fill.coverage;
    }

private:
    struct Fill
    {
        size_t key;
        QTransform device;
        QRect area;
        QPainterPath path;
        bool antialiased;
        QImage coverage;
    };

    // A dot or a corner at 4K, not a card.
    static constexpr qint64 largestKept = 128 * 128;
    static constexpr qsizetype largestBytes = 256 * 1024;
    static constexpr size_t largestCount = 64;

    static bool sameTransform(const QTransform &a, const QTransform &b)
    {
        return a.m11() == b.m11() && a.m12() == b.m12() && a.m13() == b.m13() && a.m21() == b.m21()
            && a.m22() == b.m22() && a.m23() == b.m23() && a.m31() == b.m31() && a.m32() == b.m32()
            && a.m33() == b.m33();
    }

    // Exactly the same path: QPainterPath's own comparison allows for rounding, which can move a pixel.
    static bool samePath(const QPainterPath &a, const QPainterPath &b)
    {
        if (a.elementCount() != b.elementCount() || a.fillRule() != b.fillRule())
            return false;
        for (int i = 0; i < a.elementCount(); ++i) {
            const QPainterPath::Element ea = a.elementAt(i);
            const QPainterPath::Element eb = b.elementAt(i);
            if (ea.type != eb.type || ea.x != eb.x || ea.y != eb.y)
                return false;
        }
        return true;
    }

    static size_t keyOf(
        const QTransform &device, const QRect &area, const QPainterPath &path, bool antialiased)
    {
        size_t key = qHashMulti(0, device.m11(), device.m22(), device.dx(), device.dy(), area.x(), area.y(),
            area.width(), area.height(), path.elementCount(), antialiased);
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            key = qHashMulti(key, e.x, e.y);
        }
        return key;
    }

    // The fill in opaque black over `area`, drawn as a fill through an image draws it, and its alpha.
    static QImage coverageOf(const QPainter &painter, const QRect &area, const QPainterPath &path)
    {
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return {};
        image.fill(0);
        {
            QPainter fill(&image);
            fill.setRenderHints(painter.renderHints());
            fill.setTransform(painter.deviceTransform() * QTransform::fromTranslate(-area.x(), -area.y()));
            fill.setCompositionMode(QPainter::CompositionMode_Source);
            fill.fillPath(path, QColor(Qt::black));
        }
        return kit::coverageOf(image);
    }

    void trimTo(size_t count, qsizetype bytes)
    {
        while (!m_fills.empty() && (m_fills.size() > count || m_bytes > bytes)) {
            m_bytes -= m_fills.back().coverage.sizeInBytes();
            m_fills.pop_back();
        }
    }

    std::vector<Fill> m_fills;
    qsizetype m_bytes = 0;
};

thread_local KeptCoverages t_keptCoverages;

// Fills `path` in the solid `brush` over device pixels `part` from its kept coverage, coloured into the
// kept fill image and blended; false where the fill is not kept (yet).
bool fillFromKeptCoverage(QPainter &painter, const QRect &part, const QPainterPath &path, const QBrush &brush)
{
    if (t_keptFillImageInUse)
        return false;
    const QImage *coverage = t_keptCoverages.find(painter, part, path);
    if (!coverage)
        return false;
    FillImage image(part.size(), FillImage::Clear::no);
    if (image.image().isNull())
        return false;
    colorInto(image.image(), *coverage, brush.color());
    blit(painter, part.topLeft(), image.image(), image.image().rect());
    return true;
}

// Draws with `draw` into an image of the device area `deviceBounds` covers, in source mode, and blends it.
// A larger area is drawn in strips of such images: each strip goes through the whole path again, so they
// are as few as the image size allows (bands of a few rows drawn directly cost a pass over the path per
// band, which for a canvas-sized glyph run is most of a second). Without a device transform of its own,
// `drawDirectly` draws on the painter in bands.
// With `solidPath` and `solidBrush` (what `draw` fills), a small part drawn again comes from its kept
// coverage (KeptCoverages).
void fillThroughImage(QPainter &painter, const QRectF &deviceBounds,
    const std::function<void(QPainter &, const QRect &part)> &draw, const std::function<void()> &drawDirectly,
    const QPainterPath *solidPath = nullptr, const QBrush *solidBrush = nullptr)
{
    const QRect area = paintableArea(painter, deviceBounds);
    if (area.isEmpty())
        return;
    if (!deviceWorld(painter)) {
        inBands(painter, deviceBounds, drawDirectly);
        return;
    }
    for (const QRect &part : paintableParts(painter, area)) {
        if (!solidPath || !fillFromKeptCoverage(painter, part, *solidPath, *solidBrush))
            fillThroughImages(painter, part, draw);
    }
}

// Whether the painter's clip leaves less than half of `deviceBounds` to paint: the engine rasterizes a
// path over the whole device before it clips, while through an image of the area left it rasterizes that
// area only (a repaint of a ring's moving end, not the ring).
bool clipCutsMost(const QPainter &painter, const QRectF &deviceBounds)
{
    if (!painter.hasClipping())
        return false;
    const QRect area = paintableArea(painter, deviceBounds);
    return 2 * qint64(area.width()) * area.height() < deviceBounds.width() * deviceBounds.height();
}

// How far a stroke with `pen` reaches beyond the points of its path (pen units): half its width, a square
// cap's corner, or a miter's tip, which may lie the miter limit times the width from its corner.
qreal strokeReach(const QPen &pen)
{
    const qreal width = pen.widthF() > 0 ? pen.widthF() : 1;
    const qreal cap = width / 2 * (pen.capStyle() == Qt::SquareCap ? M_SQRT2 : 1);
    return pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin
        ? std::max(cap, width * pen.miterLimit())
        : cap;
}

// The device area a stroke of `path` with `pen` can touch.
QRectF strokeBounds(const QPainter &painter, const QPainterPath &path, const QPen &pen)
{
    const qreal reach = strokeReach(pen);
    const bool cosmetic = pen.isCosmetic();
    const QRectF logical = cosmetic ? path.controlPointRect() : path.controlPointRect().adjusted(-reach, -reach, reach, reach);
    QRectF device = painter.deviceTransform().mapRect(logical);
    if (cosmetic)
        device.adjust(-reach, -reach, reach, reach);
    return device.adjusted(-1, -1, 1, 1);
}

// The pieces of `path` that a stroke with `pen` can paint into `deviceArea`, as one path: the stroker works
// through the whole path however little of it a clip lets through, and a repaint of a ring's moving end
// would stroke the ring. A segment whose stroke cannot reach the area (its control points' box, widened by
// the pen's reach, misses it) is left out; a curve much larger than the area is halved, the halves being
// the same curve, so that a quarter of a large ring is not stroked whole for a few pixels of it. Where a
// piece is left out the stroke ends in a cap, and that cap, like the join it replaces, lies within the
// reach of the point where the left-out segment begins, outside the area. A closed subpath cut in pieces
// starts after a left-out segment, so that the join at its start stays a join. Empty when nothing is left
// out or the pen's pattern depends on the length before each point (dashes).
std::optional<QPainterPath> strokedPart(const QPainter &painter, const QPainterPath &path, const QPen &pen,
    const QRect &deviceArea)
{
    if (pen.style() != Qt::SolidLine || pen.isCosmetic() || path.elementCount() < 2)
        return std::nullopt;
    bool invertible = false;
    const QTransform toLogical = painter.deviceTransform().inverted(&invertible);
    if (!invertible || painter.deviceTransform().type() > QTransform::TxShear)
        return std::nullopt;
    const qreal reach = strokeReach(pen);
    // Two device pixels more for antialiasing.
    const QRectF area = toLogical.mapRect(QRectF(deviceArea).adjusted(-2, -2, 2, 2)).adjusted(-reach, -reach, reach, reach);
    const qreal areaSide = std::max(area.width(), area.height());

    struct Segment
    {
        QPointF start;
        QPointF c1, c2; // a curve's control points
        QPointF end;
        bool curve = false;
        bool kept = false;
    };
    const auto boxOf = [](const Segment &s) {
        QRectF box = QRectF(s.start, s.end).normalized();
        if (s.curve)
            box |= QRectF(s.c1, s.c2).normalized();
        return box;
    };
    std::vector<Segment> segments;
    // A segment that can reach the area, halved while a half can miss it.
    const auto add = [&](const Segment &whole) {
        std::vector<std::pair<Segment, int>> pending { { whole, 0 } };
        while (!pending.empty()) {
            auto [s, depth] = pending.back();
            pending.pop_back();
            const QRectF box = boxOf(s);
            // Closed intervals: a straight line's box has no height or no width.
            s.kept = box.left() <= area.right() && box.right() >= area.left() && box.top() <= area.bottom()
                && box.bottom() >= area.top();
            constexpr int deepest = 6;
            if (s.kept && s.curve && depth < deepest && std::max(box.width(), box.height()) > 4 * areaSide) {
                // De Casteljau at one half; the second half is taken first so the pieces stay in order.
                const QPointF a = (s.start + s.c1) / 2, b = (s.c1 + s.c2) / 2, c = (s.c2 + s.end) / 2;
                const QPointF ab = (a + b) / 2, bc = (b + c) / 2, middle = (ab + bc) / 2;
                pending.push_back({ Segment { middle, bc, c, s.end, true, false }, depth + 1 });
                pending.push_back({ Segment { s.start, a, ab, middle, true, false }, depth + 1 });
                continue;
            }
            segments.push_back(s);
        }
    };

    QPainterPath part;
    part.setFillRule(path.fillRule());
    bool leftOut = false;
    // Emits one subpath's segments, from `first` round to it again.
    const auto emitPieces = [&](size_t first) {
        bool drawing = false;
        for (size_t k = 0; k < segments.size(); ++k) {
            const Segment &s = segments[(first + k) % segments.size()];
            if (!s.kept) {
                drawing = false;
                continue;
            }
            if (!drawing)
                part.moveTo(s.start);
            drawing = true;
            if (s.curve)
                part.cubicTo(s.c1, s.c2, s.end);
            else
                part.lineTo(s.end);
        }
    };
    const auto finishSubpath = [&](QPointF subpathStart) {
        if (segments.empty())
            return;
        const auto dropped = std::find_if(segments.begin(), segments.end(), [](const Segment &s) { return !s.kept; });
        leftOut = leftOut || dropped != segments.end();
        // The stroker closes a subpath that ends where it starts.
        const bool closed = segments.back().end == subpathStart;
        emitPieces(closed && dropped != segments.end() ? size_t(dropped - segments.begin()) : 0);
        segments.clear();
    };

    QPointF current;
    QPointF subpathStart;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            finishSubpath(subpathStart);
            current = subpathStart = e;
        } else if (e.isLineTo()) {
            add(Segment { current, {}, {}, e, false, false });
            current = e;
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPointF end = path.elementAt(i + 2);
            add(Segment { current, e, path.elementAt(i + 1), end, true, false });
            current = end;
            i += 2;
        }
    }
    finishSubpath(subpathStart);
    if (!leftOut)
        return std::nullopt;
    return part;
}

// Where `projective` maps point `p`, unless to infinity. (An inverse's scale may be negative: w's sign
// says nothing there.)
std::optional<QPointF> mapProjected(const QTransform &projective, QPointF p)
{
    const qreal w = projective.m13() * p.x() + projective.m23() * p.y() + projective.m33();
    if (std::abs(w) < 1e-9)
        return std::nullopt;
    return QPointF((projective.m11() * p.x() + projective.m21() * p.y() + projective.m31()) / w,
        (projective.m12() * p.x() + projective.m22() * p.y() + projective.m32()) / w);
}

// The affine transform that agrees with a projective one at the three painter points that it maps to
// device points a, b and c (not on one line); `back` is the projective transform's inverse.
std::optional<QTransform> affineThrough(const QTransform &back, QPointF a, QPointF b, QPointF c)
{
    bool invertible = false;
    const std::optional<QPointF> sa = mapProjected(back, a), sb = mapProjected(back, b), sc = mapProjected(back, c);
    if (!sa || !sb || !sc)
        return std::nullopt;
    // Each triangle as the image of the unit one: (0,0) → first, (1,0) → second, (0,1) → third.
    const auto basis = [](QPointF o, QPointF x, QPointF y) {
        return QTransform(x.x() - o.x(), x.y() - o.y(), y.x() - o.x(), y.y() - o.y(), o.x(), o.y());
    };
    const QTransform fromSource = basis(*sa, *sb, *sc).inverted(&invertible);
    if (!invertible)
        return std::nullopt;
    return fromSource * basis(a, b, c);
}

// A projected image (a card turning in perspective) drawn band by band, each band under the affine
// transform that meets the projection along the band's middle row and column: the engine samples
// affine images several times faster than projected ones. A band is as many rows (up to
// `turnedBandRows`) as keep the two within a tenth of a pixel at its corners; where the
// projection foreshortens steeply that is a single row. False, having drawn nothing, where a band cannot
// be met (the image edge-on).
bool drawProjectedInAffineBands(QPainter &painter, const QRectF &target, const QImage &image, const QRectF &from)
{
    constexpr qreal largestError = 0.1; // device pixels
    const QTransform device = painter.deviceTransform();
    const QRectF onDevice = device.mapRect(target);
    const QRect area = paintableArea(painter, onDevice);
    const std::optional<QTransform> toDevice = deviceWorld(painter);
    if (area.isEmpty() || !toDevice)
        return true;
    bool invertible = false;
    const QTransform back = device.inverted(&invertible);
    if (!invertible)
        return false;
    const qreal left = std::max<qreal>(area.left(), std::floor(onDevice.left()));
    const qreal right = std::min<qreal>(area.right() + 1, std::ceil(onDevice.right()));
    if (right <= left)
        return true;
    struct Band
    {
        int top;
        int rows;
        QTransform affine;
    };
    // Every band first, so that one the projection cannot meet leaves the image to be drawn as before.
    std::vector<Band> bands;
    const qreal centre = (left + right) / 2;
    // The rows a band can take change little from one band to the next: each first tries twice the last.
    int lastRows = InlineRaster::turnedBandRows;
    for (int y = area.top(); y <= area.bottom();) {
        std::optional<QTransform> affine;
        int rows = std::min({ InlineRaster::turnedBandRows, 2 * lastRows, area.bottom() + 1 - y });
        for (;; rows = std::max(rows / 2, 1)) {
            // Exact along the band's middle row and down its middle column: the projection's bend (its
            // rows' scale changing with depth) misses most at the corners, and by half what it would
            // from an edge.
            const qreal middle = y + rows * 0.5;
            affine = affineThrough(
                back, QPointF(left, middle), QPointF(right, middle), QPointF(centre, y + rows));
            if (!affine)
                return false;
            if (rows == 1)
                break;
            qreal miss = 0;
            for (const QPointF corner : { QPointF(left, y), QPointF(right, y), QPointF(left, y + rows), QPointF(right, y + rows) }) {
                const std::optional<QPointF> source = mapProjected(back, corner);
                if (!source) {
                    miss = largestError + 1;
                    break;
                }
                const QPointF off = affine->map(*source) - corner;
                miss = std::max({ miss, std::abs(off.x()), std::abs(off.y()) });
            }
            if (miss <= largestError)
                break;
        }
        bands.push_back(Band { y, rows, *affine });
        lastRows = rows;
        y += rows;
    }
    // Under a clip of its own the bands are drawn into an image of the area and that is blended through
    // the clip once: the engine keeps a rounded or other path clip as spans, and intersecting it with a
    // band's rows builds those spans anew over every row of the device, for each band.
    std::optional<FillImage> staged;
    std::optional<QPainter> stage;
    if (painter.hasClipping() && isSourceOver(painter)
        && qint64(area.width()) * area.height() <= largestFillImage) {
        staged.emplace(area.size());
        if (!staged->image().isNull()) {
            stage.emplace(&staged->image());
            stage->setRenderHints(painter.renderHints());
        }
    }
    const QTransform toStage = QTransform::fromTranslate(-area.left(), -area.top());
    for (const Band &band : bands) {
        // Painter points through the band's affine transform to device pixels: world · rest = affine.
        QPainter &into = stage ? *stage : painter;
        StateGuard guard(into);
        if (stage) {
            into.setClipRect(QRect(0, band.top - area.top(), area.width(), band.rows));
            into.setWorldTransform(band.affine * toStage);
        } else {
            into.setWorldTransform(*toDevice);
            into.setClipRect(QRect(area.left(), band.top, area.width(), band.rows), Qt::IntersectClip);
            into.setWorldTransform(band.affine * *toDevice);
        }
        // Only the image's rows that reach the band, and a little more, so that the cut edges lie
        // outside the band (the image's own edges stay antialiased): the engine then walks a small outline.
        QRectF part = target;
        qreal top = target.bottom(), bottom = target.top();
        bool found = true;
        for (const qreal y : { band.top - 1.5, band.top + band.rows + 1.5 }) {
            for (const qreal x : { left, right }) {
                const std::optional<QPointF> point = mapProjected(back, QPointF(x, y));
                if (!point) {
                    found = false;
                    break;
                }
                top = std::min(top, point->y());
                bottom = std::max(bottom, point->y());
            }
        }
        if (found)
            part = QRectF(target.left(), top, target.width(), bottom - top) & target;
        if (part.isEmpty())
            continue;
        const qreal perRow = from.height() / target.height();
        const QRectF partSource(from.left(), from.top() + (part.top() - target.top()) * perRow, from.width(),
            part.height() * perRow);
        into.drawImage(part, image, partSource);
    }
    if (stage) {
        stage->end();
        blit(painter, area.topLeft(), staged->image(), staged->image().rect());
    }
    return true;
}

// Device rows a piece of a fill in rows spans.
constexpr int rowsAPiece = 24;

// The part of `polygon` (closed) between the horizontal lines at `low` and `high` (low < high).
QPolygonF betweenRows(const QPolygonF &polygon, qreal low, qreal high)
{
    const auto cut = [](const QPolygonF &in, qreal y, bool keepsBelow) {
        QPolygonF out;
        const qsizetype n = in.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QPointF &a = in[i];
            const QPointF &b = in[(i + 1) % n];
            const bool aIn = keepsBelow ? a.y() >= y : a.y() <= y;
            const bool bIn = keepsBelow ? b.y() >= y : b.y() <= y;
            if (aIn)
                out << a;
            if (aIn != bIn)
                out << QPointF(a.x() + (y - a.y()) / (b.y() - a.y()) * (b.x() - a.x()), y);
        }
        return out;
    };
    return cut(cut(polygon, low, true), high, false);
}

// Fills `polygons` (a path's subpaths in device pixels, with its fill rule) on `painter` piece by piece,
// over the device rows `rows`: pieces start at `firstRow` and every rowsAPiece rows after it. The painter
// draws on that device moved by `origin` (an image of part of it), in pixels: a move by whole pixels
// leaves every point's fraction of a pixel exactly as it was, so every painting of the path, directly or
// through any image, rasterizes the same points.
void fillInRows(QPainter &painter, const QList<QPolygonF> &polygons, Qt::FillRule rule, const QBrush &brush,
    const QRect &rows, int firstRow, QPoint origin)
{
    const std::optional<QTransform> pixels = deviceWorld(painter);
    if (!pixels)
        return;
    StateGuard guard(painter);
    painter.setWorldTransform(QTransform::fromTranslate(-origin.x(), -origin.y()) * *pixels);
    // The first piece at or above the rows, the anchor's row being above or below them.
    const int above = rows.top() - firstRow;
    int row = firstRow
        + (above >= 0 ? above / rowsAPiece : -((-above + rowsAPiece - 1) / rowsAPiece)) * rowsAPiece;
    for (; row <= rows.bottom(); row += rowsAPiece) {
        QPainterPath piece;
        piece.setFillRule(rule);
        for (const QPolygonF &polygon : polygons) {
            const QPolygonF part = betweenRows(polygon, row, row + rowsAPiece);
            if (part.size() >= 3) {
                piece.addPolygon(part);
                piece.closeSubpath();
            }
        }
        if (!piece.isEmpty())
            painter.fillPath(piece, brush);
    }
}

} // namespace

void InlineRaster::fillPathInRows(
    QPainter &painter, const QPainterPath &path, const QBrush &brush, std::optional<qreal> anchorY)
{
    if (path.isEmpty() || brush.style() == Qt::NoBrush)
        return;
    const QTransform &device = painter.deviceTransform();
    bool straight = true;
    for (int i = 0; i < path.elementCount() && straight; ++i)
        straight = !path.elementAt(i).isCurveTo();
    const QRectF bounds = device.mapRect(path.controlPointRect());
    // However small, a straight path is cut alike: a repaint of a part of it then matches the whole.
    if (!isRaster(painter) || !straight || device.type() > QTransform::TxScale || device.m22() == 0
        || brush.style() != Qt::SolidPattern) {
        fillPath(painter, path, brush);
        return;
    }
    QList<QPolygonF> polygons = path.toSubpathPolygons();
    for (QPolygonF &polygon : polygons)
        polygon = device.map(polygon);
    const int firstRow = int(std::floor(anchorY ? device.map(QPointF(0, *anchorY)).y() : bounds.top()));
    const Qt::FillRule rule = path.fillRule();
    if (isOpaqueSolid(painter, brush) && !clipCutsMost(painter, bounds)) {
        const QRect rows = paintableArea(painter, bounds);
        StateGuard guard(painter);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        fillInRows(painter, polygons, rule, brush, rows, firstRow, QPoint());
        return;
    }
    // In another mode each piece is drawn as it is: no pixel is in two pieces.
    if (!isSourceOver(painter)) {
        fillInRows(painter, polygons, rule, brush, paintableArea(painter, bounds), firstRow, QPoint());
        return;
    }
    // Through images, lined up with the painter's device rows.
    fillThroughImage(
        painter, bounds,
        [&](QPainter &fill, const QRect &part) {
            fillInRows(fill, polygons, rule, brush, part, firstRow, part.topLeft());
        },
        [&] { painter.fillPath(path, brush); });
}

void InlineRaster::fillPath(QPainter &painter, const QPainterPath &path, const QBrush &brush)
{
    if (path.isEmpty() || brush.style() == Qt::NoBrush)
        return;
    if (!isRaster(painter)) {
        painter.fillPath(path, brush);
        return;
    }
    const QRectF bounds = painter.deviceTransform().mapRect(path.controlPointRect());
    if (isSourceOver(painter) && isOpaqueSolid(painter, brush) && !clipCutsMost(painter, bounds)) {
        StateGuard guard(painter);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillPath(path, brush);
        return;
    }
    if (isSourceOver(painter) && brush.style() == Qt::SolidPattern) {
        fillThroughImage(
            painter, bounds, [&](QPainter &fill, const QRect &) { fill.fillPath(path, brush); },
            [&] { painter.fillPath(path, brush); }, &path, &brush);
        return;
    }
    if (isSourceOver(painter)) {
        // The path's coverage in opaque black, then the brush painted into it: a span a row.
        fillThroughImage(painter, bounds, [&](QPainter &fill, const QRect &) {
            fill.fillPath(path, Qt::black);
            fill.setCompositionMode(QPainter::CompositionMode_SourceIn);
            bool invertible = false;
            const QTransform toFill = fill.deviceTransform().inverted(&invertible);
            if (invertible)
                InlineRaster::fillRect(fill, toFill.mapRect(QRectF(QPointF(), QSizeF(fill.device()->width(),
                    fill.device()->height()))), brush);
        }, [&] { painter.fillPath(path, brush); });
        return;
    }
    inBands(painter, bounds, [&] { painter.fillPath(path, brush); });
}

void InlineRaster::strokePath(QPainter &painter, const QPainterPath &path, const QPen &pen)
{
    if (path.isEmpty() || pen.style() == Qt::NoPen || pen.brush().style() == Qt::NoBrush)
        return;
    if (!isRaster(painter)) {
        painter.strokePath(path, pen);
        return;
    }
    const QRectF bounds = strokeBounds(painter, path, pen);
    const bool cut = clipCutsMost(painter, bounds);
    if (isSourceOver(painter) && isOpaqueSolid(painter, pen.brush()) && !cut) {
        StateGuard guard(painter);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.strokePath(path, pen);
        return;
    }
    // Where the clip lets little through, only the pieces of the path that can reach it are stroked; for
    // each strip of a rectangle of the clip drawn through an image, those that reach that strip (a clip of
    // a few rectangles would otherwise stroke the whole path once for each).
    std::optional<QPainterPath> part;
    if (cut)
        part = strokedPart(painter, path, pen, paintableArea(painter, bounds));
    const QPainterPath &stroked = part ? *part : path;
    if (stroked.isEmpty())
        return;
    if (isSourceOver(painter) && pen.brush().style() == Qt::SolidPattern) {
        fillThroughImage(painter, bounds, [&](QPainter &fill, const QRect &area) {
            const std::optional<QPainterPath> piece = strokedPart(painter, stroked, pen, area);
            fill.strokePath(piece ? *piece : stroked, pen);
        }, [&] { painter.strokePath(stroked, pen); });
        return;
    }
    inBands(painter, bounds, [&] { painter.strokePath(stroked, pen); });
}

void InlineRaster::fillRect(QPainter &painter, const QRectF &rect, const QBrush &brush)
{
    if (rect.isEmpty() || brush.style() == Qt::NoBrush)
        return;
    if (!isRaster(painter)) {
        painter.fillRect(rect, brush);
        return;
    }
    if (isSourceOver(painter) && isOpaqueSolid(painter, brush)) {
        StateGuard guard(painter);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect, brush);
        return;
    }
    const QTransform &device = painter.deviceTransform();
    const QRectF onDevice = device.mapRect(rect);
    if (device.type() > QTransform::TxScale) {
        inBands(painter, onDevice, [&] { painter.fillRect(rect, brush); });
        return;
    }
    // Upright, each band is the rectangle's own rows within it: no clip to set, which under a rounded
    // or other path clip costs a pass over every row of the device each time.
    const QRect area = paintableArea(painter, onDevice);
    if (area.isEmpty())
        return;
    bool invertible = false;
    const QTransform back = device.inverted(&invertible);
    const int rows = bandHeight(bandRows);
    if (area.height() <= rows || !invertible) {
        painter.fillRect(rect, brush);
        return;
    }
    for (int y = area.top(); y <= area.bottom(); y += rows) {
        const qreal top = std::max<qreal>(onDevice.top(), y);
        const qreal bottom = std::min<qreal>(onDevice.bottom(), y + rows);
        if (bottom > top)
            painter.fillRect(
                back.mapRect(QRectF(onDevice.left(), top, onDevice.width(), bottom - top)), brush);
    }
}

void InlineRaster::fillRoundedRect(
    QPainter &painter, const QPainterPath &shape, const QRectF &rect, qreal cornerExtent, const QBrush &brush)
{
    const QTransform &device = painter.deviceTransform();
    const std::optional<QTransform> toDevice = deviceWorld(painter);
    if (!isRaster(painter) || !isSourceOver(painter) || device.type() > QTransform::TxScale || !toDevice
        || brush.style() != Qt::SolidPattern) {
        fillPath(painter, shape, brush);
        return;
    }
    // The pieces meet on whole device pixels, so that no pixel is painted twice or left out.
    const QRectF onDevice = device.mapRect(rect);
    const qreal across = cornerExtent * std::abs(device.m11());
    const qreal down = cornerExtent * std::abs(device.m22());
    const int left = int(std::ceil(onDevice.left() + across));
    const int right = int(std::floor(onDevice.right() - across));
    const int top = int(std::ceil(onDevice.top() + down));
    const int bottom = int(std::floor(onDevice.bottom() - down));
    if (right <= left || bottom <= top) {
        fillPath(painter, shape, brush);
        return;
    }
    const QRect outer = onDevice.toAlignedRect();
    const QRect paintable = paintableArea(painter, onDevice);
    for (const QRect &corner : { QRect(QPoint(outer.left(), outer.top()), QPoint(left - 1, top - 1)),
             QRect(QPoint(right, outer.top()), QPoint(outer.right(), top - 1)),
             QRect(QPoint(outer.left(), bottom), QPoint(left - 1, outer.bottom())),
             QRect(QPoint(right, bottom), QPoint(outer.right(), outer.bottom())) }) {
        // Drawn through an image of the corner's box and blended under the painter's clip as it is.
        const QRect part = corner & paintable;
        if (!part.isEmpty() && !fillFromKeptCoverage(painter, part, shape, brush))
            fillThroughImages(
                painter, part, [&](QPainter &fill, const QRect &) { fill.fillPath(shape, brush); });
    }
    StateGuard guard(painter);
    painter.setWorldTransform(*toDevice);
    fillRect(painter, QRectF(left, onDevice.top(), right - left, onDevice.height()), brush);
    fillRect(painter, QRectF(onDevice.left(), top, left - onDevice.left(), bottom - top), brush);
    fillRect(painter, QRectF(right, top, onDevice.right() - right, bottom - top), brush);
}

void InlineRaster::drawImage(QPainter &painter, const QRectF &target, const QImage &image, const QRectF &source)
{
    if (image.isNull() || target.isEmpty())
        return;
    if (!isRaster(painter)) {
        painter.drawImage(target, image, source);
        return;
    }
    const QRectF from = source.isNull() ? QRectF(image.rect()) : source;
    const QTransform &device = painter.deviceTransform();
    const QRectF onDevice = device.mapRect(target);
    const auto whole = [](qreal v) { return std::abs(v - std::round(v)) < 1e-6; };
    const bool blendable = painter.compositionMode() == QPainter::CompositionMode_SourceOver
        || painter.compositionMode() == QPainter::CompositionMode_Source;
    // Image pixels that land one to one on device pixels are blended by the engine's blit.
    if (blendable && device.type() <= QTransform::TxScale && device.m11() > 0 && device.m22() > 0
        && std::abs(onDevice.width() - from.width()) < 1e-6 && std::abs(onDevice.height() - from.height()) < 1e-6
        && whole(onDevice.x()) && whole(onDevice.y()) && whole(from.x()) && whole(from.y())
        && whole(from.width()) && whole(from.height()) && QRectF(image.rect()).contains(from)) {
        blit(painter, QPoint(qRound(onDevice.x()), qRound(onDevice.y())), image, from.toRect());
        return;
    }
    // Turned or projected, an image's edges are antialiased: several spans a row.
    if (device.type() == QTransform::TxProject && drawProjectedInAffineBands(painter, target, image, from))
        return;
    const int rows = device.type() <= QTransform::TxScale ? bandRows : turnedBandRows;
    inBands(painter, onDevice, [&] { painter.drawImage(target, image, from); }, rows);
}

void InlineRaster::drawImage(QPainter &painter, QPointF topLeft, const QImage &image)
{
    // As QPainter's raster engine places an image at a point: a ratio under 1 does not enlarge it.
    const qreal ratio = std::max<qreal>(image.devicePixelRatio(), 1);
    drawImage(painter, QRectF(topLeft, QSizeF(image.size()) / ratio), image);
}

InlineRaster::ClipRectsPerRow::ClipRectsPerRow(int rectsPerRow)
    : m_previous(t_clipRectsPerRow)
{
    t_clipRectsPerRow = std::max({ rectsPerRow, m_previous, 1 });
}

InlineRaster::ClipRectsPerRow::~ClipRectsPerRow()
{
    t_clipRectsPerRow = m_previous;
}

} // namespace kit
