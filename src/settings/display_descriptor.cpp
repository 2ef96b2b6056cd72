/*
 * Derives an identifier for a connected screen that can be found again later, and looks screens up
 * by identifier, by point or by window frame. numbers() gathers a screen's numbers, make() turns
 * them into text, and fromScreen() puts that text into a descriptor. The lookups read their
 * screens through screens(), which calls the one source held in a function-local static.
 * setScreenSource() therefore has to run first; before that the lookups find nothing.
 */
#include "settings/display_descriptor.h"

#include "kit/log.h"
#include "settings/display_descriptor_p.h"

#include <QHashFunctions>

#include <cmath>

using namespace Qt::StringLiterals;

namespace DisplayIdentifier {

// `uuid` is left unset, so make() works from the numbers for a screen that comes through here.
// Without an EDID the first three stay 0.
Numbers numbers(const kit::ScreenInfo &screen)
{
    Numbers result;
    if (screen.edid) {
        result.vendor = screen.edid->vendor;
        result.model = screen.edid->product;
        result.serial = screen.edid->serial;
    }
    result.unit = unitNumber(screen.name);
    result.displayNumber = screen.number;
    return result;
}

QString make(const Numbers &numbers)
{
    if (numbers.uuid)
        return numbers.uuid->toString(QUuid::WithoutBraces).toLower();
    // One non-zero number is enough. A screen with a connector name but no EDID gets "0-0-0-" and
    // the name's hash; the display number is used only when all four are 0.
    if (numbers.vendor != 0 || numbers.model != 0 || numbers.serial != 0 || numbers.unit != 0) {
        return u"%1-%2-%3-%4"_s.arg(QString::number(numbers.vendor), QString::number(numbers.model),
            QString::number(numbers.serial), QString::number(numbers.unit));
    }
    return QString::number(numbers.displayNumber);
}

quint32 unitNumber(const QString &connectorName)
{
    if (connectorName.isEmpty())
        return 0;
    // These are the standard FNV-1a start value and, below, its prime. The multiplication is meant
    // to wrap modulo 2^32, which unsigned arithmetic guarantees. The result is part of the display
    // identifier, so changing a constant, or the order of XOR and multiply, would orphan settings
    // stored under the old identifiers.
    quint32 hash = 2166136261u;
    for (const char byte : connectorName.toUtf8()) {
        // `char` may be signed: without the step through quint8, a byte of 0x80 or more would be
        // sign-extended and alter the upper 24 bits too.
        hash ^= quint32(quint8(byte));
        hash *= 16777619u;
    }
    return hash;
}

} // namespace DisplayIdentifier

