#pragma once

#include "ui/tovira_fade.h"

#include <QWidget>

// One section of a picker's full form: its header and, while it is the open one, its content, which moves
// in from the top edge and fades in over `duration` seconds (ease-in-out) when it opens, and the reverse
// when it closes. The header (owned) is inset `headerInset` points at both sides; the content (owned) takes
// the whole width and scrolls, so only the header needs its width. A content that grows or shrinks (a
// custom row appearing) resizes the section.
class PaletteAccordionSection : public QWidget
{
    Q_OBJECT

public:
    PaletteAccordionSection(
        QWidget *header, QWidget *content, qreal headerInset, double duration, QWidget *parent = nullptr);
    ~PaletteAccordionSection() override;

    QWidget *content() const { return m_content; }
    bool isOpen() const { return m_open; }
    // How far the content is revealed now, 0…1.
    qreal revealProgress() const { return m_reveal.value(); }
    void setOpen(bool open, bool animated);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    QWidget *headerWidget() const { return m_header; }
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutContent();
    int contentHeight(int width) const;
    int headerWidth() const;

    QWidget *m_header;
    QWidget *m_clip;
    QWidget *m_content;
    int m_headerInset;
    double m_duration;
    bool m_open = false;
    ToviraFade m_reveal;
};
