#pragma once

#include "ui/tovira_fade.h"

#include <QList>
#include <QScrollArea>

#include <optional>

class ContentColorSwatchButton;

// A horizontally scrolling row of the clock colour picker's swatches, in the order given, without
// scroll indicators, 34 pt tall. Compact: spacing 6, padded 26 pt leading and 18 pt trailing; full:
// spacing 8, padded 20 pt on both sides; both pad 2 pt at top and bottom and stand `overhang(compact)`
// points wider than the column on each side (the picker places them so). The row takes ownership of
// its buttons. It scrolls only when asked to (scrollToCentre), over the duration given, on kit's clock.
class ContentColorSwatchRow : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr qreal height = 34;

    ContentColorSwatchRow(
        const QList<ContentColorSwatchButton *> &buttons, bool compact, QWidget *parent = nullptr);
    ~ContentColorSwatchRow() override;

    static qreal overhang(bool compact) { return compact ? 18 : 20; }

    QList<ContentColorSwatchButton *> buttons() const { return m_buttons; }

    // The horizontal scroll offset (points) now, and the one that centres `button` (clamped to the
    // scrollable range; none when the row does not hold it).
    int scrollOffset() const;
    std::optional<int> centringOffset(const ContentColorSwatchButton *button) const;
    // Scrolls `button` to the centre over `duration` seconds (ease-in-out); nothing when not held.
    void scrollToCentre(const ContentColorSwatchButton *button, double duration);
    bool isScrolling() const { return m_scroll.isAnimating(); }

    // Re-reads the inputs of every swatch.
    void inputsDidChange();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutButtons();
    qreal contentWidth() const;

    bool m_compact;
    QList<ContentColorSwatchButton *> m_buttons;
    ToviraFade m_scroll;
};
