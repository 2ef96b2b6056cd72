/*
 * Shows a clock face above a background, each in its own branch of the layer tree, so that one can
 * change without the other. Flat colours, gradients and wallpaper images all go through one
 * gradient layer, the images as its contents and the rest as its colours. Wallpaper images may
 * arrive late, so a generation counter and a pending key decide whether a result still counts;
 * setting a new colour or gradient advances the counter. A face is detached first and torn down on
 * a later main-queue turn. A registry of raw pointers lets releaseHostViews() find the hosts shown
 * in a window.
 */
#include "facehost/background_layer_host_view.h"

#include "facehost/layer_transactions.h"
#include "facehost/wallpaper_preview_image_cache.h"
#include "kit/graphics/animation.h"
#include "kit/graphics/gradient_layer.h"
#include "kit/graphics/layer_snapshot.h"
#include "kit/main_queue.h"
#include "kit/widgets/layer_window.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double solidColorDuration = 0.12;
constexpr double gradientDuration = 1.0;
constexpr double gradientColorsDuration = 2.0;
// Seconds in one direction; the drift reverses, so a full cycle takes 48 s.
constexpr double driftDuration = 24.0;

// Not owning: a host view leaves it when it is destroyed.
std::vector<BackgroundLayerHostView *> &registry()
{
    // Built on first use. Hosts are appended as they are constructed and erasing keeps the order
    // of the rest, which gives liveHostViews() its creation order.
    static std::vector<BackgroundLayerHostView *> views;
    return views;
}

void clearLayer(kit::Layer &layer)
{
    // Layers are shared, so the image and animations are dropped explicitly instead of waiting for
    // the last owner to let go of the layer.
    layer.setContents(QImage());
    layer.removeAllAnimations();
    layer.removeFromSuperlayer();
}

// Depth first: each subview is torn down before it leaves its superview, then the view's own layers.
void tearDown(kit::View &view)
{
    // The pointers are copied first, because removeFromSuperview() changes the list that would
    // otherwise be walked.
    std::vector<kit::View *> subviews;
    for (const auto &subview : view.subviews())
        subviews.push_back(subview.get());
    for (kit::View *subview : subviews) {
        tearDown(*subview);
        // The returned owning pointer is discarded, which destroys the subview here, after its own
        // subtree has been emptied.
        subview->removeFromSuperview();
    }
    // A copy of the list, since clearLayer() takes each layer out of its parent; it also keeps the
    // layers alive until their turn.
    const std::vector<std::shared_ptr<kit::Layer>> sublayers = view.layer()->sublayers();
    for (const auto &sublayer : sublayers)
        clearLayer(*sublayer);
}

// A gradient with the same colour at both ends draws as a flat colour, so solid backgrounds need
// no separate layer.
QList<QColor> twice(const QColor &color)
{
    return { color, color };
}

} // namespace

BackgroundLayerHostView::BackgroundLayerHostView(const QRectF &frame)
    : m_backgroundContainerLayer(std::make_shared<kit::Layer>())
    , m_gradientLayer(std::make_shared<kit::GradientLayer>())
    , m_faceLayerContainer(std::make_shared<kit::Layer>())
    , m_resizeSnapshotLayer(std::make_shared<kit::Layer>())
{
    // Comes first, because the layer frames below are taken from bounds().
    setFrame(frame);
    withQuietTransaction([&] {
        layer()->setMasksToBounds(true);
        m_backgroundContainerLayer->setFrame(bounds());
        m_gradientLayer->setFrame(bounds());
        m_faceLayerContainer->setFrame(bounds());

        m_backgroundContainerLayer->setMasksToBounds(true);
        m_gradientLayer->setName(QStringLiteral("tovira.background.gradient"));
        m_gradientLayer->setStartPoint(QPointF(0, 1));
        m_gradientLayer->setEndPoint(QPointF(1, 0));

        m_faceLayerContainer->setName(QStringLiteral("tovira.face.container"));
        m_resizeSnapshotLayer->setName(QStringLiteral("tovira.face.resizeSnapshot"));
        // The bitmap keeps its proportions while the host changes size, and the overhang is
        // cropped by the host's mask. Its frame comes from layout(), not from here.
        m_resizeSnapshotLayer->setContentsGravity(kit::Layer::ContentsGravity::resizeAspectFill);
        m_resizeSnapshotLayer->setHidden(true);

        m_backgroundContainerLayer->addSublayer(m_gradientLayer);
        layer()->addSublayer(m_backgroundContainerLayer);
        layer()->addSublayer(m_faceLayerContainer);
        layer()->addSublayer(m_resizeSnapshotLayer);
    });
    registry().push_back(this);
}

