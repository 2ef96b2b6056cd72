/*
 * Draws a translucent material as a small layer tree and keeps it in step with its effect, window
 * and accessibility settings. Changes of state lead to updateMaterial(), which resolves one style
 * and hands it to applyStyle(); changes of shape lead to updateMaskImage(). A move between windows
 * runs willMoveFromWindow() for the old window and then didMoveToWindow() for the new one. On
 * painting, refreshBackdrop() first brings the filtered picture up to date from the capture that
 * the backdrop's group shares, and then the renderer draws the tree.
 */
#include "ui/ns_material_view.h"

#include "kit/accessibility_settings.h"
#include "kit/graphics/frame_clock.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/transaction.h"
#include "kit/log.h"
#include "kit/main_queue.h"
#include "kit/notification_center.h"
#include "ui/material_backdrop_capture.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <cmath>

namespace {

const QLoggingCategory &materialLog()
{
    // The view's console messages are for debugging it: off until asked for.
    static const QLoggingCategory &category = []() -> const QLoggingCategory & {
        const QLoggingCategory &made = kit::Log::category("MaterialView");
        // This sits in the static's initialiser and so runs once. setDebugLoggingEnabled() reaches
        // the category through this function, so its setting comes after this one and is not
        // undone by later calls.
        const_cast<QLoggingCategory &>(made).setEnabled(QtDebugMsg, false);
        return made;
    }();
    return category;
}

#define MATERIAL_DEBUG qCDebug(materialLog).noquote

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The shortest decimal that reads back the same, with a fractional part kept ("30.0").
QString decimal(qreal value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // 30 becomes "30.0" and 0.5 stays as it is; a number with an exponent, such as 1e+30, and inf
    // or nan get no suffix.
    if (std::isfinite(value) && !text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

// Accessibility tools skip the material: it is decoration behind other content.
class HiddenAccessible final : public QAccessibleWidget
{
public:
    explicit HiddenAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::NoRole)
    {
    }
    QAccessible::State state() const override
    {
        QAccessible::State hidden = QAccessibleWidget::state();
        hidden.invisible = true;
        return hidden;
    }
};

QAccessibleInterface *hiddenMaterialFactory(const QString &className, QObject *object)
{
    // Qt offers every installed factory the class name of an object; null leaves the object to the
    // other factories. The isWidgetType() test is what makes the static_cast valid.
    if (className == QLatin1String("NSMaterialView") && object && object->isWidgetType())
        return new HiddenAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

// A filter input that was never set is an invalid QVariant, which does not convert and so reads as
// 0.
qreal numberOrZero(const QVariant &value)
{
    bool ok = false;
    const qreal number = value.toDouble(&ok);
    return ok ? number : 0;
}

QColor opaque(QColor color)
{
    color.setAlphaF(1.0f);
    return color;
}

// Calling an empty std::function would throw, so a style without a colour function counts as
// clear.
QColor colorOf(const std::function<QColor()> &function)
{
    return function ? function() : QColor(Qt::transparent);
}

} // namespace

NSMaterialView::NSMaterialView(QWidget *parent)
    : QWidget(parent)
    , m_effect(Effect::subtle())
{
    // The factory serves the whole process, so the static installs it once, however many views are
    // made.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(hiddenMaterialFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // The tree comes first: the renderer and the clock are built on m_root, and didMoveToWindow()
    // writes to m_backdrop.
    setUpLayerTree();
    m_renderer = std::make_unique<kit::LayerRenderer>(m_root, QSizeF(size()));
    m_frameClock = std::make_unique<kit::FrameClock>(m_root, [this] { update(); });
    // While the QWidget base is being constructed, virtual calls do not reach this class's
    // event(), so the first window has to be recorded here.
    didMoveToWindow();
}

// A view that is its own window has nothing to give back, since that window is the object being
// destroyed; hence the comparison of m_window with this.
NSMaterialView::~NSMaterialView()
{
    // A window made translucent for this view gets its own look back when the view goes first.
    if (m_configuredAsContent && m_window && m_window != this)
        m_configurator.restore(m_window, m_windowRoles);
    // Other views of the group may go on using the capture, so this view has to leave it, the
    // counterpart of addMember() in refreshBackdrop().
    if (m_capture)
        m_capture->removeMember(this);
}

// The root holds the container and, above it, the rim. The container clips the backdrop, the tint
// and the colour fill, from back to front. The rim has to stay outside the container, because its
// outer line lies beyond the bounds that the container clips to.
void NSMaterialView::setUpLayerTree()
{
    m_root = std::make_shared<kit::Layer>();
    m_root->setName(QStringLiteral("view"));
    m_root->setMasksToBounds(false);

    m_backdrop = std::make_shared<BackdropLayer>();
    m_backdrop->setName(QStringLiteral("backdrop"));
    m_backdrop->setAllowsGroupOpacity(true);
    m_backdrop->setAllowsEdgeAntialiasing(false);
    m_backdrop->setBleedAmount(0);
    m_backdrop->setScale(m_scale);

    m_tint = std::make_shared<kit::Layer>();
    m_tint->setName(QStringLiteral("tint"));
    m_container = std::make_shared<kit::Layer>();
    m_container->setName(QStringLiteral("container"));
    m_container->setMasksToBounds(true);
    m_container->setAllowsEdgeAntialiasing(false);
    m_container->setSublayers({ m_backdrop, m_tint });
    m_container->setCornerCurve(kit::CornerCurve::continuous);
    m_root->insertSublayer(m_container, 0);

    // Added after the tint, so that once shown it covers both the tint and the backdrop.
    // applyStyle() decides when that is.
    m_colorFill = std::make_shared<kit::Layer>();
    m_colorFill->setName(QStringLiteral("colorFill"));
    m_colorFill->setHidden(true);
    m_colorFill->setCornerCurve(kit::CornerCurve::continuous);
    m_container->addSublayer(m_colorFill);

    m_rim = std::make_shared<RimLayer>();
    m_root->addSublayer(m_rim);

    // A null group gives the backdrop a fresh name, so a lone view shares its capture with no
    // other.
    setBlendingGroup(nullptr);
    // These defaults go in before setEffect(), since a style without factors keeps what is there:
    // subtle() ends up with blur 30 and saturation 2.5.
    setBlurRadius(30);
    setSaturationFactor(2.5);
    setEffect(Effect::subtle());

    // The new value is ignored, because updateMaterial() reads the setting again and lets the
    // view's override win over it.
    m_observers.push_back(kit::AccessibilitySettings::subscribeToIncreaseContrastChanges(
        [this](bool) { reduceTransparencyChanged(QStringLiteral("IncreaseContrastChanged")); }));
    m_observers.push_back(kit::NotificationCenter::defaultCenter().addObserver(
        BlendGroup::didDeinitNotification, nullptr, [this](const kit::Notification &notification) {
            const QVariant value = notification.userInfo.value(QStringLiteral("value"));
            if (value.typeId() == QMetaType::QString)
                blendGroupsChanged(value.toString());
        }));
}

// Without a value the body runs in whatever transaction is open and keeps its choice about
// actions, so an update by MaterialView::Coordinator stays unanimated. A value opens a nested
// transaction that decides for the body alone.
void NSMaterialView::withImplicitAnimation(std::optional<bool> animated, const std::function<void()> &body)
{
    if (!animated) {
        body();
        return;
    }
    kit::Transaction::begin();
    kit::Transaction::setDisableActions(!*animated);
    body();
    kit::Transaction::commit();
}

// --- Properties ---

void NSMaterialView::setEffect(const Effect &effect)
{
    // applyEffect() writes the active style's values first, then updateMaterial() those of the
    // resolved style. A factor that only the resolved style lacks therefore comes from the new
    // effect's active style; one that both lack keeps its value from before.
    m_effect = effect;
    applyEffect();
    updateMaterial();
}

void NSMaterialView::setBlendingGroup(const std::shared_ptr<BlendGroup> &group)
{
    m_blendingGroup = group;
    // refreshBackdrop() compares this name with the one its capture was made for, so the view
    // changes captures at its next paint.
    m_backdrop->setGroupName(group ? group->value() : BlendGroup::newValue());
    update();
}

void NSMaterialView::setCornerRadius(qreal radius)
{
    // Refused before anything is stored, so the previous radius stays in force.
    if (!std::isfinite(radius)) {
        qCWarning(materialLog) << "setCornerRadius: not finite; ignoring" << radius;
        return;
    }
    m_cornerRadius = radius;
    applyCornerRadius();
    // Whether circular corners need a mask layer depends on the radius being above 0, so the
    // choice is made again.
    updateMaskImage();
}

void NSMaterialView::applyCornerRadius()
{
    m_container->setCornerRadius(m_cornerRadius);
    m_colorFill->setCornerRadius(m_cornerRadius);
    m_rim->setStoredCornerRadius(m_cornerRadius);
    m_rim->applyCornerRadii();
}

void NSMaterialView::setCornerMask(int mask)
{
    // Bits outside the four corners are dropped; -1, for one, means all corners.
    m_cornerMask = mask & allCorners;
    m_container->setMaskedCorners(m_cornerMask);
    m_colorFill->setMaskedCorners(m_cornerMask);
    m_rim->setMaskedCorners(m_cornerMask);
    m_root->setMaskedCorners(m_cornerMask);
    // With a mask image the mask layer has radius 0, so its corners do not matter.
    if (m_maskLayer && m_maskImage.isNull())
        m_maskLayer->setMaskedCorners(m_cornerMask);
}

void NSMaterialView::setRimOpacity(qreal opacity)
{
    m_rimOpacity = opacity;
    m_rim->setOpacity(float(opacity));
}

void NSMaterialView::setScale(qreal scale)
{
    // Written as a negation so that NaN, which fails every comparison, is refused as well.
    if (!(scale > 0) || !std::isfinite(scale)) {
        qCWarning(materialLog) << "setScale: needs a positive finite scale; ignoring" << scale;
        return;
    }
    m_scale = scale;
    m_backdrop->setScale(scale);
    update();
}

void NSMaterialView::setReduceTransparencyOverride(std::optional<bool> value)
{
    m_reduceTransparencyOverride = value;
    reduceTransparencyChanged();
}

void NSMaterialView::setIncreaseContrastOverride(std::optional<bool> value)
{
    m_increaseContrastOverride = value;
    reduceTransparencyChanged();
}

void NSMaterialView::setUsesContinuousCorners(bool continuous)
{
    m_usesContinuousCorners = continuous;
    m_container->setCornerCurve(continuous ? kit::CornerCurve::continuous : kit::CornerCurve::circular);
    updateMaskImage();
}

// Any value other than `active` and `followsWindowActiveState` is treated as inactive by
// updateMaterial().
void NSMaterialView::setState(int state)
{
    m_state = state;
    MATERIAL_DEBUG() << "[MaterialView] _state changed to: " << state;
    if (m_backdrop)
        reduceTransparencyChanged();
}

void NSMaterialView::setEmphasized(bool emphasized)
{
    m_isEmphasized = emphasized;
    MATERIAL_DEBUG() << "[MaterialView] isEmphasized changed to: " + boolText(emphasized);
    withImplicitAnimation(m_animatesImplicitStateChanges, [this] { updateMaterial(); });
}

void NSMaterialView::setMaskImage(const QImage &image)
{
    m_maskImage = image;
    updateMaskImage();
}

// The mode follows from the view's place and is not stored: a content view or a top-level widget
// blends behind the window.
int NSMaterialView::blendingMode() const
{
    return isContent() ? behindWindow : withinWindow;
}

qreal NSMaterialView::blurRadius() const
{
    return m_backdrop ? numberOrZero(m_backdrop->filterValue(BackdropLayer::blurRadiusKeyPath)) : 0;
}

// The backdrop's filter input is the only store of this value, as with saturation and brightness.
// The next style applied with a blur radius of its own overwrites what is set here.
void NSMaterialView::setBlurRadius(qreal radius)
{
    m_backdrop->setFilterValue(BackdropLayer::blurRadiusKeyPath, radius);
}

qreal NSMaterialView::saturationFactor() const
{
    return m_backdrop ? numberOrZero(m_backdrop->filterValue(BackdropLayer::saturationKeyPath)) : 0;
}

void NSMaterialView::setSaturationFactor(qreal factor)
{
    m_backdrop->setFilterValue(BackdropLayer::saturationKeyPath, factor);
}

qreal NSMaterialView::brightnessFactor() const
{
    return m_backdrop ? numberOrZero(m_backdrop->filterValue(BackdropLayer::brightnessKeyPath)) : 0;
}

void NSMaterialView::setBrightnessFactor(qreal factor)
{
    m_backdrop->setFilterValue(BackdropLayer::brightnessKeyPath, factor);
}

qreal NSMaterialView::bleedAmount() const
{
    return m_backdrop ? m_backdrop->bleedAmount() : 0;
}

void NSMaterialView::setBleedAmount(qreal amount)
{
    m_backdrop->setBleedAmount(amount);
}

QString NSMaterialView::debugDescription() const
{
    return QStringLiteral("<NSMaterialView: 0x%1 blur=%2 sat=%3 corner=%4>")
        .arg(quintptr(this), 0, 16)
        .arg(decimal(blurRadius()), decimal(saturationFactor()), decimal(m_cornerRadius));
}

void NSMaterialView::setDebugLoggingEnabled(bool enabled)
{
    const_cast<QLoggingCategory &>(materialLog()).setEnabled(QtDebugMsg, enabled);
}

bool NSMaterialView::isDebugLoggingEnabled()
{
    return materialLog().isDebugEnabled();
}

// --- Material ---

void NSMaterialView::applyEffect()
{
    // applyRim(true) leaves a rim without visible parts untouched. Writing the plain rim first
    // keeps the lines of the previous effect from staying when contrast is increased and the new
    // effect has no rim.
    applyRim(false);
    const Effect::MaterialStyle &style = m_effect.active;
    applyStyleValues(style);
}

// The style's colours and filter; an absent factor leaves the backdrop's value as it was.
void NSMaterialView::applyStyleValues(const Effect::MaterialStyle &style)
{
    m_backdrop->setColor(colorOf(style.backgroundColor));
    m_tint->setBackgroundColor(colorOf(style.tintColor));
    // An absent filter is written as an empty name instead of being skipped like the factors, or
    // the previous style's filter would remain.
    m_tint->setCompositingFilter(style.tintFilter.value_or(QString()));
    if (style.saturationFactor)
        setSaturationFactor(*style.saturationFactor);
    if (style.brightnessFactor)
        setBrightnessFactor(*style.brightnessFactor);
    if (style.blurRadius)
        setBlurRadius(*style.blurRadius);
    if (style.bleedAmount)
        setBleedAmount(*style.bleedAmount);
}

void NSMaterialView::updateMaterial()
{
    if (!m_backdrop || !m_tint || !m_container)
        return;
    // Linux desktops have no reduce-transparency setting.
    const bool reduceTransparency = m_reduceTransparencyOverride.value_or(false);
    // An override replaces the system's setting both ways: false keeps the material translucent
    // even when the desktop asks for more contrast.
    const bool increaseContrast
        = m_increaseContrastOverride.value_or(kit::AccessibilitySettings::increaseContrast());
    const bool isActive = m_state == active || (m_state == followsWindowActiveState && isWindowActive());
    const Effect::MaterialStyle style
        = m_effect.resolvedStyle(isActive, m_isEmphasized, reduceTransparency, increaseContrast);
    // Has to come from the same two flags as the style: the opaque path of applyStyle() reads
    // nothing but the background colour, which resolvedStyle() gives alpha 1 in its fallback.
    const bool opaqueMode = increaseContrast || reduceTransparency;
    withImplicitAnimation(
        m_animatesImplicitStateChanges, [&] { applyStyle(style, opaqueMode, isActive, increaseContrast); });
}

void NSMaterialView::applyStyle(
    const Effect::MaterialStyle &style, bool opaqueMode, bool isActive, bool increaseContrast)
{
    if (opaqueMode) {
        m_colorFill->setHidden(false);
        m_colorFill->setBackgroundColor(colorOf(style.backgroundColor));
        m_colorFill->setCornerRadius(m_cornerRadius);
        // Hiding the backdrop also makes refreshBackdrop() return early, so an opaque material
        // neither joins a capture nor filters one.
        m_backdrop->setHidden(true);
        m_tint->setHidden(true);
    } else {
        m_backdrop->setHidden(false);
        m_tint->setHidden(false);
        applyStyleValues(style);
        // Without an inactive style, an inactive material blurs nothing: its background colour, made
        // opaque, hides what lies below instead (the tint alone would let it read through).
        const bool showsBackdrop = isActive || m_effect.inactive.has_value();
        // The layer is not hidden in this case, so the disabled state is what stops
        // refreshBackdrop() from filtering a picture nobody sees.
        m_backdrop->setEnabled(showsBackdrop);
        m_backdrop->setOpacity(showsBackdrop ? 1 : 0);
        m_colorFill->setHidden(showsBackdrop);
        // Emphasis makes no difference here: an emphasized but inactive material without an
        // inactive style is filled too. With subtle() the fill is solid white, made from white at
        // alpha 0.05, and it covers the tint as well.
        if (!showsBackdrop) {
            m_colorFill->setBackgroundColor(opaque(colorOf(style.backgroundColor)));
            m_colorFill->setCornerRadius(m_cornerRadius);
        }
    }
    // Index 0 puts the backdrop back below the tint and the fill.
    if (!m_backdrop->superlayer())
        m_container->insertSublayer(m_backdrop, 0);
    applyRim(increaseContrast);
}

void NSMaterialView::applyRim(bool increaseContrast)
{
    RimLayer &rim = *m_rim;
    if (!increaseContrast) {
        rim.setOpacity(1);
        rim.setInnerColor(m_effect.rimColor.inner);
        rim.inner().setBorderColor(m_effect.rimColor.inner);
        rim.setOuterColor(m_effect.rimColor.outer);
        rim.setBorderColor(m_effect.rimColor.outer);
        rim.setBorderWidth(m_effect.rimWidth.outer);
        rim.inner().setBorderWidth(m_effect.rimWidth.inner);
    } else {
        // Increased contrast makes every visible part of the rim a solid one-point line.
        const bool innerVisible = m_effect.rimWidth.inner > 0 || m_effect.rimColor.inner.alphaF() > 0;
        // Either a width or some alpha makes a line visible. A width of 0 with alpha 0.5 becomes a
        // solid one-point line; a width with the default clear colour becomes a black one, since
        // Qt::transparent is black at alpha 0.
        const bool outerVisible = m_effect.rimWidth.outer > 0 || m_effect.rimColor.outer.alphaF() > 0;
        if (!innerVisible && !outerVisible)
            return;
        rim.setOpacity(1);
        if (innerVisible) {
            rim.inner().setBorderWidth(1.0);
            rim.setInnerColor(opaque(m_effect.rimColor.inner));
            rim.inner().setBorderColor(rim.innerColor());
        }
        if (outerVisible) {
            rim.setBorderWidth(1.0);
            rim.setOuterColor(opaque(m_effect.rimColor.outer));
            rim.setBorderColor(rim.outerColor());
        }
    }
    // Comes after the widths, because the outer radius is the stored radius plus the border width:
    // 10 and 1 give 11.
    rim.applyCornerRadii();
    // The rim's frame follows its border width.
    const QRectF bounds = m_root->bounds();
    // Bounds of 200 by 100 with a border of 1 give a frame at (-1, -1) of 202 by 102, so the outer
    // line falls just outside the material.
    const qreal grow = rim.borderWidth();
    rim.setFrame(bounds.adjusted(-grow, -grow, grow, grow));
}

void NSMaterialView::updateMaskImage()
{
    if (!m_container)
        return;
    const QRectF bounds = m_container->bounds();
    MATERIAL_DEBUG() << QStringLiteral(
        "[MaterialView] updateMaskImage - bounds: (%1, %2, %3, %4), maskImage: %5, "
        "cornerRadius: %6, usesContinuous: %7")
                            .arg(decimal(bounds.x()), decimal(bounds.y()), decimal(bounds.width()),
                                decimal(bounds.height()), boolText(!m_maskImage.isNull()),
                                decimal(m_cornerRadius), boolText(m_usesContinuousCorners));
    const auto ensureMaskLayer = [this, &bounds] {
        if (!m_maskLayer) {
            m_maskLayer = std::make_shared<kit::Layer>();
            m_maskLayer->setName(QStringLiteral("mask"));
        }
        m_maskLayer->setFrame(bounds);
    };
    // There are three cases: circular corners with a radius need a mask layer, continuous or
    // square corners are left to the container, and a mask image replaces the corner shape
    // altogether.
    if (m_maskImage.isNull() && m_cornerRadius > 0 && !m_usesContinuousCorners) {
        MATERIAL_DEBUG() << "[MaterialView]   -> setting cornerRadius mask (non-continuous)";
        ensureMaskLayer();
        // The mask layer is reused between the cases, so each undoes the other: the image is
        // removed here, the radius and background colour in the image case.
        m_maskLayer->setContents(QImage());
        m_maskLayer->setCornerRadius(m_cornerRadius);
        m_maskLayer->setMaskedCorners(m_cornerMask);
        m_maskLayer->setBackgroundColor(Qt::black);
        m_container->setMask(m_maskLayer);
    } else if (m_maskImage.isNull()) {
        MATERIAL_DEBUG() << "[MaterialView]   -> clearing mask (using container's built-in corners)";
        m_container->setMask(nullptr);
        // Dropping the layer also tells setCornerMask() that there is no mask to keep in step.
        m_maskLayer.reset();
    } else {
        MATERIAL_DEBUG() << "[MaterialView]   -> setting custom mask image";
        ensureMaskLayer();
        m_maskLayer->setCornerRadius(0);
        m_maskLayer->setBackgroundColor(QColor());
        m_maskLayer->setContentsScale(m_window ? m_window->devicePixelRatioF() : 1.0);
        m_maskLayer->setContents(m_maskImage);
        m_maskLayer->setContentsGravity(kit::Layer::ContentsGravity::resize);
        m_container->setMask(m_maskLayer);
    }
}

void NSMaterialView::layOut()
{
    MATERIAL_DEBUG() << "[MaterialView] layout";
    withImplicitAnimation(false, [this] {
        const QRectF bounds { QPointF(), QSizeF(size()) };
        m_root->setBounds(bounds);
        for (kit::Layer *layer : { m_container.get(), static_cast<kit::Layer *>(m_backdrop.get()),
                 m_tint.get(), m_colorFill.get() })
            layer->setFrame(bounds);
        // The same growth as in applyRim(); both are needed, as either the bounds or the border
        // width can change alone.
        const qreal grow = m_rim->borderWidth();
        m_rim->setFrame(bounds.adjusted(-grow, -grow, grow, grow));
        // Runs after the container has its frame, because the mask takes its own frame from the
        // container's bounds.
        updateMaskImage();
    });
    m_renderer->setCanvasSize(QSizeF(size()));
}

// --- Events ---

void NSMaterialView::reduceTransparencyChanged(const QString &name)
{
    // The name serves the log alone. Changes of state, activation, contrast and overrides come
    // through here as well.
    MATERIAL_DEBUG() << "[MaterialView] reduceTransparencyChanged: "
            + (name.isEmpty() ? QStringLiteral("nil") : name);
    updateMaterial();
}

void NSMaterialView::blendGroupsChanged(const QString &value)
{
    // The notification of every group's end arrives here, so a view reacts only if its backdrop
    // bears that name. With a fresh name it blends alone, and the repaint moves it to a capture of
    // its own.
    if (!m_backdrop || value != m_backdrop->groupName())
        return;
    withImplicitAnimation(
        m_animatesImplicitStateChanges, [this] { m_backdrop->setGroupName(BlendGroup::newValue()); });
    update();
}

bool NSMaterialView::isContent() const
{
    return m_isContentView || isWindow();
}

bool NSMaterialView::isWindowActive() const
{
    return m_window && m_window->isActiveWindow();
}

void NSMaterialView::willMoveFromWindow(QWidget *window)
{
    MATERIAL_DEBUG() << "[MaterialView] viewWillMove(toWindow: window)";
    // Has to happen before didMoveToWindow(), which records the new window and may pass
    // m_windowRoles to the configurator for it.
    if (window && m_configuredAsContent) {
        m_configurator.restore(window, m_windowRoles);
        m_configuredAsContent = false;
    }
    // The capture was made for the old window; without it, the next paint that needs a picture
    // asks for one of the new window.
    if (m_capture) {
        m_capture->removeMember(this);
        m_capture.reset();
    }
}

void NSMaterialView::didMoveToWindow()
{
    MATERIAL_DEBUG() << "[MaterialView] viewDidMoveToWindow";
    // Recorded first: the configurator gets this window, and isWindowActive() asks it when the
    // style is resolved below.
    m_window = window();
    const bool content = isContent();
    m_backdrop->setWindowServerAware(content);
    m_backdrop->setAllowsSubstituteColor(content);
    if (content) {
        m_configurator.apply(m_window, m_windowRoles);
        m_configuredAsContent = true;
    }
    reduceTransparencyChanged(QStringLiteral("BecameMain"));
}

bool NSMaterialView::event(QEvent *event)
{
    switch (event->type()) {
    // A new parent within the same window needs nothing here; refreshBackdrop() notices the new
    // position by itself.
    case QEvent::ParentChange:
        // Qt tells of a new parent only afterwards: the window left is the one recorded at the last move.
        if (m_window != window()) {
            willMoveFromWindow(m_window);
            didMoveToWindow();
        }
        break;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
        // The kind of event does not matter, since isWindowActive() is asked afresh; a repeated
        // event resolves to the same style.
        reduceTransparencyChanged(QStringLiteral("ActivationChange"));
        break;
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
        // The system colours changed: the style's colour functions are asked again on a later turn.
        kit::MainQueue::async([view = QPointer<NSMaterialView>(this)] {
            // The view may be destroyed before that turn comes, and the QPointer is null then.
            if (view)
                view->updateMaterial();
        });
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void NSMaterialView::resizeEvent(QResizeEvent *event)
{
    // Qt delivers a pending resize before a widget is first shown, so the layers have their frames
    // by the first paint.
    layOut();
    QWidget::resizeEvent(event);
}

void NSMaterialView::refreshBackdrop(qreal devicePixelRatio)
{
    if (isContent() || !m_window || m_backdrop->isHidden() || !m_backdrop->isEnabled()) {
        // Behind the window the compositor blurs; a hidden or disabled backdrop shows nothing.
        if (m_capture && isContent()) {
            // Only a view that has become content leaves here. One that is merely hidden or
            // disabled within its window stays a member and can go on with the shared capture
            // later.
            m_capture->removeMember(this);
            m_capture.reset();
        }
        // A picture made while the view still blended within its window must not be drawn behind
        // content.
        if (isContent())
            m_backdrop->setPicture(QImage());
        return;
    }
    // A new name from setBlendingGroup() or blendGroupsChanged() takes effect here, as does a new
    // window.
    if (!m_capture || m_captureGroup != m_backdrop->groupName() || m_captureWindow != m_window) {
        if (m_capture)
            m_capture->removeMember(this);
        m_capture = MaterialBackdropCapture::forGroup(m_window, m_backdrop->groupName());
        m_capture->addMember(this);
        m_captureGroup = m_backdrop->groupName();
        m_captureWindow = m_window;
    }
    // A scale of 0.25 on a display of ratio 2 asks for 0.5 pixels per point, so 200 points are
    // captured in 100 pixels.
    m_capture->setPixelsPerPoint(m_scale * devicePixelRatio);
    // The picture there is, at the resolution it was made at, until the next one comes.
    const qreal pixelsPerPoint = m_capture->image().devicePixelRatio();
    const QRect place(mapTo(m_window, QPoint()), size());
    // Filtering is skipped while the capture, the filter inputs and the view's place are all those
    // of the last run. A new blur radius or a moved view therefore filters again, even from an
    // unchanged capture.
    if (m_capture->generation() == m_filteredGeneration && m_backdrop->filterValues() == m_filteredWith
        && place == m_filteredArea)
        return;
    // The place is in window coordinates and the picture starts at the capture area's corner, so
    // that corner is subtracted: (100, 50) in an area starting at (70, 20) becomes (30, 30).
    m_backdrop->setPicture(m_backdrop->filtered(
        m_capture->image(), place.translated(-m_capture->area().topLeft()), pixelsPerPoint));
    m_filteredGeneration = m_capture->generation();
    m_filteredWith = m_backdrop->filterValues();
    m_filteredArea = place;
    ++m_filterCount;
}

void NSMaterialView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QTransform device = painter.deviceTransform();
    // The length of the transformed horizontal unit vector gives the pixels per point even when
    // the painter is rotated: (2, 0) and (0, 2) both give 2. It also counts any scaling of the
    // target painted on, which the widget's own ratio would miss.
    const qreal devicePixelRatio = std::hypot(device.m11(), device.m12());
    // A scale of 0 falls back to the widget's ratio. The refresh has to come before render(),
    // which draws the picture set here.
    refreshBackdrop(devicePixelRatio > 0 ? devicePixelRatio : devicePixelRatioF());
    m_renderer->dirtyRegion();
    m_renderer->render(painter, event->region());
}
