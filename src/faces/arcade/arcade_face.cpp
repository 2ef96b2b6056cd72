/*
 * Draws the time by recolouring a fixed grid of 189 dot layers. makeLayer computes the geometry,
 * creates the dots and calls update once, so the tree is returned already showing the current
 * time. From then on update maps the hour and minute to dot flags through litDots, sets each fill
 * colour and lets restyleIfNeeded refresh the container's shadow. The flags and the layers share
 * one index order, which has to stay the same in both places.
 */
#include "faces/arcade/arcade_face.h"

#include "faces/core/clock_face_style.h"
#include "faces/core/layer_face_helpers.h"
#include "kit/clock.h"
#include "kit/graphics/shape_layer.h"
#include "kit/localization.h"
#include "settings/clock_text.h"
#include "settings/color_functions.h"
#include "settings/user_settings.h"

#include <algorithm>

namespace {

constexpr int dotCount = ArcadeFace::gridRows * ArcadeFace::gridCols;
// Four digits, the colon and four one-column gaps fill the grid exactly: 4 × 5 + 3 + 4 = 27
// columns.
constexpr int digitWidth = 5;
constexpr int colonWidth = 3;
constexpr qreal litAlpha = 0.9;
constexpr qreal colonDimAlpha = 0.15;
constexpr double tickDuration = 0.3;

// Which dots a time lights, and which of those belong to the colon.
struct LitDots
{
    std::array<bool, dotCount> lit {};
    // Set only where a glyph has a dot, so each colon dot is also marked in lit.
    std::array<bool, dotCount> colon {};
};

// Both values must lie in 0 to 99, because their tens and units index the ten digit glyphs
// directly. A single-digit hour keeps its leading zero.
LitDots litDots(int hour, int minute)
{
    struct Symbol
    {
        const std::uint8_t *rows;
        int width;
        bool isColon;
    };
    const Symbol symbols[] = {
        { ArcadeFace::digitGlyphs[size_t(hour / 10)].data(), digitWidth, false },
        { ArcadeFace::digitGlyphs[size_t(hour % 10)].data(), digitWidth, false },
        { ArcadeFace::colonGlyph.data(), colonWidth, true },
        { ArcadeFace::digitGlyphs[size_t(minute / 10)].data(), digitWidth, false },
        { ArcadeFace::digitGlyphs[size_t(minute % 10)].data(), digitWidth, false },
    };
    LitDots dots;
    int column = 0;
    // The symbols start at columns 0, 6, 12, 16 and 22.
    for (const Symbol &symbol : symbols) {
        for (int row = 0; row < ArcadeFace::gridRows; ++row) {
            for (int c = 0; c < symbol.width && column + c < ArcadeFace::gridCols; ++c) {
                // The highest bit of the symbol's width is its left column: c = 0 tests bit 16 in
                // a digit and bit 4 in the colon.
                if (!(symbol.rows[row] & (1 << (symbol.width - 1 - c))))
                    continue;
                // The same order in which makeLayer appends the dots: row 2 of the colon at c = 1
                // gives 2 × 27 + 12 + 1 = 67.
                const size_t index = size_t(row * ArcadeFace::gridCols + column + c);
                dots.lit[index] = true;
                dots.colon[index] = symbol.isColon;
            }
        }
        column += symbol.width;
        // One blank column follows each symbol except the last, which already ends at column 27.
        if (column < ArcadeFace::gridCols)
            ++column;
    }
    return dots;
}

} // namespace

const std::array<ArcadeFace::DigitGlyph, 10> ArcadeFace::digitGlyphs { {
    { 0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E },
    { 0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E },
    { 0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F },
    { 0x0E, 0x11, 0x01, 0x06, 0x01, 0x11, 0x0E },
    { 0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02 },
    { 0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E },
    { 0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E },
    { 0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08 },
    { 0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E },
    { 0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C },
} };

const std::array<std::uint8_t, ArcadeFace::gridRows> ArcadeFace::colonGlyph { 0, 2, 2, 0, 2, 2, 0 };

QString ArcadeFace::faceId()
{
    return QStringLiteral("pixel-matrix");
}

ArcadeFace::ArcadeFace()
    : m_tagline(kit::tr("Retro 5×7 pixel digits"))
    , m_badges { kit::tr("Pixel art") }
{
}

ArcadeFace::~ArcadeFace()
{
    // The superlayer may still hold the tree, so dropping the face's own reference would not take
    // it off screen. The root is null if makeLayer never ran.
    if (m_rootLayer)
        m_rootLayer->removeFromSuperlayer();
}

QString ArcadeFace::id() const
{
    return faceId();
}

QString ArcadeFace::name() const
{
    return QStringLiteral("Arcade");
}

FaceCategory ArcadeFace::category() const
{
    return FaceCategory::matrix;
}

QString ArcadeFace::tagline() const
{
    return m_tagline;
}

QStringList ArcadeFace::galleryBadges() const
{
    return m_badges;
}

