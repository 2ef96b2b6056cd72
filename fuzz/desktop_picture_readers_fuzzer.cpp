// The desktop's own settings files as a broken or hostile desktop leaves them: a GNOME background XML
// resolved at any moment for any screen, a KDE config text, an XFCE channel file and the picture it names
// for a screen, and a ~/.fehbg line.

#include "fuzz_support.h"

#include "kit/platform/feh/feh_desktop_picture.h"
#include "kit/platform/gnome/gnome_background_xml.h"
#include "kit/platform/kde/kde_desktop_picture.h"
#include "kit/platform/xfce/xfce_desktop_picture.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::initialize(argc, argv);
    return 0;
}

namespace {

void resolveBackground(FuzzedDataProvider &input, const QByteArray &xml)
{
    // Any moment from year 1 to 9999, any screen, even an empty one.
    const qint64 msecs = input.ConsumeIntegralInRange<qint64>(-62'135'596'800'000, 253'402'300'799'000);
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
    const QSize screen(input.ConsumeIntegralInRange(-1, 20000), input.ConsumeIntegralInRange(-1, 20000));
    const std::optional<kit::GnomeBackgroundXml::Shown> shown
        = kit::GnomeBackgroundXml::resolve(xml, QStringLiteral("/usr/share/backgrounds"), now, screen);
    if (!shown || !shown->nextChange)
        return;
    // A slideshow changes again no sooner than a second and no later than a year from now.
    const qint64 ahead = now.msecsTo(*shown->nextChange);
    if (ahead < 1000 || ahead > 366LL * 24 * 60 * 60 * 1000)
        fuzz::fail("a next change outside a second…a year", QString::number(ahead));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const int reader = input.ConsumeIntegralInRange(0, 3);
    const kit::DesktopPictureScreen screen { input.ConsumeIntegralInRange(0, 4), QStringLiteral("HDMI-1"),
        QRect(0, 0, input.ConsumeIntegralInRange(0, 8000), input.ConsumeIntegralInRange(0, 8000)) };
    const std::optional<quint32> workspace
        = input.ConsumeBool() ? std::optional(input.ConsumeIntegral<quint32>()) : std::nullopt;
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray bytes = QByteArray::fromStdString(rest);
    switch (reader) {
    case 0: {
        FuzzedDataProvider timing(
            reinterpret_cast<const uint8_t *>(rest.data()), std::min<size_t>(rest.size(), 16));
        resolveBackground(timing, bytes);
        break;
    }
    case 1:
        (void)kit::KdeDesktopPicture::parseConfig(QString::fromUtf8(bytes));
        break;
    case 2:
        (void)kit::XfceDesktopPicture::pictureIn(
            kit::XfceDesktopPicture::parseChannel(bytes), screen, workspace);
        break;
    default:
        if (const auto command
            = kit::FehDesktopPicture::parse(QString::fromUtf8(bytes), QStringLiteral("/home/user"))) {
            for (const QString &image : command->images) {
                if (!image.startsWith(QLatin1Char('/')))
                    fuzz::fail("a feh picture that is no absolute path", image);
            }
        }
        break;
    }
    return 0;
}
