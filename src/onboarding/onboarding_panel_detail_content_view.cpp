/*
 * Builds the detail pane of one tutorial step: feature rows, an action button with a note below
 * it, or the launch-at-login toggle, depending on the step. The constructor chooses the widgets
 * once; afterwards setters and subscriptions only change the state of what it built. The action
 * button is not in the layout: an empty slot widget keeps its place there, and an event filter on
 * the slot moves the button along. The screen-saver block is derived from the interactive flag,
 * the installed flag and the installing binding, so a change to one of them has to be followed by
 * updateScreenSaverBlock(). An install reports back through a completion that may come after the
 * pane is gone, which is why it checks a shared alive flag first.
 */
#include "onboarding/onboarding_panel_detail_content_view.h"

#include "faces/core/face_registry.h"
#include "kit/graphics/symbols.h"
#include "kit/localization.h"
#include "kit/text/attributed_string.h"
#include "kit/text/text_block.h"
#include "kit/text/text_line.h"
#include "kit/timer.h"
#include "onboarding/launch_state_texts.h"
#include "onboarding/onboarding_feature_row.h"
#include "onboarding/onboarding_hover_effect_modifier.h"
#include "onboarding/onboarding_style.h"
#include "onboarding/onboarding_toggle_row.h"
#include "onboarding/overlay_parts_p.h"
#include "services/launch_at_login.h"
#include "settings/accessibility_display_state.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_plain_button_style.h"
#include "ui/tovira_shape.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>

#include <cmath>

namespace {

// The side also enters the button's capsule size, so a larger spinner widens the spinning button
// and can make it taller.
constexpr qreal kSpinnerSide = 12;
constexpr int kSpinnerSpokes = 8;
// With 8 spokes a full turn takes 8/12 s, about 0.67 s.
constexpr double kSpinnerStep = 1.0 / 12; // seconds per spoke

} // namespace

// A text of the pane that can change: wrapped to the widget's width at its natural height, shrinking to
// `minimumScaleFactor` before it would be cut.
class OnboardingPanelDetailContentView::PaneText : public QWidget
{
public:
    PaneText(const QString &text, const kit::TextAttributes &attributes, kit::TextAlignment alignment,
        qreal minimumScaleFactor = 1.0, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_string(text, attributes)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        m_options.alignment = alignment;
        m_options.minimumScaleFactor = minimumScaleFactor;
        // Wrapped text keeps its full height (it is never cut off at the bottom).
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        // The text is painted, not held by a label, so assistive tools get it only through this
        // name; setText() has to keep it in step.
        setAccessibleName(text);
    }

    QString text() const { return m_string.text(); }
    void setText(const QString &text)
    {
        if (text == m_string.text())
            return;
        // The font and colour are not stored apart from the string, so they are read back from its
        // start before it is replaced.
        m_string = kit::AttributedString(text, m_string.attributesAt(0));
        setAccessibleName(text);
        // The new text may wrap to another number of lines, so the layout has to ask for the
        // height again; update() alone would only repaint at the old one.
        updateGeometry();
        update();
    }

    bool hasHeightForWidth() const override { return true; }
    // Lays the text out with the same options as paintEvent(), so that the height given to the
    // layout is the height drawn. A width below 1 is measured as 1, and the result is rounded up
    // so that the last line is not cut by a fraction of a point.
    int heightForWidth(int width) const override
    {
        return int(std::ceil(kit::TextBlock(m_string, qMax(width, 1), m_options).size().height()));
    }
    // Prefers the whole text on one line. The width is rounded up before the height is taken: a
    // line of 200.3 points asks for 201.
    QSize sizeHint() const override
    {
        const kit::TextLine line(m_string);
        return { int(std::ceil(line.advanceWidth())), heightForWidth(int(std::ceil(line.advanceWidth()))) };
    }
    // Lets the layout make the text narrower than its one-line width; without this the longest
    // text could set the width of the pane.
    QSize minimumSizeHint() const override { return { 0, 0 }; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        kit::TextBlock(m_string, width(), m_options).draw(painter, QPointF(0, 0));
    }

private:
    kit::AttributedString m_string;
    kit::TextBlockOptions m_options;
};

