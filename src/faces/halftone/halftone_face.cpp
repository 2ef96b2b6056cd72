/*
 * Shows the time on a grid of dots: as many dots are lit as minutes have passed, filling column
 * after column, and smaller inner dots mark the column of the hour. makeLayer() computes the
 * column and row centres, creates the dots and two labels, and ends with update(). update()
 * recolours the grid and passes the hour and minute columns to layoutLabels(), which places the
 * hour label beyond the last row and the minute label before the first. The centres and the dot
 * radius are fixed by the build, so a new size needs a new tree.
 */
#include "faces/halftone/halftone_face.h"

#include "faces/core/clock_face_monospace_font.h"
#include "faces/core/clock_face_style.h"
#include "faces/core/layer_face_helpers.h"
#include "kit/clock.h"
#include "kit/graphics/shape_layer.h"
#include "kit/graphics/text_layer.h"
#include "kit/localization.h"
#include "settings/color_functions.h"
#include "settings/user_settings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double tickDuration = 0.5;
constexpr qreal hourDotOpacity = 0.95;

// The colours of the table for a foreground colour and transparency.
struct Palette
{
    // An inner dot has to stand out from the dot beneath it. On a lit dot it takes the opposite
    // tone, so a white foreground (luminance 1) gives near-black and a black one gives white; on a
    // faint unlit dot it takes the foreground itself.
    Palette(const QColor &foreground, bool transparent)
        : lit(LayerFaceHelpers::withAlpha(foreground, transparent ? 0.7 : 1.0))
        , unlit(LayerFaceHelpers::withAlpha(foreground, transparent ? 0.1 : 0.06))
        , innerOverLit(LayerFaceHelpers::withAlpha(
              colorLuminance(foreground) > 0.5 ? QColor(0x11, 0x11, 0x11) : QColor(Qt::white), transparent ? 0.85 : 1.0))
        , innerOverUnlit(LayerFaceHelpers::withAlpha(foreground, 1.0))
        , hourLabel(LayerFaceHelpers::withAlpha(foreground, transparent ? 1.0 : 0.95))
        , minuteLabel(LayerFaceHelpers::withAlpha(foreground, transparent ? 0.7 : 1.0))
    {
    }

    QColor lit;
    QColor unlit;
    QColor innerOverLit;
    QColor innerOverUnlit;
    QColor hourLabel;
    QColor minuteLabel;
};

// The dot's place lies in its path, in the container's coordinates, and the layer gets no frame of
// its own. The fill is left to update().
std::shared_ptr<kit::ShapeLayer> makeDot(QPointF center, qreal radius, const QString &name)
{
    auto dot = std::make_shared<kit::ShapeLayer>();
    QPainterPath path;
    path.addEllipse(center, radius, radius);
    dot->setPath(path);
    dot->setStrokeColor(QColor());
    dot->setName(name);
    return dot;
}

} // namespace

QString HalftoneFace::faceId()
{
    return QStringLiteral("grid-dots");
}

HalftoneFace::HalftoneFace()
    : m_tagline(kit::tr("Dot columns that fill as the minutes pass"))
    , m_badges { kit::tr("Dot grid") }
{
}

HalftoneFace::~HalftoneFace()
{
    // A host may still hold the tree through its shared pointer, so it is detached when the face
    // goes.
    if (m_rootLayer)
        m_rootLayer->removeFromSuperlayer();
}

QString HalftoneFace::id() const
{
    return faceId();
}

QString HalftoneFace::name() const
{
    return QStringLiteral("Halftone");
}

FaceCategory HalftoneFace::category() const
{
    return FaceCategory::abstract;
}

QString HalftoneFace::tagline() const
{
    return m_tagline;
}

QStringList HalftoneFace::galleryBadges() const
{
    return m_badges;
}

