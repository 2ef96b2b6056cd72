/*
 * Lays out and paints the capsule bar of edit mode: face name, tab bar, position and size resets,
 * and the buttons that open the app or leave. The resets are present only on the moveResize tab
 * and only while the face has a custom offset or scale on this display. track() registers the
 * values that decide this; a change queues refresh(), which shows the group or fades it out, and
 * then tracking starts again. While the bar is hidden that cycle stops, and showEvent() resumes
 * it. The presence value, from 0 to 1, drives the fade and scale of both reset buttons.
 */
#include "editor/desktop_editor_top_bar_view.h"

#include "editor/desktop_editor_action_button.h"
#include "editor/editor_tab_bar.h"
#include "editor/top_bar_reset_button.h"
#include "kit/graphics/symbols.h"
#include "kit/localization.h"
#include "kit/main_queue.h"
#include "kit/observable.h"
#include "kit/text/text_line.h"
#include "services/status_bar_icon.h"
#include "settings/user_settings.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_panel_surface.h"
#include "ui/tovira_shape.h"

#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal barHorizontalPadding = 6;
constexpr qreal barVerticalPadding = 4;
constexpr qreal nameBlockPadding = 10;
constexpr qreal nameBlockSpacing = 1;
// The narrowest the face name gets when the bar is short of room.
constexpr qreal shortestFaceName = 40;
constexpr qreal resetGroupSpacing = 4;
constexpr qreal resetGroupPadding = 2;
constexpr qreal actionGroupSpacing = 6;
constexpr qreal actionGroupPadding = 4;
constexpr QSizeF appIconSize(18, 18);
constexpr qreal exitIconPointSize = 12;

QColor white(qreal opacity)
{
    return QColor::fromRgbF(1, 1, 1, float(opacity));
}

kit::TextLine captionLine()
{
    return kit::TextLine(kit::AttributedString(
        kit::tr("Currently editing"), { kit::Font::systemFont(9, kit::FontWeight::medium), white(0.45) }));
}

// Without a width the line has its natural length, which the size hints measure; with one it is
// cut at the tail to fit, as painting needs.
kit::TextLine nameLine(const QString &name, std::optional<qreal> width = std::nullopt)
{
    const kit::AttributedString string(name, { kit::Font::systemFont(12, kit::FontWeight::semibold), Qt::white });
    return width ? kit::TextLine(string, *width, kit::TruncationMode::tail) : kit::TextLine(string);
}

qreal lineHeight(const kit::TextLine &line)
{
    return line.ascent() + line.descent();
}

// "Currently editing" over the face's name, padded 10 points left and right.
class FaceNameBlock : public QWidget
{
public:
    FaceNameBlock(const QString &faceName, QWidget *parent)
        : QWidget(parent)
        , m_faceName(faceName)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        // Preferred lets the layout squeeze the block below its hint down to minimumSizeHint(), so
        // a long face name gives way when room is short.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    // Builds the line as paintEvent() does, at the current width, so the answer changes when the
    // block is resized.
    QString displayedName() const { return nameLine(m_faceName, nameRoom()).string().text(); }

    QSize sizeHint() const override
    {
        const kit::TextLine caption = captionLine();
        const kit::TextLine name = nameLine(m_faceName);
        // The wider line decides: a caption of 80 and a name of 50 give 20 + 80 = 100. Fractions
        // are rounded up below so that the text is not cut.
        const qreal w = 2 * nameBlockPadding + std::max(caption.advanceWidth(), name.advanceWidth());
        const qreal h = lineHeight(caption) + nameBlockSpacing + lineHeight(name);
        return QSize(int(std::ceil(w)), int(std::ceil(h)));
    }
    QSize minimumSizeHint() const override
    {
        const kit::TextLine caption = captionLine();
        // The caption is drawn without truncation, so its width is the floor, and the outer min
        // keeps the minimum from exceeding the natural width. With a caption of 30, a name of 200
        // gives min(40, 200) = 40, and a name of 35 gives min(40, 35) = 35; the padding comes on
        // top.
        const qreal content = std::min(std::max(caption.advanceWidth(), shortestFaceName),
            std::max(caption.advanceWidth(), nameLine(m_faceName).advanceWidth()));
        return QSize(int(std::ceil(2 * nameBlockPadding + content)), sizeHint().height());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const kit::TextLine caption = captionLine();
        const kit::TextLine name = nameLine(m_faceName, nameRoom());
        const qreal total = lineHeight(caption) + nameBlockSpacing + lineHeight(name);
        // Centres the two lines as one block. The drawing points below are baselines, hence the
        // ascent added to each line's top.
        const qreal top = (height() - total) / 2;
        caption.draw(painter, QPointF(nameBlockPadding, top + caption.ascent()));
        name.draw(painter, QPointF(nameBlockPadding, top + lineHeight(caption) + nameBlockSpacing + name.ascent()));
    }

private:
    // Held at 0 for a block narrower than its padding: a width of 15 would otherwise give -5.
    qreal nameRoom() const { return std::max(0.0, width() - 2 * nameBlockPadding); }

