#include "faces/core/clock_face_rolling_text_slot.h"

#include "kit/graphics/animation.h"
#include "kit/graphics/timing_function.h"
#include "kit/graphics/transaction.h"
#include "kit/main_queue.h"
#include "kit/text/attributed_string.h"

#include <algorithm>
#include <cmath>

const QString ClockFaceRollingTextSlot::rollInKey = QStringLiteral("clockface.roll.in");
const QString ClockFaceRollingTextSlot::rollOutKey = QStringLiteral("clockface.roll.out");

namespace {

// Runs `change` with implicit actions disabled, so that only the roll's explicit animations move anything.
template <typename Change> void withoutActions(Change change)
{
    kit::Transaction::begin();
    kit::Transaction::setDisableActions(true);
    change();
    kit::Transaction::commit();
}

} // namespace

ClockFaceRollingTextSlot::ClockFaceRollingTextSlot(const QRectF &frame, const kit::Font &font,
    kit::TextAlignment alignment, qreal kern, qreal contentsScale, const QColor &textColor)
    : m_container(std::make_shared<kit::Layer>())
    , m_font(font)
    , m_alignment(alignment)
    , m_kern(kern)
    , m_contentsScale(contentsScale)
    , m_textColor(textColor)
    , m_animationToken(QUuid::createUuid())
    , m_self(std::make_shared<ClockFaceRollingTextSlot *>(this))
{
    m_container->setFrame(snappedToPixels(frame, contentsScale));
    m_container->setMasksToBounds(true);
    m_container->setContentsScale(std::max<qreal>(contentsScale, 1.0));

    m_currentLayer = makeTextLayer();
    m_currentLayer->setFrame(m_container->bounds());
    // The first layer holds a plain empty string whatever the kern: there is nothing to space yet.
    m_currentLayer->setString(QString());
    m_container->addSublayer(m_currentLayer);
}

ClockFaceRollingTextSlot::~ClockFaceRollingTextSlot() = default;

QRectF ClockFaceRollingTextSlot::snappedToPixels(const QRectF &rect, qreal scale)
{
    const qreal step = 1.0 / std::max<qreal>(scale, 1.0);
    // std::rint rounds halves to even in the default rounding mode; width and height are snapped on their
    // own so that equal cells keep equal sizes wherever they sit.
    const auto snap = [step](qreal value) { return step * std::rint(value / step); };
    return QRectF(snap(rect.x()), snap(rect.y()), snap(rect.width()), snap(rect.height()));
}

kit::TextLayer::String ClockFaceRollingTextSlot::layerString(const QString &text) const
{
    if (m_kern == 0)
        return text;
    kit::TextAttributes attributes;
    attributes.font = m_font;
    attributes.foregroundColor = m_textColor;
    attributes.kern = m_kern;
    return kit::AttributedString(text, attributes);
}

std::shared_ptr<kit::TextLayer> ClockFaceRollingTextSlot::makeTextLayer() const
{
    auto layer = std::make_shared<kit::TextLayer>();
    layer->setFont(m_font);
    layer->setFontSize(m_font.pointSize());
    layer->setAlignmentMode(m_alignment);
    layer->setTruncationMode(kit::TruncationMode::none);
    layer->setWrapped(false);
    layer->setForegroundColor(m_textColor);
    layer->setContentsScale(std::max<qreal>(m_contentsScale, 1.0));
    return layer;
}

void ClockFaceRollingTextSlot::setText(const QString &text, bool reverse, bool animated, double duration)
{
    if (text == m_currentText)
        return;
    if (animated)
        roll(text, reverse, duration);
    else
        setTextImmediately(text);
}

void ClockFaceRollingTextSlot::setTextImmediately(const QString &text)
{
    // A new token makes the pending clean-up of an earlier roll do nothing; its outgoing layer stays,
    // clipped out of view, until the next roll removes it.
    m_animationToken = QUuid::createUuid();
    m_currentLayer->removeAllAnimations();
    withoutActions([&] {
        m_currentLayer->setString(layerString(text));
        m_currentLayer->setFrame(m_container->bounds());
        m_currentLayer->setOpacity(1.0);
    });
    m_currentText = text;
}

