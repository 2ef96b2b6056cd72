/*
 * Draws the time as words lit in a grid of letters, one text layer per letter. makeLayer builds
 * the letters unlit and then calls update, which turns the date into a five-minute step and a
 * 12-hour value, asks the grid for the cells to light and recolours the letters that differ from
 * the last draw. The drawn state kept between updates describes the layers on screen, so it must
 * be cleared whenever the letters are rebuilt; otherwise update would compare against layers that
 * are gone.
 */
#include "faces/prose/prose_face.h"

#include "faces/core/clock_face_monospace_font.h"
#include "faces/core/clock_face_style.h"
#include "faces/core/layer_face_helpers.h"
#include "kit/accessibility_settings.h"
#include "kit/clock.h"
#include "kit/graphics/text_layer.h"
#include "kit/graphics/transaction.h"
#include "kit/localization.h"
#include "settings/clock_text.h"

#include <algorithm>

namespace {

constexpr qreal fontSizeToCell = 0.72;
constexpr qreal unlitAlphaTransparent = 0.16;
constexpr qreal unlitAlphaOpaque = 0.08;
constexpr double relightDuration = 0.6;

kit::Font letterFont(qreal size, bool transparent)
{
    using ClockFaceMonospaceFont::SFWidthVariant;
    return ClockFaceMonospaceFont::monospacedFont(SFWidthVariant::standard, false, size,
        transparent ? kit::FontWeight::semibold : kit::FontWeight::medium);
}

QColor litColor(const ThemePalette &palette)
{
    return LayerFaceHelpers::withAlpha(palette.textPrimary, 1);
}

// Rests on the text colour and the transparency alone. update remembers the lit colour, which has
// the same source, and the transparency, so it needs no record of the unlit colour.
QColor unlitColor(const ThemePalette &palette)
{
    return LayerFaceHelpers::withAlpha(
        palette.textPrimary, palette.isTransparent ? unlitAlphaTransparent : unlitAlphaOpaque);
}

// Compares 16-bit RGBA values, since QColor's own == also compares the colour model and would call
// the same red in HSV and in RGB different.
bool sameColor(const QColor &a, const QColor &b)
{
    return a.rgba64() == b.rgba64();
}

void applyLetterShadow(kit::TextLayer &letter, const ThemePalette &palette)
{
    ClockFaceStyle::applyLayerShadow(ClockFaceStyle::ShadowLevel::primary, palette.isTransparent, letter, palette);
}

} // namespace

std::optional<WordClockLayout> WordClockLayout::compute(
    const QList<QList<QChar>> &characters, qreal width, qreal height)
{
    // `!(x > 0)` also turns away NaN.
    if (characters.isEmpty() || characters.first().isEmpty() || !(width > 0) || !(height > 0))
        return std::nullopt;
    WordClockLayout layout;
    layout.rows = int(characters.size());
    layout.cols = int(characters.first().size());
    // The tighter side sets the cell: 11 columns by 10 rows on 1000 × 500 give min(740 / 11 ≈
    // 67.3, 300 / 10) = 30, so the grid is 330 × 300 with its origin at (335, 100).
    layout.cellSize = std::min(width * 0.74 / layout.cols, height * 0.6 / layout.rows);
    if (!(layout.cellSize > 0))
        return std::nullopt;
    layout.gridWidth = layout.cellSize * layout.cols;
    layout.gridHeight = layout.cellSize * layout.rows;
    layout.originX = (width - layout.gridWidth) / 2;
    layout.originY = (height - layout.gridHeight) / 2;
    return layout;
}

QString ProseFace::faceId()
{
    return QStringLiteral("word-clock");
}

ProseFace::ProseFace()
    : m_tagline(kit::tr("A letter grid that spells the time in words"))
    , m_badges { kit::tr("Word clock") }
{
}

ProseFace::~ProseFace()
{
    // makeLayer hands out shared ownership of the root, so dropping m_rootLayer alone could leave
    // the tree on display after the face is gone.
    if (m_rootLayer)
        m_rootLayer->removeFromSuperlayer();
}

QString ProseFace::id() const
{
    return faceId();
}

QString ProseFace::name() const
{
    return QStringLiteral("Prose");
}

FaceCategory ProseFace::category() const
{
    return FaceCategory::matrix;
}

QString ProseFace::tagline() const
{
    return m_tagline;
}

QStringList ProseFace::galleryBadges() const
{
    return m_badges;
}