    QString m_faceName;
};

// A rule 1 point wide and 24 high in white at 0.1, with 4 points of room on either side.
class TopBarDivider : public QWidget
{
public:
    explicit TopBarDivider(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedSize(9, 24);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRectF(4, 0, 1, 24), white(0.1));
    }
};

DesktopEditorActionButton::Icon appIcon()
{
    return { appIconSize, [](QPainter &painter, const QRectF &rect, const QColor &tint) {
                // The tray's template image (white on clear) stretched into the frame, in the tint.
                const qreal scale = std::max<qreal>(1, painter.device()->devicePixelRatioF());
                // The factor is the frame's width in device pixels over the icon's own width, so
                // the image is rendered at the resolution it is shown at. For the 18-point frame
                // at a ratio of 2 that is 36 over the icon's width.
                QImage image = StatusBarIcon::plainImage(true, scale * rect.width() / StatusBarIcon::size.width());
                // With no image there is nothing to tint, and a painter cannot be opened on a null
                // one.
                if (image.isNull())
                    return;
                QPainter tinter(&image);
                // SourceIn keeps the image's alpha and replaces its colour, so the fill tints the
                // glyph and leaves the clear parts clear.
                tinter.setCompositionMode(QPainter::CompositionMode_SourceIn);
                tinter.fillRect(image.rect(), tint);
                // Painting on the image has to be finished before the image is drawn from.
                tinter.end();
                // Saved so that the smoothing hint does not carry over into the button's later
                // drawing.
                painter.save();
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(rect, image);
                painter.restore();
            } };
}

DesktopEditorActionButton::Icon exitIcon()
{
    return { QSizeF(exitIconPointSize, exitIconPointSize), [](QPainter &painter, const QRectF &rect, const QColor &tint) {
                kit::SymbolConfiguration symbol;
                symbol.pointSize = exitIconPointSize;
                symbol.weight = kit::FontWeight::medium;
                symbol.color = tint;
                kit::Symbols::draw(painter, QStringLiteral("xmark.circle"), rect, symbol);
            } };
}

} // namespace

DesktopEditorTopBarView::DesktopEditorTopBarView(const QString &faceName, const QString &faceId,
    const QString &displayId, UserSettings &settings, ToviraBinding<std::optional<EditorTab>> selectedTab,
    QList<EditorTab> availableTabs, std::function<void()> onOpenApp, std::function<void()> onExit,
    std::function<void()> onResetPosition, std::function<void()> onResetScale, QWidget *parent)
    : QWidget(parent)
    , m_faceId(faceId)
    , m_displayId(displayId)
    , m_settings(settings)
    , m_selectedTab(std::move(selectedTab))
    , m_resetGroupPresence([this] { showResetGroupPresence(); }, 0)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(int(barHorizontalPadding), int(barVerticalPadding), int(barHorizontalPadding),
        int(barVerticalPadding));
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignVCenter);

    m_nameBlock = new FaceNameBlock(faceName, this);
    layout->addWidget(m_nameBlock, 0, Qt::AlignVCenter);
    layout->addWidget(new TopBarDivider(this), 0, Qt::AlignVCenter);

    m_tabBar = new EditorTabBar(m_selectedTab, std::move(availableTabs), false, false, false, this);
    layout->addWidget(m_tabBar, 0, Qt::AlignVCenter);

    m_resetDivider = new TopBarDivider(this);
    layout->addWidget(m_resetDivider, 0, Qt::AlignVCenter);
    // Both resets sit in one container so that they come and go together and scale about a common
    // centre. The divider before it is shown and hidden with it but takes no part in the fade.
    m_resetGroup = new QWidget(this);
    m_resetGroup->setAttribute(Qt::WA_TranslucentBackground);
    auto *resets = new QHBoxLayout(m_resetGroup);
    resets->setContentsMargins(int(resetGroupPadding), 0, int(resetGroupPadding), 0);
    resets->setSpacing(int(resetGroupSpacing));
    m_resetPosition = new TopBarResetButton(kit::tr("Reset Position"),
        QStringLiteral("arrow.up.and.down.and.arrow.left.and.right"), std::move(onResetPosition), m_resetGroup);
    m_resetSize = new TopBarResetButton(kit::tr("Reset Size"), QStringLiteral("arrow.up.left.and.arrow.down.right"),
        std::move(onResetScale), m_resetGroup);
    resets->addWidget(m_resetPosition, 0, Qt::AlignVCenter);
    resets->addWidget(m_resetSize, 0, Qt::AlignVCenter);
    layout->addWidget(m_resetGroup, 0, Qt::AlignVCenter);

    m_actionGroup = new QWidget(this);
    m_actionGroup->setAttribute(Qt::WA_TranslucentBackground);
    auto *actions = new QHBoxLayout(m_actionGroup);
    actions->setContentsMargins(int(actionGroupPadding), 0, int(actionGroupPadding), 0);
    actions->setSpacing(int(actionGroupSpacing));
    m_openApp = new DesktopEditorActionButton(kit::tr("Open Tovira"), appIcon(),
        { QStringLiteral("Ctrl"), QStringLiteral("O") }, white(0.85),
        DesktopEditorActionButton::BackgroundStyle::translucent, std::move(onOpenApp), m_actionGroup);
    m_exit = new DesktopEditorActionButton(kit::tr("Exit edit mode"), exitIcon(), { QStringLiteral("esc") },
        Qt::white, DesktopEditorActionButton::BackgroundStyle::exitRed, std::move(onExit), m_actionGroup);
    actions->addWidget(m_openApp, 0, Qt::AlignVCenter);
    actions->addWidget(m_exit, 0, Qt::AlignVCenter);
    // The key caps take the dark appearance's colours, as the bar's material does.
    ToviraColors::setAppearance(m_actionGroup, kit::Appearance::Name::dark);
    // The action group keeps its ideal width when the bar is short of room.
    m_actionGroup->setFixedWidth(m_actionGroup->sizeHint().width());
    layout->addWidget(m_actionGroup, 0, Qt::AlignVCenter);

    // The first state is set without animation. Tracking starts afterwards, and from then on
    // changes arrive through refresh(true).
    refresh(false);
    track();
}