std::shared_ptr<kit::Layer> ArcadeFace::makeLayer(QSizeF size)
{
    const std::shared_ptr<kit::Layer> root = LayerFaceHelpers::makeRootLayer(m_rootLayer, size);
    auto container = std::make_shared<kit::Layer>();
    container->setName(QStringLiteral("arcade-dots"));
    container->setFrame(root->bounds());
    root->addSublayer(container);

    // The grid takes at most 30 % of the height and 60 % of the width, centred.
    const qreal w = size.width();
    const qreal h = size.height();
    // The tighter limit wins, which keeps the cells square. For 450 × 280 points the height allows
    // 12 and the width 10, so s is 10, the grid is 270 × 70 and its origin is (90, 105).
    const qreal s = std::min(h * 0.3 / gridRows, w * 0.6 / gridCols);
    m_dotSpacing = s;
    m_offsetX = (w - gridCols * s) * 0.5;
    m_offsetY = (h - gridRows * s) * 0.5;
    // A dot is 0.9 of its cell wide, leaving a tenth of the spacing between neighbours.
    const qreal r = 0.45 * s;

    m_pixelLayers.clear();
    m_pixelLayers.reserve(dotCount);
    // Each centre sits half a cell in from its cell's edges. With s = 10 and origin (90, 105), the
    // top-left dot is centred at (95, 170).
    for (int row = 0; row < gridRows; ++row) {
        for (int column = 0; column < gridCols; ++column) {
            auto dot = std::make_shared<kit::ShapeLayer>();
            QPainterPath path;
            // y grows upwards: the top row has the largest y.
            path.addEllipse(QRectF(s * 0.5 + m_offsetX + s * column - r,
                s * 0.5 + m_offsetY + s * (gridRows - 1 - row) - r, 2 * r, 2 * r));
            dot->setPath(path);
            dot->setFillColor(Qt::transparent);
            container->addSublayer(dot);
            m_pixelLayers.push_back(std::move(dot));
        }
    }

    m_dotsContainer = container;
    m_rootLayer = root;
    // The new container takes its shadow at its first update.
    m_lastTransparent.reset();
    m_lastForegroundHex.reset();
    // Must follow the assignments above: update needs the complete dot list, and the shadow step
    // needs the container. Without this call the dots would stay clear until the next tick.
    update(kit::Clock::current().now());
    return root;
}

void ArcadeFace::update(const QDateTime &date)
{
    if (m_pixelLayers.size() != size_t(dotCount))
        return;
    const QTime time = date.toLocalTime().time();
    const int hour = LayerFaceHelpers::displayedHour(time.hour());
    // Decides only whether the colon blinks: at 12:34:07 its alpha is 0.15 with seconds shown and
    // 0.9 without.
    const bool showsSeconds = UserSettings::shared().showsSecondsForFace(faceId());
    const LitDots dots = litDots(hour, time.minute());
    // The colon blinks once a second, only while seconds are shown.
    const qreal colonAlpha = showsSeconds && time.second() % 2 == 1 ? colonDimAlpha : litAlpha;

    const QColor foreground = ClockFaceStyle::currentThemePalette().textPrimary;
    const QColor lit = LayerFaceHelpers::withAlpha(foreground, litAlpha);
    const QColor colon = LayerFaceHelpers::withAlpha(foreground, colonAlpha);
    const QColor unlit(Qt::transparent);

    // Held in a named variable so that it lasts to the end of the function and covers both the
    // fills and the shadow; an unnamed temporary would be gone before the loop.
    const LayerFaceHelpers::TickTransaction transaction(tickDuration);
    // The colon flag is tested first because colon dots are lit as well; the other way round they
    // would never dim.
    for (size_t i = 0; i < m_pixelLayers.size(); ++i)
        m_pixelLayers[i]->setFillColor(dots.colon[i] ? colon : dots.lit[i] ? lit : unlit);
    // Inside the tick's transaction, so that a shadow change follows Reduce Motion too.
    restyleIfNeeded();
}

void ArcadeFace::restyleIfNeeded()
{
    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    // Alpha is fixed at 1, so a palette change in the text's opacity alone does not count as a new
    // colour.
    const QString hex = hexString(LayerFaceHelpers::withAlpha(palette.textPrimary, 1));
    // An empty optional differs from any string, so the first call after makeLayer always counts
    // as a change.
    const bool colourChanged = m_lastForegroundHex != hex;
    m_lastForegroundHex = hex;
    // The optional is tested before it is dereferenced; while it is empty the shadow is applied
    // whatever the palette holds.
    if (m_lastTransparent && !colourChanged && *m_lastTransparent == palette.isTransparent)
        return;
    m_lastTransparent = palette.isTransparent;
    if (!m_dotsContainer)
        return;
    ClockFaceStyle::applyLayerShadow(
        ClockFaceStyle::ShadowLevel::detail, palette.isTransparent, *m_dotsContainer, palette);
    m_dotsContainer->setShouldRasterize(true);
    // Matches the bitmap to the screen's pixel density; one drawn at a lower scale would be
    // enlarged and blur the dot edges.
    m_dotsContainer->setRasterizationScale(LayerFaceHelpers::mainScreenScale());
}
