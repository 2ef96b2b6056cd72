/*
 * Dims the window and shows the tutorial card centred over it, shrunk when the room is too small.
 * The card's callbacks lead to back(), next() and goToPage(), which change the page index;
 * showPage() then compares the card with the step that follows from the index or the forced step,
 * and swaps it directly or under a cross-fade of two window pictures. Size and inset changes run
 * through layOutCard(), which moves the card between being a plain child and being embedded in a
 * graphics scene. Whichever home it has, the overlay deletes the card itself and passes keyboard
 * focus to it.
 */
#include "onboarding/onboarding_overlay.h"

#include "kit/accessibility_settings.h"
#include "kit/localization.h"
#include "kit/main_queue.h"
#include "kit/notification_center.h"
#include "onboarding/onboarding_style.h"
#include "screensaver/install/screen_saver_install_manager.h"
#include "services/launch_at_login.h"
#include "settings/accessibility_display_state.h"
#include "settings/user_settings.h"
#include "ui/ns_material_view.h"
#include "ui/tovira_fade.h"
#include "ui/tovira_shape.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

// Kept free on each side of the card, in unscaled points; the two shadow values below are in
// design size and shrink with the card.
constexpr qreal kHorizontalMargin = 24;
constexpr qreal kVerticalMargin = 16;
constexpr qreal kShadowRadius = 34;
constexpr qreal kShadowOffsetY = 16;

} // namespace

