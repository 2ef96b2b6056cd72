#pragma once

#include "pickers/swatch_button.h"
#include "settings/content_color_mode.h"

#include <QColor>

#include <functional>

class QMenu;

// One choice of the clock colour picker, a swatch (see SwatchButton) of one of three kinds:
// - automatic: a fixed two-tone disc; no hover reaction, shadow, tooltip, name or menu of its own;
// - solid: the mode's colour; named "Content color <name>"; its context menu copies the colour;
// - custom: the given colour, or a "plus" placeholder; tooltip "Custom", named "Content color Custom".
// The button knows nothing of bindings: it asks its inputs whether it is selected and hovered (and, for
// the custom kind, what it shows) each time it draws, and reports clicks and hover through them. Call
// inputsDidChange() when what they read may have changed. Only the ring takes clicks. Main thread.
class ContentColorSwatchButton : public SwatchButton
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

    // `mode` names the solid kind's colour; the other kinds ignore it.
    ContentColorSwatchButton(Kind kind, ContentColorMode mode, Inputs inputs, QWidget *parent = nullptr);
    ~ContentColorSwatchButton() override;

    Kind kind() const { return m_kind; }
    ContentColorMode mode() const { return m_mode; }
    bool isSelected() const override;
    bool isShownHovered() const override;
    bool showsColor() const;

    // The solid kind's context menu ("Copy Color"), owned by `parent`; null for the other kinds.
    QMenu *copyColorMenu(QWidget *parent) const;

    // Re-reads the inputs: the hover reaction, the selected state (accessibility), the picture. Repaints
    // only when what it shows changed.
    void inputsDidChange();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void drawFace(QPainter &painter, const QRectF &face) const override;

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

    Shown m_shown;
};
