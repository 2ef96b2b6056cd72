/*
 * Builds a tree of dot layers for one canvas size, then shows time by changing fills, the label
 * and shadows, without moving a dot. makeLayer places the grains by row and ranks them, so that
 * index i in the top list and index i in the bottom list act as one grain leaving and arriving.
 * update turns the minute into a count of moved grains, recolours both lists against it, and sends
 * new arrivals along the cells found by fallPath. The last minute, second, colour and transparency
 * are kept between calls to skip unchanged work; makeLayer resets the minute and second so that a
 * new tree is drawn in full.
 */
#include "faces/sablier/sablier_face.h"

#include "faces/core/clock_face_monospace_font.h"
#include "faces/core/clock_face_style.h"
#include "faces/core/layer_face_helpers.h"
#include "kit/accessibility_settings.h"
#include "kit/clock.h"
#include "kit/graphics/animation.h"
#include "kit/graphics/shape_layer.h"
#include "kit/graphics/text_layer.h"
#include "kit/graphics/transaction.h"
#include "kit/localization.h"
#include "kit/text/attributed_string.h"
#include "settings/clock_text.h"
#include "settings/color_functions.h"
#include "settings/user_settings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int bulbRows = 8;
constexpr qreal fullAlpha = 0.85;
constexpr qreal emptyAlpha = 0.06;
constexpr qreal textAlpha = 0.8;
constexpr qreal dimColonAlpha = 0.22;
constexpr double grainDuration = 0.5;
constexpr double labelDuration = 0.2;
// Twice cellDuration, so the flash of one cell is still fading while the next cell lights up.
constexpr double flashDuration = 0.18;

// The glass on a canvas, in points, y up.
struct Geometry
{
    // The members are initialised in declaration order and each uses earlier ones, so the fields
    // below must keep their order. A 400 × 200 canvas gives m 200, pitch 7.6, fontSize 12, neckGap
    // 33.6, height 140 and y0 30.
    explicit Geometry(QSizeF size)
        : w(size.width())
        , m(std::min(size.width(), size.height()))
        , radius(0.014 * m)
        , pitch(0.038 * m)
        , fontSize(0.06 * m)
        , neckGap(2 * 1.4 * fontSize)
        , height(14 * pitch + neckGap)
        , y0((size.height() - height) / 2)
    {
    }

    // The centre height of row 0…15 of the glass.
    qreal rowY(int k) const
    {
        // Each bulb spans seven pitches between its first and last row, with the neck gap between
        // rows 7 and 8. On a 400 × 200 canvas row 0 lies at 170, row 7 at 116.8, row 8 at 83.2 and
        // row 15 at 30.
        return k < bulbRows ? y0 + height - k * pitch : y0 + height - 7 * pitch - neckGap - (k - bulbRows) * pitch;
    }
    QPointF center(int k, int j) const
    {
        const int n = SablierFace::rowDotCounts[size_t(k)];
        // Centres the row on the canvas: 17 dots with a pitch of 7.6 span 121.6, so on a width of
        // 400 dot 0 is at 139.2 and dot 8 at 200.
        return QPointF((w - pitch * (n - 1)) / 2 + j * pitch, rowY(k));
    }
    qreal neckY() const { return y0 + 7 * pitch + neckGap / 2; }

    qreal w;
    qreal m;
    qreal radius;
    qreal pitch;
    qreal fontSize;
    qreal neckGap;
    qreal height;
    qreal y0;
};

QColor foreground()
{
    return ClockFaceStyle::currentThemePalette().textPrimary;
}

QColor fullColor()
{
    return LayerFaceHelpers::withAlpha(foreground(), fullAlpha);
}

QColor emptyColor()
{
    return LayerFaceHelpers::withAlpha(foreground(), emptyAlpha);
}

QPointF grainCenter(const kit::ShapeLayer &grain)
{
    // The position lives in the path, not in the layer's frame, because makeLayer draws each
    // ellipse at its place in the container.
    return grain.path().boundingRect().center();
}

