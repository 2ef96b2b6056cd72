#pragma once

#include "settings/content_color_mode.h"
#include "ui/tovira_fade.h"
#include "ui/tovira_plain_button_style.h"

#include <QColor>

#include <functional>

class QMenu;

// One choice of the clock colour picker, a 22 pt disc under a 28 pt ring (the accent at 2 pt while
// selected, else the primary colour at 1 pt, opacity 0.35 hovered and 0.15 not) with a shadow while
// hovered (primary at 0.2, radius 3, 1 pt down); hover eases over 0.15 s. Three kinds:
// - automatic: a fixed two-tone disc; no hover reaction, shadow, tooltip, name or menu of its own;
// - solid: the mode's colour; named "Content color <name>"; its context menu copies the colour;
// - custom: the given colour, or a "plus" placeholder; tooltip "Custom", named "Content color Custom".
// The button knows nothing of bindings: it asks its inputs whether it is selected and hovered (and, for
// the custom kind, what it shows) each time it draws, and reports clicks and hover through them. Call
// inputsDidChange() when what they read may have changed. The widget leaves `shadowMargin` around the
// ring for the shadow; only the ring takes clicks. Main thread.
class ContentColorSwatchButton : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    enum class Kind { automatic, solid, custom };

    struct Inputs
    {
        std::function<bool()> isSelected;
        std::function<bool()> isHovered; // empty: never (the automatic kind)
        std::function<void(bool)> onHover; // true on entering, false on leaving; may be empty
        std::function<void()> action;
        std::function<QColor()> color; // custom only: the colour to show
        std::function<bool()> showsColor; // custom only: false shows the placeholder
    };

    static constexpr qreal faceSize = 22;
    static constexpr qreal ringSize = 28;
    static constexpr qreal shadowMargin = 3;
    static constexpr double hoverDuration = 0.15;

    // `mode` names the solid kind's colour; the other kinds ignore it.
    ContentColorSwatchButton(Kind kind, ContentColorMode mode, Inputs inputs, QWidget *parent = nullptr);
    ~ContentColorSwatchButton() override;

    Kind kind() const { return m_kind; }
    ContentColorMode mode() const { return m_mode; }
    bool isSelected() const;
    bool isShownHovered() const;
    bool showsColor() const;
    // The hover reaction now, 0…1 (eased).
    qreal hoverProgress() const { return m_hover.value(); }
    QColor ringColor() const;
    qreal ringWidth() const;
    QRectF ringRect() const;

    // The solid kind's context menu ("Copy Color"), owned by `parent`; null for the other kinds.
    QMenu *copyColorMenu(QWidget *parent) const;

    // Re-reads the inputs: the hover reaction, the selected state (accessibility), the picture. Repaints
    // only when what it shows changed.
    void inputsDidChange();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    Kind m_kind;
    ContentColorMode m_mode;
    Inputs m_inputs;
    struct Shown
    {
        bool selected = false;
        bool showsColor = false;
        QColor color;
        bool operator==(const Shown &) const = default;
    };
    Shown shownNow() const;

    bool m_wasSelected = false;
    Shown m_shown;
    ToviraFade m_hover;
};
