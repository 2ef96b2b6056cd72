#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// The explanatory bubble of a status row's information button: the text (11 pt, regular, secondary
// style) laid out 200 pt wide with 10 pt padding on every side, on a rounded card with an arrow on its
// bottom edge pointing down at the anchor (on its top edge, below the anchor, when there is no room
// above). A popup window (override-redirect on X11): a press anywhere outside it or Escape closes it.
// `didHide` is called once when it hides, whoever closed it. Deletes itself on close. Main thread only.
class StatusPopover : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal textWidth = 200;
    static constexpr qreal textPointSize = 11;
    static constexpr qreal contentPadding = 10;

    StatusPopover(QWidget *anchor, const QString &text, std::function<void()> didHide);

    QString text() const { return m_text; }
    // The anchor goes first: it is told of no hide from here on.
    void forgetAnchor() { m_didHide = nullptr; }
    bool isArrowOnBottom() const { return m_arrowOnBottom; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QPainterPath shape() const;

    QString m_text;
    std::function<void()> m_didHide;
    bool m_arrowOnBottom = true;
    qreal m_arrowX = 0;
};
