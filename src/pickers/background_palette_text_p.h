#pragma once

#include "kit/text/font.h"

#include <QString>
#include <QWidget>

// One line of the background picker's text (a label, a section title, the angle value), drawn with the
// program's fonts in a foreground style of the appearance it is drawn in.
class BackgroundPaletteText : public QWidget
{
public:
    enum class Style { primary, secondary, tertiary };

    BackgroundPaletteText(const QString &text, const kit::Font &font, Style style, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // A fixed width with the text at the trailing edge (0: the text's own width, leading).
    void setTrailingColumnWidth(qreal width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static QColor color(Style style, const QWidget *widget);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    kit::Font m_font;
    Style m_style;
    qreal m_columnWidth = 0;
};
