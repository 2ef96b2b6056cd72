/*
 * Draws the minutes of the current hour as a grid of cells that turn from dots into squares, under
 * a two-digit hour and a date line. makeLayer fixes fonts and geometry for one canvas size, builds
 * the cells and text layers, and ends with an update, which from then on only alters strings,
 * opacities and, when the theme changes, colours and shadows. The grid frame computed while
 * building is what the texts are later placed against, so the grid must come first. contentBounds
 * repeats the geometry from the size alone and needs no layers.
 */
#include "faces/carbon/carbon_face.h"

#include "faces/core/clock_face_style.h"
#include "faces/core/handjet_font_provider.h"
#include "faces/core/layer_face_helpers.h"
#include "kit/clock.h"
#include "kit/graphics/shape_layer.h"
#include "kit/graphics/text_layer.h"
#include "kit/localization.h"
#include "kit/text/text_line.h"
#include "settings/clock_text.h"
#include "settings/color_functions.h"

#include <algorithm>
#include <cmath>

namespace {

// 6 rows by 10 columns give 60 cells, one for each minute, so a cell's index can be compared with
// the minute directly.
constexpr int cellCount = CarbonFace::rows * CarbonFace::cols;
constexpr qreal fontWeight = 300;
// A cell shows one of its two layers at a time: the dot at this opacity with the square at 0, or
// the square at its own opacity with the dot at 0.
constexpr qreal dotOpacity = 0.36;
constexpr qreal squareOpacity = 0.96;
constexpr qreal headerAlpha = 0.9;
constexpr qreal hourAlpha = 0.95;
constexpr double tickDuration = 0.2;

// Both text sizes follow the shorter side: a canvas of 400 by 300 gives a header of 24.6 and an
// hour of 84 points. makeLayer and contentBounds share these functions, which keeps the reported
// bounds in step with the drawn text.
qreal headerFontSize(QSizeF size)
{
    return 0.082 * std::min(size.width(), size.height());
}

qreal hourFontSize(QSizeF size)
{
    return 0.28 * std::min(size.width(), size.height());
}

// The grid for a canvas, in points, y up: centred in the content width, its bottom at the bottom margin
// of the vertically centred stack of grid, hour and header.
struct GridGeometry
{
    // `timeGap` is the space between hour and header counted in the stack's height.
    GridGeometry(QSizeF size, qreal headerSize, qreal hourSize, qreal timeGap)
    {
        const qreal w = size.width();
        const qreal h = size.height();
        insetX = 0.08 * w;
        contentWidth = w - 2 * insetX;
        // The tighter direction sets the pitch, so cells stay square. At 400 by 300 the width
        // allows 336 / 10 = 33.6 and the height 0.34 * 300 / 6 = 17, so the pitch is 17, the side
        // 10.88 and the gap 6.12.
        pitch = std::min(contentWidth / CarbonFace::cols, 0.34 * h / CarbonFace::rows);
        side = 0.64 * pitch;
        const qreal gap = pitch - side;
        // There is one gap fewer than there are cells, as none follows the last one: 10 * 10.88 +
        // 9 * 6.12 = 163.88 points wide in the same example.
        width = CarbonFace::cols * side + (CarbonFace::cols - 1) * gap;
        height = CarbonFace::rows * side + (CarbonFace::rows - 1) * gap;
        // With text sizes from the functions above and no time gap, the stack takes at most 0.1025
        // + 0.308 + 0.34 + 0.01, about 0.76 of the height. Raising any of these factors uses up
        // the space left for centring.
        stackHeight = 1.25 * headerSize + timeGap + 1.1 * hourSize + height + 0.01 * h;
        bottom = std::max<qreal>(0, (h - stackHeight) / 2);
        x = insetX + (contentWidth - width) / 2;
    }

    QRectF frame() const { return QRectF(x, bottom, width, height); }