BackgroundLayerHostView::~BackgroundLayerHostView()
{
    std::erase(registry(), this);
}

QList<BackgroundLayerHostView *> BackgroundLayerHostView::liveHostViews()
{
    // Returns a copy, so hosts may come and go while a caller loops over it; a pointer in the copy
    // is valid only as long as its host lives.
    return QList<BackgroundLayerHostView *>(registry().begin(), registry().end());
}

void BackgroundLayerHostView::layout()
{
    kit::View::layout();
    withQuietTransaction([&] {
        // Also takes back any offset burn-in protection gave the face container.
        for (const auto &treeLayer : { m_backgroundContainerLayer,
                 std::shared_ptr<kit::Layer>(m_gradientLayer), m_faceLayerContainer, m_resizeSnapshotLayer })
            treeLayer->setFrame(bounds());
    });
    const QSizeF size = bounds().size();
    // A default QSizeF is -1 by -1, so the first layout reports even a size of 0 by 0.
    if (size != m_lastReportedBoundsSize) {
        // Stored before the callback runs, so a nested layout at the same size does not report it
        // again.
        m_lastReportedBoundsSize = size;
        if (onBoundsSizeDidChange)
            onBoundsSizeDidChange(size);
    }
}

void BackgroundLayerHostView::viewDidEndLiveResize()
{
    kit::View::viewDidEndLiveResize();
    if (onLiveResizeDidEnd)
        onLiveResizeDidEnd();
}

kit::View *BackgroundLayerHostView::hitTest(QPointF point)
{
    // Compared with frame(), so the point is expected in the superview's coordinates.
    return !isHidden() && frame().contains(point) ? this : nullptr;
}

void BackgroundLayerHostView::removeFaceContent()
{
    // Otherwise faceContentFrame() would go on answering with the rect meant for the face that has
    // left.
    m_lastRequestedFaceFrame.reset();

    struct Removed
    {
        std::vector<std::unique_ptr<kit::View>> views;
        std::vector<std::shared_ptr<kit::Layer>> layers;
    };
    // Shared ownership keeps the lambda below copyable although the views are held by unique_ptr.
    // The lambda does not capture the host, so the teardown can run after the host is gone.
    auto removed = std::make_shared<Removed>();
    withQuietTransaction([&] {
        while (!subviews().empty())
            removed->views.push_back(subviews().front()->removeFromSuperview());
        removed->layers = m_faceLayerContainer->sublayers();
        m_faceLayerContainer->setSublayers({});
    });
    if (removed->views.empty() && removed->layers.empty())
        return;
    // The heavy part waits for a later turn, so that a face switch returns quickly.
    kit::MainQueue::async([removed] {
        withQuietTransaction([&] {
            for (const auto &view : removed->views)
                tearDown(*view);
            for (const auto &faceLayer : removed->layers)
                clearLayer(*faceLayer);
        });
    });
}

void BackgroundLayerHostView::installFaceLayer(std::shared_ptr<kit::Layer> faceLayer)
{
    // Runs before the null check, so passing null simply leaves the host without a face.
    removeFaceContent();
    if (!faceLayer)
        return;
    withQuietTransaction([&] { m_faceLayerContainer->addSublayer(std::move(faceLayer)); });
}

bool BackgroundLayerHostView::setFaceFrame(const QRectF &rect)
{
    m_lastRequestedFaceFrame = rect;
    const size_t views = subviews().size();
    const size_t layers = m_faceLayerContainer->sublayers().size();
    if (views == 1 && layers == 0) {
        withQuietTransaction([&] { subviews().front()->setFrame(rect); });
        return true;
    }
    if (views == 0 && layers == 1) {
        withQuietTransaction([&] { m_faceLayerContainer->sublayers().front()->setFrame(rect); });
        return true;
    }
    return false;
}

