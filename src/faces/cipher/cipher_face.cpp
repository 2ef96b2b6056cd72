/*
 * Shows hour, minute and second as binary numbers made of dots, with the decimal value below each.
 * A local geometry struct turns the canvas size into dot centres and label frames; makeLayer
 * builds the layers from it, and update then writes each value's bits into the fills without
 * computing positions again. The one measure kept for later is half the group stride, by which
 * update moves the first two groups when seconds are off. Colours and transparency last used are
 * remembered, so that shadows and label colours are redone only when the theme changes.
 */
#include "faces/cipher/cipher_face.h"

#include "faces/core/clock_face_monospace_font.h"
#include "faces/core/clock_face_style.h"
#include "faces/core/layer_face_helpers.h"
#include "kit/clock.h"
#include "kit/graphics/shape_layer.h"
#include "kit/graphics/text_layer.h"
#include "kit/localization.h"
#include "settings/clock_text.h"
#include "settings/color_functions.h"
#include "settings/user_settings.h"

#include <algorithm>
#include <cmath>

namespace {

// Follows bitCounts, but update lists its three values by hand and takes the last group for the
// seconds, so a change to the groups has to be made there too.
constexpr int groupCount = int(CipherFace::bitCounts.size());
constexpr double tickDuration = 0.3;
// Holds only while the tree is being built: the update that ends makeLayer gives every dot its
// lit, dim or hidden fill.
constexpr qreal builtDotAlpha = 0.08;

// All three alphas are higher on a transparent background than on an opaque one.
qreal litAlpha(bool transparent)
{
    return transparent ? 0.92 : 0.85;
}

qreal dimAlpha(bool transparent)
{
    return transparent ? 0.15 : 0.06;
}

qreal labelAlpha(bool transparent)
{
    return transparent ? 0.75 : 0.55;
}

// The layout of the groups on a canvas, in points, y up.
struct Geometry
{
    // Each measure is built from the ones before it, so the members must stay declared in this
    // order, which is the order they are initialised in. A canvas of 800 by 400 gives u = 10, c =
    // 45, r = 50, a stride of 185, a total width of 415 and an origin at (192.5, 158).
    explicit Geometry(QSizeF size)
        : u(std::min(size.width(), size.height()) * 0.025)
        , c(4.5 * u)
        , r(5 * u)
        , stride(c + 14 * u)
        , blockHeight(2 * r)
        , totalWidth(c * groupCount + 14 * u * std::max(groupCount - 1, 0))
        , originX((size.width() - totalWidth) / 2)
        , originY(0.08 * blockHeight + (size.height() - blockHeight) / 2)
    {
    }

    // The centre of dot `i` of group `g`, which has `k` dots. An odd group leaves its top-left place
    // empty: dot 0 sits top right.
    QPointF dotCenter(int g, int k, int i) const
    {
        // Rounds up, so 5 dots take 3 rows just as 6 do, and the rows of all groups line up.
        const int rows = (k + 1) / 2;
        int row = 0;
        int column = 0;
        if (k % 2 == 0) {
            row = i / 2;
            column = i % 2;
        } else if (i == 0) {
            column = 1;
        } else {
            // Dot 0 has the top row to itself, so the rest are counted from the second row: in a
            // group of 5, dots 1 and 2 fill row 1 and dots 3 and 4 fill row 2, left then right.
            row = (i - 1) / 2 + 1;
            column = (i - 1) % 2;
        }
        // Row 0 is the highest, as y grows upwards. With 3 rows the centring term is 0, so in the
        // 800 by 400 example the rows lie at 258, 208 and 158.
        return QPointF(originX + stride * g + c * column,
            originY + (blockHeight - r * (rows - 1)) / 2 + r * (rows - 1 - row));
    }

    // Centred under the group's two columns, below its lowest row.
    QRectF labelFrame(int g) const
    {
        // Two column spacings wide around the middle of the group. In the same example the frame
        // spans 98 to 131 in height, and the lowest dots end at 148.
        return QRectF(originX + stride * g + c / 2 - c, originY - 1.2 * r, 2 * c, 1.5 * labelFontSize());
    }

    qreal labelFontSize() const { return 2.2 * u; }

    qreal u; // the dot radius
    qreal c; // column spacing, centre to centre
    qreal r; // row spacing
    qreal stride; // left column to left column of neighbouring groups
    qreal blockHeight;
    qreal totalWidth;
    qreal originX;
    qreal originY;
};

} // namespace

// Serves as the registry key in registerBuiltInFaces() and as the key for the seconds setting in
// update, so the three have to agree.
QString CipherFace::faceId()
{
    return QStringLiteral("binary-clock");
}

CipherFace::CipherFace()
    : m_tagline(kit::tr("Hours, minutes, and seconds encoded in binary"))
    , m_badges { kit::tr("Binary") }
{
}

