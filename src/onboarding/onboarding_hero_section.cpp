/*
 * Paints the step's gradient and hosts one illustration at a time on top of it. A step change
 * destroys the old illustration and builds another for the new step, while the preview override
 * and the installed flag stay here and carry over. The illustration reports its appearing and
 * disappearing through two callbacks that reach back into this object, so it has to be deleted
 * while the members they use are still alive.
 */
#include "onboarding/onboarding_hero_section.h"

#include "facehost/face_preview_view.h"
#include "onboarding/onboarding_hero_detail_view.h"
#include "settings/user_settings.h"
#include "ui/tovira_shape.h"

#include <QPainter>

namespace {

const QMarginsF kDetailPadding(20, 56, 20, 16);

} // namespace

OnboardingHeroSection::OnboardingHeroSection(OnboardingStepID step, AccessibilityDisplayState &accessibilityDisplayState,
    bool isScreenSaverInstalled, bool launchAtLoginEnabled, UserSettings &settings,
    const FacePreviewEnvironment *environment, QWidget *parent)
    : QWidget(parent)
    , m_step(step)
    , m_accessibilityDisplayState(accessibilityDisplayState)
    , m_isScreenSaverInstalled(isScreenSaverInstalled)
    , m_launchAtLoginEnabled(launchAtLoginEnabled)
    , m_settings(settings)
    , m_environment(environment ? std::make_unique<FacePreviewEnvironment>(*environment) : nullptr)
{
    setAttribute(Qt::WA_TranslucentBackground);
    makeDetailView();
}

// Left to the base class, the child would be deleted after m_override is gone, and its disappear
// callback would touch a dead member.
OnboardingHeroSection::~OnboardingHeroSection()
{
    // The illustration goes first: leaving the screen-saver step restores the override through us.
    delete m_detail;
    m_detail = nullptr;
}

void OnboardingHeroSection::setStep(OnboardingStepID step)
{
    if (step == m_step)
        return;
    m_step = step;
    // Old before new: a leaving screen-saver illustration puts the override back before its
    // successor is shown.
    delete m_detail;
    m_detail = nullptr;
    makeDetailView();
    update();
}

void OnboardingHeroSection::setScreenSaverInstalled(bool installed)
{
    m_isScreenSaverInstalled = installed;
    if (m_detail)
        m_detail->setScreenSaverInstalled(installed);
}

void OnboardingHeroSection::makeDetailView()
{
    auto appear = [this] { m_override.appear(m_settings); };
    auto disappear = [this] { m_override.disappear(m_settings); };
    m_detail = m_environment
        ? new OnboardingHeroDetailView(m_step, m_accessibilityDisplayState, m_isScreenSaverInstalled, appear,
              disappear, *m_environment, this)
        : new OnboardingHeroDetailView(
              m_step, m_accessibilityDisplayState, m_isScreenSaverInstalled, appear, disappear, this);
    placeDetailView();
    // Shown with the section: a detail view made while the section is on screen appears at once.
    m_detail->show();
}

// At the full 940 × 340 the illustration gets 900 × 268 at (20, 56).
void OnboardingHeroSection::placeDetailView()
{
    if (m_detail)
        m_detail->setGeometry(QRectF(rect()).marginsRemoved(kDetailPadding).toAlignedRect());
}

void OnboardingHeroSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeDetailView();
}

void OnboardingHeroSection::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const OnboardingStep::HeroGradient colours = OnboardingStep::heroGradient(m_step);
    QLinearGradient gradient(QPointF(0, 0), QPointF(width(), height()));
    gradient.setColorAt(0, colours.first);
    gradient.setColorAt(1, colours.second);
    // The card's rounded rectangle, reaching far enough down that only the top corners round.
    const QRectF bounds(rect());
    // At height 340 the clip shape ends at 340 + 48 = 388, so its bottom corners start to curve at
    // 364, below the widget's edge.
    painter.setClipPath(ToviraShape::roundedRect(bounds.adjusted(0, 0, 0, cornerRadius * 2), cornerRadius));
    painter.fillRect(bounds, gradient);
}