namespace {

// Wrapped text with one range underlined: lines broken between words as a text block breaks them (a word
// alone wider than the width keeps its line), the range's part of each line underlined 1 point below the
// baseline.
class UnderlinedPaneText : public QWidget
{
public:
    UnderlinedPaneText(const QString &text, const QString &underlined, const kit::TextAttributes &attributes,
        QWidget *parent = nullptr)
        : QWidget(parent)
        , m_text(text)
        , m_attributes(attributes)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        setAccessibleName(text);
        // The first occurrence is the one underlined. If the phrase is empty or does not occur, as
        // may happen when a translation words it differently, the range becomes (0, 0), and no
        // line overlaps that, so the text is drawn plain.
        const qsizetype at = underlined.isEmpty() ? -1 : text.indexOf(underlined);
        m_underline = at < 0 ? std::pair<qsizetype, qsizetype>(0, 0) : std::pair(at, at + underlined.size());
        // Line height and ascent come from a fixed sample with a capital and a descender, so that
        // lines are evenly spaced whatever letters they hold.
        const kit::TextLine probe(kit::AttributedString(QStringLiteral("Ag"), m_attributes));
        m_lineHeight = probe.ascent() + probe.descent() + probe.leading();
        m_ascent = probe.ascent();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // Uses the same line breaking as paintEvent(). For example, 3 lines of 15.6 points come to
        // 46.8 and are reported as 47.
        return int(std::ceil(qreal(lines(width).size()) * m_lineHeight));
    }
    QSize sizeHint() const override
    {
        // At the rounded-up width of the whole text nothing has to wrap, so the preferred size is
        // a single line.
        const int width = int(std::ceil(advance(m_text)));
        return { width, heightForWidth(width) };
    }
    QSize minimumSizeHint() const override { return { 0, 0 }; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        qreal top = 0;
        for (const auto &[start, end] : lines(width())) {
            const QString line = m_text.mid(start, end - start);
            const qreal baseline = top + m_ascent;
            kit::TextLine(kit::AttributedString(line, m_attributes)).draw(painter, QPointF(0, baseline));
            // Clips the underlined range to this line, so a phrase broken over two lines gets an
            // underline on each. With a line [20, 45) and a range [38, 52), the part here is [38,
            // 45); the next line takes the rest. When the two do not meet, from is not below to
            // and nothing is filled.
            const qsizetype from = std::max(start, m_underline.first);
            const qsizetype to = std::min(end, m_underline.second);
            if (from < to) {
                // Both ends are measured from the start of the line, not from the start of the
                // phrase, because that is where the line's drawing begins.
                const qreal x0 = advance(m_text.mid(start, from - start));
                const qreal x1 = advance(m_text.mid(start, to - start));
                painter.fillRect(QRectF(x0, baseline + 1.5, x1 - x0, 1), m_attributes.foregroundColor);
            }
            top += m_lineHeight;
        }
    }

private:
    qreal advance(const QString &text) const
    {
        return kit::TextLine(kit::AttributedString(text, m_attributes)).advanceWidth();
    }

    // The lines at `width`: [start, end) ranges of the text, trailing spaces left out.
    QList<std::pair<qsizetype, qsizetype>> lines(int width) const
    {
        QList<std::pair<qsizetype, qsizetype>> result;
        qsizetype start = 0;
        while (start < m_text.size()) {
            qsizetype end = start;
            qsizetype next = start;
            while (next < m_text.size()) {
                qsizetype wordEnd = m_text.indexOf(QLatin1Char(' '), next);
                if (wordEnd < 0)
                    wordEnd = m_text.size();
                // The width is tested only once the line holds something. The first word is taken
                // however wide it is, so each pass gets past at least one word and the loop ends.
                if (end > start && advance(m_text.mid(start, wordEnd - start)) > width)
                    break;
                end = wordEnd;
                next = wordEnd + 1;
            }
            result.append({ start, end });
            // After the last word next is one past the end of the text, so it is cut back to the
            // size, which ends the outer loop.
            start = std::min(next, m_text.size());
            if (end == start && start < m_text.size())
                ++start;
        }
        return result;
    }

    QString m_text;
    kit::TextAttributes m_attributes;
    // Range [first, second) in m_text; equal ends mean that nothing is underlined.
    std::pair<qsizetype, qsizetype> m_underline;
    qreal m_lineHeight = 0;
    qreal m_ascent = 0;
};

} // namespace

