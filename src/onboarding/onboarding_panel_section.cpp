/*
 * Builds one page of the tutorial: the constructor creates the child widgets and layOut places
 * them by hand when the section is resized. Positions run down from the top through dots, counter,
 * title and subtitle, the footer is measured up from the bottom edge, and the detail pane takes
 * what lies between. Button presses go through triggerPrimary and triggerBack to the callbacks in
 * m_callbacks, while the two screen-saver callbacks are handed on to the pane. Step, index and
 * interactive flag stay as constructed, so showing another step takes a new section.
 */
#include "onboarding/onboarding_panel_section.h"

#include "kit/localization.h"
#include "kit/text/text_block.h"
#include "onboarding/onboarding_card_controls_p.h"
#include "onboarding/onboarding_style.h"

#include <QPainter>

#include <cmath>

namespace {

// The section's padding, and the header's own inset within it.
constexpr qreal kSideInset = 36;
constexpr qreal kTopInset = 26;
constexpr qreal kBottomInset = 16;
constexpr qreal kHeaderSideInset = 14;
constexpr qreal kHeaderSpacing = 6;
constexpr qreal kIndicatorTop = 4;
constexpr qreal kIndicatorBottom = 8;
constexpr qreal kDotSpacing = 9;
constexpr qreal kWelcomeIconSide = 40;
constexpr qreal kWelcomeIconRadius = 10;
constexpr qreal kWelcomeIconSpacing = 12;
constexpr qreal kPanePadding = 8;
constexpr qreal kTitleMinimumScale = 0.85;

// Fills the placeholders from left to right: "%lld of %lld" with 3 and 7 becomes "3 of 7". The
// inserted digits hold no placeholder, so searching from the start again finds the next one.
// Numbers left over when the placeholders run out are dropped; the 4 below is the placeholder's
// length.
QString withNumbers(QString format, std::initializer_list<int> numbers)
{
    for (int number : numbers) {
        const qsizetype at = format.indexOf(QLatin1String("%lld"));
        if (at < 0)
            break;
        format.replace(at, 4, QString::number(number));
    }
    return format;
}

} // namespace

// Text laid out by kit's text engine in the width it is given, at the height that width needs.
class OnboardingPanelSection::BlockText : public QWidget
{
public:
    BlockText(const QString &text, const kit::TextAttributes &attributes, const kit::TextBlockOptions &options,
        QWidget *parent)
        : QWidget(parent)
        , m_string(text, attributes)
        , m_options(options)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(text);
    }

    // Lays the text out afresh on every call, since nothing is cached; a width of 0 means no
    // limit, as naturalWidth uses it.
    kit::TextBlock block(qreal width) const { return kit::TextBlock(m_string, width, m_options); }
    qreal heightFor(qreal width) const { return std::ceil(block(width).size().height()); }
    // The width of the text on one unbounded line.
    qreal naturalWidth() const { return std::ceil(kit::TextBlock(m_string, 0, m_options).size().width()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Uses the widget's real width, which toAlignedRect may have made slightly wider than the
        // one layOut measured with.
        const kit::TextBlock laidOut = block(width());
        // Centred vertically in the widget (a shrunk title is shorter than its line).
        laidOut.draw(painter, QPointF(0, (height() - laidOut.size().height()) / 2));
    }

private:
    kit::AttributedString m_string;
    kit::TextBlockOptions m_options;
};