std::optional<QRectF> BackgroundLayerHostView::faceContentFrame() const
{
    // The recorded rect wins even if the host holds no face, since setFaceFrame() stores it before
    // counting. A rect such as 0 by 200 is empty and falls through to the real frame.
    if (m_lastRequestedFaceFrame && !m_lastRequestedFaceFrame->isNull()
        && !m_lastRequestedFaceFrame->isEmpty())
        return m_lastRequestedFaceFrame;
    const size_t views = subviews().size();
    const size_t layers = m_faceLayerContainer->sublayers().size();
    if (views == 1 && layers == 0)
        return subviews().front()->frame();
    if (views == 0 && layers == 1)
        return m_faceLayerContainer->sublayers().front()->frame();
    return std::nullopt;
}

QImage BackgroundLayerHostView::renderFaceSnapshot(qreal scale) const
{
    // The bitmap covers the host's bounds; a flipped subview's layer is geometry-flipped, which the
    // snapshot honours, so no flip is added here.
    if (!subviews().empty()) {
        const kit::View &face = *subviews().front();
        if (!face.layer())
            return {};
        return kit::renderLayerSnapshot(*face.layer(), bounds().size(), scale);
    }
    return kit::renderLayerSnapshot(*m_faceLayerContainer, bounds().size(), scale);
}

bool BackgroundLayerHostView::beginResizeSnapshot(qreal scale)
{
    const QImage image = renderFaceSnapshot(scale);
    if (image.isNull())
        return false;
    // The bitmap comes in and the live face goes out in one transaction, so that neither a doubled
    // nor a missing face shows in between.
    withQuietTransaction([&] {
        m_resizeSnapshotLayer->setContents(image);
        m_resizeSnapshotLayer->setHidden(false);
        m_faceLayerContainer->setHidden(true);
        for (const auto &subview : subviews())
            subview->setHidden(true);
    });
    return true;
}

void BackgroundLayerHostView::endResizeSnapshot()
{
    withQuietTransaction([&] {
        // Dropped as well as hidden, so the layer does not hold on to a full-size bitmap between
        // resizes.
        m_resizeSnapshotLayer->setContents(QImage());
        m_resizeSnapshotLayer->setHidden(true);
        m_faceLayerContainer->setHidden(false);
        for (const auto &subview : subviews())
            subview->setHidden(false);
    });
}

void BackgroundLayerHostView::clearFaceShadow()
{
    m_isFaceShadowEnabled = false;
    m_faceShadowColor.reset();
    withQuietTransaction([&] { m_faceLayerContainer->setShadowOpacity(0); });
    // A view's layer does not animate changes made to it from outside the view.
    withQuietTransaction([&] {
        for (const auto &subview : subviews())
            subview->layer()->setShadowOpacity(0);
    });
}

void BackgroundLayerHostView::cancelWallpaperPreview()
{
    // Nothing is stopped here; a completion still on its way is turned away by its old number. One
    // issued under generation 4 finds 5 and returns.
    ++m_wallpaperRequestGeneration;
    m_pendingWallpaperKey.reset();
    m_displayedWallpaperKey.reset();
    m_isShowingWallpaperFallback = false;
}

void BackgroundLayerHostView::applySolidColor(const QColor &color, bool animated)
{
    cancelWallpaperPreview();
    withTransaction(animated ? solidColorDuration : 0, [&] {
        m_gradientLayer->setContents(QImage());
        m_gradientLayer->setColors(twice(color));
        // With equal colours the direction cannot be seen; these points just replace those of an
        // earlier gradient.
        m_gradientLayer->setStartPoint(QPointF(0.5, 1.0));
        m_gradientLayer->setEndPoint(QPointF(0.5, 0.0));
    });
}

void BackgroundLayerHostView::applyGradient(const QList<QColor> &colors, int angleDegrees, bool animated)
{
    // Returns before cancelWallpaperPreview(), so a list that is too short also leaves a pending
    // wallpaper request valid.
    if (colors.size() < 2)
        return;
    const double radians = angleDegrees * std::numbers::pi / 180.0;
    const double s = std::sin(radians);
    const double c = std::cos(radians);
    cancelWallpaperPreview();
    withTransaction(animated ? gradientDuration : 0, [&] {
        m_gradientLayer->setContents(QImage());
        m_gradientLayer->setColors(colors);
        // The ends lie opposite each other on a circle of radius 0.5 around the centre. At 90
        // degrees c is 0 and s is 1, giving (0.5, 0) to (0.5, 1); at 45 degrees they are about
        // (0.15, 0.15) and (0.85, 0.85), short of the corners.
        m_gradientLayer->setStartPoint(QPointF(0.5 - 0.5 * c, 0.5 - 0.5 * s));
        m_gradientLayer->setEndPoint(QPointF(0.5 + 0.5 * c, 0.5 + 0.5 * s));
    });
}

