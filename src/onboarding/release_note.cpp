/*
 * Holds the release history as a table compiled into the program and answers lookups by version.
 * Literal entries pass through makeNote(), which turns them into notes with translated text and a
 * month-precise date. The table is built on the first call to all(), and the other lookups go
 * through that same list. Callers get either a reference to it or copies of single notes.
 */
#include "onboarding/release_note.h"

#include "kit/date_format.h"
#include "kit/localization.h"

namespace {

// Raw literals for one entry, held only until makeNote() converts them. Title and detail stay
// untranslated here and serve as the source text for kit::tr.
struct EntrySource
{
    const char *icon;
    const char *title;
    const char *detail;
};

// Version and icon names are plain ASCII, so fromLatin1 is enough for them. Titles and details
// must keep going through kit::tr, as some contain a long dash that Latin-1 cannot represent.
ReleaseNote makeNote(const char *version, int year, int month, std::initializer_list<EntrySource> entries)
{
    ReleaseNote note;
    note.version = QString::fromLatin1(version);
    note.date = ReleaseNote::makeDate(year, month);
    for (const EntrySource &entry : entries)
        note.entries.append({ QString::fromLatin1(entry.icon), kit::tr(entry.title), kit::tr(entry.detail) });
    return note;
}

// Notes are listed newest first, and notesToShow() hands them out in this order without sorting,
// so a new release belongs at the top. The date could not replace that order: 1.3 and 1.2 both
// carry April 2026. Version strings should stay unique, because a lookup stops at the first match.
// Where a detail is split over two literals, the first one ends in a space, as the compiler joins
// them with nothing between.
QList<ReleaseNote> buildTable()
{
    return {
        makeNote("1.3", 2026, 4,
            {
                { "photo.on.rectangle.angled", "Contrast on Every Wallpaper",
                    "Faces stay legible on photos, gradients, moving wallpapers, and screen savers." },
                { "rectangle.3.group.fill", "Instant Across Workspaces",
                    "Switch desktops, change wallpaper, or enter dark mode — each face catches up at once." },
                { "paintbrush.pointed.fill", "Departure Flap Colors",
                    "The Departure clock's split-flap colors are now customizable." },
                { "circle.lefthalf.filled", "Unified Depth",
                    "A single shadow system brings consistent depth across every clock face." },
                { "circle.grid.3x3.fill", "Halftone Refresh",
                    "Brighter hour dots and crisper labels across the dot matrix." },
                { "textformat.123", "Smoother Rolling Digits",
                    "On Clock, Phase, and Clima, only the digit that actually changes rolls." },
                { "slider.horizontal.2.square", "Editor Polish",
                    "Complication slots follow the face on resize, alignments tighten, hover labels stop "
                    "flickering." },
                { "bolt.heart.fill", "Lighter on Your Computer",
                    "Tovira checks the wallpaper only when it actually changes — calmer background work." },
                { "globe", "Portuguese & Brazilian Portuguese",
                    "Full Portuguese support across the app in two variants: Portuguese (Portugal) and "
                    "Portuguese (Brazil)." },
            }),
        makeNote("1.2", 2026, 4,
            {
                { "desktopcomputer", "Desktop Edit Mode",
                    "Edit your clock directly on the desktop — move, resize, change backgrounds, and adjust "
                    "colors live on your wallpaper." },
                { "display.2", "Multi-Display Dimming",
                    "Surrounding displays dim while you edit so you can focus on the active screen." },
                { "keyboard", "Global Shortcuts",
                    "Ctrl+O opens the app and Ctrl+E edits on the desktop; Ctrl+Alt+Right and Ctrl+Alt+Left change the "
                    "face from anywhere." },
                { "arrow.counterclockwise", "Reset to Defaults",
                    "Quick-reset buttons in every editor tab to restore default settings instantly." },
                { "music.note", "Now Playing",
                    "A new complication that shows the currently playing song on your clock face." },
                { "sparkles", "UI Polish",
                    "Refinements across the gallery, tray panel, and editor for a smoother experience." },
            }),
        makeNote("1.1", 2026, 3,
            {
                { "slider.horizontal.3", "New Editor",
                    "A redesigned face editor with background, color, complications, and layout tabs." },
                { "dial.medium.fill", "Complications",
                    "Add weather, date, battery, and astronomy info to your clock faces." },
                { "paintbrush.fill", "Per-Face Colors", "Set a unique background and clock color for each face." },
                { "arrow.up.and.down.and.arrow.left.and.right", "Move & Resize",
                    "Reposition and scale your clock anywhere on screen." },
                { "sidebar.leading", "Gallery Redesign",
                    "Collapsible sidebar, face filtering, and a refreshed browsing experience." },
                { "menubar.rectangle", "Redesigned Menu",
                    "Quick settings, color palettes, and system info right from the tray icon." },
                { "clock.badge.xmark", "Hide Seconds",
                    "Turn off the seconds display on any clock face for a cleaner look." },
                { "dock.rectangle", "Hide from Taskbar",
                    "Run Tovira from its tray icon alone by keeping the main window out of the taskbar." },
                { "character.bubble", "Clock Language",
                    "Display your clock in English, French, German, Spanish, Japanese, or Korean." },
                { "keyboard", "Keyboard Shortcuts", "Esc to dismiss, Ctrl+F to search, and context menus on face cards." },
                { "globe", "Korean Localization", "Full Korean language support across the entire app." },
            }),
        makeNote("1.0", 2026, 2,
            {
                { "clock.fill", "22 Clock Faces", "Numeric, analog, abstract, data-driven, spectrum, and matrix styles." },
                { "sun.horizon.fill", "Dynamic Sky Backgrounds", "Gradients that follow the sun throughout the day." },
                { "paintpalette.fill", "Custom Colors",
                    "Pick any solid color or gradient for your background and content." },
                { "display.2", "Per-Monitor Faces", "Run a different clock face on each connected display." },
            }),
    };
}

} // namespace

