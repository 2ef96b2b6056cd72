#pragma once

#include "kit/text/attributed_string.h"
#include "ui/tovira_plain_button_style.h"

#include <QColor>
#include <QString>
#include <QTextDocument>
#include <QUrl>
#include <QWidget>

#include <functional>

// Small widgets the About panel and the release-notes overlay are built from. Sizes in points; everything
// is drawn in white at some opacity over a dark material. Main thread only.
namespace overlay_parts {

QColor white(qreal opacity);
kit::TextAttributes attributes(qreal size, qreal weight, const QColor &color, bool monospaced = false);

// Text drawn with kit's text engine: one line, or wrapped to the widget's width at its natural height
// (never truncated) with `lineSpacing` extra points between lines.
class TextView : public QWidget
{
public:
    TextView(const QString &text, const kit::TextAttributes &attributes, bool wraps, qreal lineSpacing = 0,
        QWidget *parent = nullptr);

    QString text() const { return m_string.text(); }
    bool hasHeightForWidth() const override { return m_wraps; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    kit::AttributedString m_string;
    bool m_wraps;
    qreal m_lineSpacing;
};

// A symbol centred in a fixed frame, over a circle filled with `circle` when it is valid.
class SymbolView : public QWidget
{
public:
    SymbolView(const QString &symbol, qreal pointSize, qreal weight, const QColor &color, QSize frame,
        const QColor &circle = QColor(), QWidget *parent = nullptr);

    QString symbol() const { return m_symbol; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    qreal m_pointSize;
    qreal m_weight;
    QColor m_color;
    QColor m_circle;
};

// The 24-point round close button: "xmark" 11 semibold, white at 0.5, over white at 0.1.
class CloseButton : public ToviraPlainButtonStyle
{
public:
    explicit CloseButton(QWidget *parent = nullptr);
    QSize sizeHint() const override { return { 24, 24 }; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A full-width row button over a rounded rectangle (radius 8, white at 0.08), 8 points above and below:
// a symbol and a title 6 apart, both white at 0.7; centred, or at the leading edge with 10 points on each
// side and `trailingSymbol` (9 semibold, white at 0.3) at the trailing edge.
class RowButton : public ToviraPlainButtonStyle
{
public:
    struct Style
    {
        QString symbol;
        qreal symbolWeight;
        QString title;
        QString trailingSymbol; // empty: the label is centred
    };

    explicit RowButton(const Style &style, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return { 0, sizeHint().height() }; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Style m_style;
};

// Text that is a link: drawn as its attributes say, underlined in its own colour when asked.
class TextLinkButton : public ToviraPlainButtonStyle
{
public:
    TextLinkButton(const QString &text, const kit::TextAttributes &attributes, bool underlined,
        QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    kit::AttributedString m_string;
    bool m_underlined;
};

// A 28-point square chip (radius 6, white at 0.08) holding a 14-point symbol in white at 0.55.
class ChipButton : public ToviraPlainButtonStyle
{
public:
    ChipButton(const QString &symbol, const QString &name, QWidget *parent = nullptr);
    QSize sizeHint() const override { return { 28, 28 }; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
};

// A paragraph written in Markdown (Qt's reading of it; inline links), wrapped to the widget's width at
// its natural height, in the system font at `pointSize`, medium: text in `textColor`, links tinted
// `linkColor`, `lineSpacing` extra points between lines. A click on a link (pressed and released on it)
// calls onLinkActivated; the pointing hand shows over links. Clicks elsewhere on it stop here.
class MarkdownParagraph : public QWidget
{
public:
    MarkdownParagraph(const QString &markdown, qreal pointSize, const QColor &textColor, const QColor &linkColor,
        qreal lineSpacing, QWidget *parent = nullptr);
    ~MarkdownParagraph() override;

    std::function<void(const QUrl &)> onLinkActivated;

    QString markdown() const { return m_markdown; }
    const QTextDocument &document() const { return m_document; }
    // The address of the link at `point` (widget coordinates); empty where there is none.
    QString linkAt(QPoint point) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return { 0, 0 }; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setPointingHand(bool on);

    QString m_markdown;
    // Laid out again for the width asked about; a cache of the last layout, not state.
    mutable QTextDocument m_document;
    QString m_pressedLink;
    bool m_pointingHand = false;
};

} // namespace overlay_parts
