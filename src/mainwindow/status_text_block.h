#pragma once

#include "kit/text/attributed_string.h"
#include "kit/views/appearance.h"

#include <QWidget>

#include <functional>

// Wrapping text of the status rows (an explanation, the screen saver's guidance): as many lines as it
// needs in the width it is given, its height following from that width. The text is made for the
// appearance it is drawn in, so that its colours follow the appearance. Main thread only.
class StatusTextBlock : public QWidget
{
    Q_OBJECT

public:
    using Maker = std::function<kit::AttributedString(kit::Appearance::Name appearance)>;

    explicit StatusTextBlock(Maker make, QWidget *parent = nullptr);

    // A new text: measured again, repainted.
    void setMaker(Maker make);
    // The text in the appearance it is drawn in now.
    kit::AttributedString string() const;
    QString text() const { return string().text(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Maker m_make;
};