std::shared_ptr<kit::Layer> ProseFace::makeLayer(QSizeF size)
{
    if (m_rootLayer)
        m_rootLayer->removeFromSuperlayer();

    const QLocale locale = effectiveClockLocale();
    const WordClockGrid grid = WordClockGrid::forLocale(locale);
    auto root = std::make_shared<kit::Layer>();
    root->setFrame(QRectF(QPointF(), size));

    // The language code must be in place before rebuildLetters, which gives it to the letters, and
    // before update, which would otherwise see a language change and build the letters twice.
    m_lastLocaleID = WordClockGrid::languageCode(locale);
    m_lastSize = size;
    m_cachedGrid = grid;
    resetDrawnState();
    rebuildLetters(grid, *root, size);
    m_rootLayer = root;
    // The tree shows the time from the start; a snapshot takes the wall-clock time, not the render date.
    update(kit::Clock::current().now());
    return root;
}

// Makes the next update repaint the whole grid: the empty foreground colour defeats its early
// return and forces the full recolour, and the empty set matches letters that are all unlit. The
// stored transparency can stay, as the missing colour is enough.
void ProseFace::resetDrawnState()
{
    m_lastRoundedMin = -1;
    m_lastHour12 = -1;
    m_lastHighlightSet.clear();
    m_lastForegroundHigh.reset();
}

void ProseFace::rebuildLetters(const WordClockGrid &grid, kit::Layer &root, QSizeF size)
{
    const LayerFaceHelpers::InstantTransaction transaction;
    // The root itself is kept and only emptied, so a caller holding the tree from makeLayer sees
    // the new letters after a language change.
    root.setSublayers({});
    root.setBackgroundColor(Qt::transparent);
    const std::optional<WordClockLayout> layout
        = WordClockLayout::compute(grid.characters, size.width(), size.height());
    if (!layout)
        return;

    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    const qreal fontSize = layout->cellSize * fontSizeToCell;
    const kit::Font font = letterFont(fontSize, palette.isTransparent);
    const QColor unlit = unlitColor(palette);
    const qreal scale = LayerFaceHelpers::mainScreenScale();
    // Han characters take the forms of the clock language whatever the process's language is.
    const QString language = m_lastLocaleID.value_or(QString());

    m_letterLayers.clear();
    m_letterLayers.reserve(size_t(layout->rows));
    for (int r = 0; r < layout->rows; ++r) {
        const QList<QChar> &characters = grid.characters[r];
        std::vector<std::shared_ptr<kit::TextLayer>> row;
        row.reserve(size_t(layout->cols));
        for (int c = 0; c < layout->cols; ++c) {
            auto letter = std::make_shared<kit::TextLayer>();
            // The column count comes from the first row. A shorter row is filled up with empty
            // letters, so a cell's column stays its index in m_letterLayers.
            letter->setString(c < characters.size() ? QString(characters[c]) : QString());
            // Row 0 is the top row: y grows upwards.
            letter->setFrame(QRectF(layout->originX + c * layout->cellSize,
                layout->originY + (layout->rows - 1 - r) * layout->cellSize, layout->cellSize, layout->cellSize));
            letter->setFont(font);
            letter->setFontSize(fontSize);
            letter->setLanguage(language);
            letter->setAlignmentMode(kit::TextAlignment::center);
            letter->setForegroundColor(unlit);
            letter->setContentsScale(scale);
            letter->setRasterizationScale(scale);
            letter->setShouldRasterize(true);
            applyLetterShadow(*letter, palette);
            root.addSublayer(letter);
            row.push_back(std::move(letter));
        }
        m_letterLayers.push_back(std::move(row));
    }
}