std::shared_ptr<kit::Layer> HalftoneFace::makeLayer(QSizeF size)
{
    const std::shared_ptr<kit::Layer> root = LayerFaceHelpers::makeRootLayer(m_rootLayer, size);
    const qreal w = size.width();
    const qreal h = size.height();
    // The unit for the inner dots, the label fonts and the label frames: 2.4 points on a canvas of
    // 300 by 200.
    m_dotRadius = 0.012 * std::min(w, h);
    m_colCenters.clear();
    m_rowCenters.clear();
    // The columns run from 0.2 to 0.8 of the width whatever their number, which must be above 1
    // for the division.
    for (int c = 0; c < cols; ++c)
        m_colCenters.push_back(0.2 * w + c * (0.6 * w / (cols - 1)));
    // The step is a tenth of the height, so five rows span 0.3 to 0.7 of it, the range
    // contentBounds() reckons with. Another number of rows needs another step.
    for (int r = 0; r < rows; ++r)
        m_rowCenters.push_back(0.3 * h + r * (0.4 * h * 0.25));

    // One container for all dots lets a single shadow and a single raster cover the whole grid.
    auto container = std::make_shared<kit::Layer>();
    container->setName(QStringLiteral("halftone-dots"));
    container->setFrame(root->bounds());
    m_baseDots.clear();
    m_hourDots.clear();
    for (int c = 0; c < cols; ++c) {
        std::vector<std::shared_ptr<kit::ShapeLayer>> base;
        std::vector<std::shared_ptr<kit::ShapeLayer>> inner;
        for (int r = 0; r < rows; ++r) {
            const QPointF center(m_colCenters[size_t(c)], m_rowCenters[size_t(r)]);
            base.push_back(makeDot(center, m_dotRadius, QStringLiteral("halftone-dot-%1-%2").arg(c).arg(r)));
            container->addSublayer(base.back());
            // Added after its base dot so that it draws on top; it stays invisible until update()
            // finds its column to be the hour's.
            inner.push_back(makeDot(center, 0.5 * m_dotRadius, QStringLiteral("halftone-hour-dot-%1-%2").arg(c).arg(r)));
            inner.back()->setOpacity(0);
            container->addSublayer(inner.back());
        }
        m_baseDots.push_back(std::move(base));
        m_hourDots.push_back(std::move(inner));
    }

    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    // Applied here as well as in applyShadows(), because after a rebuild under an unchanged style
    // update() skips that call.
    ClockFaceStyle::applyLayerShadow(ClockFaceStyle::ShadowLevel::detail, palette.isTransparent, *container, palette);
    container->setShouldRasterize(palette.isTransparent);
    container->setRasterizationScale(LayerFaceHelpers::mainScreenScale());
    root->addSublayer(container);
    m_dotsContainer = container;

    // The alphas passed here last only until the update() below, where layoutLabels() sets the
    // label colours from Palette.
    m_hourLabel = makeLabel(QStringLiteral("halftone-hour"), 2.3 * m_dotRadius, 0.95);
    m_minuteLabel = makeLabel(QStringLiteral("halftone-minute"), 0.95 * 2.3 * m_dotRadius, 0.78);
    for (const std::shared_ptr<kit::TextLayer> &label : { m_hourLabel, m_minuteLabel }) {
        root->addSublayer(label);
        ClockFaceStyle::applyLayerShadow(ClockFaceStyle::ShadowLevel::primary, palette.isTransparent, *label, palette);
    }

    // Has to precede update(): layoutLabels() takes the canvas size from this layer, and would
    // otherwise return early on a first build or use the old size on a later one.
    m_rootLayer = root;
    // A new tree shows the present, whatever date a host renders.
    update(kit::Clock::current().now());
    return root;
}

std::shared_ptr<kit::TextLayer> HalftoneFace::makeLabel(const QString &name, qreal fontSize, qreal alpha) const
{
    auto label = std::make_shared<kit::TextLayer>();
    label->setName(name);
    label->setFont(ClockFaceMonospaceFont::monospacedFont(
        ClockFaceMonospaceFont::SFWidthVariant::standard, false, fontSize, kit::FontWeight::medium));
    label->setFontSize(fontSize);
    label->setAlignmentMode(kit::TextAlignment::center);
    label->setContentsScale(LayerFaceHelpers::mainScreenScale());
    label->setForegroundColor(LayerFaceHelpers::withAlpha(ClockFaceStyle::currentThemePalette().textPrimary, alpha));
    return label;
}

// Stores the new colour as it compares, so a second call in the same update would no longer report
// a colour change. The last transparency is only read here; update() stores it. The result governs
// the shadows alone, as fills are set on every update.
bool HalftoneFace::styleChanged()
{
    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    const QString hex = hexString(LayerFaceHelpers::withAlpha(palette.textPrimary, 1));
    if (m_lastForegroundHex == hex && m_lastTransparent == palette.isTransparent)
        return false;
    m_lastForegroundHex = hex;
    return true;
}

void HalftoneFace::applyShadows(bool transparent)
{
    using ClockFaceStyle::ShadowLevel;
    // The null checks let update() run before a tree exists; its dot loops are then empty and
    // layoutLabels() returns early.
    if (m_dotsContainer) {
        ClockFaceStyle::applyLayerShadow(ShadowLevel::detail, transparent, *m_dotsContainer);
        m_dotsContainer->setShouldRasterize(transparent);
    }
    for (const std::shared_ptr<kit::TextLayer> &label : { m_hourLabel, m_minuteLabel })
        if (label)
            ClockFaceStyle::applyLayerShadow(ShadowLevel::primary, transparent, *label);
}

