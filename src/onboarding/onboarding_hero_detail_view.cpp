/*
 * Builds the hero picture of one tutorial step and keeps its status display current. The
 * constructor picks face tiles, shield tiles and a status bar by step; layOut() then places them
 * on each resize, choosing the arrangement by how many there are. The menu-bar status follows a
 * subscription, the screen-saver status follows setScreenSaverInstalled(). Show and hide events go
 * through setAppeared(), which reports the screen-saver step's appearance and disappearance to the
 * two callbacks.
 */
#include "onboarding/onboarding_hero_detail_view.h"

#include "facehost/face_preview_view.h"
#include "kit/graphics/symbols.h"
#include "kit/localization.h"
#include "kit/text/attributed_string.h"
#include "kit/text/text_line.h"
#include "onboarding/launch_state_texts.h"
#include "onboarding/onboarding_face_screenshot.h"
#include "onboarding/onboarding_style.h"
#include "settings/accessibility_display_state.h"
#include "ui/tovira_shape.h"

#include <QPainter>
#include <QShowEvent>

namespace {

// Taken from the tile, so the strip's top corners follow those of the tile it lies on.
constexpr qreal kTileCornerRadius = OnboardingFaceScreenshot::cornerRadius;
constexpr qreal kRowSpacing = 10;
constexpr qreal kShieldSide = 72;
constexpr qreal kShieldSpacing = 20;

// Used for both measuring and drawing, so the sizes in sizeHint() fit what paintEvent() draws.
kit::TextLine labelLine(const QString &text)
{
    return kit::TextLine(kit::AttributedString(
        text, kit::TextAttributes(OnboardingStyle::buttonFont(), OnboardingStyle::white(0.78))));
}

} // namespace

// The menu-bar strip or the screen-saver badge: a title, a short divider and the status pair, on black
// at 0.3. The strip spans its width with its top corners rounded (a menu bar along the preview's top);
// the badge is a capsule of its natural size.
class OnboardingHeroDetailView::StatusBar : public QWidget
{
public:
    enum class Shape {
        strip,
        badge,
    };

    StatusBar(Shape shape, const QString &title, QWidget *parent)
        : QWidget(parent)
        , m_shape(shape)
        , m_title(title)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    const Status &status() const { return m_status; }
    // The badge fits its text and so changes size with the status. The strip's width comes from
    // layOut() and stays as it is.
    void setStatus(const Status &status)
    {
        if (status == m_status)
            return;
        m_status = status;
        if (m_shape == Shape::badge)
            resize(sizeHint());
        update();
    }

    QSize sizeHint() const override
    {
        const kit::TextLine title = labelLine(m_title);
        const kit::TextLine status = labelLine(m_status.text);
        // The divider is 12 points high, so the line is never lower than that.
        const qreal lineHeight = std::max({ title.ascent() + title.descent(), status.ascent() + status.descent(), 12.0 });
        // The terms follow paintEvent() from left to right: margin, title, gap, divider, gap, dot,
        // gap, status, margin. Apart from the texts they make 49 points, so texts of 60 and 40
        // give a width of 149. A change to one place needs the same change in the other.
        const qreal width = 10 + title.advanceWidth() + 8 + 1 + 8 + 7 + 5 + status.advanceWidth() + 10;
        return { int(std::ceil(width)), int(std::ceil(lineHeight + 12)) };
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds(rect());
        if (m_shape == Shape::strip) {
            // The rounded rectangle reaches 28 points below the strip, so its lower corners fall
            // outside and the intersection leaves a straight bottom edge. For a strip 28 high the
            // rectangle is 56 high and its lower rounding starts at 42.
            const QPainterPath rounded = ToviraShape::roundedRect(
                bounds.adjusted(0, 0, 0, 2 * kTileCornerRadius), kTileCornerRadius);
            QPainterPath square;
            square.addRect(bounds);
            painter.fillPath(rounded.intersected(square), OnboardingStyle::black(0.3));
        } else {
            painter.fillPath(ToviraShape::capsule(bounds), OnboardingStyle::black(0.3));
        }

        const qreal middle = bounds.height() / 2;
        qreal x = 10;
        const kit::TextLine title = labelLine(m_title);
        // Half the difference of ascent and descent below the middle puts the baseline where the
        // text is centred.
        title.draw(painter, QPointF(x, middle + (title.ascent() - title.descent()) / 2));
        x += title.advanceWidth() + 8;
        painter.fillPath(
            ToviraShape::roundedRect(QRectF(x, middle - 6, 1, 12), 0.5), OnboardingStyle::white(0.55));
        x += 1 + 8;
        // Without this the dot would get an outline in the painter's default pen.
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_status.isGood ? goodColor() : warningColor());
        painter.drawEllipse(QRectF(x, middle - 3.5, 7, 7));
        x += 7 + 5;
        const kit::TextLine status = labelLine(m_status.text);
        status.draw(painter, QPointF(x, middle + (status.ascent() - status.descent()) / 2));
    }