// Grains ranked by key, ties in build order.
std::vector<std::shared_ptr<kit::ShapeLayer>> ranked(
    const std::vector<std::vector<std::shared_ptr<kit::ShapeLayer>>> &rows, double (*key)(int row, int j, int n))
{
    std::vector<std::pair<double, std::shared_ptr<kit::ShapeLayer>>> keyed;
    for (int r = 0; r < int(rows.size()); ++r) {
        const int n = int(rows[size_t(r)].size());
        for (int j = 0; j < n; ++j)
            keyed.emplace_back(key(r, j, n), rows[size_t(r)][size_t(j)]);
    }
    // The sort must be stable: dots equally far from the centre have equal keys, and the left one
    // then comes first on every build. fallPath and the fill order rely on this ranking.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<std::shared_ptr<kit::ShapeLayer>> sorted;
    sorted.reserve(keyed.size());
    for (auto &[rank, grain] : keyed)
        sorted.push_back(std::move(grain));
    return sorted;
}

// The top bulb drains row by row from its surface, each row from its centre outward.
double drainKey(int row, int j, int n)
{
    const double c = (n - 1) / 2;
    // Dividing by c keeps the second term at 0.6 or less, so a row empties completely before the
    // next one starts. In the top row of 17 the centre has key 0 and both ends 0.6, while row 1
    // begins at 1. A row of one dot has c = 0 and skips the division.
    return row + (c == 0 ? 0 : 0.6 * std::abs(j - c) / c);
}

// The bottom bulb fills as a heap growing from the centre of its lowest row.
double fillKey(int row, int j, int n)
{
    const double c = (n - 1) / 2;
    // The distance is not scaled to the row here, so rows overlap and a slope forms. The lowest
    // row's centre has key 0 and its neighbours 0.6, then the centre of the row above comes with
    // 1, before the lowest row's next pair with 1.2.
    return (bulbRows - 1 - row) + 0.6 * std::abs(j - c);
}

} // namespace

QString SablierFace::faceId()
{
    return QStringLiteral("hourglass");
}

SablierFace::SablierFace()
    : m_tagline(kit::tr("A dot-matrix hourglass that drains in real time"))
    , m_badges { kit::tr("Hourglass") }
{
}

SablierFace::~SablierFace()
{
    // Callers of makeLayer share ownership of the root, so releasing the member alone need not
    // detach the tree from its host.
    if (m_rootLayer)
        m_rootLayer->removeFromSuperlayer();
}

QString SablierFace::id() const
{
    return faceId();
}

QString SablierFace::name() const
{
    return QStringLiteral("Sablier");
}

FaceCategory SablierFace::category() const
{
    return FaceCategory::abstract;
}

QString SablierFace::tagline() const
{
    return m_tagline;
}

QStringList SablierFace::galleryBadges() const
{
    return m_badges;
}

int SablierFace::movedGrains(int minute, int grains)
{
    // Rounds down. With 80 grains minute 2 gives 2, minute 3 gives 4 and minute 59 gives 78, so
    // two grains are still on top when the hour turns.
    return int(double(minute) / 60 * grains);
}