void HalftoneFace::update(const QDateTime &date)
{
    const bool changed = styleChanged();
    const QTime time = date.toLocalTime().time();
    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    const bool transparent = palette.isTransparent;
    if (!m_lastTransparent || *m_lastTransparent != transparent || changed) {
        m_lastTransparent = transparent;
        applyShadows(transparent);
    }

    const int minute = std::clamp(time.minute(), 0, 60);
    // The column of the last lit dot. With five rows, minute 15 gives 14 / 5 = 2, the column just
    // completed, where 15 / 5 would point at the still empty column 3. Minute 0 has no lit dot and
    // uses column 0.
    const int minuteColumn = minute >= 1 ? (minute - 1) / rows : 0;
    // Hours 0 and 12 share column 0, and 15 falls in column 3; the label text tells them apart
    // only as far as displayedHour() does.
    const int hourColumn = time.hour() % 12;
    const Palette colors(palette.textBase, transparent);

    // Lives to the end of the method, so the label changes made in layoutLabels() fall into the
    // same half-second transaction as the dots.
    const LayerFaceHelpers::TickTransaction transaction(tickDuration, kit::TimingFunction::Name::easeInEaseOut);
    for (size_t c = 0; c < m_baseDots.size() && c < m_hourDots.size(); ++c) {
        for (size_t r = 0; r < m_baseDots[c].size() && r < m_hourDots[c].size(); ++r) {
            // Dots are numbered from 0 along each column, so the strict comparison lights exactly
            // `minute` of them: 17 lights 0 to 16, which with five rows is three full columns and
            // two dots of the fourth.
            const bool lit = int(c) * rows + int(r) < minute;
            m_baseDots[c][r]->setFillColor(lit ? colors.lit : colors.unlit);
            kit::ShapeLayer &inner = *m_hourDots[c][r];
            if (int(c) == hourColumn) {
                inner.setOpacity(hourDotOpacity);
                inner.setFillColor(lit ? colors.innerOverLit : colors.innerOverUnlit);
            } else {
                inner.setOpacity(0);
            }
        }
    }
    layoutLabels(time.hour(), minute, hourColumn, minuteColumn, transparent);
}

void HalftoneFace::layoutLabels(int hour, int minute, int hourColumn, int minuteColumn, bool transparent)
{
    if (!m_rootLayer || m_colCenters.size() != size_t(cols) || m_rowCenters.size() != size_t(rows)
        || !m_hourLabel || !m_minuteLabel)
        return;
    const qreal w = m_rootLayer->bounds().width();
    const qreal h = m_rootLayer->bounds().height();
    const qreal d = m_dotRadius;
    const qreal edge = 0.02 * std::min(w, h);
    const qreal halfWidth = 2.2 * d;
    const qreal labelWidth = 4.4 * d;
    const qreal labelHeight = 2.6 * d;
    const qreal side = halfWidth + 0.1 * labelWidth;

    const Palette colors(ClockFaceStyle::currentThemePalette().textBase, transparent);
    m_hourLabel->setString(QStringLiteral("%1").arg(LayerFaceHelpers::displayedHour(hour), 2, 10, QLatin1Char('0')));
    m_minuteLabel->setString(QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0')));
    m_hourLabel->setForegroundColor(colors.hourLabel);
    m_minuteLabel->setForegroundColor(colors.minuteLabel);

    // A narrow canvas would otherwise push the labels of the outer columns over its edges.
    const auto clampedX = [&](int column) {
        // Clamps the label's centre, then returns its left edge. The inner std::max keeps the
        // upper limit from falling below the lower, for which std::clamp is undefined.
        return std::clamp(m_colCenters[size_t(column)], side, std::max(side, w - side)) - halfWidth;
    };
    // The greatest y a label's frame may start at and still keep the margin to the canvas edge.
    const qreal top = h - labelHeight - edge;
    // Leaves 0.9 of a dot radius between the outer dots and the labels. At 300 by 200 with five
    // rows, the last row lies at 140 and the hour label starts at 140 + 4.56 = 144.56; the first
    // row lies at 60 and the minute label starts at 60 - 4.56 - 6.24 = 49.2.
    const qreal hourY = std::min(top, std::max(edge, m_rowCenters[rows - 1] + d + 0.9 * d));
    const qreal minuteY = std::max(edge, std::min(top, m_rowCenters[0] - d - 0.9 * d - labelHeight));
    m_hourLabel->setFrame(QRectF(clampedX(hourColumn), hourY, labelWidth, labelHeight));
    m_minuteLabel->setFrame(QRectF(clampedX(minuteColumn), minuteY, labelWidth, labelHeight));
}

// Returns fractions of the canvas, worked out from the size alone, so no tree is needed. At 300 by
// 200 the pad is 9.6 and the result is x 0.168, y 0.252, width 0.664, height 0.496.
std::optional<QRectF> HalftoneFace::contentBounds(QSizeF size) const
{
    const qreal w = size.width();
    const qreal h = size.height();
    // Written as !(w > 0) so that NaN is caught along with zero and negative sizes; the result is
    // then an empty rectangle, not an empty optional.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        return QRectF();
    // Four dot radii, as 0.048 is 4 times the 0.012 used in makeLayer(); the two have to change
    // together.
    const qreal pad = 0.048 * std::min(w, h);
    const qreal left = std::max<qreal>(0, 0.2 * w - pad);
    const qreal bottom = std::max<qreal>(0, 0.3 * h - pad);
    const qreal right = std::min(w, 0.8 * w + pad);
    const qreal top = std::min(h, 0.7 * h + pad);
    return QRectF(left / w, bottom / h, (right - left) / w, (top - bottom) / h);
}
