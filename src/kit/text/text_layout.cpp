#include "kit/text/text_layout_p.h"

#include "kit/coverage_p.h"
#include "kit/inline_raster.h"
#include "kit/text/bundled_fonts_p.h"

#include <QCache>
#include <QMutex>
#include <QPaintEngine>
#include <QPainter>

#include <hb.h>

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// Glyph outlines kept for reuse: the digits and letters of many faces and sizes.
constexpr int glyphCacheSize = 4096;

constexpr qreal pangoUnits = PANGO_SCALE;

bool isDrawable(PangoGlyph glyph)
{
    // Pango marks characters no font covers with this flag (it would draw a hex box); those and the
    // empty glyph of control characters draw nothing.
    return glyph != PANGO_GLYPH_EMPTY && glyph != PANGO_GLYPH_INVALID_INPUT
        && !(glyph & PANGO_GLYPH_UNKNOWN_FLAG);
}

bool endsCluster(const PangoGlyphString *glyphs, int i)
{
    return i + 1 == glyphs->num_glyphs || glyphs->log_clusters[i + 1] != glyphs->log_clusters[i];
}

struct PathSink
{
    QPainterPath path;
    qreal scale = 1.0;

    QPointF point(float x, float y) const { return QPointF(x / scale, -y / scale); }
};

void moveTo(hb_draw_funcs_t *, void *data, hb_draw_state_t *, float x, float y, void *)
{
    auto *sink = static_cast<PathSink *>(data);
    sink->path.moveTo(sink->point(x, y));
}

void lineTo(hb_draw_funcs_t *, void *data, hb_draw_state_t *, float x, float y, void *)
{
    auto *sink = static_cast<PathSink *>(data);
    sink->path.lineTo(sink->point(x, y));
}

void quadraticTo(
    hb_draw_funcs_t *, void *data, hb_draw_state_t *, float cx, float cy, float x, float y, void *)
{
    auto *sink = static_cast<PathSink *>(data);
    sink->path.quadTo(sink->point(cx, cy), sink->point(x, y));
}

void cubicTo(hb_draw_funcs_t *, void *data, hb_draw_state_t *, float c1x, float c1y, float c2x, float c2y,
    float x, float y, void *)
{
    auto *sink = static_cast<PathSink *>(data);
    sink->path.cubicTo(sink->point(c1x, c1y), sink->point(c2x, c2y), sink->point(x, y));
}

void closePath(hb_draw_funcs_t *, void *data, hb_draw_state_t *, void *)
{
    static_cast<PathSink *>(data)->path.closeSubpath();
}

