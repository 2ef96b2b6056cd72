#pragma once

#include "ui/tovira_fade.h"
#include "ui/tovira_plain_button_style.h"

#include <QImage>
#include <QString>

#include <functional>

// The small round heart that shows whether a face is a favourite: "heart.fill" in red for a favourite,
// "heart" in white (0.7, 1.0 while hovered) otherwise, 12 pt semibold, centred in a 28 × 28 pt circle of
// the translucent dark material that casts a black shadow 1 pt down (0.15 at radius 2, 0.25 at radius 4
// while hovered; ease-out 0.15 s). A click calls `action`; the button never changes the favourite state
// itself: the caller passes the new state in with setValue().
//
// The widget keeps room around the circle for the shadow (shadowMargins()); only the circle's frame takes
// clicks, so a press beside it reaches the widget below. Its accessible name is "Add <name> to favorites"
// or "Remove <name> from favorites". Main thread only.
class FavoriteHeartButton : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    static constexpr qreal side = 28; // points
    static constexpr double hoverAnimation = 0.15; // seconds

    FavoriteHeartButton(bool isFavorite, const QString &faceName, std::function<void()> action,
        QWidget *parent = nullptr);
    ~FavoriteHeartButton() override;

    // A new value from the caller; the hover state stays.
    void setValue(bool isFavorite, const QString &faceName, std::function<void()> action);

    bool isFavorite() const { return m_isFavorite; }
    QString faceName() const { return m_faceName; }
    // "Add … to favorites" or "Remove … from favorites", localized.
    QString accessibilityLabel() const;

    // The room around the circle kept for its shadow (the larger, hovered one).
    static QMargins shadowMargins();
    // The 28 pt circle's frame in the widget.
    QRectF circleFrame() const;
    // The opacity and blur radius of the shadow now (points).
    qreal shadowOpacity() const;
    qreal shadowRadius() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void applyAccessibility();

    bool m_isFavorite;
    QString m_faceName;
    std::function<void()> m_action;
    // 0 → resting, 1 → hovered; eases the shadow and the outline heart's opacity.
    ToviraFade m_hover;
    // 0 → not a favourite, 1 → a favourite; eases the change of colour.
    ToviraFade m_favorite;
};