// Detaches the tree from its host, which could otherwise go on showing a clock that no longer
// moves.
CipherFace::~CipherFace()
{
    if (m_rootLayer)
        m_rootLayer->removeFromSuperlayer();
}

QString CipherFace::id() const
{
    return faceId();
}

QString CipherFace::name() const
{
    return QStringLiteral("Cipher");
}

FaceCategory CipherFace::category() const
{
    return FaceCategory::matrix;
}

QString CipherFace::tagline() const
{
    return m_tagline;
}

QStringList CipherFace::galleryBadges() const
{
    return m_badges;
}

std::shared_ptr<kit::Layer> CipherFace::makeLayer(QSizeF size)
{
    const std::shared_ptr<kit::Layer> root = LayerFaceHelpers::makeRootLayer(m_rootLayer, size);
    const Geometry geometry(size);
    // Kept in a member because update has no canvas size to derive it from.
    m_groupRecenteringShiftX = geometry.stride / 2;

    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    const bool transparent = palette.isTransparent;
    using ClockFaceStyle::ShadowLevel;

    auto container = std::make_shared<kit::Layer>();
    container->setName(QStringLiteral("cipher-dots"));
    container->setFrame(root->bounds());
    // These three lists are refilled together, one entry per group; update indexes them in
    // parallel and gives up if their lengths differ.
    m_groupDots.clear();
    m_groupContainers.clear();
    m_valueLabels.clear();

    const QColor builtColor = LayerFaceHelpers::withAlpha(palette.textPrimary, builtDotAlpha);
    for (int g = 0; g < groupCount; ++g) {
        auto group = std::make_shared<kit::Layer>();
        group->setName(QStringLiteral("cipher-group-%1").arg(g));
        // Every group has the root's bounds as its frame, so the dot paths can use canvas
        // coordinates and a transform can still move the group as a whole.
        group->setFrame(root->bounds());
        container->addSublayer(group);
        m_groupContainers.push_back(group);

        const int k = bitCounts[size_t(g)];
        std::vector<std::shared_ptr<kit::ShapeLayer>> dots;
        dots.reserve(size_t(k));
        for (int i = 0; i < k; ++i) {
            auto dot = std::make_shared<kit::ShapeLayer>();
            const QPointF center = geometry.dotCenter(g, k, i);
            QPainterPath path;
            path.addEllipse(center, geometry.u, geometry.u);
            dot->setPath(path);
            dot->setFillColor(builtColor);
            dot->setName(QStringLiteral("cipher-dot-%1-%2").arg(g).arg(i));
            group->addSublayer(dot);
            dots.push_back(std::move(dot));
        }
        m_groupDots.push_back(std::move(dots));
    }
    ClockFaceStyle::applyLayerShadow(ShadowLevel::detail, transparent, *container, palette);
    container->setShouldRasterize(true);
    container->setRasterizationScale(LayerFaceHelpers::mainScreenScale());
    root->addSublayer(container);
    m_dotsContainer = container;

    const kit::Font labelFont = ClockFaceMonospaceFont::monospacedFont(ClockFaceMonospaceFont::SFWidthVariant::standard,
        false, geometry.labelFontSize(), kit::FontWeight::light);
    // The labels hang on the root, outside the rasterized dots, so they do not move with their
    // groups and update has to shift them separately.
    for (int g = 0; g < groupCount; ++g) {
        auto label = std::make_shared<kit::TextLayer>();
        label->setName(QStringLiteral("cipher-label-%1").arg(g));
        label->setFrame(geometry.labelFrame(g));
        label->setString(QStringLiteral("00"));
        label->setFont(labelFont);
        label->setFontSize(geometry.labelFontSize());
        label->setAlignmentMode(kit::TextAlignment::center);
        label->setContentsScale(LayerFaceHelpers::mainScreenScale());
        label->setForegroundColor(LayerFaceHelpers::withAlpha(palette.textPrimary, labelAlpha(transparent)));
        ClockFaceStyle::applyLayerShadow(ShadowLevel::secondary, transparent, *label, palette);
        root->addSublayer(label);
        m_valueLabels.push_back(std::move(label));
    }

    m_rootLayer = root;
    // The new layers were coloured and shadowed with the current palette above, so the recorded
    // theme values need no reset here; this call supplies the values, the shift and the hidden
    // state.
    update(kit::Clock::current().now());
    return root;
}