private:
    Shape m_shape;
    QString m_title;
    Status m_status;
};

// A shield symbol in the onboarding green, centred on a rounded square of the same green at 0.08.
class OnboardingHeroDetailView::ShieldTile : public QWidget
{
public:
    ShieldTile(const QString &symbol, QWidget *parent)
        : QWidget(parent)
        , m_symbol(symbol)
    {
        setFixedSize(int(kShieldSide), int(kShieldSide));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = OnboardingStyle::green();
        // Changes the alpha of this copy only; the symbol below takes the green at full strength.
        fill.setAlphaF(0.08f);
        painter.fillPath(ToviraShape::roundedRect(QRectF(rect()), 18), fill);
        kit::SymbolConfiguration configuration;
        configuration.pointSize = 32;
        configuration.weight = kit::FontWeight::semibold;
        configuration.color = OnboardingStyle::green();
        // A box of 32 points centred in the 72-point tile, starting 20 points in from each edge.
        const QRectF box(QRectF(rect()).center() - QPointF(16, 16), QSizeF(32, 32));
        kit::Symbols::draw(painter, m_symbol, box, configuration);
    }

private:
    QString m_symbol;
};

OnboardingHeroDetailView::OnboardingHeroDetailView(OnboardingStepID step,
    AccessibilityDisplayState &accessibilityDisplayState, bool isScreenSaverInstalled,
    std::function<void()> onScreenSaverAppear, std::function<void()> onScreenSaverDisappear, QWidget *parent)
    : OnboardingHeroDetailView(step, accessibilityDisplayState, isScreenSaverInstalled,
        std::move(onScreenSaverAppear), std::move(onScreenSaverDisappear), FacePreviewEnvironment {}, parent)
{
}

