#pragma once

#include "ui/tovira_fade.h"

#include <QList>
#include <QScrollArea>

#include <functional>
#include <optional>

class SwatchButton;

// A horizontally scrolling row of swatches, in the order given, without scroll indicators, `height` points
// tall. Compact: spacing 6, padded 26 pt leading and 18 pt trailing; full: spacing 8, padded 20 pt on both
// sides; both pad 2 pt at top and bottom, centre each tile across the row and stand `overhang(compact)`
// points wider than the column on each side (the picker places them so). The strip takes ownership of its
// buttons. It scrolls only when asked to (scrollToCentre), on kit's clock.
class SwatchStrip : public QScrollArea
{
    Q_OBJECT

public:
    SwatchStrip(const QList<SwatchButton *> &buttons, bool compact, qreal height, QWidget *parent = nullptr);
    ~SwatchStrip() override;

    static qreal overhang(bool compact) { return compact ? 18 : 20; }

    // The horizontal scroll offset (points) now, and the one that centres `button` (clamped to the
    // scrollable range; none when the strip does not hold it).
    int scrollOffset() const;
    std::optional<int> centringOffset(const SwatchButton *button) const;
    // Scrolls `button` to the centre over `duration` seconds (ease-in-out); nothing when not held.
    void scrollToCentre(const SwatchButton *button, double duration);
    bool isScrolling() const { return m_scroll.isAnimating(); }
    // From now on, `delay` seconds after each time the strip is shown, scrolls the swatch `selected`
    // names to the centre over `duration`; asked when shown and again when the delay is over, it names
    // none (null) while the selection is not in this strip.
    void centreSelectionWhenShown(
        std::function<const SwatchButton *()> selected, double delay, double duration);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool isCompact() const { return m_compact; }
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutButtons();
    qreal contentWidth() const;

    bool m_compact;
    qreal m_height;
    QList<SwatchButton *> m_buttons;
    ToviraFade m_scroll;
    std::function<const SwatchButton *()> m_selected;
    double m_selectionDelay = 0;
    double m_selectionDuration = 0;
};