hb_draw_funcs_t *drawFuncs()
{
    static hb_draw_funcs_t *funcs = [] {
        hb_draw_funcs_t *f = hb_draw_funcs_create();
        hb_draw_funcs_set_move_to_func(f, moveTo, nullptr, nullptr);
        hb_draw_funcs_set_line_to_func(f, lineTo, nullptr, nullptr);
        hb_draw_funcs_set_quadratic_to_func(f, quadraticTo, nullptr, nullptr);
        hb_draw_funcs_set_cubic_to_func(f, cubicTo, nullptr, nullptr);
        hb_draw_funcs_set_close_path_func(f, closePath, nullptr, nullptr);
        hb_draw_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

struct GlyphKey
{
    const FaceInfo *face;
    quint32 glyph;

    friend bool operator==(const GlyphKey &, const GlyphKey &) = default;
};

size_t qHash(const GlyphKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, quintptr(key.face), key.glyph);
}

struct CachedGlyph
{
    // Keeps the face alive so that its address cannot be reused by another face while cached.
    std::shared_ptr<const FaceInfo> face;
    QPainterPath path;
};

void appendUtf8(QByteArray &bytes, char32_t c)
{
    if (c < 0x80) {
        bytes += char(c);
    } else if (c < 0x800) {
        bytes += char(0xC0 | c >> 6);
        bytes += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += char(0xE0 | c >> 12);
        bytes += char(0x80 | (c >> 6 & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    } else {
        bytes += char(0xF0 | c >> 18);
        bytes += char(0x80 | (c >> 12 & 0x3F));
        bytes += char(0x80 | (c >> 6 & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    }
}

} // namespace

Utf8Text::Utf8Text(const QString &text)
{
    // Encoded here, character by character, so that the tables count exactly the bytes written
    // (QString::toUtf8 writes one byte for a lone surrogate). A lone surrogate, as left by cutting a
    // string inside an emoji, becomes U+FFFD.
    bytes.reserve(text.size() * 3);
    byteAtUtf16.reserve(size_t(text.size()) + 1);
    utf16AtByte.reserve(size_t(text.size()) * 3 + 1);
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text.at(i).unicode();
        qsizetype units = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            units = 2;
        } else if (QChar::isSurrogate(c)) {
            c = QChar::ReplacementCharacter;
        }
        const auto start = int(bytes.size());
        appendUtf8(bytes, c);
        byteAtUtf16.insert(byteAtUtf16.end(), size_t(units), start);
        utf16AtByte.insert(utf16AtByte.end(), size_t(bytes.size() - start), i);
        i += units;
    }
    byteAtUtf16.push_back(int(bytes.size()));
    utf16AtByte.push_back(text.size());
}

qsizetype Utf8Text::utf16Index(int byteOffset) const
{
    return utf16AtByte[size_t(std::clamp<qsizetype>(byteOffset, 0, qsizetype(utf16AtByte.size()) - 1))];
}

int Utf8Text::byteOffset(qsizetype utf16Index) const
{
    return byteAtUtf16[size_t(std::clamp<qsizetype>(utf16Index, 0, qsizetype(byteAtUtf16.size()) - 1))];
}

AttributedString withBreaksAsSpaces(const AttributedString &string, qsizetype start)
{
    auto isBreak = [](QChar c) {
        return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
    };
    if (start == 0 && std::none_of(string.text().cbegin(), string.text().cend(), isBreak))
        return string;
    AttributedString result;
    for (const AttributedString::Run &run : string.runs()) {
        const qsizetype from = std::max(start, run.start);
        const qsizetype to = run.start + run.length;
        if (from >= to)
            continue;
        QString text = string.text().mid(from, to - from);
        std::replace_if(text.begin(), text.end(), isBreak, QChar(u' '));
        result.append(text, run.attributes);
    }
    return result;
}

PangoLayout *createLayout(const AttributedString &string, const Utf8Text &utf8, KernMode kern)
{
    TextEngine &engine = TextEngine::instance();
    // First, as it may register fonts, which changes what names resolve to.
    engine.prepareText(string.attributesAt(0).font, {});
    for (const AttributedString::Run &run : string.runs())
        engine.prepareText(run.attributes.font, QStringView(string.text()).mid(run.start, run.length));
    PangoLayout *layout = pango_layout_new(engine.context());
    pango_layout_set_text(layout, utf8.bytes.constData(), int(utf8.bytes.size()));
    pango_layout_set_font_description(layout, engine.resolve(string.attributesAt(0).font)->description);
    PangoAttrList *attributes = pango_attr_list_new();
    for (const AttributedString::Run &run : string.runs()) {
        const auto resolved = engine.resolve(run.attributes.font);
        const auto start = guint(utf8.byteOffset(run.start));
        const auto end = guint(utf8.byteOffset(run.start + run.length));
        auto add = [&](PangoAttribute *attribute) {
            attribute->start_index = start;
            attribute->end_index = end;
            pango_attr_list_change(attributes, attribute);
        };
        const QString preferred = preferredFallbackFamily(run.attributes.language);
        if (preferred.isEmpty()) {
            add(pango_attr_font_desc_new(resolved->description));
        } else {
            // The language's own face comes right after the font's: Pango falls back through the list
            // before the rest of the font set.
            PangoFontDescription *description = pango_font_description_copy(resolved->description);
            const char *family = pango_font_description_get_family(description);
            const QByteArray families
                = (family ? QByteArray(family) + ',' : QByteArray()) + preferred.toUtf8();
            pango_font_description_set_family(description, families.constData());
            add(pango_attr_font_desc_new(description));
            pango_font_description_free(description);
        }
        if (!resolved->features.isEmpty())
            add(pango_attr_font_features_new(resolved->features.constData()));
        if (!run.attributes.language.isEmpty())
            add(pango_attr_language_new(
                pango_language_from_string(run.attributes.language.toUtf8().constData())));
        if (kern == KernMode::betweenCharacters && run.attributes.kern != 0.0)
            add(pango_attr_letter_spacing_new(int(std::lround(run.attributes.kern * pangoUnits))));
    }
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    return layout;
}

ShapedLine shapeLine(PangoLayoutLine *line, const AttributedString &string, const Utf8Text &utf8,
    KernMode kern, const Font &emptyLineFont)
{
    TextEngine &engine = TextEngine::instance();
    ShapedLine result;
    result.start = utf8.utf16Index(line->start_index);
    result.rightToLeft = line->resolved_dir == PANGO_DIRECTION_RTL;
    auto colorIndex = [&](const QColor &color) {
        qsizetype index = result.colors.indexOf(color);
        if (index < 0) {
            index = result.colors.size();
            result.colors.append(color);
        }
        return int(index);
    };

    qreal x = 0.0;
    bool hasRuns = false;
    for (GSList *node = line->runs; node; node = node->next) {
        const auto *run = static_cast<PangoGlyphItem *>(node->data);
        const PangoItem *item = run->item;
        const PangoGlyphString *glyphs = run->glyphs;
        if (!item->analysis.font) {
            // No font at all (an empty font set): the run takes its room and draws nothing.
            for (int i = 0; i < glyphs->num_glyphs; ++i)
                x += glyphs->glyphs[i].geometry.width / pangoUnits;
            continue;
        }
        const int faceIndex = int(result.faces.size());
        result.faces.push_back(engine.faceInfo(item->analysis.font));
        const FaceInfo &face = *result.faces.back();

        const TextAttributes first = string.attributesAt(utf8.utf16Index(item->offset));
        result.ascent = std::max(result.ascent, face.ascender + first.baselineOffset);
        result.descent = std::max(result.descent, -face.descender - first.baselineOffset);
        result.leading = std::max(result.leading, face.lineGap);
        hasRuns = true;

        x += run->start_x_offset / pangoUnits;
        AttributedString::Run attributes;
        for (int i = 0; i < glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo &info = glyphs->glyphs[i];
            const qsizetype index = utf8.utf16Index(item->offset + glyphs->log_clusters[i]);
            if (i == 0 || index < attributes.start || index >= attributes.start + attributes.length)
                string.attributesAt(index, &attributes);
            const TextAttributes &a = attributes.attributes;
            const QPointF origin(x + info.geometry.x_offset / pangoUnits,
                info.geometry.y_offset / pangoUnits - a.baselineOffset - run->y_offset / pangoUnits);
            if (isDrawable(info.glyph)) {
                result.glyphs.push_back({ faceIndex, info.glyph, origin, colorIndex(a.foregroundColor) });
                const QRectF bounds = face.glyphBounds(info.glyph);
                if (!bounds.isEmpty())
                    result.ink = result.ink.united(bounds.translated(origin));
            }
            x += info.geometry.width / pangoUnits;
            if (kern == KernMode::afterEachCharacter && endsCluster(glyphs, i))
                x += a.kern;
        }
        x += run->end_x_offset / pangoUnits;
    }
    result.advance = x;
    if (!hasRuns) {
        const auto resolved = engine.resolve(emptyLineFont);
        if (resolved->face) {
            result.ascent = resolved->face->ascender;
            result.descent = -resolved->face->descender;
            result.leading = resolved->face->lineGap;
        }
    }
    return result;
}

namespace {

QMutex &glyphOutlineMutex()
{
    static QMutex mutex;
    return mutex;
}

QCache<GlyphKey, CachedGlyph> &glyphOutlineCache()
{
    static QCache<GlyphKey, CachedGlyph> cache(glyphCacheSize);
    return cache;
}

} // namespace

QPainterPath glyphOutline(const std::shared_ptr<const FaceInfo> &face, quint32 glyph)
{
    const GlyphKey key { face.get(), glyph };
    {
        QMutexLocker lock(&glyphOutlineMutex());
        if (const CachedGlyph *cached = glyphOutlineCache().object(key))
            return cached->path;
    }
    PathSink sink;
    sink.scale = face->unitsPerPoint;
    sink.path.setFillRule(Qt::WindingFill);
    hb_font_get_glyph_shape(face->hbFont, glyph, drawFuncs(), &sink);
    QMutexLocker lock(&glyphOutlineMutex());
    glyphOutlineCache().insert(key, new CachedGlyph { face, sink.path });
    return sink.path;
}

void clearGlyphOutlineCache()
{
    QMutexLocker lock(&glyphOutlineMutex());
    glyphOutlineCache().clear();
}

qsizetype cachedGlyphOutlineCount()
{
    QMutexLocker lock(&glyphOutlineMutex());
    return glyphOutlineCache().size();
}

namespace GlyphImages {

namespace {

// Positions are kept to 1/64 of a device pixel: the same glyph at the same place reuses its picture, and
// the outline's antialiasing moves by less than a level of grey.
constexpr int subpixels = 64;
// Glyphs larger than this many device pixels are filled as outlines: few, and large pictures each.
constexpr qint64 largestGlyph = 512 * 512;
// Kilobytes of glyph pictures kept across the process: text the size of a window's labels apart from
// larger glyphs, so that a gallery of large digits does not push out the glyphs of every label. A large
// glyph is kept as its coverage, one picture for all its colours at a quarter of the bytes (a day of a
// flip clock's digits, each in a card's two colours, would fill the budget in colour); only those drawn
// lately are kept in colour as well (until TextCaches::trim), so that a glyph drawn at every frame (a
// fade) is not coloured anew.
constexpr qint64 smallGlyph = 64 * 64;
constexpr qint64 smallBudget = 4 * 1024;
constexpr qint64 largeBudget = 4 * 1024;
constexpr qint64 coverageBudget = 16 * 1024;

enum class Size { small, large, coverage };

struct Key
{
    const FaceInfo *face;
    quint32 glyph;
    qint64 scaleX;
    qint64 scaleY;
    int subpixelX;
    int subpixelY;
    QRgba64 color;
    friend bool operator==(const Key &, const Key &) = default;
};

size_t qHash(const Key &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, quintptr(key.face), key.glyph, key.scaleX, key.scaleY, key.subpixelX,
        key.subpixelY, quint64(key.color));
}

struct Picture
{
    // Holds the face, so that no other face takes its address while the picture is kept.
    std::shared_ptr<const FaceInfo> face;
    // The glyph in its colour; in the coverage cache, its coverage alone (Format_Alpha8).
    QImage image;
    // Where the image's top left lies from the glyph's whole device pixel.
    QPoint topLeft;
};

QMutex &mutex()
{
    static QMutex lock;
    return lock;
}

QCache<Key, Picture> &cache(Size size)
{
    static QCache<Key, Picture> smallPictures(smallBudget);
    static QCache<Key, Picture> largePictures(largeBudget);
    static QCache<Key, Picture> coverages(coverageBudget);
    switch (size) {
    case Size::small:
        return smallPictures;
    case Size::large:
        return largePictures;
    case Size::coverage:
        break;
    }
    return coverages;
}

qint64 fixed(qreal value)
{
    return qRound64(value * 4096);
}

// The fraction of a device pixel at `value`, in steps of 1/subpixels, and the whole pixel it lies from.
std::pair<int, int> wholeAndSubpixel(qreal value)
{
    int whole = int(std::floor(value));
    int sub = qRound((value - whole) * subpixels);
    if (sub == subpixels) {
        whole += 1;
        sub = 0;
    }
    return { whole, sub };
}

} // namespace

quint64 placement(const QTransform &device)
{
    const quint64 key = qHashMulti(0, fixed(device.m11()), fixed(device.m12()), fixed(device.m21()),
        fixed(device.m22()), wholeAndSubpixel(device.dx()).second, wholeAndSubpixel(device.dy()).second);
    return key ? key : 1;
}

void clear()
{
    QMutexLocker lock(&mutex());
    cache(Size::small).clear();
    cache(Size::large).clear();
    cache(Size::coverage).clear();
}

void clearColoredLargeGlyphs()
{
    QMutexLocker lock(&mutex());
    cache(Size::large).clear();
}

qsizetype count()
{
    QMutexLocker lock(&mutex());
    return cache(Size::small).size() + cache(Size::large).size() + cache(Size::coverage).size();
}

bool canDraw(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    const QTransform device = painter.deviceTransform();
    // Upright and unmirrored: a picture drawn one to one stands for the outline filled there.
    return engine && engine->type() == QPaintEngine::Raster
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver
        && device.type() <= QTransform::TxScale && device.m11() > 0 && device.m22() > 0;
}

Batch::Batch(QPainter &painter, bool keepsNewPictures)
    : m_painter(painter)
    , m_device(painter.deviceTransform())
    , m_keepsNewPictures(keepsNewPictures)
{
}

bool Batch::add(const Outlines::Glyph &glyph, const QColor &color)
{
    if (!glyph.face)
        return false;
    const QRectF area = m_device.mapRect(glyph.bounds);
    if (area.width() * area.height() > largestGlyph)
        return false;
    const QPointF at = m_device.map(glyph.offset);
    const auto [wholeX, subX] = wholeAndSubpixel(at.x());
    const auto [wholeY, subY] = wholeAndSubpixel(at.y());
    const QPoint whole(wholeX, wholeY);
    const Size size = area.width() * area.height() <= smallGlyph ? Size::small : Size::large;
    const Key key { glyph.face.get(), glyph.id, fixed(m_device.m11()), fixed(m_device.m22()), subX, subY,
        color.rgba64() };
    Key coverageKey = key;
    coverageKey.color = QRgba64();
    Picture picture;
    bool found = false;
    bool fromCoverage = false;
    {
        QMutexLocker lock(&mutex());
        if (const Picture *kept = cache(size).object(key)) {
            picture = *kept;
            found = true;
        } else if (size == Size::large) {
            if (const Picture *coverage = cache(Size::coverage).object(coverageKey)) {
                picture = *coverage;
                found = true;
                fromCoverage = true;
            }
        }
    }
    if (fromCoverage) {
        picture.image = colored(picture.image, color);
        if (m_keepsNewPictures) {
            const qint64 cost = std::max<qint64>(picture.image.sizeInBytes() / 1024, 1);
            QMutexLocker lock(&mutex());
            cache(size).insert(key, new Picture(picture), cost);
        }
    }
    if (!found) {
        const bool asCoverage = size == Size::large && m_keepsNewPictures;
        const QTransform toPixels(
            m_device.m11(), 0, 0, m_device.m22(), qreal(subX) / subpixels, qreal(subY) / subpixels);
        const QPainterPath outline = toPixels.map(glyph.outline);
        const QRect bounds = outline.controlPointRect().toAlignedRect().adjusted(-1, -1, 1, 1);
        picture.face = glyph.face;
        picture.topLeft = bounds.topLeft();
        picture.image = QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        picture.image.fill(Qt::transparent);
        {
            // Onto nothing, source and source-over come to the same pixels; source fills a translucent
            // colour directly, where source-over would go through an image of the glyph first. Coverage
            // is the alpha of an opaque fill.
            QPainter fill(&picture.image);
            fill.setRenderHint(QPainter::Antialiasing);
            fill.setCompositionMode(QPainter::CompositionMode_Source);
            fill.translate(-bounds.topLeft());
            fill.fillPath(outline, asCoverage ? QColor(Qt::white) : color);
        }
        if (asCoverage) {
            Picture coverage = picture;
            coverage.image = coverageOf(picture.image);
            picture.image = colored(coverage.image, color);
            const qint64 cost = std::max<qint64>(coverage.image.sizeInBytes() / 1024, 1);
            QMutexLocker lock(&mutex());
            cache(Size::coverage).insert(coverageKey, new Picture(coverage), cost);
        } else if (m_keepsNewPictures) {
            // A painted image keeps its paint engine, larger than a small glyph's pixels; a copy has none.
            picture.image = picture.image.copy();
        }
        if (m_keepsNewPictures) {
            const qint64 cost = std::max<qint64>(picture.image.sizeInBytes() / 1024, 1);
            QMutexLocker lock(&mutex());
            cache(size).insert(key, new Picture(picture), cost);
        }
    }
    m_pictures.push_back({ whole + picture.topLeft, picture.image });
    return true;
}

void Batch::draw()
{
    if (m_pictures.empty())
        return;
    bool invertible = false;
    const QTransform deviceInverse = m_device.inverted(&invertible);
    if (!invertible)
        return;
    m_painter.save();
    // Device pixels, one to one.
    m_painter.setWorldTransform(deviceInverse * m_painter.worldTransform());
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Through the inline blit: a tall glyph's rows are banded under the engine's split into pooled threads.
    for (const auto &[at, image] : m_pictures)
        InlineRaster::drawImage(m_painter, QPointF(at), image);
    m_painter.restore();
    m_pictures.clear();
}

} // namespace GlyphImages

void Outlines::add(const ShapedLine &line, QPointF offset)
{
    // Paths built before this line would lack it.
    m_paths = std::make_shared<Paths>();
    for (const ShapedGlyph &glyph : line.glyphs) {
        const QColor &color = line.colors.at(glyph.colorIndex);
        qsizetype index = colors.indexOf(color);
        if (index < 0) {
            index = colors.size();
            colors.append(color);
            glyphs.append(QList<Glyph>());
        }
        const QPainterPath outline = glyphOutline(line.faces[size_t(glyph.faceIndex)], glyph.glyph);
        const QPointF at = offset + glyph.origin;
        if (!outline.isEmpty())
            glyphs[index].append(Glyph { outline, at, outline.controlPointRect().translated(at),
                line.faces[size_t(glyph.faceIndex)], glyph.glyph });
    }
}

const QList<QPainterPath> &Outlines::paths() const
{
    std::call_once(m_paths->once, [this] {
        for (const QList<Glyph> &ofColor : glyphs) {
            QPainterPath path;
            path.setFillRule(Qt::WindingFill);
            for (const Glyph &glyph : ofColor)
                path.addPath(glyph.outline.translated(glyph.offset));
            m_paths->list.append(path);
        }
    });
    return m_paths->list;
}

QPainterPath Outlines::combined() const
{
    QPainterPath result;
    result.setFillRule(Qt::WindingFill);
    for (const QPainterPath &path : paths())
        result.addPath(path);
    return result;
}

void Outlines::draw(QPainter &painter, QPointF origin) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(origin);
    // The engine walks every edge of a path whatever the clip: a repaint of one digit of a page of text
    // fills the glyphs it reaches (with a pixel of antialiasing around the clip).
    const QRectF clip = painter.hasClipping() ? painter.clipBoundingRect() : QRectF();
    const qreal pixel = 1 / std::max(std::sqrt(std::abs(painter.deviceTransform().determinant())), 1e-6);
    const QRectF reach = clip.adjusted(-pixel, -pixel, pixel, pixel);
    const bool throughImages = GlyphImages::canDraw(painter);
    // A picture made for text on the move (a digit rolling, a card flipping) is of one step only: it is
    // drawn and let go, and the kept pictures stay those of text that stands still.
    const quint64 placement = GlyphImages::placement(painter.deviceTransform());
    const quint64 lastPlacement = m_lastPlacement->exchange(placement, std::memory_order_relaxed);
    const bool moving = lastPlacement != 0 && lastPlacement != placement;
    for (qsizetype i = 0; i < colors.size(); ++i) {
        // Over what is there, glyphs in a clear colour draw nothing (a colon faded out): not even a picture.
        if (colors.at(i).rgba64().alpha() == 0
            && painter.compositionMode() == QPainter::CompositionMode_SourceOver)
            continue;
        if (throughImages) {
            // Each glyph from the pictures of drawn glyphs; those too large for one are filled as outlines.
            QPainterPath rest;
            rest.setFillRule(Qt::WindingFill);
            GlyphImages::Batch batch(painter, !moving);
            for (const Glyph &glyph : glyphs.at(i)) {
                if (!clip.isNull() && !glyph.bounds.intersects(reach))
                    continue;
                if (!batch.add(glyph, colors.at(i)))
                    rest.addPath(glyph.outline.translated(glyph.offset));
            }
            batch.draw();
            if (!rest.isEmpty())
                InlineRaster::fillPath(painter, rest, colors.at(i));
            continue;
        }
        const QPainterPath &whole = paths().at(i);
        if (clip.isNull() || reach.contains(whole.controlPointRect())) {
            InlineRaster::fillPath(painter, whole, colors.at(i));
            continue;
        }
        QPainterPath part;
        part.setFillRule(Qt::WindingFill);
        for (const Glyph &glyph : glyphs.at(i)) {
            if (glyph.bounds.intersects(reach))
                part.addPath(glyph.outline.translated(glyph.offset));
        }
        if (!part.isEmpty())
            InlineRaster::fillPath(painter, part, colors.at(i));
    }
    painter.restore();
}

} // namespace kit
