#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class NSMaterialView;

// What the About panel and the release-notes overlay share: a widget that fills its parent (the main
// window's content) with a scrim of black at 0.45 and shows a card centred on it, over a dark in-window
// material with rounded corners (radius 16) and a shadow (black at 0.3, blur 30, 10 points down).
//
// It calls `onDismiss` once per dismissing action and never hides itself: a single click on the scrim
// (pressed and released outside the card), or Escape without modifiers. Clicks on the card stay on the
// card. While shown it holds the keyboard focus, so of stacked overlays the topmost takes Escape; when it
// goes, the focus returns to where it was when it came (the overlay below, if any). Main thread only.
class ModalPanelOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit ModalPanelOverlay(std::function<void()> onDismiss, QWidget *parent = nullptr);
    ~ModalPanelOverlay() override;

    // The card, centred on the overlay. Its size is cardSize().
    QWidget *card() const { return m_card; }

    void dismiss();

protected:
    // The card's size for the overlay's current size.
    virtual QSize cardSize() const = 0;
    // Re-centres the card (after a change of its size).
    void layOutCard();

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::function<void()> m_onDismiss;
    QWidget *m_card = nullptr;
    NSMaterialView *m_material = nullptr;
    bool m_pressedOnScrim = false;
    QPointer<QWidget> m_previousFocus;
};
