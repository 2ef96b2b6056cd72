#include "kit/graphics/symbols.h"

#include "kit/inline_raster.h"
#include "kit/log.h"
#include "kit/resources.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>

#include <cmath>
#include <memory>

namespace kit {

namespace {

// One entry of the symbol table: the bundled icon's file name, whether its outline is filled, and which of
// its shape elements (0-based, in file order) are secondary in hierarchical rendering.
struct SymbolEntry
{
    const char *file;
    bool filled;
    QList<int> secondary = {};
};

// Opacity of the secondary parts in hierarchical rendering.
constexpr qreal kSecondaryOpacity = 0.5;

// The program's symbol names. Lucide draws outlines only, so a ".fill" name fills the same outline where
// the icon is one shape; an icon of several parts (a glyph inside a circle, a sun behind a cloud) would fill
// into one blot and keeps its outline.
const QHash<QString, SymbolEntry> &symbolTable()
{
    static const QHash<QString, SymbolEntry> table = {
        { QStringLiteral("play.fill"), { "play", true } },
        { QStringLiteral("thermometer.medium"), { "thermometer", false } },
        { QStringLiteral("wind"), { "wind", false } },
        { QStringLiteral("cloud"), { "cloud", false } },
        { QStringLiteral("cloud.fill"), { "cloud", true } },
        { QStringLiteral("sun.max.fill"), { "sun", true } },
        { QStringLiteral("moon.fill"), { "moon", true } },
        { QStringLiteral("cloud.sun"), { "cloud-sun", false } },
        { QStringLiteral("cloud.sun.fill"), { "cloud-sun", false } },
        { QStringLiteral("cloud.sun.rain"), { "cloud-sun-rain", false } },
        { QStringLiteral("cloud.moon.fill"), { "cloud-moon", false } },
        { QStringLiteral("cloud.fog.fill"), { "cloud-fog", false } },
        { QStringLiteral("cloud.rain.fill"), { "cloud-rain", false } },
        { QStringLiteral("cloud.snow.fill"), { "cloud-snow", false } },
        { QStringLiteral("cloud.bolt.fill"), { "cloud-lightning", false } },
        { QStringLiteral("calendar"), { "calendar", false } },
        // A calendar page whose bars stand for the day's timeline.
        { QStringLiteral("calendar.day.timeline.leading"), { "calendar-range", false } },
        { QStringLiteral("number"), { "hash", false } },
        { QStringLiteral("battery.0percent"), { "battery", false, { 0, 1 } } },
        { QStringLiteral("battery.25percent"), { "battery-low", false, { 0, 2 } } },
        { QStringLiteral("battery.50percent"), { "battery-medium", false, { 1, 3 } } },
        { QStringLiteral("battery.75percent"), { "battery-full", false, { 2, 4 } } },
        { QStringLiteral("battery.100percent"), { "battery-full", false, { 2, 4 } } },
        { QStringLiteral("battery.100percent.bolt"), { "battery-charging", false, { 1, 2, 3 } } },
        { QStringLiteral("play.circle.fill"), { "circle-play", false } },
        { QStringLiteral("pause.circle.fill"), { "circle-pause", false } },
        { QStringLiteral("stop.circle.fill"), { "circle-stop", false } },
        { QStringLiteral("sunrise.fill"), { "sunrise", false } },
        { QStringLiteral("sunset.fill"), { "sunset", false } },
        // The eight moon phases: a ring for the new moon, a disc for the full one, the crescent between.
        { QStringLiteral("moonphase.new.moon"), { "circle", false } },
        { QStringLiteral("moonphase.waxing.crescent"), { "moon", true } },
        { QStringLiteral("moonphase.first.quarter"), { "moon", true } },
        { QStringLiteral("moonphase.waxing.gibbous"), { "moon", true } },
        { QStringLiteral("moonphase.full.moon"), { "circle", true } },
        { QStringLiteral("moonphase.waning.gibbous"), { "moon", true } },
        { QStringLiteral("moonphase.last.quarter"), { "moon", true } },
        { QStringLiteral("moonphase.waning.crescent"), { "moon", true } },
        // A ring with a crescent's edge inside it.
        { QStringLiteral("moon.circle"), { "eclipse", false } },
        { QStringLiteral("xmark"), { "x", false } },
        { QStringLiteral("arrow.counterclockwise"), { "rotate-ccw", false } },
        { QStringLiteral("checkmark"), { "check", false } },
        { QStringLiteral("dial.medium.fill"), { "circle-gauge", false } },
        { QStringLiteral("calendar.badge.clock"), { "calendar-clock", false } },
        { QStringLiteral("textformat"), { "type", false } },
        { QStringLiteral("minus.circle"), { "circle-minus", false } },
        // No icon of two screens is bundled: one screen stands for them.
        { QStringLiteral("display.2"), { "monitor", false } },
        { QStringLiteral("arrow.turn.down.right"), { "corner-down-right", false } },
        // The editor's tabs and its top bar.
        { QStringLiteral("paintpalette"), { "palette", false } },
        { QStringLiteral("paintbrush"), { "paintbrush", false } },
        { QStringLiteral("rectangle.split.2x1"), { "columns-2", false } },
        { QStringLiteral("arrow.up.and.down.and.arrow.left.and.right"), { "move", false } },
        { QStringLiteral("slider.horizontal.3"), { "sliders-horizontal", false } },
        { QStringLiteral("arrow.up.left.and.arrow.down.right"), { "maximize-2", false } },
        { QStringLiteral("xmark.circle"), { "circle-x", false } },
        // The colour and settings panels.
        { QStringLiteral("questionmark.circle"), { "circle-question-mark", false } },
        { QStringLiteral("timer"), { "timer", false } },
        // The face gallery: favourites, search, the card's actions and the filter tabs.
        { QStringLiteral("heart"), { "heart", false } },
        { QStringLiteral("heart.fill"), { "heart", true } },
        { QStringLiteral("heart.slash"), { "heart-off", false } },
        { QStringLiteral("magnifyingglass"), { "search", false } },
        { QStringLiteral("checkmark.circle"), { "circle-check", false } },
        { QStringLiteral("pencil"), { "pencil", false } },
        { QStringLiteral("square.grid.2x2"), { "layout-grid", false } },
        { QStringLiteral("clock.fill"), { "clock", false } },
        { QStringLiteral("chart.bar.fill"), { "chart-column", false } },
        // No icon of a hexagon grid is bundled: one hexagon stands for it.
        { QStringLiteral("circle.hexagongrid"), { "hexagon", false } },
        { QStringLiteral("square.grid.3x3.fill"), { "grid-3x3", false } },
        { QStringLiteral("paintpalette.fill"), { "palette", false } },
        { QStringLiteral("plus"), { "plus", false } },
        { QStringLiteral("chevron.down"), { "chevron-down", false } },
        { QStringLiteral("chevron.right"), { "chevron-right", false } },
        { QStringLiteral("photo"), { "image", false } },
        // The main window's header: its actions, the search field's clear button and the "Apply to" menu.
        { QStringLiteral("person.crop.circle"), { "circle-user", false } },
        { QStringLiteral("newspaper"), { "newspaper", false } },
        { QStringLiteral("sparkles"), { "sparkles", false } },
        { QStringLiteral("arrow.down.circle"), { "circle-arrow-down", false } },
        { QStringLiteral("xmark.circle.fill"), { "circle-x", false } },
        { QStringLiteral("chevron.up.chevron.down"), { "chevrons-up-down", false } },
        // The menu-bar panel: its settings rows, face switching and the footer's metrics.
        { QStringLiteral("eye"), { "eye", false } },
        { QStringLiteral("macwindow"), { "app-window", false } },
        { QStringLiteral("power"), { "power", false } },
        { QStringLiteral("clock"), { "clock", false } },
        { QStringLiteral("chevron.left.circle"), { "circle-chevron-left", false } },
        { QStringLiteral("chevron.right.circle"), { "circle-chevron-right", false } },
        { QStringLiteral("cpu"), { "cpu", false } },
        { QStringLiteral("memorychip"), { "memory-stick", false } },
        { QStringLiteral("bolt.fill"), { "zap", true } },
        // The main window's settings sidebar: its section tiles, rows and action pills.
        { QStringLiteral("gearshape.fill"), { "settings", false } },
        { QStringLiteral("rectangle.topthird.inset.filled"), { "panel-top", false } },
        { QStringLiteral("location.fill"), { "navigation", true } },
        { QStringLiteral("sparkles.tv"), { "tv", false } },
        { QStringLiteral("star.bubble"), { "star", false } },
        { QStringLiteral("ladybug.fill"), { "bug", false } },
        { QStringLiteral("arrow.triangle.2.circlepath"), { "refresh-cw", false } },
        { QStringLiteral("arrow.up.right"), { "arrow-up-right", false } },
        { QStringLiteral("character.bubble"), { "languages", false } },
        { QStringLiteral("pause.circle"), { "circle-pause", false } },
        { QStringLiteral("shield"), { "shield", false } },
        // The release notes and the About panel.
        { QStringLiteral("photo.on.rectangle.angled"), { "images", false } },
        { QStringLiteral("rectangle.3.group.fill"), { "layers", false } },
        { QStringLiteral("paintbrush.pointed.fill"), { "brush", false } },
        { QStringLiteral("circle.lefthalf.filled"), { "contrast", false } },
        { QStringLiteral("circle.grid.3x3.fill"), { "grid-3x3", false } },
        { QStringLiteral("textformat.123"), { "binary", false } },
        { QStringLiteral("slider.horizontal.2.square"), { "sliders-horizontal", false } },
        { QStringLiteral("bolt.heart.fill"), { "heart-pulse", false } },
        { QStringLiteral("globe"), { "globe", false } },
        { QStringLiteral("desktopcomputer"), { "monitor", false } },
        { QStringLiteral("keyboard"), { "keyboard", false } },
        { QStringLiteral("music.note"), { "music", false } },
        { QStringLiteral("paintbrush.fill"), { "paintbrush", false } },
        { QStringLiteral("sidebar.leading"), { "panel-left", false } },
        { QStringLiteral("menubar.rectangle"), { "panel-top", false } },
        { QStringLiteral("clock.badge.xmark"), { "timer-off", false } },
        { QStringLiteral("dock.rectangle"), { "dock", false } },
        { QStringLiteral("sun.horizon.fill"), { "sunset", false } },
        { QStringLiteral("ladybug"), { "bug", false } },
        { QStringLiteral("shield.lefthalf.filled"), { "shield-half", false } },
        { QStringLiteral("doc.text"), { "file-text", false } },
        { QStringLiteral("info.circle"), { "info", false } },
        { QStringLiteral("arrow.up.forward"), { "arrow-up-right", false } },
        { QStringLiteral("chevron.left.forwardslash.chevron.right"), { "code-xml", false } },
        { QStringLiteral("briefcase"), { "briefcase", false } },
        // The main window's status rows: their action buttons.
        { QStringLiteral("arrow.down.to.line"), { "arrow-down-to-line", false } },
        // The tutorial's illustrations and panes.
        { QStringLiteral("bolt.shield.fill"), { "zap", false } },
        { QStringLiteral("lock.shield.fill"), { "shield", false } },
        { QStringLiteral("display"), { "monitor", false } },
        { QStringLiteral("text.bubble.fill"), { "type", false } },
        { QStringLiteral("hand.point.right.fill"), { "circle-chevron-right", false } },
        { QStringLiteral("arrow.down.circle.fill"), { "circle-arrow-down", false } },
        { QStringLiteral("checkmark.circle.fill"), { "circle-check", false } },
        { QStringLiteral("power.circle.fill"), { "power", false } },
        // The tutorial's card: its skip chip and its back button.
        { QStringLiteral("forward.fill"), { "fast-forward", false } },
        { QStringLiteral("chevron.left"), { "chevron-left", false } },
    };
    return table;
}

// Lucide's icons are 24 units a side with strokes of 2 units.
constexpr qreal kIconUnits = 24.0;
constexpr qreal kRegularStrokeUnits = 2.0;

const QLoggingCategory &logCategory()
{
    return Log::category("Symbols");
}

struct SymbolCache
{
    QMutex mutex;
    QHash<QString, QByteArray> sources; // file name -> SVG text; empty when it could not be read
    QSet<QString> loggedNames;
};

SymbolCache &cache()
{
    static auto *instance = new SymbolCache; // never destroyed: drawing may run during exit
    return *instance;
}

void logOnce(const QString &name, const char *reason)
{
    SymbolCache &state = cache();
    {
        const QMutexLocker locker(&state.mutex);
        if (state.loggedNames.contains(name))
            return;
        state.loggedNames.insert(name);
    }
    qCWarning(logCategory()).noquote() << "symbol" << name << reason;
}

QByteArray iconSource(const QString &file)
{
    SymbolCache &state = cache();
    const QMutexLocker locker(&state.mutex);
    const auto cached = state.sources.constFind(file);
    if (cached != state.sources.constEnd())
        return *cached;
    QByteArray source;
    QFile svg(Resources::path(file, QStringLiteral("svg"), QStringLiteral("Symbols")));
    if (svg.open(QIODevice::ReadOnly))
        source = svg.readAll();
    state.sources.insert(file, source);
    return source;
}

// The icon with the shape elements at `secondary` (0-based, in file order) drawn at half opacity.
QByteArray withSecondaryParts(const QByteArray &source, const QList<int> &secondary)
{
    static const QRegularExpression shape(QStringLiteral(R"(<(path|rect|circle|ellipse|line|polyline|polygon)\b)"));
    QString text = QString::fromUtf8(source);
    QList<qsizetype> inserts;
    int index = 0;
    for (QRegularExpressionMatchIterator it = shape.globalMatch(text); it.hasNext(); ++index) {
        const QRegularExpressionMatch match = it.next();
        if (secondary.contains(index))
            inserts.append(match.capturedEnd());
    }
    for (auto at = inserts.crbegin(); at != inserts.crend(); ++at)
        text.insert(*at, QStringLiteral(" opacity=\"%1\"").arg(kSecondaryOpacity));
    return text.toUtf8();
}

// The icon with its colour, stroke width and fill set on the root element, where Lucide sets them.
QByteArray styledSource(QByteArray source, const QColor &color, qreal strokeUnits, bool filled)
{
    const QByteArray colorName = color.name(QColor::HexRgb).toLatin1();
    source.replace("currentColor", colorName);
    const qsizetype rootStart = source.indexOf("<svg");
    const qsizetype rootEnd = rootStart < 0 ? -1 : source.indexOf('>', rootStart);
    if (rootEnd < 0)
        return {};
    QByteArray root = source.mid(rootStart, rootEnd - rootStart);
    static const QRegularExpression strokeWidth(QStringLiteral(R"(stroke-width="[^"]*")"));
    static const QRegularExpression fill(QStringLiteral(R"(\bfill="[^"]*")"));
    QString rootText = QString::fromUtf8(root);
    rootText.replace(strokeWidth, QStringLiteral("stroke-width=\"%1\"").arg(strokeUnits, 0, 'f', 4));
    if (filled)
        rootText.replace(fill, QStringLiteral("fill=\"%1\"").arg(QString::fromLatin1(colorName)));
    source.replace(rootStart, root.size(), rootText.toUtf8());
    return source;
}

// What a parsed icon is kept under: everything its styled source is made from.
struct RendererKey
{
    QString file;
    QRgb color;
    qreal strokeUnits;
    bool filled;
    bool hierarchical;

    bool operator==(const RendererKey &) const = default;
};

size_t qHash(const RendererKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.file, key.color, key.strokeUnits, key.filled, key.hierarchical);
}

QHash<RendererKey, std::shared_ptr<QSvgRenderer>> &threadRenderers()
{
    thread_local QHash<RendererKey, std::shared_ptr<QSvgRenderer>> renderers;
    return renderers;
}

// The parsed icon for `key`, made by parsing `source()` on a miss. Parsing costs more than drawing, and a
// window repaints the same few icons on every frame; a renderer is not shared between threads, so each
// thread keeps its own few.
template <typename Source> QSvgRenderer &styledRenderer(const RendererKey &key, Source source)
{
    constexpr int capacity = 96;
    auto &renderers = threadRenderers();
    if (const auto found = renderers.constFind(key); found != renderers.constEnd())
        return **found;
    if (renderers.size() >= capacity)
        renderers.clear();
    auto renderer = std::make_shared<QSvgRenderer>(source());
    renderers.insert(key, renderer);
    return *renderer;
}

} // namespace

void Symbols::clearDrawingCache()
{
    threadRenderers().clear();
}

bool Symbols::contains(const QString &name)
{
    return symbolTable().contains(name);
}

QSizeF Symbols::size(const QString &name, qreal pointSize)
{
    if (!contains(name) || !std::isfinite(pointSize) || pointSize <= 0)
        return {};
    return { pointSize, pointSize };
}

bool Symbols::draw(
    QPainter &painter, const QString &name, const QRectF &rect, const SymbolConfiguration &configuration)
{
    const auto entry = symbolTable().constFind(name);
    if (entry == symbolTable().constEnd()) {
        logOnce(name, "is not in the symbol table; nothing drawn");
        return false;
    }
    const bool finiteRect = std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
    if (!finiteRect || rect.width() <= 0 || rect.height() <= 0)
        return false;
    const QByteArray source = iconSource(QString::fromLatin1(entry->file));
    if (source.isEmpty()) {
        logOnce(name, "has no readable icon in the resources; nothing drawn");
        return false;
    }

    const qreal side = std::min(rect.width(), rect.height());
    const QRectF target(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    // The stroke follows the point size and weight, not the box it is fitted into.
    const qreal pointSize = std::isfinite(configuration.pointSize) && configuration.pointSize > 0
        ? configuration.pointSize
        : side;
    const qreal weight
        = std::isfinite(configuration.weight) ? std::clamp(configuration.weight, -1.0, 1.0) : 0.0;
    const qreal strokePoints = pointSize / kIconUnits * kRegularStrokeUnits * (1.0 + 0.8 * weight);
    const qreal strokeUnits = strokePoints * kIconUnits / side;

    QColor opaque = configuration.color;
    opaque.setAlphaF(1.0f);
    const bool hierarchical = configuration.renderingMode == SymbolRenderingMode::hierarchical;
    QSvgRenderer &renderer = styledRenderer(
        { QString::fromLatin1(entry->file), opaque.rgb(), strokeUnits, entry->filled, hierarchical }, [&] {
            return styledSource(hierarchical ? withSecondaryParts(source, entry->secondary) : source, opaque,
                strokeUnits, entry->filled);
        });
    if (!renderer.isValid()) {
        logOnce(name, "has an icon that does not parse; nothing drawn");
        return false;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal alpha = configuration.color.alphaF();
    if (alpha >= 1.0) {
        renderer.render(&painter, target);
    } else {
        // Fill and stroke overlap: drawn opaque into an image of the device's pixels first, then blended
        // once, so the overlap is no darker than the rest.
        const QRectF device = painter.deviceTransform().mapRect(target);
        const QSize pixels(
            std::max(1, int(std::ceil(device.width()))), std::max(1, int(std::ceil(device.height()))));
        QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        {
            QPainter layerPainter(&layer);
            layerPainter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&layerPainter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        }
        painter.setOpacity(painter.opacity() * alpha);
        InlineRaster::drawImage(painter, target, layer);
    }
    painter.restore();
    return true;
}

} // namespace kit
