/*
 * Reduces the arguments and the value of XSCREENSAVER_WINDOW to a target, a window number and
 * notes on what was ignored. parse() walks the list once and a usable option overwrites the
 * target, so the last one wins. Nothing is logged here; the notes go back to the caller.
 */
#include "screensaver/screen_saver_program_options.h"

namespace {

// "--name" and "-name" alike; "--name=value" carries its value.
QString optionName(const QString &argument, QString *inlineValue)
{
    QString name = argument;
    // Two dashes at most are removed. An argument with no dash yields an empty name, which parse()
    // reports as unknown.
    if (name.startsWith(QLatin1String("--")))
        name.remove(0, 2);
    else if (name.startsWith(u'-'))
        name.remove(0, 1);
    else
        return {};
    const qsizetype equals = name.indexOf(u'=');
    if (equals >= 0) {
        *inlineValue = name.mid(equals + 1);
        name.truncate(equals);
    }
    return name;
}

} // namespace

quint32 ScreenSaverProgramOptions::parseWindowId(const QString &text)
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    // Reading into 64 bits keeps an oversized number visible: 0x100000001 is read whole and
    // refused below instead of wrapping to 1.
    const qulonglong value = trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
        ? trimmed.mid(2).toULongLong(&ok, 16)
        : trimmed.toULongLong(&ok, 10);
    if (!ok || value == 0 || value > 0xFFFFFFFFull)
        return 0;
    return quint32(value);
}

ScreenSaverProgramOptions ScreenSaverProgramOptions::parse(
    const QStringList &arguments, const QByteArray &xscreensaverWindow)
{
    ScreenSaverProgramOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        QString inlineValue;
        const QString name = optionName(argument, &inlineValue);
        if (name == QLatin1String("window-id")) {
            QString value = inlineValue;
            // The next argument is taken only when there is no equals sign: "--window-id=" stays
            // empty and is noted, while "--window-id 0x1A" takes 0x1A, or 26, and moves past it.
            if (value.isEmpty() && argument.indexOf(u'=') < 0 && i + 1 < arguments.size())
                value = arguments.at(++i);
            if (const quint32 window = parseWindowId(value)) {
                options.target = Target::foreignWindow;
                options.window = window;
            } else {
                options.notes.append(QStringLiteral("ignoring --window-id without a usable window: \"%1\"").arg(value));
            }
        } else if (name == QLatin1String("root")) {
            const QString named = QString::fromLocal8Bit(xscreensaverWindow);
            if (const quint32 window = parseWindowId(named)) {
                options.target = Target::foreignWindow;
                options.window = window;
            } else {
                // An unset variable is no mistake, so only a non-empty unusable value gets a note.
                if (!named.isEmpty())
                    options.notes.append(
                        QStringLiteral("ignoring XSCREENSAVER_WINDOW without a usable window: \"%1\"").arg(named));
                // Set explicitly, because an earlier --window-id may have chosen another window.
                options.target = Target::ownWindow;
                options.window = 0;
            }
        } else if (name == QLatin1String("configure")) {
            options.target = Target::configure;
        } else {
            options.notes.append(QStringLiteral("ignoring unknown argument \"%1\"").arg(argument));
        }
    }
    return options;
}