DesktopEditorTopBarView::~DesktopEditorTopBarView()
{
    // The pending item captures this bar, so it is called off here; its own check of m_lifetime
    // covers the same case.
    if (m_resetGroupRemoval)
        m_resetGroupRemoval->cancel();
}

std::unique_ptr<QWidget> DesktopEditorTopBarView::make(const DesktopEditorRootViews::TopBarInputs &inputs)
{
    // Settings and state are both dereferenced below, so without either there is no bar and the
    // caller gets null.
    if (!inputs.settings || !inputs.state)
        return nullptr;
    DesktopEditorState *state = inputs.state;
    // Writes go through setTabSelection() rather than setActiveTab(), so a click in the tab bar
    // also updates slot editing and reaches the session's handler. The binding holds the bare
    // state pointer, so the state must outlive every use of the bar's binding.
    ToviraBinding<std::optional<EditorTab>> selection { [state] { return state->tabSelection(); },
        [state](const std::optional<EditorTab> &tab) { state->setTabSelection(tab); } };
    return std::make_unique<DesktopEditorTopBarView>(inputs.faceName, inputs.faceId, inputs.displayId,
        *inputs.settings, std::move(selection), inputs.availableTabs, inputs.onOpenApp, inputs.onExit,
        inputs.onResetPosition, inputs.onResetScale);
}

bool DesktopEditorTopBarView::showsResetGroup() const
{
    // isHidden() reports the group's own flag, so the answer holds even before the bar itself is
    // on screen. During the fade-out it is still true.
    return !m_resetGroup->isHidden();
}

QString DesktopEditorTopBarView::displayedFaceName() const
{
    // The cast holds because the constructor stores a FaceNameBlock in this member.
    return static_cast<const FaceNameBlock *>(m_nameBlock)->displayedName();
}

