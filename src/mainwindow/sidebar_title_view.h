#pragma once

#include "kit/text/text_block.h"
#include "ui/kept_text_layout.h"

#include <QColor>
#include <QString>
#include <QWidget>

// A sidebar row's title: 13 pt semibold in the primary label colour, wrapped within its width to at most
// two lines (a third is cut with "…"), as tall as its lines. Drawn as given: callers pass translated text.
class SidebarTitleView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int maximumLineCount = 2;

    explicit SidebarTitleView(const QString &text, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    // Lines the title takes at `width` points.
    int lineCount(qreal width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor color() const;

    QString m_text;
    mutable int m_measuredWidth = -1;
    mutable int m_measuredHeight = 0;
    KeptTextLayout<kit::TextBlock> m_drawn;
};
