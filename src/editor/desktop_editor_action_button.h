#pragma once

#include "ui/tovira_fade.h"
#include "ui/tovira_plain_button_style.h"

#include <QColor>
#include <QSizeF>
#include <QStringList>

#include <functional>

// A button of the editor's top bar: an icon, a label never cut short and, when given, the key caps of
// the shortcut that does the same (ShortcutKeyCaps, drawn as part of the button so that assistive
// technologies do not read them apart; a hint only: the editor's key handling owns the keys), padded 10 × 6
// points on a capsule that is also the click and hover area. Icon and label take `tint`. The capsule is
// white at 0.06, fainter (0.04) under the pointer, or, for `exitRed`, red at 0.55, 0.72 under the
// pointer; hover eases out over 0.15 s.
//
// For assistive technologies: the label, and the hint "Keyboard shortcut: " with the keys joined by "+"
// (empty without keys). A click calls `action`. Main thread only.
class DesktopEditorActionButton : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    enum class BackgroundStyle {
        translucent,
        exitRed,
    };

    // The icon: its size in points and how it is drawn into a rectangle of that size in a colour.
    struct Icon
    {
        QSizeF size;
        std::function<void(QPainter &painter, const QRectF &rect, const QColor &tint)> draw;
    };

    static constexpr qreal horizontalPadding = 10;
    static constexpr qreal verticalPadding = 6;
    static constexpr qreal itemSpacing = 5;
    static constexpr double hoverDuration = 0.15;

    DesktopEditorActionButton(const QString &label, Icon icon, const QStringList &shortcutKeys, const QColor &tint,
        BackgroundStyle backgroundStyle, std::function<void()> action, QWidget *parent = nullptr);
    ~DesktopEditorActionButton() override;

    QString label() const { return m_label; }
    QStringList shortcutKeys() const { return m_shortcutKeys; }
    BackgroundStyle backgroundStyle() const { return m_backgroundStyle; }
    // The accessibility hint for `keys`.
    static QString shortcutHint(const QStringList &keys);
    // The capsule's fill at rest or under the pointer.
    static QColor fill(BackgroundStyle style, bool hovered);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    Icon m_icon;
    QStringList m_shortcutKeys;
    QColor m_tint;
    BackgroundStyle m_backgroundStyle;
    ToviraFade m_hover;
};