// Brings the reset group in line with the selected tab and the stored offset and scale. There are
// three outcomes: show it, hide it at once, or fade it out and hide it later. It can be called
// repeatedly, also in the middle of a fade.
void DesktopEditorTopBarView::refresh(bool animated)
{
    // A binding without a getter counts as no tab, which keeps the group away.
    const std::optional<EditorTab> tab = m_selectedTab.get ? m_selectedTab.get() : std::nullopt;
    const bool hasOffset = m_settings.hasCustomOffset(m_faceId, m_displayId);
    const bool hasScale = m_settings.hasCustomScale(m_faceId, m_displayId);
    const bool wants = tab == EditorTab::moveResize && (hasOffset || hasScale);
    m_wantsResetGroup = wants;

    if (wants) {
        // A fade-out may still be waiting to hide the group; left in place, it would remove the
        // group just after it was wanted again.
        if (m_resetGroupRemoval) {
            m_resetGroupRemoval->cancel();
            m_resetGroupRemoval.reset();
        }
        // Each button follows its own value: with a custom offset and no custom scale, only the
        // position reset shows.
        m_resetPosition->setVisible(hasOffset);
        m_resetSize->setVisible(hasScale);
        // Must be read before show() below, which clears the flag.
        const bool entering = m_resetGroup->isHidden();
        m_resetDivider->show();
        m_resetGroup->show();
        if (!animated)
            m_resetGroupPresence.setValue(1);
        else if (entering || m_resetGroupPresence.target() < 1) {
            // Only a group that was hidden starts from 0. One caught fading out at, say, 0.4 goes
            // back to 1 from there without a jump, and one already heading for 1 is left alone.
            if (entering)
                m_resetGroupPresence.setValue(0);
            m_resetGroupPresence.animateTo(1, resetGroupTransitionDuration);
        }
    } else if (!animated || m_resetGroup->isHidden()) {
        // Nothing is on screen to fade, or no fade is asked for, so the group takes its final
        // state directly.
        m_resetGroupPresence.setValue(0);
        m_resetDivider->hide();
        m_resetGroup->hide();
    } else if (!m_resetGroupRemoval) {
        // The group fades out where it is, then gives its room back. Its buttons stay as they were.
        m_resetGroupPresence.animateTo(0, resetGroupTransitionDuration);
        // The item runs after the fade, when the bar may be gone, so it holds a weak reference and
        // checks it before touching any member. The condition above keeps a second refresh during
        // the fade from scheduling another removal.
        const std::weak_ptr<int> alive = m_lifetime;
        m_resetGroupRemoval = kit::WorkItem([this, alive] {
            if (!alive.lock())
                return;
            m_resetGroupRemoval.reset();
            m_resetDivider->hide();
            m_resetGroup->hide();
            updateGeometry();
        });
        // The delay equals the fade's duration, so the group keeps its place in the layout until
        // it has become transparent.
        kit::MainQueue::asyncAfter(resetGroupTransitionDuration, *m_resetGroupRemoval);
    }
    // Applied here as well because a button may have been shown or hidden without the presence
    // value changing.
    showResetGroupPresence();
    // The bar's layout keeps the sizes its items had: the group's buttons may have come or gone.
    m_resetGroup->updateGeometry();
    updateGeometry();
}

void DesktopEditorTopBarView::showResetGroupPresence()
{
    // The presence callback is bound in the constructor's initializer list, before the group is
    // built.
    if (!m_resetGroup)
        return;
    // Faded in from transparent and scaled up from 0.92 about the group's centre.
    const qreal t = std::clamp(m_resetGroupPresence.value(), 0.0, 1.0);
    // Runs linearly from the insertion scale to 1: with 0.92, t = 0.5 gives 0.92 + 0.08 × 0.5 =
    // 0.96.
    const qreal scale = resetGroupInsertionScale + (1 - resetGroupInsertionScale) * t;
    const QPointF centre = QRectF(m_resetGroup->rect()).center();
    for (TopBarResetButton *button : { m_resetPosition, m_resetSize })
        if (button)
            button->setTransition(t, scale, centre - QPointF(button->pos()));
}

void DesktopEditorTopBarView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Set when a change arrived while the bar was not visible. Tracking was not renewed then, so
    // both the refresh and the new track() are needed, or the bar would miss later changes.
    if (m_isStale) {
        m_isStale = false;
        refresh(false);
        track();
    }
}

void DesktopEditorTopBarView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The transition is centred on the group's rectangle, so it is worked out again after a
    // resize.
    showResetGroupPresence();
}

// Registers for the next change only; the callback calls track() again after each refresh to keep
// the cycle going.
void DesktopEditorTopBarView::track()
{
    const std::weak_ptr<int> alive = m_lifetime;
    kit::withObservationTracking(
        [this] {
            // The results are dropped, since reading is what registers. These must be the same
            // values refresh() reads, or a change to one of them would leave the bar as it was.
            if (m_selectedTab.get)
                m_selectedTab.get();
            m_settings.hasCustomOffset(m_faceId, m_displayId);
            m_settings.hasCustomScale(m_faceId, m_displayId);
        },
        [this, alive] {
            // Called before the new value is stored: read it on the next turn.
            kit::MainQueue::async([this, alive] {
                // Comes before isVisible(), because the bar may have been destroyed between the
                // change and this turn.
                if (!alive.lock())
                    return;
                // A hidden bar (its window taken down, about to go) reads nothing more until shown again:
                // what it reads may be gone by then.
                if (!isVisible()) {
                    m_isStale = true;
                    return;
                }
                // Refreshing and tracking again happen in the same main-queue turn, so a change
                // made in a later turn finds the bar registered.
                refresh(true);
                track();
            });
        });
}

void DesktopEditorTopBarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The ultra-thin material, dark in either appearance: the bar's glyphs are white.
    painter.fillPath(ToviraShape::capsule(QRectF(rect())), ToviraPanelSurface::materialFill(kit::Appearance::Name::dark, false));
}