void BackgroundLayerHostView::startGradientDrift(const QList<QColor> &colors)
{
    if (colors.size() < 2)
        return;
    cancelWallpaperPreview();
    m_gradientLayer->setColors(colors);
    // The start point slides along the bottom edge from x 0.2 to 0.8 while the end point slides
    // along the top from 0.8 to 0.2. The axis therefore swings from one slant to the other and is
    // upright when both pass 0.5.
    const auto drift = [](const char *keyPath, QPointF from, QPointF to) {
        kit::Animation animation = kit::Animation::basic(QString::fromLatin1(keyPath));
        animation.setFromValue(from);
        animation.setToValue(to);
        animation.setDuration(driftDuration);
        animation.setAutoreverses(true);
        // The drift has no end of its own; it stops when the animation is removed from the layer,
        // as releaseHostViews() does.
        animation.setRepeatCount(kit::Animation::infinity);
        return animation;
    };
    // Under fixed keys, so that starting again replaces the drift instead of stacking another.
    m_gradientLayer->addAnimation(
        drift("startPoint", { 0.2, 0.0 }, { 0.8, 0.0 }), QStringLiteral("startShift"));
    m_gradientLayer->addAnimation(drift("endPoint", { 0.8, 1.0 }, { 0.2, 1.0 }), QStringLiteral("endShift"));
}

void BackgroundLayerHostView::animateGradientColors(const QList<QColor> &colors)
{
    if (colors.size() < 2)
        return;
    withTransaction(gradientColorsDuration, [&] { m_gradientLayer->setColors(colors); });
}

// ---- Wallpaper preview -----------------------------------------------------------------------------

const QColor &BackgroundLayerHostView::wallpaperFallbackColor()
{
    static const QColor color = QColor::fromRgbF(0.15f, 0.15f, 0.15f, 1.0f);
    return color;
}

bool BackgroundLayerHostView::gradientHasContents() const
{
    return !m_gradientLayer->contents().isNull();
}

void BackgroundLayerHostView::showWallpaperImage(const QString &key, const QImage &image)
{
    // This also turns away a second delivery for the same request, because the completion compares
    // the pending key with its own.
    m_pendingWallpaperKey.reset();
    m_displayedWallpaperKey = key;
    m_isShowingWallpaperFallback = false;
    withQuietTransaction([&] {
        // Removes the fallback or an earlier gradient, so that no colour is left behind the image.
        m_gradientLayer->setColors({});
        m_gradientLayer->setContents(image);
        m_gradientLayer->setContentsGravity(kit::Layer::ContentsGravity::resizeAspectFill);
    });
}

void BackgroundLayerHostView::showWallpaperFallback()
{
    if (m_isShowingWallpaperFallback && !gradientHasContents())
        return;
    m_isShowingWallpaperFallback = true;
    withQuietTransaction([&] {
        m_gradientLayer->setContents(QImage());
        m_gradientLayer->setColors(twice(wallpaperFallbackColor()));
        m_gradientLayer->setStartPoint(QPointF(0.5, 1.0));
        m_gradientLayer->setEndPoint(QPointF(0.5, 0.0));
    });
}

