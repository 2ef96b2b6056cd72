#pragma once

#include <QString>

#include <optional>

namespace kit {
class Defaults;
}

// Brings the launch flags of `defaults` (the standard domain) up to date, once per launch before they are
// read: carries over the launched-before flag and the last-seen version kept under the product's former
// name, and marks onboarding completed for a user of an earlier version who has no onboarding flag yet.
// Writes only what is absent, so a second call changes nothing; the former keys stay. Returns `defaults`.
//
// Keys: "tovira_has_launched_before", "tovira_onboarding_completed", "tovira_onboarding_dismissed" (Bool),
// "tovira_last_seen_version" (String); the former "brivel_has_launched_before", "brivel_last_seen_version".
kit::Defaults &migrateLaunchState(kit::Defaults &defaults);

// Whether the version `current` is newer than `lastSeen` (none: "0"), comparing whole strings with runs
// of digits taken by their numeric value and every other character by its code ("1.10" > "1.9",
// "1.3.0" > "1.3"). No locale, case-sensitive. An absent `current` is never newer.
bool isNewerVersion(const std::optional<QString> &current, const std::optional<QString> &lastSeen);
