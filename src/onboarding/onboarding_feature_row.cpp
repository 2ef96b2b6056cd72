/*
 * Lays out a row with a symbol beside a title and its detail. One constructor does all the work
 * and calls the detail factory once; the other wraps a plain text in such a factory and delegates
 * to it.
 */
#include "onboarding/onboarding_feature_row.h"

#include "onboarding/onboarding_style.h"
#include "onboarding/overlay_parts_p.h"

#include <QBoxLayout>

OnboardingFeatureRow::OnboardingFeatureRow(const QString &icon, const QString &title,
    const std::optional<QColor> &iconTint, const DetailFactory &detailContent, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_title(title)
    , m_iconTint(iconTint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    const QColor color = contentColor(iconTint);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const kit::Font &iconFont = OnboardingStyle::iconFont();
    row->addWidget(new overlay_parts::SymbolView(icon, iconFont.pointSize(), iconFont.weight(), color, QSize(24, 24)),
        0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(new overlay_parts::TextView(title, { OnboardingStyle::buttonFont(), titleColor() }, true));
    // The factory must not be empty, but it may return null, which leaves the title alone. A
    // returned widget becomes the row's child through the layouts.
    m_detail = detailContent(color, OnboardingStyle::bodyFont());
    if (m_detail)
        texts->addWidget(m_detail);
    // The stretch gives the texts what symbol and spacing leave: 266 points of a 300-point row.
    row->addLayout(texts, 1);
}

OnboardingFeatureRow::OnboardingFeatureRow(const QString &icon, const QString &title,
    const std::optional<QColor> &iconTint, const QString &detail, QWidget *parent)
    : OnboardingFeatureRow(
        icon, title, iconTint,
        [detail](const QColor &color, const kit::Font &font) -> QWidget * {
            return new overlay_parts::TextView(detail, { font, color }, true);
        },
        parent)
{
}

QColor OnboardingFeatureRow::contentColor(const std::optional<QColor> &iconTint)
{
    return iconTint.value_or(OnboardingStyle::white(0.78));
}
