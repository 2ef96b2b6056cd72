#pragma once

#include "ui/tovira_binding.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class MenuPanelClickOutsideDismisser;
class MenuPanelScreenDetector;
class UserMenuPanelContentView;

// The panel's frame: sizes it, draws its chrome, hides it until its first appearance has settled and tells
// the panel root when its window is shown (appear) and hidden (disappear).
//
// Size: 336 to 360 points wide (360 unless squeezed) and as tall as the content's ideal height, at most the
// height limit: the visible frame of the panel display's screen less 20 points, else the primary screen's,
// else 840; taller content scrolls. Its window follows its size hint (a fixed-size layout) and its owner
// keeps the window at its anchor.
//
// Chrome: a rounded rectangle of radius 14 (continuous corners) filled with the panel material, a wash of
// white at 0.065 (top leading) to 0.036 (bottom trailing) and a 0.7-point rim of white at 0.06. Where a
// compositor runs, it casts ToviraColors::shadow() at 0.72, blurred by 12, 4 points down, in a transparent
// margin kept around the card; without one there is no margin and no shadow, and the window is cut to the
// card's rounded shape (clear pixels would show black).
//
// The first appearance draws nothing until a block queued on the main queue settles it; later ones show at
// once. Main thread only.
class UserMenuPanelHostView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minimumWidth = 336;
    static constexpr int idealWidth = 360;
    static constexpr int maximumWidth = 360;
    static constexpr qreal cornerRadius = 14;
    static constexpr qreal rimWidth = 0.7;
    static constexpr qreal shadowRadius = 12;
    static constexpr qreal shadowOffsetY = 4;
    static constexpr qreal shadowOpacity = 0.72;
    static constexpr qreal fallbackHeightLimit = 840;

    // `isCompositing` empty: no compositor. Takes ownership of `content`.
    UserMenuPanelHostView(ToviraBinding<std::optional<QString>> panelDisplayId, std::function<void()> onAppear,
        std::function<void()> onDisappear, std::function<void()> dismiss, std::function<bool()> isCompositing,
        UserMenuPanelContentView *content, QWidget *parent = nullptr);
    ~UserMenuPanelHostView() override;

    // The height limit for the panel display `displayId` (points).
    static qreal heightLimit(const std::optional<QString> &displayId);

    bool isFirstAppearanceSettled() const { return m_firstAppearanceSettled; }
    bool hasShadowMargin() const { return m_shadowMargin; }
    // The card in the widget's coordinates.
    QRectF cardRect() const;
    // The card's size now: width and the limited height (points).
    QSize cardSize() const;
    UserMenuPanelContentView *content() const { return m_content; }
    MenuPanelScreenDetector &screenDetector() const { return *m_screenDetector; }
    MenuPanelClickOutsideDismisser &dismisser() const { return *m_dismisser; }

    // Recomputes the size after the content, the panel display or the screens changed.
    void refreshSize();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMargins margins() const;
    void placeContent();
    void updateWindowMask();
    void settle();

    ToviraBinding<std::optional<QString>> m_panelDisplayId;
    std::function<void()> m_onAppear;
    std::function<void()> m_onDisappear;
    std::function<bool()> m_isCompositing;
    UserMenuPanelContentView *m_content;
    std::unique_ptr<MenuPanelScreenDetector> m_screenDetector;
    std::unique_ptr<MenuPanelClickOutsideDismisser> m_dismisser;
    bool m_firstAppearanceSettled = false;
    bool m_isShown = false;
    bool m_shadowMargin = false;
    QSize m_cardSize;
    QImage m_shadow;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};
