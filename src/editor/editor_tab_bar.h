#pragma once

#include "editor/editor_tab.h"
#include "ui/tovira_binding.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QAbstractButton;
class EditorTabButton;

// A row of capsule buttons, one per tab (icon and title), on a translucent capsule. A click writes the
// tab into `selectedTab`, also when it is already selected (the setter runs again), unless
// `allowsDeselectCurrentTab`, which clears the selection instead. The selected tab has a white fill at
// 0.12 and a white label; a hovered one a fill at 0.04 (the selected fill wins); others a label at 0.7.
// Hover and selection changes ease out over 0.15 s.
//
// Titles are never cut unless `truncatesLabels`: a long title widens its button. The container casts a
// black shadow (radius 4, 1 point down, at 0.2) only with `showsContainerShadow`; the room the shadow
// needs is kept only then. The selection lives with the binding's owner; a binding that reads
// observable state is followed while the bar is visible (hidden, it reads again when shown). Main
// thread only.
class EditorTabBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal spacing = 2;
    static constexpr qreal horizontalPadding = 6;
    static constexpr qreal verticalPadding = 4;
    static constexpr qreal selectedFillOpacity = 0.12;
    static constexpr qreal hoveredFillOpacity = 0.04;
    static constexpr qreal restingLabelOpacity = 0.7;
    static constexpr double animationDuration = 0.15;
    static constexpr qreal shadowRadius = 4;
    static constexpr qreal shadowOffsetY = 1;
    static constexpr qreal shadowOpacity = 0.2;

    EditorTabBar(ToviraBinding<std::optional<EditorTab>> selectedTab, QList<EditorTab> tabs,
        bool allowsDeselectCurrentTab, bool truncatesLabels, bool showsContainerShadow, QWidget *parent = nullptr);
    ~EditorTabBar() override;

    QList<EditorTab> tabs() const { return m_tabs; }
    std::optional<EditorTab> selectedTab() const;
    std::optional<EditorTab> hoveredTab() const { return m_hoveredTab; }
    bool showsContainerShadow() const { return m_showsContainerShadow; }

    // The button of `tab`; null for a tab not shown.
    QAbstractButton *button(EditorTab tab) const;
    // The fill behind `tab`'s button and its label colour once animations settle (clear: no fill).
    QColor targetFill(EditorTab tab) const;
    QColor targetLabelColor(EditorTab tab) const;
    // Whether `tab`'s title is drawn cut short now.
    bool isTitleTruncated(EditorTab tab) const;
    // The container capsule, in the widget's coordinates.
    QRectF capsuleRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class EditorTabButton;
    void click(EditorTab tab);
    void setHoveredTab(std::optional<EditorTab> tab);
    void refreshSelection(bool animated);
    void trackSelection();
    EditorTabButton *buttonFor(EditorTab tab) const;

    ToviraBinding<std::optional<EditorTab>> m_selectedTab;
    QList<EditorTab> m_tabs;
    bool m_allowsDeselectCurrentTab;
    bool m_truncatesLabels;
    bool m_showsContainerShadow;
    std::optional<EditorTab> m_hoveredTab;
    bool m_isStale = false; // a selection change came while hidden
    QList<EditorTabButton *> m_buttons;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};
