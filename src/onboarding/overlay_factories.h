#pragma once

// Makes the main window's What's New and About overlays from WhatsNewOverlay and AboutOverlay, keeping
// the window's other overlay factories as they are. Call once at start, before the window opens.
void installReleaseNotesAndAboutOverlays();

// Makes the main window's tutorial from OnboardingOverlay over the app's shared services (no forced step,
// page 0), keeping the window's other overlay factories as they are. Call once at start, before the window
// opens.
void installOnboardingOverlay();
