#pragma once

#include <QString>
#include <QWidget>

// The small pill that the sidebar's trailing action buttons show: the title (11 pt medium, monospaced, one
// line) and a symbol (8 pt bold) 4 pt apart, in the secondary label colour, padded 10 pt by 5 pt on a
// rounded fill (radius 6, continuous corners) of the primary colour at 8 %. Drawn at its ideal size. When
// disabled (with the button that holds it) its content is dimmed. The title is drawn as given: callers
// pass translated text.
class SidebarPillLabel : public QWidget
{
    Q_OBJECT

public:
    SidebarPillLabel(const QString &title, const QString &symbol, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString symbol() const { return m_symbol; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr qreal cornerRadius = 6;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QString m_symbol;
};
