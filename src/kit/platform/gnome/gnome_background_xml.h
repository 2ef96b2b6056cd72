#pragma once

#include <QDateTime>
#include <QSize>
#include <QString>

#include <optional>

namespace kit {

// A GNOME background XML file: a static picture offered in several sizes, or a timed slideshow of static
// pictures and transitions repeating from a start time.
class GnomeBackgroundXml
{
public:
    struct Shown
    {
        QString file; // an absolute path
        // When another picture is shown next; none for a static background.
        std::optional<QDateTime> nextChange;
    };

    // The picture the XML text shows at `now` on a screen of `screenSize` (device pixels): of the sizes a
    // picture is offered in, the one nearest the screen. Within a transition the picture it comes from
    // shows for its first half and the one it goes to after. Relative paths are taken from `folder`.
    // None when the text is no background XML or names no picture.
    //
    // A duration that is no finite number counts as none; others are taken within 0 s…a year. The next
    // change is at least a second and at most a year ahead, so no slideshow wakes the clock more than
    // once a second.
    static std::optional<Shown> resolve(const QByteArray &text, const QString &folder, const QDateTime &now,
                                        QSize screenSize);
};

} // namespace kit