// The gradient capsule of the menu-bar and screen-saver steps: dimmed to 0.38 and inert when not usable,
// with a drop shadow only while the card is interactive, and the tutorial's hover effect.
class OnboardingPanelDetailContentView::ActionButton : public ToviraPlainButtonStyle
{
public:
    explicit ActionButton(QWidget *parent)
        : ToviraPlainButtonStyle(parent)
        , m_hover(new OnboardingHoverEffectModifier(this, true, 1.02, OnboardingStyle::white(0.12), 12, false))
    {
        setObjectName(QStringLiteral("onboardingActionButton"));
        // The button sits outside the layout, so its geometry comes from placeActionButton() and
        // not from this policy or the size hint.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QString title() const { return m_title; }
    // The capsule is as wide as its title, and no layout resizes this widget. Whoever changes the
    // title calls placeActionButton() afterwards, or the capsule is drawn in a widget of the old
    // size.
    void setTitle(const QString &title)
    {
        if (title == m_title)
            return;
        m_title = title;
        setAccessibleName(title);
        updateGeometry();
        update();
    }

    bool isSpinning() const { return m_spinner != nullptr; }
    // The timer itself is the state: it exists exactly while the button spins. Setting the same
    // value again returns early, so repeated updates during an install neither restart the timer
    // nor make the spinner jump. Like a new title, a change here alters the capsule's width and
    // calls for placeActionButton().
    void setSpinning(bool spinning)
    {
        if (spinning == isSpinning())
            return;
        if (spinning) {
            // Frames only while the spinner shows.
            m_spinner = kit::Timer::scheduledTimer(kSpinnerStep, kSpinnerStep, true, kSpinnerStep / 4, [this] {
                // Wraps from 7 back to 0. The phase is not reset when spinning stops, so a later
                // spin goes on from the spoke where the last one ended.
                m_phase = (m_phase + 1) % kSpinnerSpokes;
                update();
            });
        } else {
            m_spinner.reset();
        }
        updateGeometry();
        update();
    }

    // Kept apart from QWidget::isEnabled(), which is also false when a parent widget is disabled;
    // this tells only what setUsable() was given.
    bool isUsable() const { return m_usable; }
    void setUsable(bool usable)
    {
        m_usable = usable;
        setEnabled(usable);
        m_hover->setEnabled(usable);
        update();
    }

    // Affects how the capsule is painted, not whether it can be pressed; that is up to
    // setUsable(), and callers set both.
    void setCardInteractive(bool interactive)
    {
        m_cardInteractive = interactive;
        update();
    }

    OnboardingHoverEffectModifier *hoverEffect() const { return m_hover; }

    // The capsule is what the layout places; the widget reaches past it by these margins, room for the
    // drop shadow and the hover growth and glow, and lies over its neighbours there.
    QSizeF capsuleSize() const
    {
        const kit::TextLine label = titleLine();
        // 24 points on either side of the title. A title 100 wide and 16 high gives a capsule of
        // 148 × 36; while spinning, the gap of 6 and the spinner's 12 make it 166 × 36.
        qreal width = label.advanceWidth() + 48;
        if (isSpinning())
            width += 6 + kSpinnerSide;
        // The height never falls below what the spinner needs, so starting to spin does not change
        // it.
        return { width, std::max(label.ascent() + label.descent(), kSpinnerSide) + 20 };
    }

    // The margins depend on the capsule's size through the hover glow, so they have to be taken
    // again whenever the title or the spinner changes. The 10 and 4 are the values paintEvent()
    // passes to paintPrimaryCapsule(); change them in both places.
    QMarginsF outerMargins() const
    {
        return OnboardingStyle::primaryCapsuleMargins(m_hover->glowMargins(capsuleSize()), 10, 4);
    }

    QSize sizeHint() const override
    {
        const QSizeF capsule = capsuleSize();
        const QMarginsF margins = outerMargins();
        return QSizeF(capsule.width() + margins.left() + margins.right(),
            capsule.height() + margins.top() + margins.bottom())
            .toSize();
    }

protected:
    // Only the capsule's own shape counts as the button. The widget overlaps its neighbours with
    // its margins, and a press there or outside the rounded ends must not trigger the action.
    bool hitButton(const QPoint &pos) const override
    {
        return ToviraShape::capsule(capsuleRect()).contains(QPointF(pos));
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF capsule = capsuleRect();
        const QPainterPath shape = ToviraShape::capsule(capsule);
        // The hover effect calls the lambda to draw the content, so the title and spinner are
        // drawn with the painter it hands over, p, and not with the outer one.
        m_hover->paint(painter, capsule, shape, [&](QPainter &p) {
            OnboardingStyle::paintPrimaryCapsule(p, capsule, shape, !m_usable, m_cardInteractive, 10, 4);

            const kit::TextLine label = titleLine();
            qreal x = capsule.left() + 24;
            const qreal middle = capsule.center().y();
            // Sets the baseline so that the text's ascent and descent are centred together. With
            // an ascent of 12 and a descent of 4 the baseline lies 4 below the middle, and the
            // text reaches from 8 above it to 8 below.
            label.draw(p, QPointF(x, middle + (label.ascent() - label.descent()) / 2));
            if (isSpinning()) {
                x += label.advanceWidth() + 6;
                drawSpinner(p, QRectF(x, middle - kSpinnerSide / 2, kSpinnerSide, kSpinnerSide));
            }
        });
    }

private:
    kit::TextLine titleLine() const
    {
        return kit::TextLine(
            kit::AttributedString(m_title, kit::TextAttributes(OnboardingStyle::buttonFont(), Qt::white)));
    }

    // Painting and hit testing both take the capsule from here, so the area that can be pressed is
    // the area drawn.
    QRectF capsuleRect() const
    {
        const QSizeF size = capsuleSize();
        return { QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size };
    }

    // The platform's small indeterminate indicator: spokes fading behind the leading one.
    void drawSpinner(QPainter &painter, const QRectF &box) const
    {
        painter.save();
        painter.translate(box.center());
        for (int i = 0; i < kSpinnerSpokes; ++i) {
            // How many steps ago this spoke was the leading one. Adding the spoke count keeps the
            // operand of % from going negative: at phase 2, spoke 2 has age 0, spoke 1 has age 1,
            // and spoke 3 has (2 - 3 + 8) % 8 = 7.
            const int age = (m_phase - i + kSpinnerSpokes) % kSpinnerSpokes;
            // Opacity falls evenly from 1.0 at age 0 to 0.25 at age 7, so the oldest spoke is
            // still visible.
            QPen pen(OnboardingStyle::white(1.0 - 0.75 * age / (kSpinnerSpokes - 1)), 1.5);
            pen.setCapStyle(Qt::RoundCap);
            painter.setPen(pen);
            const qreal angle = 2 * M_PI * i / kSpinnerSpokes;
            // Spoke 0 points up and the others follow clockwise, since y grows downwards: spoke 2,
            // at a quarter turn, gives (1, 0), to the right. Each line runs from 2.5 to 6 points
            // from the centre.
            const QPointF direction(std::sin(angle), -std::cos(angle));
            painter.drawLine(direction * 2.5, direction * (kSpinnerSide / 2));
        }
        painter.restore();
    }

    OnboardingHoverEffectModifier *m_hover;
    QString m_title;
    bool m_usable = true;
    bool m_cardInteractive = true;
    std::unique_ptr<kit::Timer> m_spinner;
    int m_phase = 0;
};

OnboardingPanelDetailContentView::OnboardingPanelDetailContentView(OnboardingStepID step, bool isInteractive,
    AccessibilityDisplayState &accessibilityDisplayState, LaunchAtLogin &launchAtLogin, bool isScreenSaverInstalled,
    ToviraBinding<bool> isInstallingScreenSaver, std::function<void()> onRefreshScreenSaverStatus,
    SetScreenSaver onSetScreenSaver, const FaceRegistry *registry, QWidget *parent)
    : QWidget(parent)
    , m_step(step)
    , m_isInteractive(isInteractive)
    , m_accessibilityDisplayState(accessibilityDisplayState)
    , m_launchAtLogin(launchAtLogin)
    , m_isScreenSaverInstalled(isScreenSaverInstalled)
    , m_isInstallingScreenSaver(std::move(isInstallingScreenSaver))
    , m_onRefreshScreenSaverStatus(std::move(onRefreshScreenSaverStatus))
    , m_onSetScreenSaver(std::move(onSetScreenSaver))
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(step == OnboardingStepID::readyLogin ? 8 : 12);

