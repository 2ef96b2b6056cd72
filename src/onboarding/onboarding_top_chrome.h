#pragma once

#include <QWidget>

#include <functional>

namespace onboarding_card {
class CapsuleButton;
}

// The strip laid over the top edge of the tutorial card: the small application icon (20 points, radius 5)
// and "Tovira" at the leading edge, the "Skip tutorial" chip at the trailing edge. The chip calls `onSkip`
// once per click, only while interactive; it has no key. Lay it out with place(); it takes clicks only on
// its icon, name and chip (the card's hero shows through the rest). Sizes in points; main thread only.
class OnboardingTopChrome : public QWidget
{
public:
    OnboardingTopChrome(bool isInteractive, std::function<void()> onSkip, QWidget *parent = nullptr);

    bool isInteractive() const { return m_isInteractive; }
    void setInteractive(bool interactive);

    // Lays the strip out across `width` points of its parent (the card), `top` points down, with `inset`
    // points on either side.
    void place(qreal width, qreal top, qreal inset);

    onboarding_card::CapsuleButton *skipButton() const { return m_skip; }

private:
    bool m_isInteractive;
    std::function<void()> m_onSkip;
    QWidget *m_icon;
    QWidget *m_name;
    onboarding_card::CapsuleButton *m_skip;
};
