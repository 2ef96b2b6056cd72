#pragma once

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