std::shared_ptr<kit::Layer> SablierFace::makeLayer(QSizeF size)
{
    const std::shared_ptr<kit::Layer> root = LayerFaceHelpers::makeRootLayer(m_rootLayer, size);
    const Geometry geometry(size);
    const bool transparent = ClockFaceStyle::currentThemePalette().isTransparent;

    m_topDotsContainer = std::make_shared<kit::Layer>();
    m_bottomDotsContainer = std::make_shared<kit::Layer>();
    m_topRowArrays.clear();
    m_bottomRowArrays.clear();
    // Grains start empty; the update at the end of makeLayer gives them their real fill.
    const QColor empty = emptyColor();
    for (int k = 0; k < int(rowDotCounts.size()); ++k) {
        const bool top = k < bulbRows;
        kit::Layer &container = top ? *m_topDotsContainer : *m_bottomDotsContainer;
        std::vector<std::shared_ptr<kit::ShapeLayer>> row;
        for (int j = 0; j < rowDotCounts[size_t(k)]; ++j) {
            auto grain = std::make_shared<kit::ShapeLayer>();
            QPainterPath path;
            path.addEllipse(geometry.center(k, j), geometry.radius, geometry.radius);
            grain->setPath(path);
            grain->setFillColor(empty);
            grain->setStrokeColor(QColor());
            container.addSublayer(grain);
            row.push_back(std::move(grain));
        }
        (top ? m_topRowArrays : m_bottomRowArrays).push_back(std::move(row));
    }
    // Ranking needs the complete rows, since the keys depend on a row's index and length. The row
    // arrays keep the same layers for fallPath.
    m_topDots = ranked(m_topRowArrays, drainKey);
    m_bottomDots = ranked(m_bottomRowArrays, fillKey);

    using ClockFaceStyle::ShadowLevel;
    for (const std::shared_ptr<kit::Layer> &container : { m_topDotsContainer, m_bottomDotsContainer }) {
        // Both containers cover the whole root, so the grain paths can use canvas coordinates in
        // either.
        container->setFrame(root->bounds());
        ClockFaceStyle::applyLayerShadow(ShadowLevel::detail, transparent, *container);
        container->setShouldRasterize(true);
        container->setRasterizationScale(LayerFaceHelpers::mainScreenScale());
        root->addSublayer(container);
    }

    m_labelFontSize = geometry.fontSize;
    m_timeLabel = std::make_shared<kit::TextLayer>();
    m_timeLabel->setFrame(QRectF(0, geometry.neckY() - 0.7 * geometry.fontSize, size.width(), 1.4 * geometry.fontSize));
    m_timeLabel->setFont(ClockFaceMonospaceFont::systemFont(
        ClockFaceMonospaceFont::SFWidthVariant::standard, false, geometry.fontSize, kit::FontWeight::light));
    m_timeLabel->setFontSize(geometry.fontSize);
    m_timeLabel->setAlignmentMode(kit::TextAlignment::center);
    m_timeLabel->setContentsScale(LayerFaceHelpers::mainScreenScale());
    ClockFaceStyle::applyLayerShadow(ShadowLevel::primary, transparent, *m_timeLabel);
    root->addSublayer(m_timeLabel);

    m_rootLayer = root;
    // With -1 the next update sees a new minute without a previous one: it fills all grains but
    // lets none fall. This is also what colours a rebuilt tree whose foreground has not changed,
    // as refreshColors then does nothing.
    m_lastMinute = -1;
    m_lastSecond = -1;
    // A new tree shows the present, whatever date a host renders.
    update(kit::Clock::current().now());
    return root;
}

void SablierFace::applyShadows(bool transparent)
{
    using ClockFaceStyle::ShadowLevel;
    for (const std::shared_ptr<kit::Layer> &container : { m_topDotsContainer, m_bottomDotsContainer })
        if (container)
            ClockFaceStyle::applyLayerShadow(ShadowLevel::detail, transparent, *container);
    if (m_timeLabel)
        ClockFaceStyle::applyLayerShadow(ShadowLevel::primary, transparent, *m_timeLabel);
}

bool SablierFace::refreshColors(int minute)
{
    const QString hex = hexString(LayerFaceHelpers::withAlpha(foreground(), 1));
    // The first call has no stored colour and counts as a change.
    if (m_lastForegroundHex == hex)
        return false;
    m_lastForegroundHex = hex;
    if (!m_topDots.empty()) {
        const LayerFaceHelpers::InstantTransaction transaction;
        // The clamp turns the minute -1 of an invalid time into 0. The empty vector exempts no
        // grain, so both bulbs are recoloured without animation.
        setGrains(movedGrains(std::clamp(minute, 0, 59), int(m_topDots.size())), {});
    }
    return true;
}

// Top grains below `moved` empty, bottom grains below it full; bottom grains marked in `leftForFall` are
// left as they are.
void SablierFace::setGrains(int moved, const std::vector<bool> &leftForFall)
{
    const QColor full = fullColor();
    const QColor empty = emptyColor();
    // Both lists bound the index, so one i is valid in each.
    for (size_t i = 0; i < m_topDots.size() && i < m_bottomDots.size(); ++i) {
        const bool gone = int(i) < moved;
        m_topDots[i]->setFillColor(gone ? empty : full);
        // The size check comes first, which lets callers pass an empty vector when no grain is to
        // fall.
        if (i < leftForFall.size() && leftForFall[i])
            continue;
        m_bottomDots[i]->setFillColor(gone ? full : empty);
    }
}

