/*
 * Switches between two subview trees: a plain text for snapshots, and an invisible sizing text
 * with a rolling host over it for live display. New fields or a changed snapshot mode lead to one
 * evaluation step, which either replaces the tree or updates the live one in place. Updating in
 * place is what lets digits roll, since a newly made host shows its value at once.
 */
#include "faces/core/clock_face_rolling_digits_text.h"

#include "complications/face_environment_keys.h"
#include "kit/views/text_view.h"

#include <algorithm>

namespace {

std::unique_ptr<kit::TextView> plainText(const QString &text, const kit::Font &font, qreal tracking,
    const QColor &color)
{
    kit::TextAttributes attributes;
    attributes.font = font;
    attributes.kern = tracking;
    attributes.foregroundColor = color;
    return std::make_unique<kit::TextView>(text, attributes);
}

} // namespace

ClockFaceRollingDigitsText::ClockFaceRollingDigitsText(const Fields &fields)
    : m_fields(fields)
{
    // The view takes its size from the first subview, so in live mode the sizer must be added
    // before the host.
    setSizedByFirstSubview(true);
    evaluate();
}

void ClockFaceRollingDigitsText::setFields(const Fields &fields)
{
    m_fields = fields;
    evaluate();
}

void ClockFaceRollingDigitsText::environmentDidChange()
{
    // Other environment changes are ignored, so they do not trigger another animated update.
    if (environmentValue<SnapshotModeKey>() != m_isSnapshot)
        evaluate();
}

QString ClockFaceRollingDigitsText::accessibilityLabel() const
{
    return rollingDigitString(m_fields.value, std::max(m_fields.digits, 1));
}

void ClockFaceRollingDigitsText::evaluate()
{
    const bool snapshot = environmentValue<SnapshotModeKey>();
    const int digits = std::max(m_fields.digits, 1);
    const bool rebuild = !m_built || snapshot != m_isSnapshot;
    m_isSnapshot = snapshot;
    m_built = true;

    if (snapshot) {
        removeAllSubviews();
        // The view tree owns the host, so this borrowed pointer must not outlive the removal of
        // the subviews.
        m_host = nullptr;
        addSubview(plainText(
            rollingDigitString(m_fields.value, digits), m_fields.font, m_fields.tracking, m_fields.color));
        invalidateSize();
        return;
    }

    auto sizer = plainText(QString(digits, QLatin1Char('8')), m_fields.font, m_fields.tracking, Qt::transparent);
    // Getting past this test means the previous evaluation was live too, so the first subview is
    // the sizer text and m_host is set; the cast and the dereference below rely on that.
    if (!rebuild) {
        auto *current = static_cast<kit::TextView *>(subviews().front().get());
        if (current->string() != sizer->string())
            current->setString(sizer->string());
        m_fields.updateNSView(*m_host);
        return;
    }
    removeAllSubviews();
    addSubview(std::move(sizer));
    m_host = addSubview(m_fields.makeNSView());
    invalidateSize();
}
