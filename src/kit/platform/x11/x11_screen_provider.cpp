/*
 * Adds what RandR knows to Qt's list of screens: a number, whether the connector is built in, the
 * EDID and a display name from it. screens() looks up each of Qt's screens by name in a table of
 * monitors or outputs, and one without a match stays as Qt gave it. The constructor keeps RandR's
 * first event number; while that is negative, screens() adds nothing and the event filter ignores
 * all events. RandR events pass through scheduleChanged(), which folds a burst into one changed().
 */
#include "kit/platform/x11/x11_screen_provider.h"

#include "kit/log.h"
#include "kit/platform/x11/x11_connection.h"

#include <QCoreApplication>
#include <QHash>
#include <QTimer>

#include <xcb/randr.h>

namespace kit {

namespace {

const QLoggingCategory &log()
{
    return Log::category("Screens");
}


// What RandR tells of one screen Qt knows by `name`.
struct RandrScreen
{
    quint32 number = 0;
    xcb_randr_output_t output = XCB_NONE;
};

QString outputName(xcb_connection_t *c, xcb_randr_output_t output)
{
    X11Reply<xcb_randr_get_output_info_reply_t> info(
        xcb_randr_get_output_info_reply(c, xcb_randr_get_output_info(c, output, XCB_CURRENT_TIME), nullptr));
    if (!info)
        return {};
    // The name in the reply has no terminating zero, so its length must be passed along.
    return QString::fromUtf8(reinterpret_cast<const char *>(xcb_randr_get_output_info_name(info.get())),
                             xcb_randr_get_output_info_name_length(info.get()));
}

QByteArray outputEdid(xcb_connection_t *c, xcb_randr_output_t output)
{
    const xcb_atom_t edid = X11Connection::atom("EDID");
    // 256 32-bit units: the base block and up to seven extension blocks, more than enough.
    X11Reply<xcb_randr_get_output_property_reply_t> reply(xcb_randr_get_output_property_reply(
        c, xcb_randr_get_output_property(c, output, edid, XCB_ATOM_ANY, 0, 256, false, false), nullptr));
    // An output without the property answers with format 0, so it ends here as well; EDID data
    // comes as 8-bit items.
    if (!reply || reply->format != 8)
        return {};
    return QByteArray(reinterpret_cast<const char *>(xcb_randr_get_output_property_data(reply.get())),
                      xcb_randr_get_output_property_data_length(reply.get()));
}

bool hasMonitors(xcb_connection_t *c)
{
    // Tells the server the highest version this client speaks; the reply holds the version to use.
    // Monitors came with RandR 1.5, so 1.4 fails the test below.
    X11Reply<xcb_randr_query_version_reply_t> version(
        xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
    return version && (version->major_version > 1 || version->minor_version >= 5);
}

// Qt names its screens after RandR monitors where the server has them, else after outputs.
QHash<QString, RandrScreen> randrScreens(xcb_connection_t *c)
{
    QHash<QString, RandrScreen> screens;
    const xcb_window_t root = X11Connection::root();
    if (hasMonitors(c)) {
        X11Reply<xcb_randr_get_monitors_reply_t> reply(
            xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, root, true), nullptr));
        if (reply) {
            for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
                 xcb_randr_monitor_info_next(&it)) {
                RandrScreen screen;
                // The monitor's name atom is the number only for a monitor without outputs;
                // otherwise the output's id replaces it.
                screen.number = it.data->name;
                if (xcb_randr_monitor_info_outputs_length(it.data) > 0) {
                    // A monitor may span several outputs. The first one stands for it, and the
                    // EDID and connector name are later read from that output.
                    screen.output = xcb_randr_monitor_info_outputs(it.data)[0];
                    screen.number = screen.output;
                }
                screens.insert(QString::fromUtf8(X11Connection::atomName(it.data->name)), screen);
            }
            return screens;
        }
    }
    // Reached when the server has no monitors or the request for them failed; a reply that lists
    // none returns an empty table above.
    X11Reply<xcb_randr_get_screen_resources_current_reply_t> resources(xcb_randr_get_screen_resources_current_reply(
        c, xcb_randr_get_screen_resources_current(c, root), nullptr));
    if (!resources)
        return screens;
    const xcb_randr_output_t *outputs = xcb_randr_get_screen_resources_current_outputs(resources.get());
    // Each name costs a round trip. Outputs with nothing plugged in are listed too, and their
    // entries go unused unless Qt has a screen of that name.
    for (int i = 0; i < xcb_randr_get_screen_resources_current_outputs_length(resources.get()); ++i)
        screens.insert(outputName(c, outputs[i]), RandrScreen{outputs[i], outputs[i]});
    return screens;
}

} // namespace

X11ScreenProvider::X11ScreenProvider()
{
    xcb_connection_t *c = X11Connection::connection();
    if (!c)
        return;
    // The reply belongs to xcb's own cache and must not be freed.
    const xcb_query_extension_reply_t *randr = xcb_get_extension_data(c, &xcb_randr_id);
    // The server assigns extension event numbers at run time, so RandR events can only be told by
    // their distance from this base.
    if (randr && randr->present)
        m_randrEventBase = randr->first_event;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11ScreenProvider::~X11ScreenProvider()
{
    // Qt ignores the removal of a filter that was not installed, which covers the constructor's
    // early return without X.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

QList<ScreenInfo> X11ScreenProvider::screens() const
{
    QList<ScreenInfo> screens = QtScreenProvider::screens();
    xcb_connection_t *c = X11Connection::connection();
    if (!c || m_randrEventBase < 0)
        return screens;

    const QHash<QString, RandrScreen> randr = randrScreens(c);
    for (ScreenInfo &screen : screens) {
        const auto it = randr.constFind(screen.name);
        if (it == randr.cend()) {
            qCDebug(log) << "no RandR monitor or output named" << screen.name;
            continue;
        }
        screen.number = it->number;
        // A monitor without an output keeps its number, but there is no connector or EDID to ask
        // for.
        if (it->output == XCB_NONE)
            continue;
        // Goes by the output's name and not screen.name, since a monitor can be named differently
        // from its connector.
        screen.isBuiltIn = isBuiltInConnector(outputName(c, it->output));
        screen.edid = Edid::parse(outputEdid(c, it->output));
        // Without a name in the EDID the screen keeps the localized name Qt's provider gave it.
        if (screen.edid && !screen.edid->name.isEmpty())
            screen.localizedName = screen.edid->name;
    }
    return screens;
}

bool X11ScreenProvider::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (m_randrEventBase < 0 || eventType != "xcb_generic_event_t")
        return false;
    // With a base of 89, for example, the two types tested below are 89 and 90.
    const int type = static_cast<const xcb_generic_event_t *>(message)->response_type & ~0x80;
    if (type == m_randrEventBase + XCB_RANDR_SCREEN_CHANGE_NOTIFY || type == m_randrEventBase + XCB_RANDR_NOTIFY)
        scheduleChanged();
    return false;
}

void X11ScreenProvider::scheduleChanged()
{
    // Plugging in a monitor can raise several events; those that come before the timer fires are
    // covered by the call already waiting.
    if (m_changeScheduled)
        return;
    m_changeScheduled = true;
    // After Qt has handled the same event and updated its screens.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the signal, so that an event arriving while a slot runs can schedule
        // another round.
        m_changeScheduled = false;
        emit changed();
    });
}

} // namespace kit
