#pragma once

#include "editor/background_palette_swatches.h"
#include "ui/tovira_fade.h"
#include "ui/tovira_plain_button_style.h"

class BackgroundPaletteText;

// The header of a full-form section: a chevron (down while open), the title and an optional subtitle,
// over a rounded band that shows faintly while the pointer is over it. A click opens the section through
// the picker's expandCategory.
class BackgroundPaletteSectionHeader : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    BackgroundPaletteSectionHeader(BackgroundPaletteSwatches &picker,
        BackgroundPaletteSwatches::PaletteCategory category, QWidget *parent = nullptr);

    BackgroundPaletteSwatches::PaletteCategory category() const { return m_category; }
    // The chevron symbol now: "chevron.down" while the section is open, "chevron.right" otherwise.
    QString chevronSymbol() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BackgroundPaletteSwatches &m_picker;
    BackgroundPaletteSwatches::PaletteCategory m_category;
};

// One section of the full form: its header and, while it is the open one, its content (the strip, and
// for the custom presets the custom editor below it), which slides down from the header and fades in
// over accordionDuration (ease-in-out) when it opens, and the reverse when it closes.
class BackgroundPaletteSection : public QWidget
{
    Q_OBJECT

public:
    // The header is inset `headerInset` points at both sides; the content takes the whole width.
    BackgroundPaletteSection(BackgroundPaletteSwatches &picker,
        BackgroundPaletteSwatches::PaletteCategory category, QWidget *content, qreal headerInset,
        QWidget *parent = nullptr);
    ~BackgroundPaletteSection() override;

    BackgroundPaletteSectionHeader *header() const { return m_header; }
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
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutContent();
    int contentHeight(int width) const;

    BackgroundPaletteSectionHeader *m_header;
    QWidget *m_clip;
    QWidget *m_content;
    int m_headerInset;
    bool m_open = false;
    ToviraFade m_reveal;
};