// The index counts from 0 while the counter shows it from 1: index 2 of 7 pages reads "3 of 7".
// The callbacks are moved into the member first, so the body must read m_callbacks, not the
// parameter.
OnboardingPanelSection::OnboardingPanelSection(OnboardingStepID step, int stepIndex, int pageCount, bool isInteractive,
    AccessibilityDisplayState &accessibilityDisplayState, LaunchAtLogin &launchAtLogin, bool isScreenSaverInstalled,
    ToviraBinding<bool> isInstallingScreenSaver, Callbacks callbacks, const FaceRegistry *registry, QWidget *parent)
    : QWidget(parent)
    , m_step(step)
    , m_stepIndex(stepIndex)
    , m_pageCount(pageCount)
    , m_isInteractive(isInteractive)
    , m_callbacks(std::move(callbacks))
    , m_title(OnboardingStep::title(step, registry))
    , m_counter(withNumbers(kit::tr("%lld of %lld"), { stepIndex + 1, pageCount }))
{
    setAttribute(Qt::WA_TranslucentBackground);

    for (int position = 0; position < pageCount; ++position) {
        auto *dot = new onboarding_card::PageDot(position, position == stepIndex, this);
        dot->setEnabled(isInteractive);
        connect(dot, &QAbstractButton::clicked, this, [this, position] {
            if (m_isInteractive && m_callbacks.onGoToPage)
                m_callbacks.onGoToPage(position);
        });
        m_dots.append(dot);
    }

    kit::TextBlockOptions centred;
    centred.alignment = kit::TextAlignment::center;
    m_counterView = new BlockText(m_counter, { OnboardingStyle::captionFont(), OnboardingStyle::white(0.55) }, centred, this);

    kit::TextBlockOptions title = centred;
    // Both kinds of title are held to one line; the welcome title gets no minimum scale, and
    // layOut fits its box to the text beside the icon instead.
    if (step == OnboardingStepID::welcome) {
        m_titleIcon = new onboarding_card::AppIconView(kWelcomeIconSide, kWelcomeIconRadius, true, this);
        title.maximumLineCount = 1;
    } else {
        title.maximumLineCount = 1;
        title.minimumScaleFactor = kTitleMinimumScale;
    }
    m_titleView = new BlockText(m_title, { OnboardingStyle::titleFont(), Qt::white }, title, this);
    m_subtitleView = new BlockText(
        OnboardingStep::subtitle(step), { OnboardingStyle::subtitleFont(), OnboardingStyle::white(0.78) }, centred, this);

    m_pane = new OnboardingPanelDetailContentView(step, isInteractive, accessibilityDisplayState, launchAtLogin,
        isScreenSaverInstalled, std::move(isInstallingScreenSaver), m_callbacks.onRefreshScreenSaverStatus,
        m_callbacks.onSetScreenSaver, registry, this);

    using onboarding_card::CapsuleButton;
    if (stepIndex >= 1) {
        m_back = new CapsuleButton(CapsuleButton::Kind::secondary, { kit::tr("Back"), QStringLiteral("chevron.left"), {} },
            1.01, 0, this);
        m_back->setObjectName(QStringLiteral("onboardingBackButton"));
        m_back->setInteractive(isInteractive);
        connect(m_back, &QAbstractButton::clicked, this, [this] { triggerBack(); });
    }
    // Must agree with the test in triggerPrimary, or the button's title would not match the
    // callback it runs. With 7 pages, index 6 is the last.
    const bool last = stepIndex >= pageCount - 1;
    m_primary = last
        ? new CapsuleButton(CapsuleButton::Kind::primary, { kit::tr("Start Using Tovira"), {}, {} }, 1.02, 14, this)
        : new CapsuleButton(
              CapsuleButton::Kind::primary, { kit::tr("Continue"), {}, QStringLiteral("chevron.right") }, 1.02, 10, this);
    m_primary->setObjectName(QStringLiteral("onboardingPrimaryButton"));
    m_primary->setInteractive(isInteractive);
    connect(m_primary, &QAbstractButton::clicked, this, [this] { triggerPrimary(); });
}

void OnboardingPanelSection::setScreenSaverInstalled(bool installed)
{
    m_pane->setScreenSaverInstalled(installed);
}

// Measured by a fresh layout at the title's present width, so the answer is meaningful once layOut
// has sized the title.
qreal OnboardingPanelSection::titleScale() const
{
    return m_titleView->block(m_titleView->width()).scaleFactor();
}

// Also called without a click on the button, whose disabled state does not count then, so the flag
// is tested here as well. An unset callback is skipped, since calling an empty std::function
// throws.
void OnboardingPanelSection::triggerPrimary()
{
    if (!m_isInteractive)
        return;
    const std::function<void()> &action = m_stepIndex < m_pageCount - 1 ? m_callbacks.onNext : m_callbacks.onComplete;
    if (action)
        action();
}

void OnboardingPanelSection::triggerBack()
{
    // Back is offered from the second page on; Escape on the first page does nothing.
    if (!m_isInteractive || !m_back || !m_callbacks.onBack)
        return;
    m_callbacks.onBack();
}

// Qt delivers a pending resize before a widget is first shown, so the children get their first
// geometry from here too.
void OnboardingPanelSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

