/*
 * Draws one clock face's card and turns clicks, hover and menu choices on it into the callbacks
 * its owner passed in a Value. A new Value goes through apply(), which makes, refreshes or drops
 * the live preview and the edit bar, then lays out and repaints. While the card is hovered the
 * preview widget keeps its place, and the chrome above it draws an enlarged still of it; the heart
 * and the edit bar follow the enlarged rectangle. At rest the chrome comes from a picture cache
 * shared by the cards, and the text is kept as a picture per card, each found by a key of what its
 * drawing reads.
 */
#include "mainwindow/face_card_view.h"

#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"
#include "kit/accessibility_settings.h"
#include "kit/graphics/symbols.h"
#include "kit/localization.h"
#include "kit/text/text_block.h"
#include "kit/text/text_line.h"
#include "kit/widgets/cursor_stack.h"
#include "mainwindow/app_view.h"
#include "pickers/favorite_heart_button.h"
#include "settings/settings_value_types.h"
#include "settings/user_settings.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_panel_surface.h"
#include "ui/tovira_plain_button_style.h"
#include "ui/tovira_shape.h"

#include <QAccessible>
#include <QCache>
#include <QDataStream>
#include <QIODevice>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>

#include <cmath>
#include <memory>

namespace {

constexpr qreal stackSpacing = 12; // preview area to text block
constexpr qreal textTopInset = 2;
// Taken off both sides when the text is painted. It has no part in the card's height, unlike the
// vertical insets and spacings, which textBlockRect() and heightForWidth() both add up.
constexpr qreal textSideInset = 6;
constexpr qreal textSpacing = 5;
constexpr qreal titleGap = 6;

kit::Appearance::Name appearanceOf(const QWidget *widget)
{
    return ToviraColors::appearanceOf(widget);
}

kit::TextAttributes attributes(qreal size, qreal weight, const QColor &color)
{
    kit::TextAttributes result;
    result.font = kit::Font::systemFont(size, weight);
    result.foregroundColor = color;
    return result;
}

kit::TextLine textLine(const QString &text, qreal size, qreal weight, const QColor &color)
{
    return kit::TextLine(kit::AttributedString(text, attributes(size, weight, color)));
}

qreal lineHeight(const kit::TextLine &line)
{
    return line.ascent() + line.descent() + line.leading();
}

// The tagline: at most two lines, cut after the second.
kit::TextBlock taglineBlock(const QString &text, qreal width, const QColor &color)
{
    // paintText() passes the block's width less its side insets, which can be zero or negative on
    // a very narrow card, so the width is raised to at least 1.
    kit::TextBlockOptions options;
    options.maximumLineCount = 2;
    return kit::TextBlock(kit::AttributedString(text, attributes(11, kit::FontWeight::regular, color)),
        std::max<qreal>(width, 1), options);
}

// Every card reserves two tagline lines, whatever its tagline.
qreal reservedTaglineHeight()
{
    // Measured once and kept for the life of the process. Two blank lines give the height that any
    // tagline gets, so cards with none, one or two lines come out equally tall.
    static const qreal height
        = taglineBlock(QStringLiteral(" \n "), 200, Qt::transparent).size().height();
    return height;
}

qreal titleRowHeight()
{
    // Measured in bold, the weight of a selected card's name, and used for the medium weight too:
    // selecting a card does not move its tagline.
    static const qreal height = lineHeight(textLine(QStringLiteral("Ag"), 14, kit::FontWeight::bold, Qt::black));
    return height;
}

// The platform's user-chosen accent colour.
// Device pixels per point where the painter draws: a render() into a denser image than the screen draws at
// the image's density, which the widget's own ratio does not tell.
qreal deviceScale(const QPainter &painter)
{
    // On a screen or image with two pixels per point this gives 2. The absolute value covers a
    // mirrored painter, and a zero, as under a quarter turn, falls back to 1 because the result
    // sizes pictures.
    const qreal scale = std::abs(painter.deviceTransform().m11());
    return scale > 0 ? scale : 1.0;
}

QColor systemAccent(const QWidget *widget)
{
    // The Active group is named outright, so the colour stays the same when the window loses
    // focus.
    return widget->palette().color(QPalette::Active, QPalette::Highlight);
}

QIcon symbolIcon(const QString &name, const QColor &color)
{
    // 32 pixels at a ratio of 2 make a 16 point icon; the 14 point symbol sits in it with a margin
    // of 1 point on each side.
    QPixmap pixmap(QSize(32, 32));
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    kit::SymbolConfiguration configuration;
    configuration.pointSize = 14;
    configuration.color = color;
    kit::Symbols::draw(painter, name, QRectF(1, 1, 14, 14), configuration);
    return QIcon(pixmap);
}

qreal mix(qreal from, qreal to, qreal t)
{
    return from + (to - from) * t;
}

// Cost in kilobytes: a handful of card pictures.
QCache<QByteArray, QPixmap> &chromePictures()
{
    // The limit is 24 MB in the kilobyte units that paintChrome() counts. A 300 by 260 point card
    // at a scale of 2 costs 600 * 520 * 4 / 1024 = 1218, so about twenty such pictures fit before
    // the least recently used ones go.
    static QCache<QByteArray, QPixmap> pictures(24 * 1024);
    return pictures;
}

} // namespace