    qreal insetX;
    qreal contentWidth;
    qreal pitch;
    qreal side;
    qreal width;
    qreal height;
    qreal stackHeight;
    qreal bottom;
    qreal x;
};

// The layer gets no frame of its own; the path carries the position. The rectangle must therefore
// be in the coordinates of the layer it is added to.
std::shared_ptr<kit::ShapeLayer> makeCellLayer(const QRectF &rect, const QColor &color, qreal opacity)
{
    auto layer = std::make_shared<kit::ShapeLayer>();
    QPainterPath path;
    path.addRect(rect);
    layer->setPath(path);
    layer->setFillColor(color);
    layer->setOpacity(opacity);
    return layer;
}

} // namespace

// Static, so that the id is available without an instance; it has to match the key in
// registerBuiltInFaces().
QString CarbonFace::faceId()
{
    return QStringLiteral("monochrome-matrix-calendar");
}

// Tagline and badge are translated once, here, so a face keeps the language it was made in. The
// two system fonts only hold the places until makeLayer sets the real ones for the canvas.
CarbonFace::CarbonFace()
    : m_tagline(kit::tr("Each minute lights a square in the grid"))
    , m_badges { kit::tr("Dot matrix") }
    , m_headerFont(kit::Font::monospacedSystemFont(16))
    , m_hourFont(kit::Font::monospacedSystemFont(64))
{
}

// A superlayer can keep the root alive after the face is gone, so the tree is taken out of it here
// rather than left on show with nothing to update it.
CarbonFace::~CarbonFace()
{
    if (m_rootLayer)
        m_rootLayer->removeFromSuperlayer();
}

QString CarbonFace::id() const
{
    return faceId();
}

QString CarbonFace::name() const
{
    return QStringLiteral("Carbon");
}

FaceCategory CarbonFace::category() const
{
    return FaceCategory::abstract;
}

QString CarbonFace::tagline() const
{
    return m_tagline;
}

QStringList CarbonFace::galleryBadges() const
{
    return m_badges;
}

std::shared_ptr<kit::Layer> CarbonFace::makeLayer(QSizeF size)
{
    const std::shared_ptr<kit::Layer> root = LayerFaceHelpers::makeRootLayer(m_rootLayer, size);

    m_canvasSize = size;
    m_headerFont = HandjetFontProvider::font(headerFontSize(size), fontWeight);
    m_hourFont = HandjetFontProvider::font(hourFontSize(size), fontWeight);
    // The inset was measured with the previous font size. Without this, an unchanged hour text
    // would skip the measurement in update and keep the old inset.
    m_measuredHourText.clear();
    m_contentInsetX = 0.08 * size.width();
    m_contentWidth = size.width() - 2 * m_contentInsetX;

    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    buildGrid(*root, palette.isTransparent);

    m_headerLayer = makeTextLayer(QStringLiteral("carbon-header"));
    m_hourLayer = makeTextLayer(QStringLiteral("carbon-hour"));
    root->addSublayer(m_headerLayer);
    root->addSublayer(m_hourLayer);
    using ClockFaceStyle::ShadowLevel;
    ClockFaceStyle::applyLayerShadow(ShadowLevel::secondary, palette.isTransparent, *m_headerLayer, palette);
    ClockFaceStyle::applyLayerShadow(ShadowLevel::primary, palette.isTransparent, *m_hourLayer, palette);

    m_rootLayer = root;
    layoutTexts();
    // The new text layers have no string yet, so their shadows above followed a default colour: the first
    // update, once the texts are set, shadows the tree again.
    m_lastTransparent.reset();
    // A new tree shows the present, whatever date a host renders.
    update(kit::Clock::current().now());
    return root;
}

