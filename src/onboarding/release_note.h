#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

// The release notes compiled into the application: one record per released version, newest first.
// A value.
struct ReleaseNote
{
    struct Entry
    {
        QString icon; // a kit::Symbols name
        QString title; // localized
        QString detail; // localized

        friend bool operator==(const Entry &, const Entry &) = default;
    };

    QString version; // as shown, never parsed ("1.3")
    QDateTime date; // the first moment of the release month, local time
    QList<Entry> entries;

    friend bool operator==(const ReleaseNote &, const ReleaseNote &) = default;

    // Every note, newest first. Built once on first use (thread-safe), its texts localized in the language
    // of that moment, and never changed afterwards.
    static const QList<ReleaseNote> &all();

    // The first local moment of `month` (1…12) of `year`; the current date and time when they make no date.
    static QDateTime makeDate(int year, int month);

    // `date` as the month's full name and the year in `locale` ("April 2026" in English).
    QString formattedDate(const QLocale &locale = QLocale()) const;

    // The first note of all() whose version equals `version`; none when no note does.
    static std::optional<ReleaseNote> noteForVersion(const QString &version);
    // Every note when `showAllVersions`, else the note of `version` alone, or none.
    static QList<ReleaseNote> notesToShow(const QString &version, bool showAllVersions);
};