void SablierFace::update(const QDateTime &date)
{
    const QTime time = date.toLocalTime().time();
    const int minute = time.minute();
    const int second = time.second();
    // Must run before the shadows and the label, which both depend on its result. It already
    // recolours the grains for the new minute, even if the minute check below returns early.
    const bool colorChanged = refreshColors(minute);

    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    if (!m_lastTransparent || *m_lastTransparent != palette.isTransparent || colorChanged) {
        m_lastTransparent = palette.isTransparent;
        applyShadows(palette.isTransparent);
    }

    const QString text = formatClockTimeWithPeriod(date);
    // The text counts too: a host that calls at the same second of another minute must not see the old time.
    if (second != m_lastSecond || colorChanged || !m_timeLabel || m_timeLabel->text() != text) {
        m_lastSecond = second;
        const bool showsSeconds = UserSettings::shared().showsSecondsForFace(faceId());
        const qreal fontSize = m_timeLabel ? m_labelFontSize : 12;
        kit::AttributedString string(text,
            kit::TextAttributes(ClockFaceMonospaceFont::systemFont(
                                    ClockFaceMonospaceFont::SFWidthVariant::standard, false, fontSize, kit::FontWeight::light),
                LayerFaceHelpers::withAlpha(palette.textPrimary, textAlpha)));
        if (const qsizetype colon = text.indexOf(QLatin1Char(':')); colon >= 0) {
            // The colon dims at :01 and :03 while seconds are shown, which is why the label is set
            // again each second although its text may stay the same.
            const bool dim = showsSeconds && second % 2 == 1;
            string.setForegroundColor(
                colon, 1, LayerFaceHelpers::withAlpha(palette.textPrimary, dim ? dimColonAlpha : textAlpha));
        }
        // Its own short fade, also under Reduce Motion.
        kit::Transaction::begin();
        kit::Transaction::setAnimationDuration(labelDuration);
        kit::Transaction::setAnimationTimingFunction(kit::TimingFunction(kit::TimingFunction::Name::easeOut));
        if (m_timeLabel)
            m_timeLabel->setString(string);
        kit::Transaction::commit();
    }

    // The glass depends on the minute alone, so the same minute of another hour leaves it as it
    // is.
    if (minute == m_lastMinute)
        return;
    const int previous = m_lastMinute;
    m_lastMinute = minute;
    const int n = int(m_topDots.size());
    // From minute 2 to 3 the count goes from 2 to 4, so grains 2 and 3 fall. From 59 to 0 it goes
    // from 78 to 0, which is no increase and resets the glass.
    const int moved = movedGrains(minute, n);
    // Grains fall only when the glass moves on within the hour; going back, it resets in one transition.
    const int movedBefore = previous >= 0 ? movedGrains(previous, n) : moved;
    const bool reduceMotion = kit::AccessibilitySettings::reduceMotion();
    const bool falls = !reduceMotion && movedBefore < moved;
    std::vector<bool> leftForFall(size_t(n), false);
    // Marks the arriving grains so that setGrains leaves them out of the half-second fade; they
    // are filled separately below.
    if (falls)
        std::fill(leftForFall.begin() + movedBefore, leftForFall.begin() + moved, true);
    {
        const LayerFaceHelpers::TickTransaction transaction(grainDuration, kit::TimingFunction::Name::easeInEaseOut);
        setGrains(moved, leftForFall);
    }
    // The last condition protects the indexing of the bottom list in the loops below.
    if (!falls || n == 0 || int(m_bottomDots.size()) < moved)
        return;
    {
        // The arriving grains become full at once, and the hold animation then covers them with
        // the empty colour. When it ends the layer shows its own fill, with no further step
        // needed.
        const LayerFaceHelpers::InstantTransaction transaction;
        const QColor full = fullColor();
        for (int i = movedBefore; i < moved; ++i)
            m_bottomDots[size_t(i)]->setFillColor(full);
    }
    // For grains 2 and 3 the delays are 0 and 0.15 seconds and the orders 0 and 1.
    for (int i = movedBefore; i < moved; ++i)
        animateGrainDrop((i - movedBefore) * grainDelay, *m_bottomDots[size_t(i)], i, i - movedBefore);
}