void CarbonFace::buildGrid(kit::Layer &root, bool transparent)
{
    // The old cells go first, so that update and restyleIfNeeded drive only the layers of the new
    // tree.
    m_cells.clear();
    const GridGeometry geometry(m_canvasSize, m_headerFont.pointSize(), m_hourFont.pointSize(), 0);
    m_gridFrame = geometry.frame();

    auto container = std::make_shared<kit::Layer>();
    container->setName(QStringLiteral("carbon-grid"));
    // The container covers the root exactly, so cell rectangles worked out in root coordinates can
    // be used in it unchanged.
    container->setFrame(root.bounds());

    // The fill is made opaque because visibility lies in the layers' opacities alone. Ticks then
    // touch only opacity and a change of theme only the fill.
    const QColor color = LayerFaceHelpers::withAlpha(ClockFaceStyle::currentThemePalette().textPrimary, 1);
    const qreal s = geometry.side;
    const qreal dotSide = 0.24 * s;
    m_cells.reserve(cellCount);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Row 0 is the top row: y grows upwards.
            const QRectF cell(
                m_gridFrame.x() + c * geometry.pitch, m_gridFrame.y() + (rows - 1 - r) * geometry.pitch, s, s);
            const QRectF dot(cell.center() - QPointF(dotSide / 2, dotSide / 2), QSizeF(dotSide, dotSide));
            // Each cell starts as a visible dot and an invisible square, the look of minute 0; the
            // update at the end of makeLayer sets the real state.
            GridCell gridCell { makeCellLayer(dot, color, dotOpacity), makeCellLayer(cell, color, 0) };
            container->addSublayer(gridCell.dot);
            container->addSublayer(gridCell.square);
            m_cells.push_back(std::move(gridCell));
        }
    }

    ClockFaceStyle::applyLayerShadow(ClockFaceStyle::ShadowLevel::secondary, transparent, *container);
    container->setShouldRasterize(true);
    container->setRasterizationScale(LayerFaceHelpers::mainScreenScale());
    root.addSublayer(container);
    m_gridContainer = container;
}

// Wrapping and truncation are both off, so a date line too long for its frame stays on one line
// without an ellipsis.
std::shared_ptr<kit::TextLayer> CarbonFace::makeTextLayer(const QString &name) const
{
    auto layer = std::make_shared<kit::TextLayer>();
    layer->setName(name);
    layer->setAlignmentMode(kit::TextAlignment::left);
    layer->setWrapped(false);
    layer->setTruncationMode(kit::TruncationMode::none);
    layer->setContentsScale(LayerFaceHelpers::mainScreenScale());
    return layer;
}

void CarbonFace::layoutTexts()
{
    // QRectF::bottom() is y plus height, which with y upwards is the grid's upper edge. The hour
    // thus starts 0.01 of the canvas height above the grid.
    const qreal base = m_gridFrame.bottom() + 0.01 * m_canvasSize.height();
    if (m_hourLayer) {
        // The left edge moves out by the inset and the width grows by the same amount, so the
        // right edge stays on the grid's. toAlignedRect then widens the frame to whole points.
        m_hourLayer->setFrame(QRectF(m_gridFrame.left() - m_hourLeadingInset, base,
            m_gridFrame.width() + m_hourLeadingInset, 1.1 * m_hourFont.pointSize())
                .toAlignedRect());
    }
    if (m_headerLayer) {
        m_headerLayer->setFrame(QRectF(m_gridFrame.left(), base + m_hourFont.ascender() + std::abs(m_headerFont.descender()),
            m_gridFrame.width(), 1.25 * m_headerFont.pointSize())
                .toAlignedRect());
    }
}

