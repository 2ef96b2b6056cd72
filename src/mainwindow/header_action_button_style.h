#pragma once

#include "ui/tovira_fade.h"
#include "ui/tovira_plain_button_style.h"

#include <QColor>
#include <QString>

// One button of the header's action strip: a symbol and a title (11 pt, 5 pt apart, 10 pt padding at either
// side, 28 pt high) over a rounded fill (radius 5) in the tint: 14 % while pressed, else 4 % while hovered,
// else none; hover changes ease out over 0.12 s. The plain kind (About, What's New, Tutorial) draws its label
// in the primary colour, medium, and is tinted with it; the update kind draws its label in the accent colour,
// semibold, and is tinted with the accent. Colours are resolved at paint time, so the button follows the
// appearance. The pointing-hand cursor comes from ToviraPlainButtonStyle. Main thread only.
class HeaderActionButtonStyle : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    enum class Kind {
        plain,
        update,
    };

    static constexpr double animation = 0.12; // seconds
    static constexpr int buttonHeight = 28; // points

    // `help` is the tooltip (none when empty); `accessibilityLabel` names the button to assistive tools.
    HeaderActionButtonStyle(Kind kind, const QString &symbol, const QString &title, const QString &accessibilityLabel,
        const QString &help, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    QString symbol() const { return m_symbol; }
    QString title() const { return text(); }
    // The colour of the hover and press fills at full strength.
    QColor tint() const;
    // The fill drawn now (clear when none).
    QColor fillColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    QString m_symbol;
    ToviraFade m_hover;
};