    // Comes before the blocks because it creates m_featureRows, which is added to the stack next;
    // it stays unset for the login step. Only the welcome step's rows read the registry.
    addFeatureRows(registry ? *registry : FaceRegistry::shared());
    // The pane takes the height left in the card and centres its content; the blocks' flexible space
    // takes up what is left there.
    const bool hasBlock = step == OnboardingStepID::topBarSync || step == OnboardingStepID::screenSaver;
    // Without a block, equal stretches above and below centre the content. The two steps with a
    // block start at the top instead, and the stretch inside the block pushes the button to the
    // bottom.
    if (!hasBlock)
        stack->addStretch(1);
    if (m_featureRows)
        stack->addWidget(m_featureRows);
    switch (step) {
    case OnboardingStepID::topBarSync:
        buildMenuBarBlock();
        break;
    case OnboardingStepID::screenSaver:
        buildScreenSaverBlock();
        break;
    case OnboardingStepID::readyLogin:
        buildLaunchAtLoginBlock();
        break;
    default:
        break;
    }
    if (!hasBlock)
        stack->addStretch(1);
}

// An install may still be running; its completion reads this flag through a weak pointer and then
// leaves the pane's members alone.
OnboardingPanelDetailContentView::~OnboardingPanelDetailContentView()
{
    *m_alive = false;
}

