/*
 * Builds a clickable row in which the row's own click and the switch end in one binding. The row
 * holds no copy of the value: the switch reads it through a getter, and a row click writes the
 * negation of what the binding returns at that moment. Hovering only moves a fade, from which
 * paintEvent() derives the fill.
 */
#include "onboarding/onboarding_toggle_row.h"

#include "onboarding/onboarding_style.h"
#include "onboarding/overlay_parts_p.h"
#include "ui/tovira_shape.h"
#include "ui/tovira_toggle.h"

#include <QBoxLayout>
#include <QPainter>

OnboardingToggleRow::OnboardingToggleRow(const QString &icon, const QString &title, const QString &detail,
    ToviraBinding<bool> isOn, bool isInteractive, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_icon(icon)
    , m_title(title)
    , m_detail(detail)
    , m_isOn(std::move(isOn))
    , m_isInteractive(isInteractive)
    , m_hover(this, 0)
{
    setAccessibleName(title);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(new overlay_parts::SymbolView(icon, 16, kit::FontWeight::semibold, OnboardingStyle::white(0.78),
        QSize(20, 20)));
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(1);
    texts->addWidget(new overlay_parts::TextView(title, { OnboardingStyle::buttonFont(), Qt::white }, true));
    texts->addWidget(new overlay_parts::TextView(detail, { OnboardingStyle::chipFont(), OnboardingStyle::white(0.55) }, true));
    // The stretch of 1 gives the texts the width left over, which pushes the switch to the
    // trailing edge.
    row->addLayout(texts, 1);
    row->addSpacing(8);
    // The switch writes through the row's binding only while the row is interactive.
    m_toggle = new ToviraToggle(title, { [this] { return m_isOn.get(); },
                                           [this](const bool &value) {
                                               if (m_isInteractive)
                                                   m_isOn.set(value);
                                           } },
        this);
    m_toggle->setEnabled(isInteractive);
    row->addWidget(m_toggle, 0, Qt::AlignVCenter);

    connect(this, &ToviraPlainButtonStyle::hoveredChanged, this,
        [this](bool hovered) { m_hover.animateTo(hovered ? 1 : 0, hoverAnimation); });
    connect(this, &QAbstractButton::clicked, this, [this] {
        // setInteractive() disables the switch but not the row, so clicks still arrive here and
        // have to be dropped.
        if (!m_isInteractive)
            return;
        m_isOn.set(!m_isOn.get());
        // The switch had no part in this change, so it must be told to read the binding again.
        m_toggle->refresh();
    });
}

OnboardingToggleRow::~OnboardingToggleRow() = default;

void OnboardingToggleRow::setInteractive(bool interactive)
{
    m_isInteractive = interactive;
    m_toggle->setEnabled(interactive);
}

qreal OnboardingToggleRow::fillOpacity() const
{
    // The fade runs from 0 to 1, so halfway through it the result is 0.08 - 0.02 * 0.5 = 0.07.
    return 0.08 - 0.02 * m_hover.value();
}

void OnboardingToggleRow::refresh()
{
    m_toggle->refresh();
}

void OnboardingToggleRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ToviraShape::roundedRect(QRectF(rect()), 10), OnboardingStyle::white(fillOpacity()));
}
