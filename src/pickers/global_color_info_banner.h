#pragma once

#include <QWidget>

#include <optional>

class ColorDisclosureInfoButton;

// Says, where per-face colours are chosen, that a global colour setting would override them: the
// question-mark button with the matching explanation ("background": the background override,
// "clockColor": the clock colour override), its bubble closed. Without a kind it is hidden and takes no
// room in the layout that holds it. Keeps no state.
class GlobalColorInfoBanner : public QWidget
{
    Q_OBJECT

public:
    enum class OverrideKind { background, clockColor };

    explicit GlobalColorInfoBanner(std::optional<OverrideKind> overrideKind, QWidget *parent = nullptr);
    ~GlobalColorInfoBanner() override;

    std::optional<OverrideKind> overrideKind() const { return m_overrideKind; }
    // Null without a kind.
    ColorDisclosureInfoButton *infoButton() const { return m_button; }

private:
    std::optional<OverrideKind> m_overrideKind;
    ColorDisclosureInfoButton *m_button = nullptr;
};