void OnboardingPanelDetailContentView::setInteractive(bool interactive)
{
    if (m_isInteractive == interactive)
        return;
    m_isInteractive = interactive;
    if (m_actionButton) {
        m_actionButton->setCardInteractive(interactive);
        // This step's button also depends on whether an install is running. Calling
        // setUsable(interactive) directly would make it pressable again in the middle of one.
        if (m_step == OnboardingStepID::screenSaver)
            updateScreenSaverBlock();
        else
            m_actionButton->setUsable(interactive);
    }
    if (m_toggleRow)
        m_toggleRow->setInteractive(interactive);
}

void OnboardingPanelDetailContentView::setScreenSaverInstalled(bool installed)
{
    if (m_isScreenSaverInstalled == installed)
        return;
    m_isScreenSaverInstalled = installed;
    if (m_step == OnboardingStepID::screenSaver)
        updateScreenSaverBlock();
}

// The installing state is read through a binding that sends no notice here, so whoever changes it
// from outside the pane calls this to bring the button and status line up to date.
void OnboardingPanelDetailContentView::refreshInstallingState()
{
    if (m_step == OnboardingStepID::screenSaver)
        updateScreenSaverBlock();
}

// Null on steps without an action button; the three queries below then answer with an empty title
// or false.
ToviraPlainButtonStyle *OnboardingPanelDetailContentView::actionButton() const
{
    return m_actionButton;
}

QString OnboardingPanelDetailContentView::actionTitle() const
{
    return m_actionButton ? m_actionButton->title() : QString();
}

bool OnboardingPanelDetailContentView::isActionSpinning() const
{
    return m_actionButton && m_actionButton->isSpinning();
}

bool OnboardingPanelDetailContentView::isActionUsable() const
{
    return m_actionButton && m_actionButton->isUsable();
}

QString OnboardingPanelDetailContentView::statusLine() const
{
    return m_statusLine ? m_statusLine->text() : QString();
}

bool OnboardingPanelDetailContentView::isConfirmationShown() const
{
    // Asks for the explicit hidden flag rather than isVisible(), which would also be false while
    // the pane itself is not on screen.
    return m_confirmation && !m_confirmation->isHidden();
}

void OnboardingPanelDetailContentView::addRow(
    const QString &icon, const QString &title, const QString &detail, bool accented, const QString &underlined)
{
    m_rows.append({ icon, title, detail, accented, underlined });
}