// ---- The preview's frame, drawn over the preview ---------------------------------------------------------

// Over the preview (never taking the pointer): the rounded clip, the placeholder or the lifted picture,
// the lift's shadow, the border with its glow, and the "Active" badge.
class FaceCardView::Chrome : public QWidget
{
public:
    explicit Chrome(FaceCardView *card)
        : QWidget(card)
        , m_card(card)
    {
        // The chrome covers the whole card, so without this it would take the presses meant for
        // the card underneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        m_card->paintChrome(painter);
    }

private:
    FaceCardView *m_card;
};

// The selected card's edit bar: a pencil and "Edit" on the translucent material along the preview's
// bottom edge, within its rounded corners.
class FaceCardView::EditBar : public ToviraPlainButtonStyle
{
public:
    explicit EditBar(FaceCardView *card)
        : ToviraPlainButtonStyle(card)
        , m_hover(this, 0.0)
    {
        setObjectName(QStringLiteral("faceCardEditBar"));
        setAccessibleName(kit::tr("Edit"));
        connect(this, &ToviraPlainButtonStyle::hoveredChanged, this, [this](bool hovered) {
            // The card deletes the bar as its own destruction ends, and the bar may still report a hover
            // then: only a card that is still one (not yet down to its QWidget part) records it.
            if (auto *card = qobject_cast<FaceCardView *>(parent()))
                card->m_isFooterHovered = hovered;
            // The bar's own fade ignores Reduce Motion.
            m_hover.animateTo(hovered ? 1.0 : 0.0, FaceCardView::hoverAnimation);
        });
    }

    // The preview area in the bar's coordinates, for the rounded clip.
    void setClipRect(const QRectF &rect)
    {
        // The rectangle is the whole lifted preview, not the bar's own strip, so its top lies
        // above the bar at a negative y. That way the clip rounds the bar's lower corners along
        // the preview's and leaves its upper edge straight.
        m_clip = rect;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(ToviraShape::roundedRect(m_clip, FaceCardView::cornerRadius));
        const qreal hover = m_hover.value();
        QColor fill = ToviraPanelSurface::materialFill(kit::Appearance::Name::dark, false);
        // Scales the material's own opacity: 85 % of it at rest, 92.5 % halfway through the fade,
        // all of it when hovered.
        fill.setAlphaF(float(fill.alphaF() * mix(0.85, 1.0, hover)));
        painter.fillRect(rect(), fill);

        const QColor foreground = QColor::fromRgbF(1, 1, 1, float(mix(0.88, 1.0, hover)));
        const kit::TextLine label = textLine(kit::tr("Edit"), 11, kit::FontWeight::medium, foreground);
        const qreal iconSide = 10;
        const qreal spacing = 4;
        // Icon, gap and label are centred as one group, so a longer translation of the label moves
        // the pencil to the left.
        const qreal contentWidth = iconSide + spacing + label.advanceWidth();
        const qreal left = (width() - contentWidth) / 2;
        const qreal middle = height() / 2.0;
        kit::SymbolConfiguration configuration;
        configuration.pointSize = iconSide;
        configuration.weight = kit::FontWeight::semibold;
        configuration.color = foreground;
        kit::Symbols::draw(painter, QStringLiteral("pencil"), QRectF(left, middle - iconSide / 2, iconSide, iconSide),
            configuration);
        // Centres the glyphs rather than the baseline: with an ascent of 10 and a descent of 3 the
        // baseline lies 3.5 below the middle, and the text reaches 6.5 to either side of it.
        const qreal baseline = middle + (label.ascent() - label.descent()) / 2;
        label.draw(painter, QPointF(left + iconSide + spacing, baseline));
    }

private:
    ToviraFade m_hover;
    QRectF m_clip;
};

// ---- Accessibility ---------------------------------------------------------------------------------------

// The card as one button; its parts (preview, heart, edit bar) are not exposed.
class FaceCardAccessible : public QAccessibleWidget
{
public:
    explicit FaceCardAccessible(FaceCardView *card)
        : QAccessibleWidget(card, QAccessible::Button)
    {
        addControllingSignal(QStringLiteral("destroyed()"));
    }