namespace {

const QLoggingCategory &log()
{
    return kit::Log::category("multidisplay");
}

// The single slot that setScreenSource() writes and screens() reads. As a function-local static it
// is constructed on first use, so it does not depend on the initialisation order of other globals.
DisplayDescriptor::ScreenSource &screenSource()
{
    static DisplayDescriptor::ScreenSource source;
    return source;
}

constexpr quint32 appleVendor = 1552; // 0x0610, "APP"

bool isFinite(const QRectF &rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

// Half-open: the minimum edges are inside, the maximum edges outside; an empty frame holds nothing.
bool frameContains(const QRectF &frame, const QPointF &point)
{
    // With frames spanning 0 to 1920 and 1920 to 3840, x = 1920 belongs to the second alone, so
    // side-by-side screens never both claim a point.
    const QRectF rect = frame.normalized();
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top()
        && point.y() < rect.bottom();
}

// The area two rectangles share; 0 when they are apart or only touch.
double overlapArea(const QRectF &a, const QRectF &b)
{
    const QRectF first = a.normalized();
    const QRectF second = b.normalized();
    // Negative when the rectangles are apart on this axis. Width and height are tested separately
    // below because two negative values would multiply to a positive area: gaps of 10 and 20 would
    // count as 200.
    const double width = std::min(first.right(), second.right()) - std::max(first.left(), second.left());
    const double height = std::min(first.bottom(), second.bottom()) - std::max(first.top(), second.top());
    if (!(width > 0) || !(height > 0))
        return 0;
    return width * height;
}

std::optional<kit::ScreenInfo> firstContaining(const QList<kit::ScreenInfo> &screens, const QPointF &point)
{
    for (const kit::ScreenInfo &screen : screens) {
        if (frameContains(screen.frame, point))
            return screen;
    }
    return std::nullopt;
}

} // namespace

std::optional<DisplayDescriptor> DisplayDescriptor::fromScreen(const kit::ScreenInfo &screen)
{
    if (screen.number == 0)
        return std::nullopt;
    return DisplayDescriptor {
        .id = DisplayIdentifier::make(DisplayIdentifier::numbers(screen)),
        .rawScreenId = QString::number(screen.number),
        .displayKind = screen.isBuiltIn ? DisplayKind::builtIn : DisplayKind::external,
        .localizedName = screen.localizedName,
        .isOLED = isOLEDScreen(screen),
    };
}

QString DisplayDescriptor::displayIdForScreen(const kit::ScreenInfo &screen)
{
    // A screen without a descriptor has display number 0, so the fallback text is "0".
    if (const std::optional<DisplayDescriptor> descriptor = fromScreen(screen))
        return descriptor->id;
    return screenNumberString(screen);
}

QString DisplayDescriptor::screenNumberString(const kit::ScreenInfo &screen)
{
    return QString::number(screen.number);
}

bool DisplayDescriptor::isOLEDScreen(const kit::ScreenInfo &screen)
{
    // The EDID test has to stand before the read of its vendor, which needs an EDID to be present.
    if (screen.number == 0 || !screen.edid || screen.edid->vendor != appleVendor)
        return false;
    const QString name = screen.localizedName.toUpper();
    return name.contains("XDR"_L1) || name.contains("OLED"_L1);
}

QList<DisplayDescriptor> DisplayDescriptor::connectedDisplays()
{
    QList<DisplayDescriptor> displays;
    for (const kit::ScreenInfo &screen : screens()) {
        if (std::optional<DisplayDescriptor> descriptor = fromScreen(screen))
            displays.append(std::move(*descriptor));
    }
    return displays;
}

std::optional<kit::ScreenInfo> DisplayDescriptor::screenForDisplayId(const std::optional<QString> &displayId)
{
    if (!displayId)
        return std::nullopt;
    for (const kit::ScreenInfo &screen : screens()) {
        if (displayIdForScreen(screen) == *displayId)
            return screen;
    }
    return std::nullopt;
}

std::optional<kit::ScreenInfo> DisplayDescriptor::screenContainingPoint(const std::optional<QPointF> &point)
{
    if (!point)
        return std::nullopt;
    if (!std::isfinite(point->x()) || !std::isfinite(point->y())) {
        qCWarning(log) << "ignoring non-finite point" << *point;
        return std::nullopt;
    }
    return firstContaining(screens(), *point);
}

std::optional<kit::ScreenInfo> DisplayDescriptor::screenForWindowFrame(const std::optional<QRectF> &frame)
{
    if (!frame)
        return std::nullopt;
    if (!isFinite(*frame)) {
        qCWarning(log) << "ignoring non-finite window frame" << *frame;
        return std::nullopt;
    }
    // A frame without area overlaps no screen, but its centre could still match one in the
    // fallback at the end; it is refused here instead.
    if (frame->width() == 0 || frame->height() == 0)
        return std::nullopt;
    // Held in a local because `best` points into this list; the screen is copied out on return,
    // before the list goes away.
    const QList<kit::ScreenInfo> connected = screens();
    const kit::ScreenInfo *best = nullptr;
    double bestArea = 0;
    // A window 800 wide and 600 high at x = 1500, across an edge at 1920 between two screens that
    // both cover its height, shares 420 x 600 = 252000 with the left one and 380 x 600 = 228000
    // with the right one, so the left one is chosen.
    for (const kit::ScreenInfo &screen : connected) {
        const double area = overlapArea(screen.frame, *frame);
        // Only a strictly larger area replaces the choice: the earlier screen wins a tie.
        if (area > bestArea) {
            best = &screen;
            bestArea = area;
        }
    }
    if (best)
        return *best;
    return firstContaining(connected, frame->normalized().center());
}

// Replaces any earlier source; an empty function brings back the state in which no screen is
// connected.
void DisplayDescriptor::setScreenSource(ScreenSource source)
{
    screenSource() = std::move(source);
}

QList<kit::ScreenInfo> DisplayDescriptor::screens()
{
    const ScreenSource &source = screenSource();
    // Calling an empty std::function throws std::bad_function_call, so the slot is tested first.
    return source ? source() : QList<kit::ScreenInfo>();
}

// Covers the same five fields as equality. Since `isOLED` is among them, changing it on a
// descriptor used as a hash key would make that entry impossible to find.
size_t qHash(const DisplayDescriptor &descriptor, size_t seed)
{
    return qHashMulti(seed, descriptor.id, descriptor.rawScreenId, descriptor.displayKind,
        descriptor.localizedName, descriptor.isOLED);
}
