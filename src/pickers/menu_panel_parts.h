#pragma once

#include "kit/text/font.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

// What the panel's rows are made of: one-line texts and symbols whose colours follow the appearance
// they are drawn in. Private to the panel's sections.

// The foreground levels the rows use: the appearance's label colour at full, secondary and tertiary
// strength, or the design system's accent.
enum class MenuForeground {
    primary,
    secondary,
    tertiary,
    accent,
};

QColor menuForeground(MenuForeground level, const QWidget *widget);

// A text on one line, in `font`. With a minimum scale below 1 it shrinks to fit the width it gets, down
// to that scale, and is then cut with "…"; otherwise it keeps its natural width.
class MenuText : public QWidget
{
public:
    MenuText(const QString &text, const kit::Font &font, MenuForeground foreground, qreal minimumScale = 1.0,
        QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // A colour of its own instead of the foreground level; none: the level.
    void setColor(std::optional<QColor> color);
    QColor color() const;
    // The scale the text is drawn at in its current width (1: natural size).
    qreal drawnScale() const;
    bool isTruncated() const;
    // The first baseline from the widget's top, in points.
    qreal baseline() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    kit::Font m_font;
    MenuForeground m_foreground;
    qreal m_minimumScale;
    std::optional<QColor> m_color;
};

// A system symbol of `pointSize` drawn at the leading edge of a frame `frameWidth` points wide (0: as wide
// as the symbol), centred vertically.
class MenuSymbol : public QWidget
{
public:
    MenuSymbol(const QString &name, qreal pointSize, qreal weight, MenuForeground foreground, qreal frameWidth = 0,
        QWidget *parent = nullptr);

    QString name() const { return m_name; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    qreal m_pointSize;
    qreal m_weight;
    MenuForeground m_foreground;
};