// Collects the step's rows in m_rows first and then turns them into widgets in that order. The
// login step returns before any widget is made, so it gets no empty column that would take up
// spacing in the stack.
void OnboardingPanelDetailContentView::addFeatureRows(const FaceRegistry &registry)
{
    switch (m_step) {
    case OnboardingStepID::welcome:
        addRow(QStringLiteral("clock.fill"), OnboardingStep::title(OnboardingStepID::clockFaces, &registry),
            kit::tr("From minimal analog to word clocks, pixel matrices, and more."));
        addRow(QStringLiteral("paintpalette.fill"), kit::tr("Fully Customizable"),
            kit::tr("Gradients, solid colors, and dynamic sky palettes that follow the sun."));
        addRow(QStringLiteral("display"), kit::tr("Live Wallpaper"),
            kit::tr("Your desktop becomes a real clock — works on every display."));
        break;
    case OnboardingStepID::clockFaces:
        addRow(QStringLiteral("textformat.123"), kit::tr("Numeric & Analog"),
            kit::tr("Classic styles from minimal digits to traditional hands."));
        addRow(QStringLiteral("display.2"), kit::tr("Per-Monitor Faces"),
            kit::tr("Assign a different clock face to each connected display."));
        addRow(QStringLiteral("text.bubble.fill"), kit::tr("Prose & Data"),
            kit::tr("Readable word-based and information-rich faces."));
        break;
    case OnboardingStepID::colors:
        addRow(QStringLiteral("circle.lefthalf.filled"), kit::tr("Gradients"),
            kit::tr("Smooth blends that shift across your screen."));
        addRow(QStringLiteral("sun.horizon.fill"), kit::tr("Dynamic Sky"),
            kit::tr("Gradients that follow the sun throughout the day."));
        addRow(QStringLiteral("paintbrush.fill"), kit::tr("Custom"),
            kit::tr("Fine-tune your exact solid or gradient palette."));
        break;
    case OnboardingStepID::topBarSync:
        addRow(QStringLiteral("rectangle.topthird.inset.filled"), kit::tr("Why?"),
            kit::tr("Your desktop's top bar can draw a background of its own over the clock. Where the bar is "
                    "transparent, the clock face shows through seamlessly."));
        addRow(QStringLiteral("hand.point.right.fill"), kit::tr("One Setting"),
            kit::tr("If your top bar draws a background, make it transparent in your desktop's panel settings."),
            true, kit::tr("panel settings"));
        break;
    case OnboardingStepID::screenSaver:
        addRow(QStringLiteral("arrow.down.circle.fill"), kit::tr("One-Click Install"),
            kit::tr("Installs the screen saver and opens XScreenSaver Settings."));
        addRow(QStringLiteral("hand.point.right.fill"), kit::tr("Manual Step Required"), screenSaverLocationHint(),
            true);
        break;
    case OnboardingStepID::energyPrivacy:
        addRow(QStringLiteral("battery.100percent"), kit::tr("Battery Friendly"),
            kit::tr("Renders only when your wallpaper needs to update."));
        addRow(QStringLiteral("lock.shield.fill"), kit::tr("Full Privacy"),
            kit::tr("No accounts, no tracking, no data collection."));
        break;
    case OnboardingStepID::readyLogin:
        return;
    }

    m_featureRows = new QWidget(this);
    auto *column = new QVBoxLayout(m_featureRows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // Only the accented row of the screen-saver step, which holds the location hint, may shrink,
    // down to 0.75; other details keep their full font size.
    const bool shrinks = m_step == OnboardingStepID::screenSaver;
    for (const Row &row : std::as_const(m_rows)) {
        const std::optional<QColor> tint
            = row.isAccented ? std::optional<QColor>(ToviraColors::accentDark()) : std::nullopt;
        const QString detail = row.detail;
        const QString underlined = row.underlined;
        const bool shrinking = shrinks && row.isAccented;
        // The row calls this lambda with the colour and font for its detail text, which decides
        // between the underlined and the plain widget. The values are captured as copies, so the
        // lambda does not depend on the entry in m_rows.
        column->addWidget(new OnboardingFeatureRow(row.icon, row.title, tint,
            [detail, underlined, shrinking](const QColor &color, const kit::Font &font) -> QWidget * {
                if (!underlined.isEmpty())
                    return new UnderlinedPaneText(detail, underlined, { font, color });
                return new PaneText(detail, { font, color }, kit::TextAlignment::natural, shrinking ? 0.75 : 1.0);
            }));
    }
}

void OnboardingPanelDetailContentView::buildMenuBarBlock()
{
    // The cast holds because the constructor installs a QVBoxLayout before it calls any of the
    // build methods.
    auto *stack = static_cast<QVBoxLayout *>(layout());
    stack->addStretch(1);
    stack->addSpacing(4);
    addActionButton(stack);
    m_actionButton->setTitle(kit::tr("Open Menu Bar Settings"));
    m_actionButton->setUsable(m_isInteractive);
    connect(m_actionButton, &QAbstractButton::clicked, this, [this] { openMenuBarSettings(); });
    placeActionButton();
    // A desktop without a pane for its top bar gets no button that would open nothing.
    if (m_accessibilityDisplayState.workspace().settingsPaneName().isEmpty()) {
        // Both have to be hidden: the slot so that the layout gives up its room, the button
        // because it is the slot's sibling and would stay on screen.
        m_actionSlot->hide();
        m_actionButton->hide();
    }

    m_confirmation = new QWidget(this);
    auto *row = new QHBoxLayout(m_confirmation);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new overlay_parts::SymbolView(QStringLiteral("checkmark.circle.fill"), 13, kit::FontWeight::medium,
        OnboardingStyle::green(), QSize(14, 14)));
    row->addWidget(new overlay_parts::TextView(kit::tr("Already configured — you're all set."),
        { OnboardingStyle::chipFont(), OnboardingStyle::white(0.78) }, false));
    stack->addWidget(m_confirmation, 0, Qt::AlignHCenter);
    // The sense is reversed: a bar that draws no background is already set up as the step asks, so
    // the confirmation shows.
    setConfirmationShown(!m_accessibilityDisplayState.isMenuBarBackgroundEnabled().get());
    // Called before the new value is stored: the value comes with the call.
    m_subscriptions.push_back(m_accessibilityDisplayState.isMenuBarBackgroundEnabled().subscribe(
        [this](bool backgroundEnabled) { setConfirmationShown(!backgroundEnabled); }));
}

