#pragma once

#include "ui/tovira_binding.h"
#include "ui/tovira_fade.h"
#include "ui/tovira_plain_button_style.h"

class ToviraToggle;

// A switch row of the tutorial: an icon, a title above a detail, and the design system's switch bound to
// `isOn`, on a rounded rectangle that darkens slightly under the pointer (eased over 0.15 s). While
// `isInteractive`, a click anywhere on the row writes the negation of `isOn`, and the switch itself flips
// it; otherwise neither does anything. The row reads `isOn` again on refresh(). Sizes in points; main
// thread only.
class OnboardingToggleRow : public ToviraPlainButtonStyle
{
public:
    static constexpr double hoverAnimation = 0.15; // seconds

    OnboardingToggleRow(const QString &icon, const QString &title, const QString &detail, ToviraBinding<bool> isOn,
        bool isInteractive, QWidget *parent = nullptr);
    ~OnboardingToggleRow() override;

    QString icon() const { return m_icon; }
    QString title() const { return m_title; }
    QString detail() const { return m_detail; }
    bool isInteractive() const { return m_isInteractive; }
    void setInteractive(bool interactive);
    ToviraToggle *toggle() const { return m_toggle; }
    // The fill's white opacity on screen now: 0.06 hovered, 0.08 otherwise.
    qreal fillOpacity() const;

    // Re-reads `isOn` (after a change made elsewhere).
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    QString m_title;
    QString m_detail;
    ToviraBinding<bool> m_isOn;
    bool m_isInteractive;
    ToviraToggle *m_toggle;
    ToviraFade m_hover;
};
