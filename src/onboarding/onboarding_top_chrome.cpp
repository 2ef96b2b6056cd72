/*
 * Lays an icon, a name and a skip chip over a card by computed positions, with no layout object.
 * The children have no useful geometry until place() runs, and nothing here reacts to a resize, so
 * the owner has to call it again when the width changes. Interactivity is kept both in a flag,
 * which the click handler checks, and in the chip itself.
 */
#include "onboarding/onboarding_top_chrome.h"

#include "kit/localization.h"
#include "onboarding/onboarding_card_controls_p.h"
#include "onboarding/onboarding_style.h"
#include "onboarding/overlay_parts_p.h"

#include <QRegion>

namespace {

constexpr qreal kIconSide = 20;
constexpr qreal kIconRadius = 5;
constexpr qreal kIdentitySpacing = 8;

} // namespace

OnboardingTopChrome::OnboardingTopChrome(bool isInteractive, std::function<void()> onSkip, QWidget *parent)
    : QWidget(parent)
    , m_isInteractive(isInteractive)
    , m_onSkip(std::move(onSkip))
    , m_icon(new onboarding_card::AppIconView(kIconSide, kIconRadius, false, this))
    , m_name(new overlay_parts::TextView(kit::tr("Tovira"), { OnboardingStyle::buttonFont(), Qt::white }, false, 0, this))
    , m_skip(new onboarding_card::CapsuleButton(onboarding_card::CapsuleButton::Kind::chip,
          { kit::tr("Skip tutorial"), QStringLiteral("forward.fill"), QString() }, 1.01, 0, this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_skip->setObjectName(QStringLiteral("onboardingSkipButton"));
    m_skip->setInteractive(isInteractive);
    connect(m_skip, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a strip made without a callback ignores the
        // click.
        if (m_isInteractive && m_onSkip)
            m_onSkip();
    });
}

void OnboardingTopChrome::setInteractive(bool interactive)
{
    m_isInteractive = interactive;
    m_skip->setInteractive(interactive);
}

void OnboardingTopChrome::place(qreal width, qreal top, qreal inset)
{
    const QSizeF chip = m_skip->capsuleSize();
    const QMarginsF chipMargins = m_skip->outerMargins();
    // The strip reaches past the chip's capsule by the room its hover glow needs.
    const qreal above = chipMargins.top();
    // Starting higher by the chip's top margin keeps the capsule itself at `top`: with top 16 and
    // a margin of 6, the strip starts at 10 and the capsule sits at 6 inside it.
    setGeometry(QRectF(0, top - above, width, chip.height() + above + chipMargins.bottom()).toAlignedRect());
    const qreal middle = above + chip.height() / 2;
    m_icon->move(QPointF(inset, middle - kIconSide / 2).toPoint());
    const QSize name = m_name->sizeHint();
    m_name->setGeometry(QRectF(QPointF(inset + kIconSide + kIdentitySpacing, middle - name.height() / 2.0), QSizeF(name))
                            .toAlignedRect());
    m_skip->placeCapsule(QPointF(width - inset - chip.width(), above));
    // Only the identity and the chip take clicks and paint; the hero shows through the rest.
    QRegion region(m_icon->geometry());
    region += m_name->geometry();
    region += m_skip->geometry();
    // The mask is built from the children's geometry, so it has to come after all three are
    // placed.
    setMask(region);
}