    QString text(QAccessible::Text t) const override
    {
        // Name and description are built from the card's current value at each request; the other
        // kinds of text fall back to the base class.
        switch (t) {
        case QAccessible::Name:
            return card()->accessibilityLabel();
        case QAccessible::Description:
            return FaceCardView::accessibilityHint();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = card()->value().isSelected;
        s.focusable = false;
        return s;
    }

    // The card has child widgets, so the four child queries are overridden together: a count of
    // none beside a child that could still be found by index or position would contradict itself.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override { return { pressAction() }; }
    void doAction(const QString &name) override
    {
        // A press by assistive technology runs the same callback as a click. Other action names,
        // and a card without that callback, do nothing.
        if (name == pressAction() && card()->value().onSelect)
            card()->value().onSelect();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // The cast holds because the factory below builds this interface for FaceCardView objects and
    // nothing else.
    FaceCardView *card() const { return static_cast<FaceCardView *>(widget()); }
};

namespace {

QAccessibleInterface *faceCardAccessibleFactory(const QString &className, QObject *object)
{
    // Qt asks by class name, so this string has to follow the class if it is renamed; otherwise
    // the card would silently get a generic interface. A null result leaves other classes to the
    // remaining factories.
    if (className == QLatin1String("FaceCardView") && object && object->isWidgetType())
        return new FaceCardAccessible(static_cast<FaceCardView *>(object));
    return nullptr;
}

void installAccessibleFactory()
{
    // The initialiser of a function's static runs once, so the first card installs the factory and
    // later cards pass straight through.
    static const bool installed = [] {
        QAccessible::installFactory(faceCardAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

// ---- The card --------------------------------------------------------------------------------------------

FaceCardView::FaceCardView(
    Value value, QWidget *parent, UserSettings *settings, FacePreviewEnvironment previewEnvironment)
    : QWidget(parent)
    , m_value(std::move(value))
    , m_settings(settings)
    , m_previewEnvironment(previewEnvironment)
    , m_hover([this] {
        // As the fade moves, the lifted rectangle changes size: the heart and the edit bar have to
        // be placed again, and the chrome has to redraw the picture at the new scale.
        layoutParts();
        if (m_chrome)
            m_chrome->update();
    }, 0.0)
{
    installAccessibleFactory();
    setObjectName(QStringLiteral("faceCard"));
    // Makes Qt send the HoverEnter and HoverMove events from which event() works out whether the
    // pointer is over the preview. Without it the card would not lift.
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Layouts ask heightForWidth() when the policy says so. The height follows from the preview's
    // aspect ratio, so it cannot be chosen freely.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The chrome and the heart have to exist before apply() runs, since it and layoutParts() use
    // both without a null check. The preview and the edit bar are made in apply(), as the value
    // calls for them.
    m_chrome = new Chrome(this);
    m_heart = new FavoriteHeartButton(m_value.isFavorite, QString(), {}, this);
    ToviraColors::repaintOnAppearanceChange(this);
    apply();
}

FaceCardView::~FaceCardView()
{
    // A card can be destroyed with the pointer still over it, before any Leave or Hide took its
    // cursor off the stack.
    if (m_cursorPushed)
        kit::CursorStack::pop(this);
}

UserSettings &FaceCardView::settings() const
{
    return m_settings ? *m_settings : UserSettings::shared();
}

void FaceCardView::update(Value value)
{
    // The value is replaced as a whole: a field the caller leaves at its default is reset, not
    // kept.
    m_value = std::move(value);
    apply();
}

void FaceCardView::apply()
{
    // A value without a face is allowed; the heart then gets an empty name.
    const QString name = m_value.face ? m_value.face->name() : QString();
    m_heart->setValue(m_value.isFavorite, name, m_value.onToggleFavorite);

    if (m_value.suppressPreviewRendering) {
        // Suppression frees the preview at once, and the guarded pointer then reads as null, so
        // the chrome paints the placeholder and a later value without suppression builds a new
        // preview. A value that has no face but is not suppressed reaches neither branch and
        // leaves an existing preview as it was.
        delete m_preview.data();
        m_liftImage = QPixmap();
    } else if (m_value.face) {
        // The preview draws an instance of its own; this one only names the face.
        if (!m_previewFace || m_previewFace->id() != m_value.face->id()) {
            // The instance is replaced when the id changes and not for other changes of the value,
            // so a new tagline or favourite state keeps the face that is already being drawn.
            const FaceRegistry &registry
                = m_previewEnvironment.registry ? *m_previewEnvironment.registry : FaceRegistry::shared();
            m_previewFace = registry.makeFace(m_value.face->id());
        }
        const FacePreviewView::Value preview = previewValue();
        if (m_preview) {
            m_preview->update(preview);
        } else {
            m_preview = new FacePreviewView(preview, this, m_previewEnvironment);
            // The card takes every click: the preview never sees the pointer.
            m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
            // The lifted picture is a copy of the preview: a change of the preview's drawing makes it
            // stale. Not any paint of it: repainting the chrome over it repaints it too.
            if (kit::LayerWindow *host = m_preview->hostWindow()) {
                connect(host, &kit::LayerWindow::drawingDidChange, this, [this] {
                    // Changes reported while the picture is being taken are ignored, as they come
                    // from the very render that makes it.
                    if (m_renderingPicture)
                        return;
                    m_liftImage = QPixmap();
                    // At rest the picture is not shown, so dropping it is enough. While the card
                    // is lifted the chrome must repaint, and that paint takes the new picture.
                    if (m_hover.value() > 0)
                        m_chrome->update();
                });
            }
            m_preview->show();
        }
    }

    if (m_value.isSelected && !m_editBar) {
        m_editBar = new EditBar(this);
        connect(m_editBar, &QAbstractButton::clicked, this, [this] {
            // The callback is looked up at the click, so a bar that outlives several updates calls
            // the latest one.
            if (m_value.onPreview)
                m_value.onPreview();
        });
        m_editBar->show();
    } else if (!m_value.isSelected && m_editBar) {
        // Cleared by hand because a bar deleted under the pointer may not get to report that the
        // hover ended.
        m_isFooterHovered = false;
        delete m_editBar.data();
    }
    setAccessibleName(accessibilityLabel());
    setAccessibleDescription(accessibilityHint());
    // Parts made above have no geometry yet, so layout comes after they are created and before the
    // repaint.
    layoutParts();
    // Named with its class because this class has an update() of its own, which takes a Value.
    QWidget::update();
    m_chrome->update();
}

FacePreviewView::Value FaceCardView::previewValue() const
{
    // The face is the card's own instance, not the one in the value. Callers run this once a
    // preview exists or is about to be made, when that instance has been set.
    FacePreviewView::Value preview;
    preview.face = m_previewFace;
    preview.backgroundCacheKey = m_value.backgroundCacheKey;
    preview.displayId = m_value.previewDisplayId;
    preview.galleryPreviewPreset = m_value.previewBackgroundPreset;
    preview.galleryPreviewCustomSolidColor = m_value.previewCustomSolidColor;
    preview.galleryPreviewCustomGradientStartColor = m_value.previewCustomGradientStartColor;
    preview.galleryPreviewCustomGradientEndColor = m_value.previewCustomGradientEndColor;
    preview.galleryPreviewCustomGradientAngle = m_value.previewCustomGradientAngle;
    preview.galleryPreviewContentColorMode = m_value.previewContentColorMode;
    preview.galleryPreviewCustomContentColor = m_value.previewCustomContentColor;
    preview.rendersBackground = true;
    preview.showsComplicationSlotHighlights = false;
    const UserSettings &store = settings();
    preview.complicationRevision = store.complicationConfigRevision();
    // Read so that a colour change re-evaluates the card.
    store.faceColorConfigRevision();
    preview.clockLanguageToken = rawValue(store.clockLanguage());
    // Unsigned arithmetic: wraps at the top.
    preview.liveRefreshToken = uint(m_value.refreshToken + m_appearToken);
    return preview;
}

QAbstractButton *FaceCardView::editBar() const
{
    return m_editBar.data();
}

void FaceCardView::setPreviewOnScreen(bool onScreen)
{
    // Only the change from off to on screen has an effect beyond the flag; repeated reports of the
    // same state end here.
    if (onScreen == m_previewOnScreen)
        return;
    m_previewOnScreen = onScreen;
    if (!onScreen)
        return;
    // The counter is added to the caller's refresh token. With a refresh token of 5, the third
    // appearance sends 8 where the second sent 7, so the preview sees a new value though the
    // caller changed nothing. The count moves on even while there is no preview, and the next one
    // built starts from it.
    ++m_appearToken;
    if (m_preview)
        m_preview->update(previewValue());
}

// ---- Geometry --------------------------------------------------------------------------------------------

QRectF FaceCardView::previewRect() const
{
    // The margin on each side leaves room for the preview to grow on hover. A card narrower than
    // both margins gets a width of 0, and the chrome then draws nothing.
    const qreal width = std::max<qreal>(this->width() - 2 * liftMargin, 0);
    return QRectF(liftMargin, liftMargin, width, width / aspectRatio);
}

QRectF FaceCardView::textBlockRect() const
{
    const QRectF preview = previewRect();
    // Made of fixed parts, so it is the same for every value, with or without a tagline or a "New"
    // badge.
    const qreal height = textTopInset + titleRowHeight() + textSpacing + reservedTaglineHeight();
    return QRectF(preview.left(), preview.bottom() + stackSpacing, preview.width(), height);
}

qreal FaceCardView::liftScale() const
{
    return mix(1.0, hoverScale, m_hover.value());
}

QRectF FaceCardView::liftedPreviewRect() const
{
    const QRectF preview = previewRect();
    const qreal scale = liftScale();
    // Grows around the centre, so each side moves by half the increase: 280 points at a scale of
    // 1.02 would gain 5.6 in width, 2.8 on either side. The margin around the preview has to hold
    // that, or the card's edge cuts the picture.
    QRectF lifted(0, 0, preview.width() * scale, preview.height() * scale);
    lifted.moveCenter(preview.center());
    return lifted;
}

QPainterPath FaceCardView::focusRingPath() const
{
    return ToviraShape::roundedRect(liftedPreviewRect(), cornerRadius);
}

bool FaceCardView::hasHeightForWidth() const
{
    return true;
}

int FaceCardView::heightForWidth(int width) const
{
    // Has to add up the same terms as previewRect() and textBlockRect(): a term missing here makes
    // the card too short, and paintEvent() then cuts the text at its lower edge. Rounding up, say
    // from 250.2 to 251, avoids the same cut.
    const qreal inner = std::max<qreal>(width - 2 * liftMargin, 0);
    const qreal height = inner / aspectRatio + stackSpacing + textTopInset + titleRowHeight() + textSpacing
        + reservedTaglineHeight();
    return int(std::ceil(height + 2 * liftMargin));
}

QSize FaceCardView::sizeHint() const
{
    // A preview 280 points wide plus its margins; the height is derived, so the hint agrees with
    // heightForWidth().
    const int width = int(280 + 2 * liftMargin);
    return QSize(width, heightForWidth(width));
}

void FaceCardView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void FaceCardView::layoutParts()
{
    // Runs on a new value, a resize and hover changes. The preview takes the resting rectangle,
    // not the lifted one, so hovering does not resize it and make it draw afresh.
    const QRectF preview = previewRect();
    if (m_preview && m_preview->geometry() != preview.toRect())
        m_preview->setGeometry(preview.toRect());
    m_chrome->setGeometry(rect());
    // The calls to raise() set the stacking from the bottom up: preview, chrome, heart, edit bar.
    // The chrome has to lie over the preview to cover its corners, and below the controls so as
    // not to paint over them.
    m_chrome->raise();
    // The heart and the bar ride on the lifted picture.
    const QRectF lifted = liftedPreviewRect();
    // The heart's widget is larger than the heart by the room for its shadow. Taking the margins
    // off places the visible heart, not the widget's edge, at the inset from the corner.
    const QMargins margins = FavoriteHeartButton::shadowMargins();
    const QPointF heartTopLeft(lifted.right() - overlayInset - FavoriteHeartButton::side - margins.left(),
        lifted.top() + overlayInset - margins.top());
    m_heart->move(heartTopLeft.toPoint());
    m_heart->raise();
    if (m_editBar) {
        // Left and right are rounded each on its own, and the width is their difference. Edges at
        // 10.4 and 290.6 give 10 and 291, a width of 281; rounding the width of 280.2 instead
        // would stop the bar one point short.
        const int left = qRound(lifted.left());
        const int bottom = qRound(lifted.bottom());
        const QRect bar(left, bottom - int(editBarHeight), qRound(lifted.right()) - left, int(editBarHeight));
        m_editBar->setGeometry(bar);
        m_editBar->setClipRect(lifted.translated(-bar.topLeft()));
        m_editBar->raise();
    }
}

// ---- Drawing ---------------------------------------------------------------------------------------------

void FaceCardView::paintChrome(QPainter &painter)
{
    // At rest, cards of one size and state draw the same chrome: one picture of it serves them all, so a
    // scroll blends pictures rather than stroking and blurring outlines for every card in every frame.
    if (m_hover.value() > 0 || m_renderingPicture) {
        // A lifted card's chrome changes with the fade and contains that card's own preview, so a
        // shared picture could not serve it.
        paintChromeDirectly(painter);
        return;
    }
    const kit::Appearance::Name appearance = appearanceOf(this);
    const qreal scale = deviceScale(painter);
    // The key has to hold whatever paintChromeDirectly() reads at rest, down to the badge's
    // translated text; a value left out would let one card show another's chrome. The face is not
    // part of it, because at rest the preview shows through from below.
    QByteArray key;
    {
        QDataStream stream(&key, QIODevice::WriteOnly);
        stream << size() << scale << int(appearance) << previewRect() << liftedPreviewRect() << bool(m_preview)
               << m_value.suppressPreviewRendering << m_value.isSelected
               << ToviraColors::accent(appearance).rgba64().toArgb32()
               << AppView::windowColor(appearance).rgba64().toArgb32() << kit::tr("Active");
    }
    QCache<QByteArray, QPixmap> &pictures = chromePictures();
    if (const QPixmap *picture = pictures.object(key)) {
        painter.drawPixmap(QPointF(0, 0), *picture);
        return;
    }
    auto picture = std::make_unique<QPixmap>(size() * scale);
    picture->setDevicePixelRatio(scale);
    picture->fill(Qt::transparent);
    {
        // The inner scope ends this painter before the picture is drawn with or handed to the
        // cache.
        QPainter offscreen(picture.get());
        offscreen.setRenderHint(QPainter::Antialiasing);
        paintChromeDirectly(offscreen);
    }
    // Drawn before the insertion, because the cache takes ownership and deletes the picture at
    // once if its cost is above the limit.
    painter.drawPixmap(QPointF(0, 0), *picture);
    const qsizetype cost = std::max<qsizetype>(qsizetype(picture->width()) * picture->height() * 4 / 1024, 1);
    pictures.insert(key, picture.release(), cost);
}

qsizetype FaceCardView::cachedChromePictureCount()
{
    return chromePictures().size();
}

void FaceCardView::removeCachedChromePictures()
{
    // Empties the cache for all cards, as it is shared; each card's next paint at rest draws its
    // chrome anew.
    chromePictures().clear();
}

void FaceCardView::paintChromeDirectly(QPainter &painter)
{
    const kit::Appearance::Name appearance = appearanceOf(this);
    const QRectF preview = previewRect();
    if (preview.isEmpty())
        return;
    const qreal hover = m_hover.value();
    const QRectF lifted = liftedPreviewRect();
    const QPainterPath shape = ToviraShape::roundedRect(lifted, cornerRadius);

    // The preview is a rectangle: its corners outside the rounded clip take the window's colour.
    if (m_preview) {
        // The corners are those of the resting rectangle, since the preview widget beneath stays
        // that size even while the lifted picture is larger. They are filled first, so that the
        // shadow and the picture come out on top.
        QPainterPath corners;
        corners.addRect(preview);
        corners = corners.subtracted(ToviraShape::roundedRect(preview, cornerRadius));
        painter.fillPath(corners, AppView::windowColor(appearance));
    }

    // Opacity and lengths follow the fade: halfway through, the shadow has an opacity of 0.07 and
    // lengths of 3 and 1.5.
    if (hover > 0)
        ToviraShape::drawShadow(painter, shape, QColor::fromRgbF(0, 0, 0, float(0.14 * hover)), 6 * hover, 3 * hover);

    // The clip is confined to the picture or placeholder. Left in place, it would cut off the glow
    // and the outer half of the border, which reach beyond the shape.
    painter.save();
    painter.setClipPath(shape);
    if (m_value.suppressPreviewRendering || !m_preview) {
        painter.fillPath(shape, QColor::fromRgbF(0, 0, 0, 0.22f));
        ToviraShape::fillAndRim(painter, shape, QColor(), ToviraColors::primary(appearance, 0.06), 0.5);
    } else if (hover > 0) {
        // Taken at the first lifted paint that finds none, so a card that is not hovered does not
        // pay for it. Setting the hover state or a change in the preview's drawing empties it
        // again.
        if (m_liftImage.isNull())
            m_liftImage = previewPicture();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The source rectangle is in the picture's own pixels, while the target is in points;
        // passing the size in points would show just the upper left part on a dense screen.
        painter.drawPixmap(lifted, m_liftImage, QRectF(m_liftImage.rect()));
    }
    painter.restore();

    // The border and its glow.
    const QColor accent = ToviraColors::accent(appearance);
    if (m_value.isSelected) {
        // The border is turned into a ring 2 points wide, and the glow is cast by that ring rather
        // than by the filled card.
        QPainterPathStroker stroker;
        stroker.setWidth(2);
        QColor glow = accent;
        glow.setAlphaF(0.24f);
        ToviraShape::drawShadow(painter, stroker.createStroke(shape), glow, 6, 0);
        ToviraShape::fillAndRim(painter, shape, QColor(), accent, 2);
    } else {
        // The plain border darkens with the lift: opacity 0.06 at rest, 0.10 halfway, 0.14 when
        // fully hovered.
        ToviraShape::fillAndRim(painter, shape, QColor(), ToviraColors::primary(appearance, mix(0.06, 0.14, hover)), 0.5);
    }

    if (m_value.isSelected)
        paintActiveBadge(painter, lifted, accent);
}

QPixmap FaceCardView::previewPicture()
{
    // The preview as it shows now, at the screen's pixel density, drawn through its children as a paint
    // of the window would draw them.
    const qreal scale = devicePixelRatioF();
    // Needs a live preview; the caller gets here only after checking for one.
    QPixmap picture(m_preview->size() * scale);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    // Held for exactly the length of the render, so that the drawing-change handler set up in
    // apply() can tell this render from a real change.
    m_renderingPicture = true;
    m_preview->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    m_renderingPicture = false;
    return picture;
}

void FaceCardView::paintActiveBadge(QPainter &painter, const QRectF &lifted, const QColor &accent)
{
    const QColor foreground = QColor::fromRgbF(0, 0, 0, 0.82f);
    const kit::TextLine label = textLine(kit::tr("Active"), 10, kit::FontWeight::bold, foreground);
    const qreal iconSide = 9;
    const qreal spacing = 5;
    // The badge fits its text: a label 34 wide and 12 high gives 9 + 9 + 5 + 34 + 9 = 66 by 4 + 12
    // + 4 = 20. The icon's side is the least height of the content.
    const qreal contentHeight = std::max(iconSide, lineHeight(label));
    const QRectF badge(lifted.left() + overlayInset, lifted.top() + overlayInset,
        9 + iconSide + spacing + label.advanceWidth() + 9, 4 + contentHeight + 4);
    const QPainterPath capsule = ToviraShape::capsule(badge);
    QColor shadowColor = accent;
    shadowColor.setAlphaF(0.22f);
    ToviraShape::drawShadow(painter, capsule, shadowColor, 6, 2);
    ToviraShape::fillAndRim(painter, capsule, accent, QColor::fromRgbF(1, 1, 1, 0.2f), 0.5);
    const qreal middle = badge.center().y();
    kit::SymbolConfiguration configuration;
    configuration.pointSize = iconSide;
    configuration.weight = kit::FontWeight::bold;
    configuration.color = foreground;
    kit::Symbols::draw(painter, QStringLiteral("checkmark"),
        QRectF(badge.left() + 9, middle - iconSide / 2, iconSide, iconSide), configuration);
    label.draw(painter, QPointF(badge.left() + 9 + iconSide + spacing, middle + (label.ascent() - label.descent()) / 2));
}

QByteArray FaceCardView::textKey(qreal scale) const
{
    // Lists what paintText() depends on: a new input there has to be added here, or the card keeps
    // showing its old text picture.
    const kit::Appearance::Name appearance = appearanceOf(this);
    QByteArray key;
    QDataStream stream(&key, QIODevice::WriteOnly);
    stream << textBlockRect() << scale << int(appearance) << m_value.isNew << m_value.isSelected
           << (m_value.face ? m_value.face->name() : QString()) << m_value.tagline
           << ToviraColors::accent(appearance).rgba64().toArgb32()
           << ToviraColors::primary(appearance).rgba64().toArgb32()
           << ToviraColors::secondary(appearance).rgba64().toArgb32() << kit::tr("New");
    // The system accent colours only the "New" badge, so cards without one need not redraw their
    // text when it changes.
    if (m_value.isNew)
        stream << systemAccent(this).rgba64().toArgb32();
    return key;
}

void FaceCardView::paintEvent(QPaintEvent *)
{
    // The text block's whole points, so that the picture lands on whole pixels.
    const QRect area = textBlockRect().toAlignedRect() & rect();
    if (area.isEmpty())
        return;
    QPainter painter(this);
    const qreal scale = deviceScale(painter);
    const QByteArray key = textKey(scale);
    // Paints caused by the hover or by the chrome above find the same key and reuse the picture,
    // so the text is laid out again only after a real change.
    if (key != m_textPictureKey || m_textPicture.isNull()) {
        QPixmap picture(area.size() * scale);
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::transparent);
        {
            QPainter offscreen(&picture);
            // paintText() works in the card's coordinates; the shift brings the text area's corner
            // to the picture's origin.
            offscreen.translate(-area.topLeft());
            paintText(offscreen);
        }
        m_textPicture = picture;
        m_textPictureKey = key;
    }
    painter.drawPixmap(area.topLeft(), m_textPicture);
}

void FaceCardView::paintText(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const kit::Appearance::Name appearance = appearanceOf(this);
    const QRectF block = textBlockRect().adjusted(textSideInset, textTopInset, -textSideInset, 0);
    const QColor accent = ToviraColors::accent(appearance);

    // Title row: the name, a flexible space, the "New" badge.
    qreal badgeWidth = 0;
    if (m_value.isNew) {
        const QColor system = systemAccent(this);
        const kit::TextLine badgeText = textLine(kit::tr("New"), 10, kit::FontWeight::semibold, system);
        // Six points of padding on each side: a text 20 wide makes a badge of 32.
        badgeWidth = 6 + badgeText.advanceWidth() + 6;
        const qreal badgeHeight = 2 + lineHeight(badgeText) + 2;
        const QRectF badge(block.right() - badgeWidth, block.top() + (titleRowHeight() - badgeHeight) / 2,
            badgeWidth, badgeHeight);
        QColor fill = system;
        fill.setAlphaF(0.15f);
        painter.fillPath(ToviraShape::capsule(badge), fill);
        badgeText.draw(painter, QPointF(badge.left() + 6, badge.top() + 2 + badgeText.ascent()));
    }
    const QString name = m_value.face ? m_value.face->name() : QString();
    // The name gets what the badge leaves. Under a preview 280 wide the block is 268, and a badge
    // of 32 with the gap of 6 leaves 230; a longer name is cut at its end. The floor of 1 keeps
    // the width positive on a very narrow card.
    const qreal nameWidth = std::max<qreal>(block.width() - (badgeWidth > 0 ? badgeWidth + titleGap : 0), 1);
    const kit::AttributedString nameString(name,
        m_value.isSelected ? attributes(14, kit::FontWeight::bold, accent)
                           : attributes(14, kit::FontWeight::medium, ToviraColors::primary(appearance)));
    const kit::TextLine title(nameString, nameWidth, kit::TruncationMode::tail);
    // Centres the line in a row measured for the bold weight, then goes down by the ascent,
    // because drawing starts at the baseline.
    title.draw(painter, QPointF(block.left(), block.top() + (titleRowHeight() - lineHeight(title)) / 2 + title.ascent()));

    // Without a tagline nothing is drawn, but its two lines stay reserved in the layout.
    if (!m_value.tagline.isEmpty()) {
        const kit::TextBlock tagline
            = taglineBlock(m_value.tagline, block.width(), ToviraColors::secondary(appearance));
        tagline.draw(painter, QPointF(block.left(), block.top() + titleRowHeight() + textSpacing));
    }
}

// ---- Pointer ---------------------------------------------------------------------------------------------

bool FaceCardView::isInClickArea(QPointF point) const
{
    // Uses the resting preview, so the clickable area does not change with the lift. The gap of 12
    // points between preview and text belongs to neither and takes no click.
    return previewRect().contains(point) || textBlockRect().contains(point);
}

void FaceCardView::setHovered(bool hovered)
{
    // Hover moves arrive for each motion of the pointer; without this test each would discard the
    // picture and restart the fade.
    if (hovered == m_isHovered)
        return;
    m_isHovered = hovered;
    // Dropped on both entering and leaving, so the lift starts, and the fade back runs, from the
    // preview as it looks now.
    m_liftImage = QPixmap();
    // Under Reduce Motion the duration is 0, so the card changes state without an animation.
    m_hover.animateTo(hovered ? 1.0 : 0.0, kit::AccessibilitySettings::reduceMotion() ? 0.0 : hoverAnimation);
    layoutParts();
    m_chrome->update();
}

bool FaceCardView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        // The flag pairs each push with one pop. A Leave followed by a Hide pops once, and a card
        // hidden without a Leave still gives its cursor back.
        if (!m_cursorPushed) {
            kit::CursorStack::push(this, Qt::PointingHandCursor);
            m_cursorPushed = true;
        }
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        if (m_cursorPushed) {
            kit::CursorStack::pop(this);
            m_cursorPushed = false;
        }
        setHovered(false);
        break;
    case QEvent::HoverMove:
    case QEvent::HoverEnter: {
        const auto *hover = static_cast<QHoverEvent *>(event);
        // Tested against the lifted preview, so the edge does not slip out from under the pointer
        // as the card grows. The text block is clickable, but being over it does not lift the
        // card.
        const QPointF at = hover->position();
        // The heart and the edit bar lie on the preview: over them the preview stays hovered.
        setHovered(liftedPreviewRect().contains(at));
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

void FaceCardView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isInClickArea(event->position())) {
        // An ignored event goes on to the parent widget, so other buttons and presses in the
        // margins are not swallowed here.
        event->ignore();
        return;
    }
    m_pressInside = true;
    m_doubleClickPending = false;
}

void FaceCardView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isInClickArea(event->position())) {
        event->ignore();
        return;
    }
    // Qt sends the double click in place of the second press, so the press has to be recorded here
    // too or the release that follows would be ignored.
    m_pressInside = true;
    m_doubleClickPending = true;
}

void FaceCardView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressInside) {
        event->ignore();
        return;
    }
    // Both flags are cleared before the position is checked, so a release outside the click area
    // cancels the click and leaves nothing behind for the next one.
    m_pressInside = false;
    const bool doubleClick = std::exchange(m_doubleClickPending, false);
    if (!isInClickArea(event->position()))
        return;
    // Copies: an action may replace this card's value (or the card).
    const std::function<void()> select = m_value.onSelect;
    const std::function<void()> preview = m_value.onPreview;
    // A double click arrives as press, release, double click, release. The first release selects;
    // the second selects again and then opens the preview, so the card is selected by the time the
    // preview callback runs.
    if (select)
        select();
    if (doubleClick && preview)
        preview();
}