void OnboardingPanelDetailContentView::buildScreenSaverBlock()
{
    auto *stack = static_cast<QVBoxLayout *>(layout());
    stack->addStretch(1);
    stack->addSpacing(4);
    addActionButton(stack);
    connect(m_actionButton, &QAbstractButton::clicked, this, [this] { installScreenSaver(); });
    m_statusLine = new PaneText(QString(), { OnboardingStyle::captionFont(), OnboardingStyle::white(0.55) },
        kit::TextAlignment::center, 1.0, this);
    stack->addWidget(m_statusLine);
    // Last, because it writes to both the button and the status line; it supplies the first title,
    // usability and status and places the button.
    updateScreenSaverBlock();
}

void OnboardingPanelDetailContentView::buildLaunchAtLoginBlock()
{
    auto *stack = static_cast<QVBoxLayout *>(layout());
    // The toggle row reads this copy rather than the service. The subscription below stores the
    // new value in it before refreshing the row, so the row shows the value that was announced.
    m_launchAtLoginOn = m_launchAtLogin.isEnabled().get();
    m_toggleRow = new OnboardingToggleRow(QStringLiteral("power.circle.fill"), kit::tr("Launch at Login"),
        kit::tr("Start Tovira automatically when you log in."),
        { [this] { return m_launchAtLoginOn; },
            [this](const bool &) {
                // Checked when the toggle is used, not when it is built, so a later
                // setInteractive() takes effect here too.
                if (!m_isInteractive)
                    return;
                // The registration flips from what it is; the platform's status is then read back.
                m_launchAtLogin.toggle();
                m_launchAtLogin.refresh();
            } },
        m_isInteractive, this);
    m_subscriptions.push_back(m_launchAtLogin.isEnabled().subscribe([this](bool enabled) {
        m_launchAtLoginOn = enabled;
        m_toggleRow->refresh();
    }));
    stack->addWidget(m_toggleRow);
    stack->addWidget(new PaneText(kit::tr("You can change this later in Settings."),
                         { OnboardingStyle::captionFont(), OnboardingStyle::white(0.55) }, kit::TextAlignment::center),
        0);
}

// Leaves the button without a title or position: the caller sets those and then has it placed.
// Both widgets are children of the pane, so slot and button share one coordinate system, which
// placeActionButton() relies on.
void OnboardingPanelDetailContentView::addActionButton(QVBoxLayout *stack)
{
    m_actionSlot = new QWidget(this);
    m_actionSlot->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_actionSlot->installEventFilter(this);
    stack->addWidget(m_actionSlot, 0, Qt::AlignHCenter);
    m_actionButton = new ActionButton(this);
    m_actionButton->setCardInteractive(m_isInteractive);
}