const QList<ReleaseNote> &ReleaseNote::all()
{
    // A function-local static is initialised once, on first use, and lives until the program ends,
    // so the returned reference stays valid. Translation therefore happens at that first call, and
    // kit::tr is not run again for later ones.
    static const QList<ReleaseNote> table = buildTable();
    return table;
}

QDateTime ReleaseNote::makeDate(int year, int month)
{
    const QDate day(year, month, 1);
    // An impossible month such as 13, or the year 0, which QDate does not have, falls back to the
    // current time, so the result is a valid date in any case. For 2026 and 4 the result is the
    // start of 1 April 2026 in local time.
    if (!day.isValid())
        return QDateTime::currentDateTime();
    // Where midnight falls in a clock change, the day starts at its first moment that exists.
    const QDateTime start = day.startOfDay();
    return start.isValid() ? start : QDateTime::currentDateTime();
}

QString ReleaseNote::formattedDate(const QLocale &locale) const
{
    // The template asks for the year and the month's full name only; the day is always the first
    // and would tell the reader nothing.
    return kit::DateFormat::formatFromTemplate(QStringLiteral("yMMMM"), date, locale);
}

std::optional<ReleaseNote> ReleaseNote::noteForVersion(const QString &version)
{
    for (const ReleaseNote &note : all()) {
        // The comparison is exact text: "1.3" finds its note, while "1.3.0" or "v1.3" finds none.
        // The note is returned as a copy, so changing it leaves the table alone.
        if (note.version == version)
            return note;
    }
    return std::nullopt;
}

QList<ReleaseNote> ReleaseNote::notesToShow(const QString &version, bool showAllVersions)
{
    // The version is ignored here, even one that is not in the table: "1.2" gives all four notes
    // with the flag set and a single note without it.
    if (showAllVersions)
        return all();
    if (std::optional<ReleaseNote> note = noteForVersion(version))
        return { *note };
    // An unknown version gives an empty list, not the newest note, so callers have to cope with
    // having nothing to show.
    return {};
}
