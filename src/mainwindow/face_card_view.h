#pragma once

#include "facehost/face_preview_view.h"
#include "faces/core/face_category.h"
#include "settings/background_preset.h"
#include "settings/content_color_mode.h"
#include "ui/tovira_fade.h"

#include <QColor>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ClockFace;
class FavoriteHeartButton;
class QAbstractButton;
class QMenu;
class QPainter;
class UserSettings;

// The gallery's card for one face: its still preview (or a flat placeholder while the gallery holds
// previews back) on a 32:19 area clipped to 8 pt continuous corners, the favourite heart at the top-trailing
// corner, and, for the selected face, the "Active" badge and the edit bar; below, the name with an optional
// "New" badge and a two-line tagline. The gallery gives every value and action; the card keeps three
// pieces of view state of its own (the preview's hover, the edit bar's hover and how often the preview area
// came on screen), all starting afresh with each card.
//
// Clicks on the preview area or the text block call onSelect at once, every click; the second click of a
// double click calls onPreview as well. The heart and the edit bar take their own clicks and never select.
// Hovering the preview lifts it (scale 1.025 with a shadow, ease-out 0.15 s, at once under Reduce Motion)
// without resizing the preview, which would rebuild its snapshot: the lifted picture is drawn from a copy.
//
// Widget space: the card keeps liftMargin points free on every side for the lift and its shadow, so the
// visible card is the widget inset by that margin; the gallery's grid spacing makes up for it. To
// assistive tools the card is one button (name, description, selected state; Press selects) whose parts
// are hidden. Main thread only; sizes in points.
class FaceCardView : public QWidget
{
    Q_OBJECT

public:
    struct Value
    {
        // The registry's instance; it outlives the card.
        const ClockFace *face = nullptr;
        QString tagline;
        FaceCategory category = FaceCategory::numeric;
        bool isSelected = false;
        bool isNew = false;
        bool isFavorite = false;
        QString backgroundCacheKey;
        quint64 refreshToken = 0;
        std::optional<QString> previewDisplayId;
        bool suppressPreviewRendering = false;
        std::optional<BackgroundPreset> previewBackgroundPreset;
        std::optional<QColor> previewCustomSolidColor;
        std::optional<QColor> previewCustomGradientStartColor;
        std::optional<QColor> previewCustomGradientEndColor;
        std::optional<double> previewCustomGradientAngle; // degrees
        std::optional<ContentColorMode> previewContentColorMode;
        std::optional<QColor> previewCustomContentColor;
        std::function<void()> onSelect;
        std::function<void()> onPreview;
        std::function<void()> onToggleFavorite;
    };

    static constexpr qreal liftMargin = 8;
    static constexpr qreal aspectRatio = 32.0 / 19.0; // width over height of the preview area
    static constexpr qreal cornerRadius = 8;
    static constexpr qreal hoverScale = 1.025;
    static constexpr double hoverAnimation = 0.15; // seconds
    static constexpr qreal editBarHeight = 32;
    static constexpr qreal overlayInset = 6;

    // `settings` (null: the shared store) gives the complication revision and clock language handed to the
    // preview; `previewEnvironment` is passed to the preview.
    explicit FaceCardView(Value value, QWidget *parent = nullptr, UserSettings *settings = nullptr,
        FacePreviewEnvironment previewEnvironment = {});
    ~FaceCardView() override;

    using QWidget::update;
    // A new value from the gallery; the view state stays.
    void update(Value value);
    const Value &value() const { return m_value; }

    // ---- View state ----
    bool isHovered() const { return m_isHovered; }
    bool isFooterHovered() const { return m_isFooterHovered; }
    quint64 appearToken() const { return m_appearToken; }
    // Whether the preview area shows in the gallery's visible area now; each change to true counts one
    // appearance (the gallery tells, as it scrolls and lays out).
    void setPreviewOnScreen(bool onScreen);
    bool isPreviewOnScreen() const { return m_previewOnScreen; }

    // ---- Parts ----
    // The preview; null while previews are held back.
    FacePreviewView *preview() const { return m_preview; }
    // What the preview is given now (also while held back).
    FacePreviewView::Value previewValue() const;
    FavoriteHeartButton *heartButton() const { return m_heart; }
    // The edit bar; null unless the card is selected.
    QAbstractButton *editBar() const;
    // The preview area and the text block, unlifted, in widget coordinates.
    QRectF previewRect() const;
    QRectF textBlockRect() const;
    // The lift now: 1 at rest, 1.025 hovered.
    qreal liftScale() const;

    // The context menu's actions, in order: "Apply", "Add to Favorites" or "Remove from Favorites", and
    // for the selected card a separator and "Edit". Owned by the caller.
    std::unique_ptr<QMenu> makeContextMenu();
    // The accessibility label's parts, in order, and the whole label they make.
    QStringList accessibilityLabelParts() const;
    QString accessibilityLabel() const;
    static QString accessibilityHint();
    // The chrome pictures cards of one size and state share (main thread); dropped when the window closes.
    static qsizetype cachedChromePictureCount();
    static void removeCachedChromePictures();

    // The keyboard focus ring goes around the preview area.
    Q_INVOKABLE QPainterPath focusRingPath() const;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    class Chrome;
    class EditBar;

    void apply();
    void layoutParts();
    void setHovered(bool hovered);
    bool isInClickArea(QPointF point) const;
    QRectF liftedPreviewRect() const;
    void paintChrome(QPainter &painter);
    void paintChromeDirectly(QPainter &painter);
    void paintText(QPainter &painter);
    QByteArray textKey(qreal scale) const;
    QPixmap previewPicture();
    void paintActiveBadge(QPainter &painter, const QRectF &lifted, const QColor &accent);
    UserSettings &settings() const;

    Value m_value;
    UserSettings *m_settings;
    FacePreviewEnvironment m_previewEnvironment;
    std::shared_ptr<ClockFace> m_previewFace;

    bool m_isHovered = false;
    bool m_isFooterHovered = false;
    quint64 m_appearToken = 0;
    bool m_previewOnScreen = false;
    bool m_cursorPushed = false;
    // A press inside the click areas, and whether it is the second of a double click.
    bool m_pressInside = false;
    bool m_doubleClickPending = false;

    ToviraFade m_hover;
    // The preview as drawn when the lift began (null: to be taken at the next paint).
    QPixmap m_liftImage;
    bool m_renderingPicture = false;
    // The name and tagline as last drawn, and what they were drawn from: a scroll repaints every card.
    QPixmap m_textPicture;
    QByteArray m_textPictureKey;

    QPointer<FacePreviewView> m_preview;
    Chrome *m_chrome = nullptr;
    FavoriteHeartButton *m_heart = nullptr;
    QPointer<EditBar> m_editBar;

    friend class FaceCardAccessible;
};