std::unique_ptr<QMenu> FaceCardView::makeContextMenu()
{
    // Made without a parent: the caller owns it, and the card's destruction does not take it
    // along.
    auto menu = std::make_unique<QMenu>();
    const QColor iconColor = ToviraColors::primary(appearanceOf(this), 0.85);
    const QPointer<FaceCardView> self(this);
    // Turns a callback field of Value into a handler that looks the field up when the item is
    // chosen. A card updated while its menu is open runs its latest callback, and a destroyed card
    // or an empty callback does nothing.
    const auto call = [self](std::function<void()> Value::*action) {
        return [self, action] {
            if (self && self->m_value.*action)
                (self->m_value.*action)();
        };
    };
    QAction *apply = menu->addAction(symbolIcon(QStringLiteral("checkmark.circle"), iconColor), kit::tr("Apply"));
    QObject::connect(apply, &QAction::triggered, apply, call(&Value::onSelect));
    // Wording and icon are fixed when the menu is made, from the favourite state at that moment.
    QAction *favorite = m_value.isFavorite
        ? menu->addAction(symbolIcon(QStringLiteral("heart.slash"), iconColor), kit::tr("Remove from Favorites"))
        : menu->addAction(symbolIcon(QStringLiteral("heart"), iconColor), kit::tr("Add to Favorites"));
    QObject::connect(favorite, &QAction::triggered, favorite, call(&Value::onToggleFavorite));
    // Offered under the same condition as the edit bar and running the same callback.
    if (m_value.isSelected) {
        menu->addSeparator();
        QAction *edit = menu->addAction(symbolIcon(QStringLiteral("slider.horizontal.3"), iconColor), kit::tr("Edit"));
        QObject::connect(edit, &QAction::triggered, edit, call(&Value::onPreview));
    }
    return menu;
}