// A page change in pictures: the window over the card before the change, fading out over the picture
// after it. Opaque over its whole rectangle, so that nothing below it repaints while it runs.
class OnboardingOverlay::PageCrossFade : public QWidget
{
public:
    explicit PageCrossFade(QWidget *parent)
        : QWidget(parent)
        , m_fade([this] { update(); }, 0)
    {
        // Promises Qt that each paint covers the whole rectangle, which holds because paintEvent()
        // draws m_to over all of it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Clicks during the fade reach the live card underneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    // False as soon as the fade value has settled, even if the widget is still visible until the
    // queued stop() runs.
    bool isRunning() const { return isVisible() && m_fade.isAnimating(); }

    void start(const QPixmap &from, const QPixmap &to, const QRect &geometry)
    {
        m_from = from;
        m_to = to;
        setGeometry(geometry);
        // Back to 1 first: a restart in the middle of a fade would otherwise begin from the value
        // the earlier one had reached.
        m_fade.setValue(1);
        show();
        raise();
        m_fade.animateTo(0, pageAnimationDuration, kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
    }

    // Also drops both pictures, so no window-sized memory is held between page changes.
    void stop()
    {
        m_fade.setValue(0);
        m_from = QPixmap();
        m_to = QPixmap();
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawPixmap(rect(), m_to);
        const qreal opacity = m_fade.value();
        // The widget is not hidden from inside its own paint event, so the stop is queued. By the
        // time it runs the overlay may be gone, hence the QPointer, or a new fade may have
        // started, hence the second isAnimating() test.
        if (!m_fade.isAnimating() || opacity <= 0) {
            // Over: the live page takes the place of the pictures after this paint.
            kit::MainQueue::async([fade = QPointer<PageCrossFade>(this)] {
                if (fade && !fade->m_fade.isAnimating())
                    fade->stop();
            });
            return;
        }
        // The new page is already painted in full, so only the old one needs blending: at 0.25 the
        // result is a quarter old page and three quarters new.
        painter.setOpacity(opacity);
        painter.drawPixmap(rect(), m_from);
    }

private:
    ToviraFade m_fade;
    QPixmap m_from;
    QPixmap m_to;
};

// Works out the card's scale and centre inside the insets. A width of 800 without insets leaves
// 800 - 48 = 752 for the card, and 752 / 940 = 0.8; the smaller of the width and height ratios
// wins, and the cap of 1 means the card is never enlarged.
OnboardingOverlay::Fit OnboardingOverlay::fit(QSizeF size, const QMarginsF &insets)
{
    const auto finiteOrZero = [](qreal value) { return std::isfinite(value) ? value : 0.0; };
    const qreal availableWidth = finiteOrZero(size.width()) - finiteOrZero(insets.left()) - finiteOrZero(insets.right());
    const qreal availableHeight = finiteOrZero(size.height()) - finiteOrZero(insets.top()) - finiteOrZero(insets.bottom());
    // At least 1, here and after the margins are taken off, so an empty or overfull window still
    // gives a positive scale that the view's transform can use.
    const qreal w = std::max<qreal>(availableWidth, 1);
    const qreal h = std::max<qreal>(availableHeight, 1);
    Fit fit;
    fit.fitWidth = std::max<qreal>(w - 2 * kHorizontalMargin, 1);
    fit.fitHeight = std::max<qreal>(h - 2 * kVerticalMargin, 1);
    fit.scale = std::min({ fit.fitWidth / OnboardingCardContent::designWidth,
        fit.fitHeight / OnboardingCardContent::designHeight, qreal(1) });
    // The centre of the area inside the insets, not of the window: a height of 730 with a top
    // inset of 30 gives h = 700 and a centre at y = 380.
    fit.center = QPointF(finiteOrZero(insets.left()) + w / 2, finiteOrZero(insets.top()) + h / 2);
    return fit;
}

OnboardingOverlay::Services OnboardingOverlay::sharedServices()
{
    Services services;
    services.accessibilityDisplayState = &AccessibilityDisplayState::shared();
    services.launchAtLogin = &LaunchAtLogin::shared();
    services.installManager = &ScreenSaverInstallManager::shared();
    services.settings = &UserSettings::shared();
    services.notificationCenter = &kit::NotificationCenter::defaultCenter();
    return services;
}

OnboardingOverlay::OnboardingOverlay(std::optional<OnboardingStepID> forcedStep, SetScreenSaver onSetScreenSaver,
    std::function<void(OnboardingExitReason)> onExit, const Services &services, QWidget *parent)
    : QWidget(parent)
    , m_forcedStep(forcedStep)
    , m_onSetScreenSaver(std::move(onSetScreenSaver))
    , m_onExit(std::move(onExit))
    , m_services(services)
    , m_material(new NSMaterialView(this))
    , m_scene(new QGraphicsScene(this))
    , m_view(new QGraphicsView(m_scene, this))
    , m_crossFade(new PageCrossFade(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Focus belongs to the card, or to the view when the card is embedded, and not to the
    // backdrop.
    setFocusPolicy(Qt::NoFocus);

    // The platform's ultra-thin material over a dark window: a thin dark material.
    m_material->setEffect(NSMaterialView::Effect::darkThin());
    m_material->setUsesContinuousCorners(true);

    OnboardingCardContent::Callbacks callbacks;
    // The callbacks are handed to the card and may be called late, so each one checks that the
    // overlay still exists.
    const QPointer<OnboardingOverlay> overlay(this);
    callbacks.onBack = [overlay] {
        if (overlay)
            overlay->back();
    };
    callbacks.onNext = [overlay] {
        if (overlay)
            overlay->next();
    };
    callbacks.onGoToPage = [overlay](int index) {
        if (overlay)
            overlay->goToPage(index);
    };
    callbacks.onSetScreenSaver = [overlay](std::function<void()> done) {
        // The overlay reports nothing about the install: it only waits for the presenter's action to end.
        if (!overlay || !overlay->isInteractive() || !overlay->m_onSetScreenSaver) {
            // When the request is refused, done still has to run, or the caller would wait for an
            // end that never comes.
            if (done)
                done();
            return;
        }
        overlay->m_onSetScreenSaver(std::move(done));
    };
    callbacks.onSkip = [overlay] {
        if (overlay && overlay->isInteractive() && overlay->m_onExit)
            overlay->m_onExit(OnboardingExitReason::skipped);
    };
    callbacks.onComplete = [overlay] {
        if (overlay && overlay->isInteractive() && overlay->m_onExit)
            overlay->m_onExit(OnboardingExitReason::completed);
    };
    m_card = new OnboardingCardContent(
        currentStep(), stepIndex(), pageCount, isInteractive(), services, std::move(callbacks), this);
    m_card->setAccessibleName(kit::tr("Tovira onboarding"));

    // The scene holds a single item, so an index would cost upkeep and find nothing faster.
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_scene->setSceneRect(0, 0, OnboardingCardContent::designWidth, OnboardingCardContent::designHeight);
    // Created empty: isCardScaled() stays false until embedCard() gives it the card.
    m_proxy = new QGraphicsProxyWidget;
    m_scene->addItem(m_proxy);

    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setBackgroundBrush(Qt::NoBrush);
    m_view->setAttribute(Qt::WA_TranslucentBackground);
    m_view->viewport()->setAttribute(Qt::WA_TranslucentBackground);
    m_view->viewport()->setAutoFillBackground(false);
    m_view->setStyleSheet(QStringLiteral("QGraphicsView { background: transparent; border: none; }"));
    m_view->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setFocusPolicy(Qt::StrongFocus);
    m_view->setAccessibleName(kit::tr("Tovira onboarding"));
    m_view->hide();
    // Last, because it needs the card, the proxy and the view all to exist.
    layOutCard();
}

OnboardingOverlay::~OnboardingOverlay()
{
    // Scaled, the card lives in the scene rather than under the overlay: it goes here, first, and with it
    // the screen-saver illustration, which puts the prior preview override back.
    delete m_card;
    m_card = nullptr;
    // Qt ties an embedded widget and its proxy together, so deleting a scaled card has already
    // removed the proxy. If the card was a plain child, the empty proxy is still in the scene and
    // goes here.
    m_scene->clear();
}

// A forced step wins over the page index. An index that matches no step falls back to welcome,
// which is why setPageIndex() and goToPage() can store theirs unchecked.
OnboardingStepID OnboardingOverlay::currentStep() const
{
    if (m_forcedStep)
        return *m_forcedStep;
    return OnboardingStep::fromRawValue(m_pageIndex).value_or(OnboardingStepID::welcome);
}

// Taken from the step actually shown rather than from m_pageIndex, so the two agree for a forced
// step or an index without a step.
int OnboardingOverlay::stepIndex() const
{
    return OnboardingStep::rawValue(currentStep());
}

void OnboardingOverlay::setPageIndex(int index)
{
    m_pageIndex = index;
    showPage(false);
}

void OnboardingOverlay::back()
{
    if (!isInteractive())
        return;
    m_pageIndex = std::max(m_pageIndex - 1, 0);
    showPage(!reducesMotion());
}

void OnboardingOverlay::next()
{
    if (!isInteractive())
        return;
    // On the last page the index stays put, and showPage() then returns early because the card
    // already shows that step.
    m_pageIndex = std::min(m_pageIndex + 1, pageCount - 1);
    showPage(!reducesMotion());
}

void OnboardingOverlay::goToPage(int index)
{
    if (!isInteractive())
        return;
    m_pageIndex = index;
    showPage(!reducesMotion());
}

bool OnboardingOverlay::reducesMotion() const
{
    return kit::AccessibilitySettings::reduceMotion();
}

// Brings the card in line with currentStep(). With a forced step the index may move, but the step
// does not, so nothing is swapped or faded.
void OnboardingOverlay::showPage(bool animated)
{
    if (!m_card || (m_card->step() == currentStep() && m_card->stepIndex() == stepIndex()))
        return;
    // A hidden overlay has nothing on screen to fade from.
    if (!animated || !isVisible()) {
        m_crossFade->stop();
        m_card->setStep(currentStep(), stepIndex());
        return;
    }
    // The pictures are of the whole window there, the gallery under the card's corners included; the
    // picture before is what is on screen now, a fade still running included.
    QWidget *window = this->window();
    const QRect area = cardGeometry().toAlignedRect();
    // The grab takes window coordinates, while the fade widget, a child of the overlay, is later
    // placed with the unmapped rectangle.
    const QRect inWindow(mapTo(window, area.topLeft()), area.size());
    const QPixmap from = window->grab(inWindow);
    // Hidden between the two grabs, or the second picture would show the running fade instead of
    // the card's new page.
    m_crossFade->hide();
    m_card->setStep(currentStep(), stepIndex());
    // grab() renders at once, so the new page is captured without waiting for its paint event.
    const QPixmap to = window->grab(inWindow);
    m_crossFade->start(from, to, area);
}

bool OnboardingOverlay::isCrossFading() const
{
    return m_crossFade->isRunning();
}

void OnboardingOverlay::setSafeAreaInsets(const QMarginsF &insets)
{
    m_safeAreaInsets = insets;
    layOutCard();
}

OnboardingOverlay::Fit OnboardingOverlay::currentFit() const
{
    return fit(QSizeF(size()), m_safeAreaInsets);
}

QRectF OnboardingOverlay::cardGeometry() const
{
    const Fit placement = currentFit();
    const QSizeF size(OnboardingCardContent::designWidth * placement.scale,
        OnboardingCardContent::designHeight * placement.scale);
    return { placement.center - QPointF(size.width() / 2, size.height() / 2), size };
}

// The proxy's widget is the only record of where the card lives; no separate flag has to be kept
// in step.
bool OnboardingOverlay::isCardScaled() const
{
    return m_proxy->widget() == m_card;
}

void OnboardingOverlay::embedCard(bool scaled)
{
    if (!m_card || scaled == isCardScaled())
        return;
    // Read before the move, since reparenting takes the focus away from the card.
    const bool hadFocus = m_card->hasFocus() || m_card->isAncestorOf(QApplication::focusWidget());
    if (scaled) {
        // A proxy only accepts a widget without a parent.
        m_card->setParent(nullptr);
        m_proxy->setWidget(m_card);
        // The scene's origin is the card's top-left corner, wherever the card stood as a child.
        m_proxy->setGeometry(QRectF(0, 0, OnboardingCardContent::designWidth, OnboardingCardContent::designHeight));
        m_view->show();
    } else {
        // Releases the card from the proxy, leaving it without an owner until the next line makes
        // it the overlay's child again.
        m_proxy->setWidget(nullptr);
        m_card->setParent(this);
        m_view->hide();
        // Changing a widget's parent hides it, so it has to be shown explicitly.
        m_card->show();
    }
    // Focus is taken only if it was already in the card or its view; a resize must not pull it
    // from elsewhere.
    if (hadFocus || (isVisible() && hasFocusWithin()))
        takeFocus();
}

bool OnboardingOverlay::hasFocusWithin() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == m_view || m_view->isAncestorOf(focus) || m_card->isAncestorOf(focus) || focus == m_card);
}

// For an embedded card the focus has to be set at each level: the view in the window, the proxy in
// the scene, then the card itself. Without the first two, key presses would not be forwarded to
// it.
void OnboardingOverlay::takeFocus()
{
    if (isCardScaled()) {
        m_view->setFocus(Qt::OtherFocusReason);
        m_scene->setFocusItem(m_proxy, Qt::OtherFocusReason);
    }
    m_card->setFocus(Qt::OtherFocusReason);
}

void OnboardingOverlay::layOutCard()
{
    // The pictures of a running page change no longer fit.
    if (m_crossFade)
        m_crossFade->stop();
    const QRectF card = cardGeometry();
    const qreal scale = currentFit().scale;
    const QRect pixels = card.toAlignedRect();
    // At full size the card is an ordinary child (crisp, and reachable by assistive tools); smaller, it is
    // drawn through the view, which covers the scaled card's pixels with the scene (the card at design
    // size) centred in it.
    embedCard(scale < 1);
    if (isCardScaled()) {
        m_view->setGeometry(pixels);
        // The scene keeps its design size and only the view shrinks it: at 0.8 the 940-wide card
        // covers 752 pixels.
        m_view->setTransform(QTransform::fromScale(scale, scale));
        m_view->centerOn(m_scene->sceneRect().center());
    } else {
        m_card->move(pixels.topLeft());
    }
    m_material->setCornerRadius(OnboardingCardContent::cornerRadius * scale);
    m_material->setGeometry(pixels);
    // Behind the card or its view, which show the material through their clear parts.
    m_material->lower();
    update();
}

void OnboardingOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Filled before the painter is moved and scaled, as rect() is in the overlay's own
    // coordinates.
    painter.fillRect(rect(), OnboardingStyle::black(0.55));
    // The card's shadow at design size, scaled with the card about its centre.
    const QPointF center = cardGeometry().center();
    const QSizeF design(OnboardingCardContent::designWidth, OnboardingCardContent::designHeight);
    const qreal scale = currentFit().scale;
    painter.translate(center);
    painter.scale(scale, scale);
    // The shape is centred on the origin, from -470 to 470 across. At scale 0.8 the radius of 34
    // becomes 27.2 and the offset of 16 becomes 12.8.
    ToviraShape::drawShadow(painter,
        ToviraShape::roundedRect(QRectF(QPointF(-design.width() / 2, -design.height() / 2), design),
            OnboardingCardContent::cornerRadius),
        OnboardingStyle::black(0.3), kShadowRadius, kShadowOffsetY);
}

void OnboardingOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutCard();
}

void OnboardingOverlay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimized window; the
    // focus and the registration are left alone then.
    if (event->spontaneous())
        return;
    // The last step's switch starts from the real registration.
    if (isInteractive())
        m_services.launchAtLogin->refresh();
    QWidget *focus = window()->focusWidget();
    // Focus already inside the overlay is not recorded, so hiding does not try to hand it back to
    // the tutorial.
    if (focus != this && !isAncestorOf(focus))
        m_previousFocus = focus;
    takeFocus();
}

// Hands the focus back to the widget that had it before the overlay was shown, provided that
// widget can still be seen.
void OnboardingOverlay::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous() && m_previousFocus && m_previousFocus->isVisible())
        m_previousFocus->setFocus(Qt::OtherFocusReason);
}

void OnboardingOverlay::mousePressEvent(QMouseEvent *event)
{
    // The backdrop takes the clicks that miss the card: nothing below reacts while the tutorial shows.
    event->accept();
}

// Accepted like the press, because Qt passes an ignored mouse event on to the parent widget.
void OnboardingOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
