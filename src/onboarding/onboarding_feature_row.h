#pragma once

#include "kit/text/font.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

// A row of the tutorial's detail panes: a system symbol in a 24-point frame, then the title (white) above
// the detail, spanning the width. The icon and the detail take `iconTint`, or white at 0.78 when the row
// has none. The detail is any widget, made by the row's caller from the colour and font the row gives
// it (a text detail has a constructor of its own). Sizes in points; main thread only.
class OnboardingFeatureRow : public QWidget
{
public:
    using DetailFactory = std::function<QWidget *(const QColor &color, const kit::Font &font)>;

    OnboardingFeatureRow(const QString &icon, const QString &title, const std::optional<QColor> &iconTint,
        const DetailFactory &detailContent, QWidget *parent = nullptr);
    // The detail is `detail`, wrapped in the body font.
    OnboardingFeatureRow(const QString &icon, const QString &title, const std::optional<QColor> &iconTint,
        const QString &detail, QWidget *parent = nullptr);

    QString icon() const { return m_icon; }
    QString title() const { return m_title; }
    std::optional<QColor> iconTint() const { return m_iconTint; }
    QWidget *detailContent() const { return m_detail; }

    // The colour of the icon and of the detail: the tint, or white at 0.78.
    static QColor contentColor(const std::optional<QColor> &iconTint);
    static QColor titleColor() { return Qt::white; }

private:
    QString m_icon;
    QString m_title;
    std::optional<QColor> m_iconTint;
    QWidget *m_detail = nullptr;
};