// Sizes the slot to the capsule, rounded up to whole points, and lays the button over it with its
// margins outside. A capsule of 148.3 × 36 gives a slot of 149 × 36; margins of 14 all round would
// make the button 177 × 64.
void OnboardingPanelDetailContentView::placeActionButton()
{
    const QSizeF capsule = m_actionButton->capsuleSize();
    // A changed size can send the slot a Resize, which leads back here through eventFilter(). The
    // second call sets the same size, which sends no further event, so this does not go on.
    m_actionSlot->setFixedSize(int(std::ceil(capsule.width())), int(std::ceil(capsule.height())));
    const QMarginsF margins = m_actionButton->outerMargins();
    const QRectF slot(m_actionSlot->geometry());
    m_actionButton->setGeometry(slot.marginsAdded(margins).toAlignedRect());
    // The button reaches over its neighbours, so it has to lie above them for its shadow and glow
    // to show whole.
    m_actionButton->raise();
}

// The slot moves when the pane is resized or when a widget beside it changes height or visibility,
// and the button follows. The event is passed on, so the slot still handles it itself.
bool OnboardingPanelDetailContentView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_actionSlot && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeActionButton();
    return QWidget::eventFilter(watched, event);
}

void OnboardingPanelDetailContentView::openMenuBarSettings()
{
    if (!m_isInteractive)
        return;
    // The result is not used: this desktop has no such pane, and the hint says where to look.
    m_accessibilityDisplayState.workspace().openSettingsURL(QString(AccessibilityDisplayState::settingsURL));
    m_accessibilityDisplayState.shouldShowManualPathHint().set(true);
}

void OnboardingPanelDetailContentView::installScreenSaver()
{
    // While an install runs the button is not usable, so a second press cannot start another one
    // from this pane.
    if (!m_isInteractive || !isActionUsable())
        return;
    // Set before the block is updated, since the update reads the state back through the binding.
    m_isInstallingScreenSaver.set(true);
    updateScreenSaverBlock();
    const std::weak_ptr<bool> alive = m_alive;
    auto completion = [this, alive] {
        // An install that ends after the pane went has nothing left to show.
        const std::shared_ptr<bool> pane = alive.lock();
        // Two checks for two moments: the lock fails once the pane's members are destroyed, and
        // the flag is false from the destructor's body on.
        if (!pane || !*pane)
            return;
        // The order matters: the update has to see the cleared state to stop the spinner and free
        // the button. The installed check is asked for last, and its result comes in through
        // setScreenSaverInstalled().
        m_isInstallingScreenSaver.set(false);
        updateScreenSaverBlock();
        if (m_onRefreshScreenSaverStatus)
            m_onRefreshScreenSaverStatus();
    };
    // Without an installer the completion runs at once, so the button does not stay in its
    // spinning state.
    if (m_onSetScreenSaver)
        m_onSetScreenSaver(completion);
    else
        completion();
}

// Derives the whole block from the current state, so it can be called at any time and as often as
// needed. Installing takes precedence for the button: it spins and is unusable even when the card
// is interactive.
void OnboardingPanelDetailContentView::updateScreenSaverBlock()
{
    // A binding without a getter counts as not installing.
    const bool installing = m_isInstallingScreenSaver.get ? m_isInstallingScreenSaver.get() : false;
    m_actionButton->setTitle(screenSaverInstallButtonTitle(installing, m_isScreenSaverInstalled));
    m_actionButton->setSpinning(installing);
    m_actionButton->setUsable(m_isInteractive && !installing);
    // Has to follow the title and the spinner, as both change the capsule's width; the spinner
    // alone adds 18 points.
    placeActionButton();
    m_statusLine->setText(screenSaverStepStatusText(installing, m_isScreenSaverInstalled));
}

// A hidden confirmation takes no room in the stack, so the button's slot shifts when this changes,
// and the event filter moves the button with it.
void OnboardingPanelDetailContentView::setConfirmationShown(bool shown)
{
    m_confirmation->setVisible(shown);
}