void CarbonFace::update(const QDateTime &date)
{
    // Runs before the tick's transaction is opened, so its own instant transaction has already
    // ended and the recolouring is not part of the animated tick.
    const bool restyled = restyleIfNeeded();
    const QDateTime local = date.toLocalTime();
    const int minute = local.time().minute();
    const ThemePalette palette = ClockFaceStyle::currentThemePalette();

    // The texts change inside the tick's transaction too, so that Reduce Motion stops their fades.
    const LayerFaceHelpers::TickTransaction transaction(tickDuration);
    if (m_headerLayer) {
        const ClockDateFormatter formatter = monthDayWeekdayFormatter();
        kit::TextAttributes attributes;
        attributes.font = m_headerFont;
        attributes.foregroundColor = LayerFaceHelpers::withAlpha(palette.textPrimary, headerAlpha);
        attributes.kern = 0.02 * m_headerFont.pointSize();
        m_headerLayer->setString(kit::AttributedString(formatter.locale.toLower(formatter.string(local)), attributes));
    }

    const int hour = LayerFaceHelpers::displayedHour(local.time().hour());
    const QString hourText = QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
    kit::TextAttributes hourAttributes;
    hourAttributes.font = m_hourFont;
    hourAttributes.foregroundColor = LayerFaceHelpers::withAlpha(palette.textPrimary, hourAlpha);
    const kit::AttributedString hourString(hourText, hourAttributes);
    // The ink's left edge, so that the digits line up with the grid rather than their side bearing. The
    // dotted glyphs make long outlines: measured once per hour text.
    if (m_measuredHourText != hourText) {
        m_measuredHourText = hourText;
        const QRectF ink = kit::TextLine(hourString).outline().boundingRect();
        // Rounded up to whole points and never negative: ink starting at 3.2 gives 4, and ink that
        // starts left of the origin gives 0.
        m_hourLeadingInset = std::max<qreal>(0, std::ceil(ink.left()));
    }
    if (m_hourLayer)
        m_hourLayer->setString(hourString);
    // A new hour can change the inset, so the frames are set again after the measurement.
    layoutTexts();

    // The empty optional left by makeLayer forces the shadows once. Keep this after the setString
    // calls, as the text shadows depend on the strings' colour.
    if (!m_lastTransparent || *m_lastTransparent != palette.isTransparent || restyled) {
        m_lastTransparent = palette.isTransparent;
        applyShadows(palette.isTransparent);
    }

    for (size_t i = 0; i < m_cells.size(); ++i) {
        // At minute 7 the cells 0 to 6 are squares. At minute 0 there are none, and since minutes
        // end at 59 the last cell, index 59, stays a dot.
        const bool passed = int(i) < minute;
        m_cells[i].square->setOpacity(passed ? squareOpacity : 0);
        m_cells[i].dot->setOpacity(passed ? 0 : dotOpacity);
    }
}

void CarbonFace::applyShadows(bool transparent)
{
    using ClockFaceStyle::ShadowLevel;
    if (m_gridContainer)
        ClockFaceStyle::applyLayerShadow(ShadowLevel::secondary, transparent, *m_gridContainer);
    if (m_headerLayer)
        ClockFaceStyle::applyLayerShadow(ShadowLevel::secondary, transparent, *m_headerLayer);
    if (m_hourLayer)
        ClockFaceStyle::applyLayerShadow(ShadowLevel::primary, transparent, *m_hourLayer);
}

// Compares the opaque colour with the one last recorded, so a change of alpha alone does not
// count. The first call finds nothing recorded and returns true, even with no cells yet.
bool CarbonFace::restyleIfNeeded()
{
    const QColor color = LayerFaceHelpers::withAlpha(ClockFaceStyle::currentThemePalette().textPrimary, 1);
    const QString hex = hexString(color);
    if (m_lastForegroundHex == hex)
        return false;
    m_lastForegroundHex = hex;
    const LayerFaceHelpers::InstantTransaction transaction;
    for (const GridCell &cell : m_cells) {
        cell.dot->setFillColor(color);
        cell.square->setFillColor(color);
    }
    return true;
}

std::optional<QRectF> CarbonFace::contentBounds(QSizeF size) const
{
    const qreal w = size.width();
    const qreal h = size.height();
    // Written as !(w > 0) so that NaN is rejected along with zero and negative sizes; infinity
    // needs the separate test.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        return QRectF();
    // Unlike the layout, the bounds count a small space between hour and header.
    const GridGeometry geometry(size, headerFontSize(size), hourFontSize(size), 0.012 * h);
    const qreal margin = 0.01 * std::min(w, h);
    const qreal x = std::max<qreal>(0, geometry.x - margin);
    // The layout has y upwards, while the result measures down from the canvas top, hence the
    // subtraction from h. At 400 by 300 the stack is 225.63 high with its bottom at 37.185, so y
    // is 34.185 and `top`, here the lower edge, is 265.815.
    const qreal y = std::max<qreal>(0, h - (geometry.stackHeight + geometry.bottom) - margin);
    const qreal width = std::min(w, 2 * margin + geometry.width);
    const qreal top = std::min(h, margin + h - geometry.bottom);
    return QRectF(x / w, y / h, width / w, (top - y) / h);
}
