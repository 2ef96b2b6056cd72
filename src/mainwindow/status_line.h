#pragma once

#include "kit/views/appearance.h"

#include <QColor>
#include <QString>
#include <QWidget>

// One status in one line, as the sidebar's status rows show it: a dot, green when the status is good and
// yellow otherwise, and a label in the monospaced system font, medium weight, 6 pt after it, both
// vertically centred. The inline size (a section header's compact status) has a 5 pt dot and a 10 pt label
// in the tertiary style; the row size (the open section's first line) a 6 pt dot and a 12 pt label in the
// primary style. The label is never truncated or wrapped: the widget is fixed at its ideal size. Colours are
// resolved at paint time, so it follows the appearance. Main thread only.
class StatusLine : public QWidget
{
    Q_OBJECT

public:
    enum class Size {
        inlineStatus,
        row,
    };

    static constexpr qreal spacing = 6; // points

    explicit StatusLine(Size size, QWidget *parent = nullptr);

    Size statusSize() const { return m_size; }
    bool isGood() const { return m_isGood; }
    QString text() const { return m_text; }
    // Repaints only on a change; a new text resizes the widget.
    void setStatus(bool isGood, const QString &text);

    qreal dotDiameter() const;
    qreal pointSize() const;
    // The dot's colour and the label's colour now.
    QColor dotColor() const;
    QColor textColor() const;

    // The platform's standard green and yellow in an appearance.
    static QColor green(kit::Appearance::Name appearance);
    static QColor yellow(kit::Appearance::Name appearance);
    // The tertiary label colour: black at 0.26 in the light appearance, white at 0.25 in the dark one.
    static QColor tertiary(kit::Appearance::Name appearance);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Size m_size;
    bool m_isGood = false;
    QString m_text;
};
