#pragma once

#include "ui/tovira_fade.h"
#include "ui/tovira_plain_button_style.h"

#include <QString>

class SmallSpinner;

// The action button of the sidebar's status rows: a title (11 pt, medium, monospaced) and, 4 pt after it,
// a trailing symbol (8 pt, bold) or, while busy, the small spinner; the whole label in the secondary style.
// Around it: 10 pt padding at the sides and 5 pt above and below, on a rounded rectangle (radius 6,
// continuous corners) filled with the primary colour at 0.08 and stroked 1 pt with the primary colour at
// 0.14 while hovered, 0 otherwise; hover changes ease out over 0.15 s.
//
// A stretching button fills the width it is given with its label centred, and its one-line title shrinks
// to 0.8 of its size where the width is short (then truncates). A disabled button ignores clicks and looks
// the same. Colours are resolved at paint time. Main thread only.
class StatusActionButton : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    static constexpr double hoverAnimation = 0.15; // seconds
    static constexpr qreal titlePointSize = 11;
    static constexpr qreal symbolPointSize = 8;
    static constexpr qreal labelSpacing = 4;
    static constexpr qreal horizontalPadding = 10;
    static constexpr qreal verticalPadding = 5;
    static constexpr qreal cornerRadius = 6;
    static constexpr qreal minimumTitleScale = 0.8;

    StatusActionButton(
        const QString &title, const QString &symbol, bool stretches, QWidget *parent = nullptr);
    ~StatusActionButton() override;

    QString title() const { return text(); }
    void setTitle(const QString &title);
    QString symbol() const { return m_symbol; }
    // While busy the spinner stands in for the symbol.
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    SmallSpinner *spinner() const { return m_spinner; }
    bool stretches() const { return m_stretches; }

    // The stroke's opacity now: 0 at rest, 0.14 hovered, between while it eases.
    qreal strokeOpacity() const;
    // The title's scale in the current width (1 unless a stretching button is short of room).
    qreal titleScale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    qreal titleWidth() const;
    qreal indicatorWidth() const;
    QRectF indicatorRect() const;
    void placeSpinner();

    QString m_symbol;
    bool m_stretches;
    bool m_busy = false;
    SmallSpinner *m_spinner = nullptr;
    ToviraFade m_hover;
};