void BackgroundLayerHostView::showWallpaperPreview(const std::optional<QString> &displayId,
    std::optional<double> maxPixelSize, WallpaperPreviewImageCache *cache)
{
    WallpaperPreviewImageCache &previews = cache ? *cache : WallpaperPreviewImageCache::shared();
    const QSizeF size = bounds().size();
    // Written as a negated comparison so that NaN is rejected along with zero and negative sizes.
    if (!(size.width() > 0) || !(size.height() > 0)) {
        ++m_wallpaperRequestGeneration;
        m_pendingWallpaperKey.reset();
        m_displayedWallpaperKey.reset();
        showWallpaperFallback();
        return;
    }
    // Only the key is needed at this point: it lets a repeated call stop at the checks below
    // before an image is requested.
    const std::optional<WallpaperPreviewImageCache::RequestContext> request
        = previews.makeRequestContext(size, displayId, maxPixelSize);
    if (!request) {
        ++m_wallpaperRequestGeneration;
        m_pendingWallpaperKey.reset();
        m_displayedWallpaperKey.reset();
        if (!gradientHasContents())
            showWallpaperFallback();
        return;
    }
    const QString key = request->key;
    if (m_displayedWallpaperKey == key && gradientHasContents())
        return;
    if (m_pendingWallpaperKey == key)
        return; // that image is on its way

    // The completion captures this number. If request 7 is followed by request 8, the result of 7
    // no longer matches and is ignored.
    const quint64 generation = ++m_wallpaperRequestGeneration;
    m_pendingWallpaperKey = key;
    // Read before the request is made, because the completion can run inside requestImage() and
    // change the layer.
    const bool hadContents = gradientHasContents();
    // The raw host pointer is used only after the weak pointer locks; m_lifetime dies with the
    // host, so a late completion returns without touching it.
    const auto completion = [this, alive = std::weak_ptr<int>(m_lifetime), generation, key](const QImage &image) {
        if (!alive.lock())
            return;
        if (m_wallpaperRequestGeneration != generation || m_pendingWallpaperKey != key)
            return;
        if (!host()) {
            // Without this, a later call for the same key would take the image to be on its way
            // still and return early.
            m_pendingWallpaperKey.reset();
            return;
        }
        if (!image.isNull()) {
            showWallpaperImage(key, image);
            return;
        }
        // The request failed: an older image stays on the layer, and only a layer without one gets
        // the fallback.
        m_pendingWallpaperKey.reset();
        if (!gradientHasContents())
            showWallpaperFallback();
    };
    const WallpaperPreviewLookup lookup = previews.requestImage(size, displayId, maxPixelSize, completion);
    switch (lookup.kind) {
    case WallpaperPreviewLookup::Kind::cached:
        showWallpaperImage(key, lookup.image);
        break;
    case WallpaperPreviewLookup::Kind::pending:
        // An image shown before stays up until the new one arrives, which avoids a flash of grey
        // between two wallpapers.
        if (!hadContents)
            showWallpaperFallback();
        break;
    case WallpaperPreviewLookup::Kind::unavailable:
        // The completion ran already and found this request current: it left the fallback where needed.
        m_pendingWallpaperKey.reset();
        if (!hadContents)
            showWallpaperFallback();
        break;
    }
}

void BackgroundLayerHostView::releaseHostViews(QWidget *window)
{
    if (!window)
        return;
    // findChildren() does not include the widget it is called on, so the window is added
    // separately when it is a layer window itself.
    QList<kit::LayerWindow *> windows = window->findChildren<kit::LayerWindow *>();
    if (auto *layerWindow = qobject_cast<kit::LayerWindow *>(window))
        windows.prepend(layerWindow);
    // A host can sit deep inside other views, so its topmost ancestor is compared with each
    // content view. The window() test leaves out layer windows that are children of this one but
    // belong to another top-level window, such as a dialog.
    const auto isInWindow = [&](const kit::View &view) {
        const kit::View *root = &view;
        while (root->superview())
            root = root->superview();
        return std::any_of(windows.begin(), windows.end(), [&](const kit::LayerWindow *candidate) {
            return candidate->window() == window && candidate->contentView() == root;
        });
    };
    for (BackgroundLayerHostView *host : liveHostViews()) {
        if (!isInWindow(*host))
            continue;
        // Cleared first, so that a layout after the release no longer reaches the owner of the
        // callback.
        host->onBoundsSizeDidChange = nullptr;
        // The fallback flag stays: the gradient layer's contents are left as they are.
        ++host->m_wallpaperRequestGeneration;
        host->m_pendingWallpaperKey.reset();
        host->m_displayedWallpaperKey.reset();
        host->removeFaceContent();
        withQuietTransaction([&] {
            host->m_gradientLayer->setColors({});
            host->m_gradientLayer->removeAllAnimations();
        });
    }
}