void ProseFace::update(const QDateTime &date)
{
    const QLocale locale = effectiveClockLocale();
    const std::optional<QString> code = WordClockGrid::languageCode(locale);
    // Compares codes, not grids: a move from Italian to English rebuilds the letters although both
    // use the English grid, because the letters also carry the language.
    if (code != m_lastLocaleID && m_rootLayer) {
        m_lastLocaleID = code;
        m_cachedGrid = WordClockGrid::forLocale(locale);
        resetDrawnState();
        rebuildLetters(*m_cachedGrid, *m_rootLayer, m_lastSize);
    }
    if (!m_cachedGrid)
        return;
    const WordClockGrid &grid = *m_cachedGrid;

    // 13:37 local time becomes step 35 and, in English, hour 2, since TO counts towards the coming
    // hour.
    const QTime time = date.toLocalTime().time();
    const int roundedMin = WordClockGrid::roundedMinute(time.minute());
    const int hour12 = grid.hour12(time.hour(), roundedMin);

    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    const bool transparent = palette.isTransparent;
    const QColor lit = litColor(palette);
    const QColor unlit = unlitColor(palette);

    // Calls within the same step end here without touching a layer. The palette is read before
    // this test, so a theme change still shows at the next call.
    if (roundedMin == m_lastRoundedMin && hour12 == m_lastHour12 && m_lastForegroundHigh
        && sameColor(*m_lastForegroundHigh, lit) && m_lastTransparent == transparent)
        return;

    // Taken before m_lastTransparent is overwritten below. An empty optional differs from either
    // bool, so the first update counts as a change.
    const bool styleChanged = m_lastTransparent != transparent;
    bool fullRecolour = false;
    // A new colour or transparency also concerns letters that stay dark, and those are in neither
    // toLight nor toDim, so the whole grid is repainted.
    if (!m_lastForegroundHigh || styleChanged || !sameColor(*m_lastForegroundHigh, lit)) {
        m_lastTransparent = transparent;
        fullRecolour = true;
    }

    const QSet<int> cells = grid.litCells(roundedMin, hour12);
    // From 2:00 to 2:05 in English, FIVE and PAST light, OCLOCK dims, and IT, IS and TWO are in
    // neither set and stay untouched.
    const QSet<int> toLight = cells - m_lastHighlightSet;
    const QSet<int> toDim = m_lastHighlightSet - cells;
    if (!toLight.isEmpty() || !toDim.isEmpty() || fullRecolour) {
        // Undoes WordClockGrid::cell: 609 is row 6, column 9. A cell without a layer gives null,
        // which both loops skip.
        auto letter = [this](int cell) -> kit::TextLayer * {
            const size_t row = size_t(cell / 100);
            const size_t column = size_t(cell % 100);
            if (row >= m_letterLayers.size() || column >= m_letterLayers[row].size())
                return nullptr;
            return m_letterLayers[row][column].get();
        };
        kit::Transaction::begin();
        kit::Transaction::setDisableActions(kit::AccessibilitySettings::reduceMotion());
        kit::Transaction::setAnimationDuration(relightDuration);
        kit::Transaction::setAnimationTimingFunction(
            kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
        if (fullRecolour) {
            for (size_t r = 0; r < m_letterLayers.size(); ++r)
                for (size_t c = 0; c < m_letterLayers[r].size(); ++c)
                    m_letterLayers[r][c]->setForegroundColor(
                        cells.contains(WordClockGrid::cell(int(r), int(c))) ? lit : unlit);
        } else {
            for (int cell : toLight)
                if (kit::TextLayer *layer = letter(cell))
                    layer->setForegroundColor(lit);
            for (int cell : toDim)
                if (kit::TextLayer *layer = letter(cell))
                    layer->setForegroundColor(unlit);
        }
        kit::Transaction::commit();
    }
    // After the recolour: the shadow's colour follows the colour each letter now has.
    if (fullRecolour)
        restyleLetters(transparent);

    m_lastHighlightSet = cells;
    m_lastRoundedMin = roundedMin;
    m_lastHour12 = hour12;
    m_lastForegroundHigh = lit;
}

void ProseFace::restyleLetters(bool transparent)
{
    const LayerFaceHelpers::InstantTransaction transaction;
    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    for (const auto &row : m_letterLayers) {
        for (const std::shared_ptr<kit::TextLayer> &letter : row) {
            // The size is read back from the layer, so the layout need not be computed again.
            const qreal size = letter->fontSize();
            letter->setFont(letterFont(size, transparent));
            letter->setFontSize(size);
            applyLetterShadow(*letter, palette);
        }
    }
}

// Gives fractions of the canvas, not points: a 330 × 300 grid on 1000 × 500 becomes (0.335, 0.2,
// 0.33, 0.6). It looks the grid up afresh instead of using m_cachedGrid, so it works before
// makeLayer. The divisors are above 0 whenever there is a layout.
std::optional<QRectF> ProseFace::contentBounds(QSizeF size) const
{
    const WordClockGrid grid = WordClockGrid::forLocale(effectiveClockLocale());
    const std::optional<WordClockLayout> layout
        = WordClockLayout::compute(grid.characters, size.width(), size.height());
    if (!layout)
        return std::nullopt;
    return QRectF(layout->originX / size.width(), layout->originY / size.height(),
        layout->gridWidth / size.width(), layout->gridHeight / size.height());
}