void CipherFace::update(const QDateTime &date)
{
    const QTime time = date.toLocalTime().time();
    const int hour = LayerFaceHelpers::displayedHour(time.hour());
    // Read at every update, so switching seconds on or off takes effect at the next one without a
    // new tree.
    const bool showsSeconds = UserSettings::shared().showsSecondsForFace(faceId());

    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    const bool transparent = palette.isTransparent;
    const QColor foreground = palette.textPrimary;
    // Alpha is set to 1 before the comparison, so only a different colour counts as a change.
    const QString hex = hexString(LayerFaceHelpers::withAlpha(foreground, 1));
    const bool colourChanged = m_lastForegroundHex != hex;
    m_lastForegroundHex = hex;
    // The test for an empty optional comes first, so it is never dereferenced before the first
    // restyle.
    const bool restyles = !m_lastTransparent || colourChanged || *m_lastTransparent != transparent;

    const int values[groupCount] = { hour, time.minute(), time.second() };
    const QColor lit = LayerFaceHelpers::withAlpha(foreground, litAlpha(transparent));
    const QColor dim = LayerFaceHelpers::withAlpha(foreground, dimAlpha(transparent));
    const QColor hidden = LayerFaceHelpers::withAlpha(foreground, 0);

    const LayerFaceHelpers::TickTransaction transaction(tickDuration);
    // Inside the tick's transaction, so that restyling follows Reduce Motion too.
    if (restyles)
        restyle(transparent, LayerFaceHelpers::withAlpha(foreground, labelAlpha(transparent)));
    // Before makeLayer the lists are empty. Leaving only at this point means that the colour and
    // transparency have already been recorded.
    if (m_groupDots.size() != size_t(groupCount) || m_valueLabels.size() != size_t(groupCount)
        || m_groupContainers.size() != size_t(groupCount))
        return;
    for (int g = 0; g < groupCount; ++g) {
        const bool isSeconds = g == groupCount - 1;
        // Without the seconds group the other two move right by half a stride, centring the pair.
        const kit::Transform3D shift = isSeconds || showsSeconds
            ? kit::Transform3D()
            : kit::Transform3D::translation(m_groupRecenteringShiftX, 0);
        m_groupContainers[size_t(g)]->setTransform(shift);
        m_valueLabels[size_t(g)]->setTransform(shift);

        const bool visible = !isSeconds || showsSeconds;
        m_groupContainers[size_t(g)]->setHidden(!visible);
        const std::vector<std::shared_ptr<kit::ShapeLayer>> &dots = m_groupDots[size_t(g)];
        const int k = int(dots.size());
        for (int i = 0; i < k; ++i) {
            // Dot 0 takes the highest bit. Minute 45 is 101101, so dots 0, 2, 3 and 5 are lit.
            // Five bits reach 31 and six reach 63, enough for hours up to 23 and for minutes and
            // seconds up to 59.
            const bool bit = (values[g] >> (k - 1 - i)) & 1;
            // Hidden dots keep the foreground colour at alpha 0, so a return of the seconds
            // changes their alpha and not their hue.
            dots[size_t(i)]->setFillColor(!visible ? hidden : bit ? lit : dim);
        }
        m_valueLabels[size_t(g)]->setString(
            visible ? QStringLiteral("%1").arg(values[g], 2, 10, QLatin1Char('0')) : QString());
    }
}

// Leaves the dot fills alone, since update sets them on every tick. It records the transparency,
// while update itself records the colour. Before makeLayer there is no container and no label, and
// only the record changes.
void CipherFace::restyle(bool transparent, const QColor &labelColor)
{
    m_lastTransparent = transparent;
    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    using ClockFaceStyle::ShadowLevel;
    if (m_dotsContainer)
        ClockFaceStyle::applyLayerShadow(ShadowLevel::detail, transparent, *m_dotsContainer, palette);
    for (const std::shared_ptr<kit::TextLayer> &label : m_valueLabels) {
        label->setForegroundColor(labelColor);
        ClockFaceStyle::applyLayerShadow(ShadowLevel::secondary, transparent, *label, palette);
    }
}

std::optional<QRectF> CipherFace::contentBounds(QSizeF size) const
{
    const qreal w = size.width();
    const qreal h = size.height();
    // NaN fails w > 0 and is caught by the negated form; without these tests the divisions at the
    // end could yield values that are not finite.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        return QRectF();
    const Geometry geometry(size);
    const qreal u = geometry.u;
    const qreal margin = 2 * u;
    const qreal x = std::max<qreal>(0, (w - geometry.totalWidth) / 2 - margin);
    const qreal y = std::max<qreal>(0, geometry.originY - margin);
    // The total width runs between the centres of the outermost dots, so of the margin of 2 units
    // on each side the dot's own radius takes one. The room for the seconds is counted even when
    // they are hidden, as the setting is not consulted here.
    const qreal width = std::min(w, geometry.totalWidth + 2 * margin);
    const qreal height = std::min(h, 2 * margin + geometry.blockHeight + 1.5 * geometry.labelFontSize());
    return QRectF(x / w, y / h, width / w, height / h);
}
