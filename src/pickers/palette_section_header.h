#pragma once

#include "ui/tovira_plain_button_style.h"

// The header of a full-form section of a picker: a chevron (down while the section is open) in a 12 pt
// column, the title `titleInset` points from the leading edge, over a rounded band (radius 8) filled with
// the primary colour at 0.03 while the picker names it hovered. A subclass says whether its section is open
// and hovered, draws or places the title, and wires clicks and hover to its picker.
class PaletteSectionHeader : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    static constexpr int titleInset = 20;
    static constexpr int verticalPadding = 2;

    ~PaletteSectionHeader() override;

    // The chevron symbol now: "chevron.down" while the section is open, "chevron.right" otherwise.
    QString chevronSymbol() const;

protected:
    // `title` is the accessible name.
    explicit PaletteSectionHeader(const QString &title, QWidget *parent = nullptr);

    void paintEvent(QPaintEvent *event) override;

private:
    virtual bool isExpanded() const = 0;
    virtual bool isShownHovered() const = 0;
    // Draws the title, after the band and the chevron; nothing when the title is a child widget.
    virtual void drawTitle(QPainter &) const { }
};