OnboardingHeroDetailView::OnboardingHeroDetailView(OnboardingStepID step,
    AccessibilityDisplayState &accessibilityDisplayState, bool isScreenSaverInstalled,
    std::function<void()> onScreenSaverAppear, std::function<void()> onScreenSaverDisappear,
    const FacePreviewEnvironment &environment, QWidget *parent)
    : QWidget(parent)
    , m_step(step)
    , m_accessibilityDisplayState(accessibilityDisplayState)
    , m_isScreenSaverInstalled(isScreenSaverInstalled)
    , m_onScreenSaverAppear(std::move(onScreenSaverAppear))
    , m_onScreenSaverDisappear(std::move(onScreenSaverDisappear))
{
    setAttribute(Qt::WA_TranslucentBackground);
    using P = BackgroundPreset;
    const QString minimalAnalog = QStringLiteral("minimal-analog");
    const QString pixelMatrix = QStringLiteral("pixel-matrix");
    const QString wordClock = QStringLiteral("word-clock");
    // layOut() knows one tile, three tiles or two shields. A step that adds another number of them
    // needs an arrangement there too.
    switch (step) {
    case OnboardingStepID::welcome:
        addTile(minimalAnalog, P::gradientNight, kit::tr("Live wallpaper preview"), environment);
        break;
    case OnboardingStepID::clockFaces:
        addTile(minimalAnalog, P::gradientGraphite, std::nullopt, environment);
        addTile(pixelMatrix, P::gradientBlue, std::nullopt, environment);
        addTile(wordClock, P::gradientSunset, std::nullopt, environment);
        break;
    case OnboardingStepID::colors:
        addTile(minimalAnalog, P::paper, std::nullopt, environment);
        addTile(minimalAnalog, P::gradientIris, std::nullopt, environment);
        addTile(minimalAnalog, P::gradientForest, std::nullopt, environment);
        break;
    case OnboardingStepID::topBarSync: {
        addTile(minimalAnalog, P::gradientGraphite, std::nullopt, environment);
        m_statusBar = new StatusBar(StatusBar::Shape::strip, kit::tr("Top Bar Match"), this);
        // Serves both the first status and the later changes, and takes the value as an argument
        // instead of reading it from the state.
        const auto show = [this](bool backgroundEnabled) {
            // The meaning is inverted: an enabled menu-bar background is the case shown in the
            // warning colour.
            m_statusBar->setStatus(
                { !backgroundEnabled, AccessibilityDisplayState::syncStatusText(backgroundEnabled) });
        };
        // Fills the strip from the current value at once, so it does not wait for a change to have
        // a text.
        show(m_accessibilityDisplayState.isMenuBarBackgroundEnabled().get());
        // Called before the new value is stored: the value comes with the call.
        m_menuBarSubscription = m_accessibilityDisplayState.isMenuBarBackgroundEnabled().subscribe(show);
        break;
    }
    case OnboardingStepID::screenSaver:
        addTile(QStringLiteral("metro-timetable"), P::gradientNight, std::nullopt, environment);
        m_statusBar = new StatusBar(StatusBar::Shape::badge, kit::tr("Screen Saver"), this);
        m_statusBar->setStatus({ isScreenSaverInstalled, screenSaverInstallStatusText(isScreenSaverInstalled) });
        break;
    case OnboardingStepID::energyPrivacy:
        m_shields.append(new ShieldTile(QStringLiteral("bolt.shield.fill"), this));
        m_shields.append(new ShieldTile(QStringLiteral("lock.shield.fill"), this));
        break;
    case OnboardingStepID::readyLogin:
        addTile(minimalAnalog, P::gradientSunset, std::nullopt, environment);
        addTile(wordClock, P::gradientNight, std::nullopt, environment);
        addTile(pixelMatrix, P::gradientForest, std::nullopt, environment);
        break;
    }
    // The status bar overlaps the first tile and must stack above it.
    if (m_statusBar)
        m_statusBar->raise();
}

OnboardingHeroDetailView::~OnboardingHeroDetailView()
{
    // A view destroyed while it counts as appeared still reports its disappearance. It has to
    // happen here, because a hide event sent by the base class destructor no longer reaches this
    // class. What the callback uses must therefore still exist at this point.
    setAppeared(false);
}

void OnboardingHeroDetailView::setScreenSaverInstalled(bool installed)
{
    if (m_isScreenSaverInstalled == installed)
        return;
    // Stored on every step, though only the screen-saver step has a badge to update.
    m_isScreenSaverInstalled = installed;
    if (m_step == OnboardingStepID::screenSaver) {
        m_statusBar->setStatus({ installed, screenSaverInstallStatusText(installed) });
        // The new text has another width, so the badge's frame is set again.
        layOut();
    }
}

std::optional<OnboardingHeroDetailView::Status> OnboardingHeroDetailView::menuBarStatus() const
{
    // The strip is created on exactly this step, so past this check m_statusBar is not null.
    if (m_step != OnboardingStepID::topBarSync)
        return std::nullopt;
    return m_statusBar->status();
}

std::optional<OnboardingHeroDetailView::Status> OnboardingHeroDetailView::screenSaverStatus() const
{
    // As with the menu bar: the badge exists on this step only, and the check guards the pointer.
    if (m_step != OnboardingStepID::screenSaver)
        return std::nullopt;
    return m_statusBar->status();
}

QColor OnboardingHeroDetailView::goodColor()
{
    // The platform's green and yellow in the dark appearance the tutorial draws in.
    return QColor::fromRgbF(0.19f, 0.82f, 0.35f);
}

QColor OnboardingHeroDetailView::warningColor()
{
    return QColor::fromRgbF(1.0f, 0.84f, 0.04f);
}

void OnboardingHeroDetailView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window shown again by the window manager (restored from minimized) is no new appearance.
    if (!event->spontaneous())
        setAppeared(true);
}

void OnboardingHeroDetailView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimizing the window hides the view spontaneously and does not count as a disappearance,
    // matching showEvent().
    if (!event->spontaneous())
        setAppeared(false);
}