void ClockFaceRollingTextSlot::roll(const QString &text, bool reverse, double duration)
{
    // Outgoing layers of earlier rolls go at once, so the cell never holds more than two text layers.
    withoutActions([&] {
        const std::vector<std::shared_ptr<kit::Layer>> sublayers = m_container->sublayers();
        for (const std::shared_ptr<kit::Layer> &sublayer : sublayers) {
            if (sublayer != m_currentLayer && std::dynamic_pointer_cast<kit::TextLayer>(sublayer))
                sublayer->removeFromSuperlayer();
        }
    });

    // The outgoing layer stops wherever an earlier roll had it and stands at its model position.
    const std::shared_ptr<kit::TextLayer> outgoing = m_currentLayer;
    outgoing->removeAllAnimations();

    const std::shared_ptr<kit::TextLayer> incoming = makeTextLayer();
    incoming->setString(layerString(text));

    // y up: a forward roll starts the new text one cell above and moves both texts down by a cell.
    const QRectF bounds = m_container->bounds();
    const qreal h = bounds.height();
    incoming->setFrame(bounds.translated(0, reverse ? -h : h));
    const qreal step = reverse ? h : -h;

    const qreal outgoingY = outgoing->position().y();
    const qreal incomingY = incoming->position().y();

    withoutActions([&] {
        outgoing->setOpacity(1.0);
        incoming->setOpacity(1.0);
        m_container->addSublayer(incoming);
        outgoing->setPosition(QPointF(outgoing->position().x(), outgoingY + step));
        incoming->setPosition(QPointF(incoming->position().x(), incomingY + step));
    });

    const kit::TimingFunction curve(kit::TimingFunction::Name::easeInEaseOut);
    kit::Animation rollOut = kit::Animation::basic(QStringLiteral("position.y"));
    rollOut.setFromValue(outgoingY);
    rollOut.setToValue(outgoingY + step);
    rollOut.setDuration(duration);
    rollOut.setTimingFunction(curve);
    outgoing->addAnimation(rollOut, rollOutKey);

    kit::Animation rollIn = kit::Animation::basic(QStringLiteral("position.y"));
    rollIn.setFromValue(incomingY);
    rollIn.setToValue(incomingY + step);
    rollIn.setDuration(duration);
    rollIn.setTimingFunction(curve);
    incoming->addAnimation(rollIn, rollInKey);

    const QUuid token = QUuid::createUuid();
    m_animationToken = token;
    m_currentLayer = incoming;
    m_currentText = text;

    std::weak_ptr<ClockFaceRollingTextSlot *> self = m_self;
    std::weak_ptr<kit::Layer> weakOutgoing = outgoing;
    kit::MainQueue::asyncAfter(duration + cleanupDelay, [self, weakOutgoing, token] {
        if (const std::shared_ptr<ClockFaceRollingTextSlot *> slot = self.lock())
            (*slot)->finishRoll(token, weakOutgoing);
    });
}

void ClockFaceRollingTextSlot::finishRoll(const QUuid &token, const std::weak_ptr<kit::Layer> &outgoing)
{
    if (token != m_animationToken)
        return;
    if (const std::shared_ptr<kit::Layer> layer = outgoing.lock())
        withoutActions([&] { layer->removeFromSuperlayer(); });
    m_currentLayer->removeAllAnimations();
}

void ClockFaceRollingTextSlot::setTextColor(const QColor &color)
{
    m_textColor = color;
    withoutActions([&] {
        for (const std::shared_ptr<kit::Layer> &sublayer : m_container->sublayers()) {
            const auto textLayer = std::dynamic_pointer_cast<kit::TextLayer>(sublayer);
            if (!textLayer)
                continue;
            if (std::optional<kit::AttributedString> attributed = textLayer->attributedString();
                attributed && attributed->length() > 0) {
                attributed->setForegroundColor(0, attributed->length(), color);
                textLayer->setString(*attributed);
            }
            textLayer->setForegroundColor(color);
        }
    });
}