void FaceCardView::contextMenuEvent(QContextMenuEvent *event)
{
    std::unique_ptr<QMenu> menu = makeContextMenu();
    // Runs an event loop until the menu closes, during which the card may be updated or destroyed;
    // nothing after this call uses the card.
    menu->exec(event->globalPos());
}

// ---- Accessibility ---------------------------------------------------------------------------------------

QStringList FaceCardView::accessibilityLabelParts() const
{
    const QString name = m_value.face ? m_value.face->name() : QString();
    // The order is fixed and absent parts are skipped: a favourite face "Dial" with no tagline, in
    // a category shown as "Minimal", reads "Dial clock face, Minimal category, favorited".
    QStringList parts { kit::tr("%1 clock face").arg(name) };
    if (!m_value.tagline.isEmpty())
        parts.append(m_value.tagline);
    parts.append(kit::tr("%1 category").arg(displayName(m_value.category)));
    if (m_value.isNew)
        parts.append(kit::tr("new"));
    if (m_value.isFavorite)
        parts.append(kit::tr("favorited"));
    if (m_value.isSelected)
        parts.append(kit::tr("currently selected"));
    return parts;
}

QString FaceCardView::accessibilityLabel() const
{
    return accessibilityLabelParts().join(QStringLiteral(", "));
}

QString FaceCardView::accessibilityHint()
{
    // Shared by the widget's accessible description and the accessibility interface, so the two
    // agree.
    return kit::tr("Double-click to apply");
}