void OnboardingHeroDetailView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void OnboardingHeroDetailView::paintEvent(QPaintEvent *)
{
    // The step with the shields has no tiles and so no shadows.
    if (m_tiles.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Children are painted after their parent, so the shadows end up beneath the tiles.
    for (const OnboardingFaceScreenshot *tile : std::as_const(m_tiles))
        OnboardingFaceScreenshot::drawShadow(painter, QRectF(tile->geometry()));
}

void OnboardingHeroDetailView::addTile(const QString &faceId, BackgroundPreset preset,
    const std::optional<QString> &caption, const FacePreviewEnvironment &environment)
{
    m_tiles.append(new OnboardingFaceScreenshot(faceId, preset, caption, environment, this));
}

void OnboardingHeroDetailView::layOut()
{
    const QRectF bounds(rect());
    // toAlignedRect() rounds outwards, so a fractional frame is never cut short.
    const auto place = [](QWidget *widget, const QRectF &frame) { widget->setGeometry(frame.toAlignedRect()); };
    if (m_tiles.size() == 1) {
        place(m_tiles.first(), bounds);
    } else if (m_tiles.size() == 3) {
        const qreal height = m_step == OnboardingStepID::colors ? 168 : 172;
        // A view 620 wide gives tiles of 200 at x = 0, 210 and 420. The lower bound keeps the
        // width from going negative in a view narrower than the two gaps.
        const qreal width = std::max<qreal>(0, (bounds.width() - 2 * kRowSpacing) / 3);
        // The height is fixed and the row centred: in a view 300 high, tiles of 172 start at 64.
        const qreal top = (bounds.height() - height) / 2;
        for (int i = 0; i < 3; ++i)
            place(m_tiles[i], QRectF(i * (width + kRowSpacing), top, width, height));
    }
    if (m_shields.size() == 2) {
        // The pair with its gap is 164 points wide. In a view 500 wide the shields are at x = 168
        // and 260.
        const qreal left = (bounds.width() - 2 * kShieldSide - kShieldSpacing) / 2;
        const qreal top = (bounds.height() - kShieldSide) / 2;
        for (int i = 0; i < 2; ++i)
            m_shields[i]->move(QPointF(left + i * (kShieldSide + kShieldSpacing), top).toPoint());
    }
    if (m_statusBar && m_step == OnboardingStepID::topBarSync)
        place(m_statusBar, QRectF(0, 0, bounds.width(), m_statusBar->sizeHint().height()));
    else if (m_statusBar)
        place(m_statusBar, QRectF(QPointF(8, 8), QSizeF(m_statusBar->sizeHint())));

    // The tiles' square corners take the step's gradient, which the hero area spans behind this view.
    const OnboardingStep::HeroGradient colours = OnboardingStep::heroGradient(m_step);
    // mapTo() needs an ancestor of the tile. Without a parent the view itself stands in for the
    // hero area.
    const QWidget *area = parentWidget() ? parentWidget() : this;
    for (OnboardingFaceScreenshot *tile : std::as_const(m_tiles)) {
        const QPoint origin = tile->mapTo(area, QPoint(0, 0));
        // The gradient runs across the whole area from its top-left to its bottom-right corner,
        // expressed in the tile's coordinates. For a tile at (210, 64) in an area of 620 × 300 it
        // goes from (-210, -64) to (410, 236), so the colours in the tile's corners continue those
        // around it.
        QLinearGradient gradient(QPointF(-origin), QPointF(area->width() - origin.x(), area->height() - origin.y()));
        gradient.setColorAt(0, colours.first);
        gradient.setColorAt(1, colours.second);
        tile->setCornerBrush(gradient);
    }
    // The shadows are painted by this view from the tiles' geometry and have to follow it.
    update();
}

// Ignores a state that is already set, so the two callbacks alternate however often show, hide and
// the destructor ask. On other steps nothing is recorded or called.
void OnboardingHeroDetailView::setAppeared(bool appeared)
{
    if (m_step != OnboardingStepID::screenSaver || m_appeared == appeared)
        return;
    // Set before the callback runs, so a call that comes back here already finds the new state.
    m_appeared = appeared;
    const std::function<void()> &callback = appeared ? m_onScreenSaverAppear : m_onScreenSaverDisappear;
    // Either callback may be left empty.
    if (callback)
        callback();
}
