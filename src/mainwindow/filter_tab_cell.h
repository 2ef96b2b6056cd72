#pragma once

#include "ui/tovira_fade.h"
#include "ui/tovira_plain_button_style.h"

#include <QString>

#include <functional>

// One filter tab of the gallery's header: the symbol (11 pt), the title (12 pt, never truncated) and the
// count (10 pt), 6 pt apart with 8 pt at either side, centred in the full height; the selected tab in the
// accent colour, semibold, with a 2 pt accent bar along its bottom edge; a faint fill while hovered and not
// selected. Hover and selection changes ease out over 0.12 s. A click calls `action` (the header's strip
// selects the tab's filter). To assistive tools: a button named by the title whose value is "Selected" or
// "Not selected", described as filtering faces by category, selected when selected. Main thread only.
class FilterTabCell : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    static constexpr double animation = 0.12; // seconds

    FilterTabCell(const QString &icon, const QString &label, int count, bool isSelected, std::function<void()> action,
        QWidget *parent = nullptr);

    void setValue(const QString &icon, const QString &label, int count, bool isSelected, std::function<void()> action);
    QString icon() const { return m_icon; }
    QString label() const { return m_label; }
    int count() const { return m_count; }
    bool isSelected() const { return m_isSelected; }
    // How far the selected look is shown now (0…1): it eases in and out with the selection.
    qreal selectionAmount() const { return m_selected.value(); }
    QString countText() const;
    // "Selected" or "Not selected", localized.
    QString accessibilityValue() const;
    static QString accessibilityHint();

    // Where the strip is too narrow for every tab: less padding at either side (8 pt at most, 2 at least),
    // then no symbol, so that the tabs fit before any is cut.
    static constexpr qreal naturalSidePadding = 8;
    static constexpr qreal leastSidePadding = 2;
    void setCompaction(qreal sidePadding, bool showsIcon);
    qreal sidePadding() const { return m_sidePadding; }
    bool showsIcon() const { return m_showsIcon; }
    // The width at a side padding and with or without the symbol.
    qreal widthFor(qreal sidePadding, bool showsIcon) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    QString m_label;
    int m_count = 0;
    bool m_isSelected = false;
    std::function<void()> m_action;
    ToviraFade m_hover;
    ToviraFade m_selected;
    qreal m_sidePadding = naturalSidePadding;
    bool m_showsIcon = true;
};