std::vector<std::shared_ptr<kit::ShapeLayer>> SablierFace::fallPath(int fillIndex) const
{
    std::vector<std::shared_ptr<kit::ShapeLayer>> path;
    if (fillIndex < 0 || fillIndex >= int(m_bottomDots.size()) || m_bottomRowArrays.empty())
        return path;
    const kit::ShapeLayer *target = m_bottomDots[size_t(fillIndex)].get();
    int targetRow = 0;
    for (int r = 0; r < int(m_bottomRowArrays.size()); ++r) {
        const auto &row = m_bottomRowArrays[size_t(r)];
        if (std::any_of(row.begin(), row.end(), [&](const auto &grain) { return grain.get() == target; }))
            targetRow = r;
    }
    // Settled means earlier in fill order. The grain itself and those falling after it do not
    // count, even if they are already filled.
    const auto settled = [&](const kit::ShapeLayer *grain) {
        return std::any_of(m_bottomDots.begin(), m_bottomDots.begin() + fillIndex,
            [&](const auto &filled) { return filled.get() == grain; });
    };
    const qreal targetX = grainCenter(*target).x();
    // The row under the neck has 3 dots, so the grain enters at index 1, its centre.
    int col = int(m_bottomRowArrays.front().size()) / 2;
    // The target's own row is left out, so a target in the first row gives an empty path.
    for (int q = 0; q < targetRow; ++q) {
        const auto &row = m_bottomRowArrays[size_t(q)];
        const int n = int(row.size());
        col = std::min(col, n - 1);
        // A settled cell turns the grain aside, towards its target.
        if (settled(row[size_t(col)].get())) {
            // Grain 77, the right end of the second row, finds the first row's centre settled. Its
            // target lies to the right, so it takes index 2 there instead. A target straight below
            // also turns it right.
            const int step = grainCenter(*row[size_t(col)]).x() <= targetX ? 1 : -1;
            if (col + step >= 0 && col + step < n)
                col += step;
        }
        // The cell beside may be settled as well; the row then adds nothing to the path and the
        // grain goes on downwards.
        if (!settled(row[size_t(col)].get()))
            path.push_back(row[size_t(col)]);
        // One row down, the same place is one index further: each row has two grains more.
        ++col;
    }
    return path;
}

void SablierFace::animateGrainDrop(double delay, kit::ShapeLayer &target, int fillIndex, int order)
{
    const std::vector<std::shared_ptr<kit::ShapeLayer>> path = fallPath(fillIndex);
    // Without cells to pass there is no hold either, so the target simply appears full.
    if (path.empty())
        return;
    // The flashes begin at absolute times on this clock, all counted from one reading so that
    // their spacing stays exact.
    const double now = kit::Clock::current().uptime();
    const QColor full = fullColor();
    const QColor empty = emptyColor();
    const QString suffix = QString::number(order);

    // The target looks empty until the falling grain has passed the last cell.
    kit::Animation hold = kit::Animation::basic(QStringLiteral("fillColor"));
    hold.setFromValue(empty);
    hold.setToValue(empty);
    // The start delay is part of the duration. Grain 0 passes 7 cells, so with no delay its target
    // stays empty for 0.63 seconds.
    hold.setDuration(delay + double(path.size()) * cellDuration);
    target.addAnimation(hold, QStringLiteral("grainHold") + suffix);

    for (size_t j = 0; j < path.size(); ++j) {
        kit::Animation flash = kit::Animation::keyframe(QStringLiteral("fillColor"));
        flash.setValues({ empty, full, empty });
        flash.setKeyTimes({ 0, 0.4, 1 });
        flash.setDuration(flashDuration);
        // Each cell starts 0.09 seconds after the one above. The key ends in the grain's order, so
        // two grains crossing one cell in the same minute use different keys.
        flash.setBeginTime(now + delay + double(j) * cellDuration);
        path[j]->addAnimation(flash, QStringLiteral("grainFlash") + suffix);
    }
}

std::optional<QRectF> SablierFace::contentBounds(QSizeF size) const
{
    const qreal w = size.width();
    const qreal h = size.height();
    // Written as a negated comparison so that NaN is rejected along with zero and negative sizes.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        return QRectF();
    const qreal m = std::min(w, h);
    const qreal p = 0.038 * m;
    const qreal a = 0.02 * m;
    // The same proportions as in Geometry, which must change together with these.
    const qreal glassHeight = 14 * p + 2 * 1.4 * 0.06 * m;
    const qreal x = std::max<qreal>(0, (w - 16 * p) / 2 - a);
    const qreal y = std::max<qreal>(0, (h - glassHeight) / 2 - a);
    // The result is in fractions of the canvas, not points. For 400 × 200 it is x 0.338, y 0.13,
    // width 0.324 and height 0.74.
    return QRectF(x / w, y / h, std::min(16 * p + 2 * a, w) / w, std::min(glassHeight + 2 * a, h) / h);
}