// The order matters: y carries the bottom of one element to the top of the next, and the pane's
// room is known once both subtitle and footer are placed.
void OnboardingPanelSection::layOut()
{
    const qreal w = width();
    const qreal headerLeft = kSideInset + kHeaderSideInset;
    const qreal headerWidth = std::max<qreal>(0, w - 2 * headerLeft);

    // Page indicator: the dots, then the counter.
    qreal y = kTopInset + kIndicatorTop;
    const qreal dotsWidth = m_dots.size() * onboarding_card::PageDot::side + (m_dots.size() - 1) * kDotSpacing;
    qreal x = (w - dotsWidth) / 2;
    for (onboarding_card::PageDot *dot : std::as_const(m_dots)) {
        dot->move(QPointF(x, y).toPoint());
        x += onboarding_card::PageDot::side + kDotSpacing;
    }
    y += onboarding_card::PageDot::side + kHeaderSpacing;
    const qreal counterHeight = m_counterView->heightFor(headerWidth);
    m_counterView->setGeometry(QRectF(headerLeft, y, headerWidth, counterHeight).toAlignedRect());
    y += counterHeight + kIndicatorBottom + kHeaderSpacing;

    // Title row.
    if (m_titleIcon) {
        // Icon and text are centred as one group. With a header of 840 starting at 50 and a title
        // 300 wide, the group is 40 + 12 + 300 = 352, so the icon starts at 50 + 488 / 2 = 294 and
        // the text at 346. A longer title is held to 788.
        const qreal textWidth = std::min(m_titleView->naturalWidth(), headerWidth - kWelcomeIconSide - kWelcomeIconSpacing);
        const qreal textHeight = m_titleView->heightFor(textWidth);
        const qreal rowHeight = std::max(kWelcomeIconSide, textHeight);
        const qreal rowLeft = headerLeft + (headerWidth - (kWelcomeIconSide + kWelcomeIconSpacing + textWidth)) / 2;
        auto *icon = static_cast<onboarding_card::AppIconView *>(m_titleIcon);
        // The image may sit at an offset inside its widget, so the offset is subtracted to put the
        // image itself, not the widget's corner, at the computed point.
        const QRectF image = icon->imageRect();
        icon->move(QPointF(rowLeft - image.left(), y + (rowHeight - kWelcomeIconSide) / 2 - image.top()).toPoint());
        m_titleView->setGeometry(
            QRectF(rowLeft + kWelcomeIconSide + kWelcomeIconSpacing, y + (rowHeight - textHeight) / 2, textWidth, textHeight)
                .toAlignedRect());
        y += rowHeight;
    } else {
        // The line keeps the full font's height when the title shrinks, so the rows below stay put.
        const qreal lineHeight = m_titleView->heightFor(1e6);
        m_titleView->setGeometry(QRectF(headerLeft, y, headerWidth, lineHeight).toAlignedRect());
        y += lineHeight;
    }
    y += kHeaderSpacing;
    const qreal subtitleHeight = m_subtitleView->heightFor(headerWidth);
    m_subtitleView->setGeometry(QRectF(headerLeft, y, headerWidth, subtitleHeight).toAlignedRect());
    y += subtitleHeight;

    // Footer at the bottom, the pane between.
    const qreal footerBottom = height() - kBottomInset;
    qreal footerHeight = m_primary->capsuleSize().height();
    if (m_back)
        footerHeight = std::max(footerHeight, m_back->capsuleSize().height());
    const qreal footerTop = footerBottom - footerHeight;
    if (m_back)
        m_back->placeCapsule(QPointF(kSideInset, footerTop + (footerHeight - m_back->capsuleSize().height()) / 2));
    const QSizeF primary = m_primary->capsuleSize();
    m_primary->placeCapsule(QPointF(w - kSideInset - primary.width(), footerTop + (footerHeight - primary.height()) / 2));

    const qreal paneTop = y + kPanePadding;
    const qreal paneWidth = std::max<qreal>(0, w - 2 * kSideInset);
    qreal paneHeight = std::max<qreal>(0, footerTop - kPanePadding - paneTop);
    // A pane that needs more room than is left (the screen-saver step's, with its button and status line)
    // reaches down into the footer's band, where its centred last line passes between the two buttons,
    // rather than squeezing its rows over each other.
    const int needed = m_pane->hasHeightForWidth() ? m_pane->heightForWidth(int(paneWidth)) : m_pane->sizeHint().height();
    // With a height of 600, a pane top of 300 and a footer top of 544, the free room is 544 - 8 -
    // 300 = 236. A pane needing 270 gets 270; one needing 320 is stopped at 600 - 16 - 300 = 284,
    // the footer's lower line.
    paneHeight = std::min(std::max<qreal>(paneHeight, needed), std::max<qreal>(0, height() - kBottomInset - paneTop));
    m_pane->setGeometry(QRectF(kSideInset, paneTop, paneWidth, paneHeight).toAlignedRect());
    // The footer's buttons lie over the pane's edge with their glow.
    m_pane->lower();
}
