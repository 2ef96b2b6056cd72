/*
 * Holds one info button, or stays hidden and empty when no override kind is given. The kind picks
 * the button's explanation once, at construction, so showing another kind takes a new banner.
 */
#include "pickers/global_color_info_banner.h"

#include "pickers/color_disclosure_info_button.h"

#include <QHBoxLayout>

GlobalColorInfoBanner::GlobalColorInfoBanner(std::optional<OverrideKind> overrideKind, QWidget *parent)
    : QWidget(parent)
    , m_overrideKind(overrideKind)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!overrideKind) {
        // Hidden explicitly, so a parent's show() leaves it out of its layout.
        hide();
        // Leaves m_button null, which is what infoButton() then reports.
        return;
    }
    m_button = new ColorDisclosureInfoButton(*overrideKind == OverrideKind::background
            ? ColorDisclosureContext::backgroundOverride
            : ColorDisclosureContext::clockColorOverride);
    layout->addWidget(m_button);
}

GlobalColorInfoBanner::~GlobalColorInfoBanner() = default;
