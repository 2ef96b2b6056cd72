<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Tovira</name>
    <message>
        <source>Tovira Screen Saver</source>
        <translation>Tovira-Bildschirmschoner</translation>
    </message>
    <message>
        <source>Clock Face</source>
        <translation>Zifferblatt</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>Zeitformat</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Hide Seconds</source>
        <translation>Sekunden ausblenden</translation>
    </message>
    <message>
        <source>Power saving mode</source>
        <translation>Energiesparmodus</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Einfarbig</translation>
    </message>
    <message>
        <source>Animated Gradient</source>
        <translation>Animierter Verlauf</translation>
    </message>
    <message>
        <source>Fluid Gradient</source>
        <translation>Fließender Verlauf</translation>
    </message>
    <message>
        <source>Sky Dynamic</source>
        <translation>Dynamischer Himmel</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Time in classic typography with a daily quote</source>
        <translation>Uhrzeit in klassischer Typografie mit einem Zitat des Tages</translation>
    </message>
    <message>
        <source>Serif</source>
        <translation>Serifen</translation>
    </message>
    <message>
        <source>Quote</source>
        <translation>Zitat</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation>Numerisch</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>Analog</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Abstract</source>
        <translation>Abstrakt</translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation>Matrix</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>Spektrum</translation>
    </message>
    <message>
        <source>Digit-driven layouts</source>
        <translation>Ziffernbasierte Layouts</translation>
    </message>
    <message>
        <source>Classic hands</source>
        <translation>Klassische Zeiger</translation>
    </message>
    <message>
        <source>Information-rich faces</source>
        <translation>Informationsreiche Zifferblätter</translation>
    </message>
    <message>
        <source>Shapes &amp; motion</source>
        <translation>Formen und Bewegung</translation>
    </message>
    <message>
        <source>Grid &amp; pixel displays</source>
        <translation>Raster- und Pixelanzeigen</translation>
    </message>
    <message>
        <source>Time-mapped color</source>
        <translation>Farbe im Lauf der Zeit</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Wind</translation>
    </message>
    <message>
        <source>Conditions</source>
        <translation>Wetterlage</translation>
    </message>
    <message>
        <source>Cond. Icon</source>
        <translation>Wettersymbol</translation>
    </message>
    <message>
        <source>Condition Icon</source>
        <translation>Wettersymbol</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Temp + Wind</source>
        <translation>Temp. + Wind</translation>
    </message>
    <message>
        <source>Temp + Cond.</source>
        <translation>Temp. + Wetter</translation>
    </message>
    <message>
        <source>Temp + Conditions</source>
        <translation>Temp. + Wetterlage</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Full Date</source>
        <translation>Volles Datum</translation>
    </message>
    <message>
        <source>Date (Full)</source>
        <translation>Datum (voll)</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>Wochentag</translation>
    </message>
    <message>
        <source>Compact Date</source>
        <translation>Kompaktes Datum</translation>
    </message>
    <message>
        <source>Date Compact</source>
        <translation>Datum kompakt</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Woche</translation>
    </message>
    <message>
        <source>Week Number</source>
        <translation>Kalenderwoche</translation>
    </message>
    <message>
        <source>Fri 26</source>
        <translation>Fr. 26</translation>
    </message>
    <message>
        <source>Weekday + Day</source>
        <translation>Wochentag + Tag</translation>
    </message>
    <message>
        <source>Fr 26</source>
        <translation>Fr 26</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Numeric Date</source>
        <translation>Numerisches Datum</translation>
    </message>
    <message>
        <source>Numeric Date (Full)</source>
        <translation>Numerisches Datum (voll)</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Batterie</translation>
    </message>
    <message>
        <source>Charging / Batt.</source>
        <translation>Lädt / Batt.</translation>
    </message>
    <message>
        <source>Status + Battery</source>
        <translation>Status + Batterie</translation>
    </message>
    <message>
        <source>Playing Now</source>
        <translation>Wird gespielt</translation>
    </message>
    <message>
        <source>Not Playing</source>
        <translation>Keine Wiedergabe</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>LIVE</translation>
    </message>
    <message>
        <source>Moon</source>
        <translation>Mond</translation>
    </message>
    <message>
        <source>Lunar Phase</source>
        <translation>Mondphase</translation>
    </message>
    <message>
        <source>Rise + Set</source>
        <translation>Auf- + Untergang</translation>
    </message>
    <message>
        <source>Sunrise + Sunset</source>
        <translation>Sonnenauf- + -untergang</translation>
    </message>
    <message>
        <source>Sunrise</source>
        <translation>Sonnenaufgang</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>Sonnenuntergang</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Wetter</translation>
    </message>
    <message>
        <source>Date &amp; Calendar</source>
        <translation>Datum &amp; Kalender</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Medien</translation>
    </message>
    <message>
        <source>Astronomy</source>
        <translation>Astronomie</translation>
    </message>
    <message>
        <source>New Moon</source>
        <translation>Neumond</translation>
    </message>
    <message>
        <source>Waxing Crescent</source>
        <translation>Zunehmende Sichel</translation>
    </message>
    <message>
        <source>First Quarter</source>
        <translation>Erstes Viertel</translation>
    </message>
    <message>
        <source>Waxing Gibbous</source>
        <translation>Zunehmender Mond</translation>
    </message>
    <message>
        <source>Full Moon</source>
        <translation>Vollmond</translation>
    </message>
    <message>
        <source>Waning Gibbous</source>
        <translation>Abnehmender Mond</translation>
    </message>
    <message>
        <source>Last Quarter</source>
        <translation>Letztes Viertel</translation>
    </message>
    <message>
        <source>Waning Crescent</source>
        <translation>Abnehmende Sichel</translation>
    </message>
    <message>
        <source>Conditions unavailable</source>
        <translation>Wetterlage nicht verfügbar</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Klar</translation>
    </message>
    <message>
        <source>Partly cloudy</source>
        <translation>Teilweise bewölkt</translation>
    </message>
    <message>
        <source>Overcast</source>
        <translation>Bedeckt</translation>
    </message>
    <message>
        <source>Fog</source>
        <translation>Nebel</translation>
    </message>
    <message>
        <source>Drizzle</source>
        <translation>Nieselregen</translation>
    </message>
    <message>
        <source>Freezing drizzle</source>
        <translation>Gefrierender Nieselregen</translation>
    </message>
    <message>
        <source>Rain</source>
        <translation>Regen</translation>
    </message>
    <message>
        <source>Freezing rain</source>
        <translation>Gefrierender Regen</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>Schnee</translation>
    </message>
    <message>
        <source>Showers</source>
        <translation>Schauer</translation>
    </message>
    <message>
        <source>Snow showers</source>
        <translation>Schneeschauer</translation>
    </message>
    <message>
        <source>Thunderstorm</source>
        <translation>Gewitter</translation>
    </message>
    <message>
        <source>Storm</source>
        <translation>Sturm</translation>
    </message>
    <message>
        <source>Charging</source>
        <translation>Lädt</translation>
    </message>
    <message>
        <source>Analog dial with animated graduations</source>
        <translation>Analoges Zifferblatt mit bewegten Teilstrichen</translation>
    </message>
    <message>
        <source>Animated</source>
        <translation>Animiert</translation>
    </message>
    <message>
        <source>Three hands, no dial, pure simplicity</source>
        <translation>Drei Zeiger, kein Zifferblatt, pure Schlichtheit</translation>
    </message>
    <message>
        <source>Retro 5×7 pixel digits</source>
        <translation>Retro-Pixelziffern im 5×7-Raster</translation>
    </message>
    <message>
        <source>Pixel art</source>
        <translation>Pixel-Art</translation>
    </message>
    <message>
        <source>Retro seven-segment LCD display</source>
        <translation>Retro-LCD mit Siebensegmentanzeige</translation>
    </message>
    <message>
        <source>LCD</source>
        <translation>LCD</translation>
    </message>
    <message>
        <source>Retro</source>
        <translation>Retro</translation>
    </message>
    <message>
        <source>A letter grid that spells the time in words</source>
        <translation>Ein Buchstabengitter, das die Uhrzeit in Worten buchstabiert</translation>
    </message>
    <message>
        <source>Word clock</source>
        <translation>Wortuhr</translation>
    </message>
    <message>
        <source>Hours, minutes, and seconds encoded in binary</source>
        <translation>Stunden, Minuten und Sekunden binär codiert</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binär</translation>
    </message>
    <message>
        <source>Each minute lights a square in the grid</source>
        <translation>Jede Minute füllt ein Feld im Raster</translation>
    </message>
    <message>
        <source>Dot matrix</source>
        <translation>Punktmatrix</translation>
    </message>
    <message>
        <source>Change Complication</source>
        <translation>Komplikation ändern</translation>
    </message>
    <message>
        <source>Short Date</source>
        <translation>Kurzes Datum</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Live weather and time, side by side</source>
        <translation>Live-Wetter und Uhrzeit, Seite an Seite</translation>
    </message>
    <message>
        <source>Live data</source>
        <translation>Live-Daten</translation>
    </message>
    <message>
        <source>Weather Summary</source>
        <translation>Wetterübersicht</translation>
    </message>
    <message>
        <source>Giant stacked numerals that fill the screen</source>
        <translation>Riesige gestapelte Ziffern, die den Bildschirm füllen</translation>
    </message>
    <message>
        <source>Oversized</source>
        <translation>Übergroß</translation>
    </message>
    <message>
        <source>A sweep hand circling a ring each minute</source>
        <translation>Ein Zeiger, der jede Minute einen Ring umkreist</translation>
    </message>
    <message>
        <source>Sweep</source>
        <translation>Kreisen</translation>
    </message>
    <message>
        <source>Concentric arcs that fill as time passes</source>
        <translation>Konzentrische Bögen, die sich mit der Zeit füllen</translation>
    </message>
    <message>
        <source>Arcs</source>
        <translation>Bögen</translation>
    </message>
    <message>
        <source>The day as a decimal from 0 to 1,000</source>
        <translation>Der Tag als Dezimalzahl von 0 bis 1.000</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Dezimal</translation>
    </message>
    <message>
        <source>Real-time moon phase with date and time</source>
        <translation>Echtzeit-Mondphase mit Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>Lunar</source>
        <translation>Mond</translation>
    </message>
    <message>
        <source>Left-aligned digits, station-board style</source>
        <translation>Linksbündige Ziffern im Stil einer Bahnhofstafel</translation>
    </message>
    <message>
        <source>Monospace</source>
        <translation>Festbreite</translation>
    </message>
    <message>
        <source>Large industrial-style digits</source>
        <translation>Große Ziffern im Industriestil</translation>
    </message>
    <message>
        <source>Stencil</source>
        <translation>Schablone</translation>
    </message>
    <message>
        <source>Rotating digits, mechanical counter style</source>
        <translation>Rotierende Ziffern im Stil eines mechanischen Zählwerks</translation>
    </message>
    <message>
        <source>Mechanical</source>
        <translation>Mechanisch</translation>
    </message>
    <message>
        <source>Time, weather, and battery as a live code block</source>
        <translation>Uhrzeit, Wetter und Akku als lebendiger Codeblock</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>A color generated from the current time</source>
        <translation>Eine Farbe, erzeugt aus der aktuellen Uhrzeit</translation>
    </message>
    <message>
        <source>Dot columns that fill as the minutes pass</source>
        <translation>Punktspalten, die sich mit den Minuten füllen</translation>
    </message>
    <message>
        <source>Dot grid</source>
        <translation>Punktraster</translation>
    </message>
    <message>
        <source>A dot-matrix hourglass that drains in real time</source>
        <translation>Eine Sanduhr aus Punkten, die in Echtzeit verrinnt</translation>
    </message>
    <message>
        <source>Hourglass</source>
        <translation>Sanduhr</translation>
    </message>
    <message>
        <source>Currently editing</source>
        <translation>Aktuell in Bearbeitung</translation>
    </message>
    <message>
        <source>Open Tovira</source>
        <translation>Tovira öffnen</translation>
    </message>
    <message>
        <source>Exit edit mode</source>
        <translation>Bearbeitungsmodus beenden</translation>
    </message>
    <message>
        <source>Reset Position</source>
        <translation>Position zurücksetzen</translation>
    </message>
    <message>
        <source>Reset Size</source>
        <translation>Größe zurücksetzen</translation>
    </message>
    <message>
        <source>Keyboard shortcut: %1</source>
        <translation>Tastenkürzel: %1</translation>
    </message>
    <message>
        <source>Gradient angle</source>
        <translation>Verlaufswinkel</translation>
    </message>
    <message>
        <source>%1 degrees</source>
        <translation>%1 Grad</translation>
    </message>
    <message>
        <source>Uses your current desktop wallpaper directly.</source>
        <translation>Verwendet direkt das aktuelle Hintergrundbild des Schreibtischs.</translation>
    </message>
    <message>
        <source>Matches clock colors to your current desktop wallpaper.</source>
        <translation>Passt die Uhrfarben an das aktuelle Hintergrundbild des Schreibtischs an.</translation>
    </message>
    <message>
        <source>Wallpaper data stays on your computer.</source>
        <translation>Die Daten des Hintergrundbilds bleiben auf diesem Computer.</translation>
    </message>
    <message>
        <source>Will override per-face background color customizations</source>
        <translation>Ersetzt die Hintergrundfarben, die für einzelne Zifferblätter angepasst wurden</translation>
    </message>
    <message>
        <source>Will override per-face clock color customizations</source>
        <translation>Ersetzt die Uhrfarben, die für einzelne Zifferblätter angepasst wurden</translation>
    </message>
    <message>
        <source>Clock Color</source>
        <translation>Uhrfarbe</translation>
    </message>
    <message>
        <source>Flap Color</source>
        <translation>Klappenfarbe</translation>
    </message>
    <message>
        <source>Complications</source>
        <translation>Komplikationen</translation>
    </message>
    <message>
        <source>Move &amp; Resize</source>
        <translation>Bewegen &amp; Größe ändern</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Display Seconds</source>
        <translation>Sekunden anzeigen</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Show desktop wallpaper</source>
        <translation>Schreibtischhintergrund zeigen</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dynamisch</translation>
    </message>
    <message>
        <source>Changes with time of day</source>
        <translation>Ändert sich mit der Tageszeit</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigene</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Copy Color</source>
        <translation>Farbe kopieren</translation>
    </message>
    <message>
        <source>Copy Start Color</source>
        <translation>Anfangsfarbe kopieren</translation>
    </message>
    <message>
        <source>Copy End Color</source>
        <translation>Endfarbe kopieren</translation>
    </message>
    <message>
        <source>Background %1</source>
        <translation>Hintergrund %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>What's New</source>
        <translation>Neuigkeiten</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>View release notes</source>
        <translation>Versionshinweise anzeigen</translation>
    </message>
    <message>
        <source>Relaunch onboarding tutorial</source>
        <translation>Einführung erneut starten</translation>
    </message>
    <message>
        <source>Update (v%1)</source>
        <translation>Aktualisieren (v%1)</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Aktualisierung verfügbar</translation>
    </message>
    <message>
        <source>Install update v%1</source>
        <translation>Aktualisierung v%1 installieren</translation>
    </message>
    <message>
        <source>Search faces…</source>
        <translation>Zifferblätter suchen…</translation>
    </message>
    <message>
        <source>Search clock faces</source>
        <translation>Zifferblätter durchsuchen</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Suche löschen</translation>
    </message>
    <message>
        <source>Apply to</source>
        <translation>Anwenden auf</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>Display %1 - %2</source>
        <translation>Bildschirm %1 - %2</translation>
    </message>
    <message>
        <source>Display Tovira on Screen</source>
        <translation>Tovira auf dem Bildschirm anzeigen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Beim Anmelden starten</translation>
    </message>
    <message>
        <source>Update available (v%1)</source>
        <translation>Update verfügbar (v%1)</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Open App</source>
        <translation>App öffnen</translation>
    </message>
    <message>
        <source>Active Face</source>
        <translation>Aktives Zifferblatt</translation>
    </message>
    <message>
        <source>Edit face</source>
        <translation>Zifferblatt bearbeiten</translation>
    </message>
    <message>
        <source>Previous Face</source>
        <translation>Vorheriges Zifferblatt</translation>
    </message>
    <message>
        <source>Next Face</source>
        <translation>Nächstes Zifferblatt</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Suchen …</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>%1 bearbeiten</translation>
    </message>
    <message>
        <source>CPU usage of Tovira</source>
        <translation>CPU-Auslastung von Tovira</translation>
    </message>
    <message>
        <source>Memory used by Tovira</source>
        <translation>Von Tovira belegter Speicher</translation>
    </message>
    <message>
        <source>Energy impact based on CPU wakes per second</source>
        <translation>Energiebedarf nach CPU-Weckvorgängen pro Sekunde</translation>
    </message>
    <message>
        <source>Quit Tovira</source>
        <translation>Tovira beenden</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>Null</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Very High</source>
        <translation>Sehr hoch</translation>
    </message>
    <message>
        <source>Time, units, language &amp; startup</source>
        <translation>Zeit, Einheiten, Sprache &amp; Start</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Solid, gradient, dynamic &amp; custom</source>
        <translation>Einfarbig, Verlauf, dynamisch &amp; eigene</translation>
    </message>
    <message>
        <source>Top bar sync</source>
        <translation>Abgleich der oberen Leiste</translation>
    </message>
    <message>
        <source>Location services</source>
        <translation>Ortungsdienste</translation>
    </message>
    <message>
        <source>Weather, sky &amp; astronomical data</source>
        <translation>Wetter, Himmel &amp; astronomische Daten</translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation>Bildschirmschoner</translation>
    </message>
    <message>
        <source>Use Tovira as a screensaver</source>
        <translation>Tovira als Bildschirmschoner verwenden</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Energie</translation>
    </message>
    <message>
        <source>Optimization &amp; display protection</source>
        <translation>Optimierung &amp; Bildschirmschutz</translation>
    </message>
    <message>
        <source>Reset position, size &amp; colors</source>
        <translation>Position, Größe &amp; Farben zurücksetzen</translation>
    </message>
    <message>
        <source>Leave a Review</source>
        <translation>Bewertung schreiben</translation>
    </message>
    <message>
        <source>Report a Bug</source>
        <translation>Fehler melden</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>Clock Language</source>
        <translation>Uhrsprache</translation>
    </message>
    <message>
        <source>Pause when hidden</source>
        <translation>Pausieren, wenn verdeckt</translation>
    </message>
    <message>
        <source>Burn-in protection</source>
        <translation>Einbrennschutz</translation>
    </message>
    <message>
        <source>Content color %1</source>
        <translation>Inhaltsfarbe %1</translation>
    </message>
    <message>
        <source>Content color Custom</source>
        <translation>Inhaltsfarbe Eigene</translation>
    </message>
    <message>
        <source>Custom content color</source>
        <translation>Eigene Inhaltsfarbe</translation>
    </message>
    <message>
        <source>Adapts to background color</source>
        <translation>Passt sich automatisch der Hintergrundfarbe an</translation>
    </message>
    <message>
        <source>Click a complication slot on the clock to edit it.</source>
        <translation>Klicke auf einen Komplikationsplatz der Uhr, um ihn zu bearbeiten.</translation>
    </message>
    <message>
        <source>Authorized</source>
        <translation>Autorisiert</translation>
    </message>
    <message>
        <source>Not Authorized</source>
        <translation>Nicht autorisiert</translation>
    </message>
    <message>
        <source>Location Settings</source>
        <translation>Ortungseinstellungen</translation>
    </message>
    <message>
        <source>Grant Access</source>
        <translation>Zugriff erlauben</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installiert</translation>
    </message>
    <message>
        <source>Not installed</source>
        <translation>Nicht installiert</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Reinstall</source>
        <translation>Neu installieren</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Einstellungen öffnen</translation>
    </message>
    <message>
        <source>Screen Saver Setup</source>
        <translation>Bildschirmschoner einrichten</translation>
    </message>
    <message>
        <source>Screen Saver Installed</source>
        <translation>Bildschirmschoner installiert</translation>
    </message>
    <message>
        <source>In XScreenSaver Settings › Display Modes, find Tovira in the list.</source>
        <translation>Suche Tovira in den XScreenSaver-Einstellungen › Display Modes in der Liste.</translation>
    </message>
    <message>
        <source>Installing… This may take a moment.</source>
        <translation>Wird installiert … Das kann einen Moment dauern.</translation>
    </message>
    <message>
        <source>Installed — select Tovira in XScreenSaver Settings to finish.</source>
        <translation>Installiert – wähle Tovira in den XScreenSaver-Einstellungen, um abzuschließen.</translation>
    </message>
    <message>
        <source>Not installed yet — click the button above to get started.</source>
        <translation>Noch nicht installiert – klicke oben auf die Taste, um zu beginnen.</translation>
    </message>
    <message>
        <source>Reinstalling Screen Saver…</source>
        <translation>Bildschirmschoner wird neu installiert …</translation>
    </message>
    <message>
        <source>Installing Screen Saver…</source>
        <translation>Bildschirmschoner wird installiert …</translation>
    </message>
    <message>
        <source>Reinstall Screen Saver</source>
        <translation>Bildschirmschoner neu installieren</translation>
    </message>
    <message>
        <source>Install Screen Saver</source>
        <translation>Bildschirmschoner installieren</translation>
    </message>
    <message>
        <source>What's New in version %1</source>
        <translation>Neu in Version %1</translation>
    </message>
    <message>
        <source>Close What's New</source>
        <translation>Neuigkeiten schließen</translation>
    </message>
    <message>
        <source>Dismisses release notes</source>
        <translation>Schließt die Versionshinweise</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>About Tovira</source>
        <translation>Über Tovira</translation>
    </message>
    <message>
        <source>Close About</source>
        <translation>Info schließen</translation>
    </message>
    <message>
        <source>Dismisses the About panel</source>
        <translation>Schließt das Info-Fenster</translation>
    </message>
    <message>
        <source>Beautiful clock faces, right on your wallpaper.</source>
        <translation>Schöne Zifferblätter, direkt auf deinem Hintergrundbild.</translation>
    </message>
    <message>
        <source>Made with</source>
        <translation>Gemacht mit</translation>
    </message>
    <message>
        <source>by</source>
        <translation>von</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
    <message>
        <source>Override Per-Face Colors</source>
        <translation>Farben pro Zifferblatt überschreiben</translation>
    </message>
    <message>
        <source>Some watch faces have custom color settings. Changing the color here will override all per-face color customizations.</source>
        <translation>Einige Zifferblätter haben eigene Farbeinstellungen. Wenn du die Farbe hier änderst, werden alle Farbanpassungen pro Zifferblatt überschrieben.</translation>
    </message>
    <message>
        <source>Don&apos;t ask again</source>
        <translation>Nicht mehr fragen</translation>
    </message>
    <message>
        <source>Override</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Reset All Backgrounds</source>
        <translation>Alle Hintergründe zurücksetzen</translation>
    </message>
    <message>
        <source>Reset All Clock Colors</source>
        <translation>Alle Uhrfarben zurücksetzen</translation>
    </message>
    <message>
        <source>Reset All Flap Colors</source>
        <translation>Alle Klappenfarben zurücksetzen</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Alles zurücksetzen</translation>
    </message>
    <message>
        <source>This will reset the clock position, size, background and clock colors to their defaults.</source>
        <translation>Position, Größe, Hintergrund und Uhrfarben der Uhr werden auf ihre Standardwerte zurückgesetzt.</translation>
    </message>
    <message>
        <source>%lld Clock Faces</source>
        <translation>%lld Zifferblätter</translation>
    </message>
    <message>
        <source>Turn your desktop into a living clock.</source>
        <translation>Verwandle deinen Schreibtisch in eine lebendige Uhr.</translation>
    </message>
    <message>
        <source>Faces that scale from one display to many</source>
        <translation>Zifferblätter für einen oder viele Bildschirme</translation>
    </message>
    <message>
        <source>Make It Yours</source>
        <translation>Mach sie zu deiner</translation>
    </message>
    <message>
        <source>Customize every detail</source>
        <translation>Passe jedes Detail an</translation>
    </message>
    <message>
        <source>Use Tovira as your screen saver</source>
        <translation>Verwende Tovira als Bildschirmschoner</translation>
    </message>
    <message>
        <source>Designed to Respect</source>
        <translation>Mit Respekt entwickelt</translation>
    </message>
    <message>
        <source>Your battery and your data</source>
        <translation>Deinen Akku und deine Daten</translation>
    </message>
    <message>
        <source>You're All Set</source>
        <translation>Alles bereit</translation>
    </message>
    <message>
        <source>One last thing before you go</source>
        <translation>Noch eine letzte Sache</translation>
    </message>
    <message>
        <source>Live wallpaper preview</source>
        <translation>Vorschau des Live-Hintergrunds</translation>
    </message>
    <message>
        <source>Screen Saver</source>
        <translation>Bildschirmschoner</translation>
    </message>
    <message>
        <source>From minimal analog to word clocks, pixel matrices, and more.</source>
        <translation>Von minimalistisch analog bis zu Wortuhren, Pixelmatrizen und mehr.</translation>
    </message>
    <message>
        <source>Fully Customizable</source>
        <translation>Voll anpassbar</translation>
    </message>
    <message>
        <source>Gradients, solid colors, and dynamic sky palettes that follow the sun.</source>
        <translation>Verläufe, Volltonfarben und dynamische Himmelspaletten, die der Sonne folgen.</translation>
    </message>
    <message>
        <source>Live Wallpaper</source>
        <translation>Live-Hintergrund</translation>
    </message>
    <message>
        <source>Your desktop becomes a real clock — works on every display.</source>
        <translation>Dein Schreibtisch wird zur echten Uhr – auf jedem Bildschirm.</translation>
    </message>
    <message>
        <source>Numeric &amp; Analog</source>
        <translation>Digital &amp; analog</translation>
    </message>
    <message>
        <source>Classic styles from minimal digits to traditional hands.</source>
        <translation>Klassische Stile von minimalistischen Ziffern bis zu traditionellen Zeigern.</translation>
    </message>
    <message>
        <source>Per-Monitor Faces</source>
        <translation>Zifferblätter pro Bildschirm</translation>
    </message>
    <message>
        <source>Assign a different clock face to each connected display.</source>
        <translation>Weise jedem angeschlossenen Bildschirm ein eigenes Zifferblatt zu.</translation>
    </message>
    <message>
        <source>Prose &amp; Data</source>
        <translation>Text &amp; Daten</translation>
    </message>
    <message>
        <source>Readable word-based and information-rich faces.</source>
        <translation>Gut lesbare Wort-Zifferblätter und informationsreiche Anzeigen.</translation>
    </message>
    <message>
        <source>Gradients</source>
        <translation>Verläufe</translation>
    </message>
    <message>
        <source>Smooth blends that shift across your screen.</source>
        <translation>Sanfte Übergänge, die über deinen Bildschirm fließen.</translation>
    </message>
    <message>
        <source>Dynamic Sky</source>
        <translation>Dynamischer Himmel</translation>
    </message>
    <message>
        <source>Gradients that follow the sun throughout the day.</source>
        <translation>Verläufe, die im Laufe des Tages der Sonne folgen.</translation>
    </message>
    <message>
        <source>Fine-tune your exact solid or gradient palette.</source>
        <translation>Stimme deine Volltonfarbe oder Verlaufspalette genau ab.</translation>
    </message>
    <message>
        <source>Why?</source>
        <translation>Warum?</translation>
    </message>
    <message>
        <source>One Setting</source>
        <translation>Eine Einstellung</translation>
    </message>
    <message>
        <source>Open Menu Bar Settings</source>
        <translation>Menüleisten-Einstellungen öffnen</translation>
    </message>
    <message>
        <source>Already configured — you're all set.</source>
        <translation>Bereits eingerichtet – alles erledigt.</translation>
    </message>
    <message>
        <source>One-Click Install</source>
        <translation>Installation mit einem Klick</translation>
    </message>
    <message>
        <source>Installs the screen saver and opens XScreenSaver Settings.</source>
        <translation>Installiert den Bildschirmschoner und öffnet die XScreenSaver-Einstellungen.</translation>
    </message>
    <message>
        <source>Manual Step Required</source>
        <translation>Manueller Schritt nötig</translation>
    </message>
    <message>
        <source>Battery Friendly</source>
        <translation>Akkuschonend</translation>
    </message>
    <message>
        <source>Renders only when your wallpaper needs to update.</source>
        <translation>Zeichnet nur, wenn dein Hintergrund aktualisiert werden muss.</translation>
    </message>
    <message>
        <source>Full Privacy</source>
        <translation>Volle Privatsphäre</translation>
    </message>
    <message>
        <source>No accounts, no tracking, no data collection.</source>
        <translation>Keine Konten, kein Tracking, keine Datensammlung.</translation>
    </message>
    <message>
        <source>Start Tovira automatically when you log in.</source>
        <translation>Tovira beim Anmelden automatisch starten.</translation>
    </message>
    <message>
        <source>You can change this later in Settings.</source>
        <translation>Du kannst das später in den Einstellungen ändern.</translation>
    </message>
    <message>
        <source>Skip tutorial</source>
        <translation>Tutorial überspringen</translation>
    </message>
    <message>
        <source>Step %lld</source>
        <translation>Schritt %lld</translation>
    </message>
    <message>
        <source>%lld of %lld</source>
        <translation>%lld von %lld</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Start Using Tovira</source>
        <translation>Tovira verwenden</translation>
    </message>
    <message>
        <source>Tovira onboarding</source>
        <translation>Einführung in Tovira</translation>
    </message>
    <message>
        <source> in your desktop&apos;s panel settings to sync colors.</source>
        <translation> in den Leisteneinstellungen deines Desktops aus, um die Farben abzugleichen.</translation>
    </message>
    <message>
        <source> is off — colors are synced with the wallpaper.</source>
        <translation> ist aus – die Farben sind mit dem Hintergrundbild abgeglichen.</translation>
    </message>
    <message>
        <source>Turn off </source>
        <translation>Schalte den </translation>
    </message>
    <message>
        <source>Top bar background</source>
        <translation>Hintergrund der oberen Leiste</translation>
    </message>
    <message>
        <source> to find </source>
        <translation>, dort findest du </translation>
    </message>
    <message>
        <source>Go to </source>
        <translation>Öffne </translation>
    </message>
    <message>
        <source>XScreenSaver Settings</source>
        <translation>XScreenSaver-Einstellungen</translation>
    </message>
    <message>
        <source>Display Modes</source>
        <translation>Display Modes</translation>
    </message>
    <message>
        <source>%1 category</source>
        <translation>Kategorie %1</translation>
    </message>
    <message>
        <source>%1 clock face</source>
        <translation>Zifferblatt %1</translation>
    </message>
    <message>
        <source>%1 faces</source>
        <translation>%1 Zifferblätter</translation>
    </message>
    <message>
        <source>22 Clock Faces</source>
        <translation>22 Zifferblätter</translation>
    </message>
    <message>
        <source>A new complication that shows the currently playing song on your clock face.</source>
        <translation>Eine neue Komplikation zeigt auf deinem Zifferblatt den Titel, der gerade läuft.</translation>
    </message>
    <message>
        <source>A redesigned face editor with background, color, complications, and layout tabs.</source>
        <translation>Ein neu gestalteter Zifferblatt-Editor mit Tabs für Hintergrund, Farbe, Komplikationen und Layout.</translation>
    </message>
    <message>
        <source>A single shadow system brings consistent depth across every clock face.</source>
        <translation>Ein einheitliches Schattensystem sorgt auf allen Zifferblättern für gleichmäßige Tiefe.</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Add %1 to favorites</source>
        <translation>%1 zu Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Zu Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>Add weather, date, battery, and astronomy info to your clock faces.</source>
        <translation>Füge deinen Zifferblättern Wetter, Datum, Akku und Astronomie hinzu.</translation>
    </message>
    <message>
        <source>Airport-style flip clock with rolling date</source>
        <translation>Fallblattuhr im Flughafenstil mit rollendem Datum</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>Berry</source>
        <translation>Beere</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Brighter hour dots and crisper labels across the dot matrix.</source>
        <translation>Hellere Stundenpunkte und schärfere Beschriftungen in der gesamten Punktmatrix.</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Braun</translation>
    </message>
    <message>
        <source>Built with [Qt](https://www.qt.io). Segment displays by [DSEG](https://www.keshikan.net/fonts-e.html). Icons by [Lucide](https://lucide.dev). Weather data from [Open-Meteo](https://open-meteo.com). Now Playing via [MPRIS](https://specifications.freedesktop.org/mpris-spec/latest/). Inspired by clocks worth hanging on a wall.</source>
        <translation>Entwickelt mit [Qt](https://www.qt.io). Segmentanzeigen von [DSEG](https://www.keshikan.net/fonts-e.html). Symbole von [Lucide](https://lucide.dev). Wetterdaten von [Open-Meteo](https://open-meteo.com). „Wird gespielt“ über [MPRIS](https://specifications.freedesktop.org/mpris-spec/latest/). Inspiriert von Uhren, die man gern an die Wand hängt.</translation>
    </message>
    <message>
        <source>Candy</source>
        <translation>Bonbon</translation>
    </message>
    <message>
        <source>Charcoal</source>
        <translation>Anthrazit</translation>
    </message>
    <message>
        <source>Clear Search</source>
        <translation>Suche löschen</translation>
    </message>
    <message>
        <source>Click the heart on any face to save it here</source>
        <translation>Klicke bei einem Zifferblatt auf das Herz, um es hier zu sichern</translation>
    </message>
    <message>
        <source>Click to continue editing here.</source>
        <translation>Klicke, um hier weiterzubearbeiten.</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Collapsible sidebar, face filtering, and a refreshed browsing experience.</source>
        <translation>Einklappbare Seitenleiste, Filter für Zifferblätter und ein aufgefrischtes Stöbern.</translation>
    </message>
    <message>
        <source>Complication slots follow the face on resize, alignments tighten, hover labels stop flickering.</source>
        <translation>Komplikationsplätze folgen dem Zifferblatt beim Skalieren, Ausrichtungen sind präziser, Hover-Beschriftungen flackern nicht mehr.</translation>
    </message>
    <message>
        <source>Contrast on Every Wallpaper</source>
        <translation>Kontrast auf jedem Hintergrundbild</translation>
    </message>
    <message>
        <source>Coral</source>
        <translation>Koralle</translation>
    </message>
    <message>
        <source>Ctrl+O opens the app and Ctrl+E edits on the desktop; Ctrl+Alt+Right and Ctrl+Alt+Left change the face from anywhere.</source>
        <translation>Strg+O öffnet die App und Strg+E bearbeitet auf dem Schreibtisch; Strg+Alt+Rechts und Strg+Alt+Links wechseln das Zifferblatt von überall.</translation>
    </message>
    <message>
        <source>Custom Colors</source>
        <translation>Eigene Farben</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Departure Flap Colors</source>
        <translation>Departure: Klappenfarben</translation>
    </message>
    <message>
        <source>Desktop Edit Mode</source>
        <translation>Bearbeiten auf dem Schreibtisch</translation>
    </message>
    <message>
        <source>Display your clock in English, French, German, Spanish, Japanese, or Korean.</source>
        <translation>Zeige deine Uhr auf Englisch, Französisch, Deutsch, Spanisch, Japanisch oder Koreanisch.</translation>
    </message>
    <message>
        <source>Double-click to apply</source>
        <translation>Doppelklicken zum Anwenden</translation>
    </message>
    <message>
        <source>Dynamic Sky Backgrounds</source>
        <translation>Hintergründe mit dynamischem Himmel</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Edit on Desktop</source>
        <translation>Auf dem Schreibtisch bearbeiten</translation>
    </message>
    <message>
        <source>Edit your clock directly on the desktop — move, resize, change backgrounds, and adjust colors live on your wallpaper.</source>
        <translation>Bearbeite deine Uhr direkt auf dem Schreibtisch – verschieben, skalieren, Hintergründe wechseln und Farben live auf deinem Hintergrundbild anpassen.</translation>
    </message>
    <message>
        <source>Editor Polish</source>
        <translation>Feinschliff im Editor</translation>
    </message>
    <message>
        <source>Esc to dismiss, Ctrl+F to search, and context menus on face cards.</source>
        <translation>Esc zum Schließen, Strg+F zum Suchen und Kontextmenüs auf den Zifferblatt-Karten.</translation>
    </message>
    <message>
        <source>Faces stay legible on photos, gradients, moving wallpapers, and screen savers.</source>
        <translation>Zifferblätter bleiben lesbar auf Fotos, Verläufen, bewegten Hintergründen und Bildschirmschonern.</translation>
    </message>
    <message>
        <source>Failed to install screensaver: %1</source>
        <translation>Bildschirmschoner konnte nicht installiert werden: %1</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Filters clock faces by category</source>
        <translation>Filtert Zifferblätter nach Kategorie</translation>
    </message>
    <message>
        <source>Flip clock</source>
        <translation>Fallblattuhr</translation>
    </message>
    <message>
        <source>Forest</source>
        <translation>Wald</translation>
    </message>
    <message>
        <source>Full Korean language support across the entire app.</source>
        <translation>Vollständige Unterstützung für Koreanisch in der ganzen App.</translation>
    </message>
    <message>
        <source>Full Portuguese support across the app in two variants: Portuguese (Portugal) and Portuguese (Brazil).</source>
        <translation>Vollständige Unterstützung für Portugiesisch in der ganzen App, in zwei Varianten: Portugiesisch (Portugal) und Portugiesisch (Brasilien).</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>Gallery Redesign</source>
        <translation>Neu gestaltete Galerie</translation>
    </message>
    <message>
        <source>Global Shortcuts</source>
        <translation>Globale Tastenkürzel</translation>
    </message>
    <message>
        <source>Grant location access to enable weather complications, the dynamic sky wallpaper, and astronomical data.</source>
        <translation>Erlaube den Zugriff auf den Standort, um Wetter-Komplikationen, den dynamischen Himmel als Hintergrund und astronomische Daten zu nutzen.</translation>
    </message>
    <message>
        <source>Graphite</source>
        <translation>Graphit</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Halftone Refresh</source>
        <translation>Halftone aufgefrischt</translation>
    </message>
    <message>
        <source>Hide from Taskbar</source>
        <translation>Aus der Taskleiste ausblenden</translation>
    </message>
    <message>
        <source>If the screen saver options are not responsive, quit XScreenSaver Settings and relaunch it.</source>
        <translation>Wenn die Optionen des Bildschirmschoners nicht reagieren, beende die XScreenSaver-Einstellungen und öffne sie erneut.</translation>
    </message>
    <message>
        <source>If your top bar draws a background, make it transparent in your desktop&apos;s panel settings.</source>
        <translation>Wenn deine obere Leiste einen Hintergrund zeichnet, mach sie in den Leisteneinstellungen deines Desktops transparent.</translation>
    </message>
    <message>
        <source>panel settings</source>
        <translation>Leisteneinstellungen</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message>
        <source>Instant Across Workspaces</source>
        <translation>Sofort auf allen Arbeitsflächen</translation>
    </message>
    <message>
        <source>Iris</source>
        <translation>Iris</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Korean Localization</source>
        <translation>Koreanische Lokalisierung</translation>
    </message>
    <message>
        <source>Let the clock face extend behind the top bar</source>
        <translation>Lass das Zifferblatt hinter die obere Leiste reichen</translation>
    </message>
    <message>
        <source>Lighter on Your Computer</source>
        <translation>Schonender für deinen Computer</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Limette</translation>
    </message>
    <message>
        <source>Location information</source>
        <translation>Infos zum Standort</translation>
    </message>
    <message>
        <source>Location is used for complications, the dynamic sky wallpaper, and weather data.</source>
        <translation>Der Standort wird für Komplikationen, den dynamischen Himmel als Hintergrund und Wetterdaten verwendet.</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Match the top bar with the wallpaper</source>
        <translation>Obere Leiste an das Hintergrundbild anpassen</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>Mitternacht</translation>
    </message>
    <message>
        <source>Mint</source>
        <translation>Mint</translation>
    </message>
    <message>
        <source>Mist</source>
        <translation>Nebel</translation>
    </message>
    <message>
        <source>Multi-Display Dimming</source>
        <translation>Abdunkeln mehrerer Bildschirme</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>new</source>
        <translation>neu</translation>
    </message>
    <message>
        <source>New Editor</source>
        <translation>Neuer Editor</translation>
    </message>
    <message>
        <source>Night</source>
        <translation>Nacht</translation>
    </message>
    <message>
        <source>No faces match &quot;%1&quot;</source>
        <translation>Keine Zifferblätter passen zu „%1“</translation>
    </message>
    <message>
        <source>No favorites yet</source>
        <translation>Noch keine Favoriten</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Keine Ergebnisse</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>Nicht ausgewählt</translation>
    </message>
    <message>
        <source>Not synced</source>
        <translation>Nicht abgeglichen</translation>
    </message>
    <message>
        <source>Now Playing</source>
        <translation>Wird gespielt</translation>
    </message>
    <message>
        <source>Numeric, analog, abstract, data-driven, spectrum, and matrix styles.</source>
        <translation>Digital, analog, abstrakt, datenbasiert, Spektrum und Matrix.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ocean</source>
        <translation>Ozean</translation>
    </message>
    <message>
        <source>On Clock, Phase, and Clima, only the digit that actually changes rolls.</source>
        <translation>Bei Clock, Phase und Clima rollt nur noch die Ziffer, die sich wirklich ändert.</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Pearl</source>
        <translation>Perle</translation>
    </message>
    <message>
        <source>Per-Face Colors</source>
        <translation>Farben pro Zifferblatt</translation>
    </message>
    <message>
        <source>Pick any solid color or gradient for your background and content.</source>
        <translation>Wähle eine beliebige Farbe oder einen Verlauf für Hintergrund und Inhalt.</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>Portuguese &amp; Brazilian Portuguese</source>
        <translation>Portugiesisch &amp; brasilianisches Portugiesisch</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Quick settings, color palettes, and system info right from the tray icon.</source>
        <translation>Schnelleinstellungen, Farbpaletten und Systeminfos direkt über das Symbol im Infobereich.</translation>
    </message>
    <message>
        <source>Quick-reset buttons in every editor tab to restore default settings instantly.</source>
        <translation>Buttons zum schnellen Zurücksetzen in jedem Editor-Tab stellen die Standardwerte sofort wieder her.</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Redesigned Menu</source>
        <translation>Neu gestaltetes Menü</translation>
    </message>
    <message>
        <source>Refinements across the gallery, tray panel, and editor for a smoother experience.</source>
        <translation>Verbesserungen in Galerie, Infobereich-Panel und Editor für ein runderes Erlebnis.</translation>
    </message>
    <message>
        <source>Remove %1 from favorites</source>
        <translation>%1 aus Favoriten entfernen</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Aus Favoriten entfernen</translation>
    </message>
    <message>
        <source>Reposition and scale your clock anywhere on screen.</source>
        <translation>Verschiebe und skaliere deine Uhr überall auf dem Bildschirm.</translation>
    </message>
    <message>
        <source>Reset to Defaults</source>
        <translation>Auf Standard zurücksetzen</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rosé</translation>
    </message>
    <message>
        <source>Run Tovira from its tray icon alone by keeping the main window out of the taskbar.</source>
        <translation>Nutze Tovira nur über das Symbol im Infobereich, ohne das Hauptfenster in der Taskleiste.</translation>
    </message>
    <message>
        <source>Run a different clock face on each connected display.</source>
        <translation>Zeige auf jedem angeschlossenen Bildschirm ein anderes Zifferblatt.</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Ausgewählt</translation>
    </message>
    <message>
        <source>Set a unique background and clock color for each face.</source>
        <translation>Lege für jedes Zifferblatt einen eigenen Hintergrund und eine eigene Uhrfarbe fest.</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>Show in Taskbar</source>
        <translation>In der Taskleiste anzeigen</translation>
    </message>
    <message>
        <source>Shows what location is used for</source>
        <translation>Zeigt, wofür der Standort verwendet wird</translation>
    </message>
    <message>
        <source>Shows why top bar sync may be limited</source>
        <translation>Zeigt, warum der Abgleich der oberen Leiste eingeschränkt sein kann</translation>
    </message>
    <message>
        <source>Sky</source>
        <translation>Himmel</translation>
    </message>
    <message>
        <source>Slate</source>
        <translation>Schiefer</translation>
    </message>
    <message>
        <source>Smoother Rolling Digits</source>
        <translation>Sanfter rollende Ziffern</translation>
    </message>
    <message>
        <source>Surrounding displays dim while you edit so you can focus on the active screen.</source>
        <translation>Die anderen Bildschirme werden beim Bearbeiten abgedunkelt, damit du dich auf den aktiven konzentrieren kannst.</translation>
    </message>
    <message>
        <source>Switch desktops, change wallpaper, or enter dark mode — each face catches up at once.</source>
        <translation>Arbeitsfläche wechseln, Hintergrundbild ändern oder in den Dunkelmodus gehen – jedes Zifferblatt zieht sofort nach.</translation>
    </message>
    <message>
        <source>Switch editing to this display</source>
        <translation>Bearbeitung auf diesen Bildschirm wechseln</translation>
    </message>
    <message>
        <source>Sync information</source>
        <translation>Infos zum Abgleich</translation>
    </message>
    <message>
        <source>Synced</source>
        <translation>Abgeglichen</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>The Departure clock&apos;s split-flap colors are now customizable.</source>
        <translation>Die Farben der Fallblattanzeige der Departure-Uhr lassen sich jetzt anpassen.</translation>
    </message>
    <message>
        <source>The Tovira screensaver module could not be found.</source>
        <translation>Das Bildschirmschoner-Modul von Tovira wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>To select Tovira:

1. Open XScreenSaver Settings
2. Choose Display Modes
3. Choose Tovira</source>
        <translation>So wählst du Tovira aus:

1. Öffne die XScreenSaver-Einstellungen
2. Wähle Display Modes
3. Wähle Tovira</translation>
    </message>
    <message>
        <source>Top Bar Match</source>
        <translation>Obere Leiste angleichen</translation>
    </message>
    <message>
        <source>Tovira Support</source>
        <translation>Tovira-Support</translation>
    </message>
    <message>
        <source>Tovira cannot change your desktop&apos;s top bar. Whether it draws a background is set in the desktop&apos;s own panel settings.</source>
        <translation>Tovira kann die obere Leiste deines Desktops nicht ändern. Ob sie einen Hintergrund zeichnet, legst du in den Leisteneinstellungen des Desktops fest.</translation>
    </message>
    <message>
        <source>Tovira checks the wallpaper only when it actually changes — calmer background work.</source>
        <translation>Tovira prüft das Hintergrundbild nur, wenn es sich wirklich ändert – weniger Arbeit im Hintergrund.</translation>
    </message>
    <message>
        <source>Tovira is installed and selected as your screen saver.</source>
        <translation>Tovira ist installiert und als dein Bildschirmschoner ausgewählt.</translation>
    </message>
    <message>
        <source>Tovira is installed but XScreenSaver Settings could not be opened. Start XScreenSaver Settings, then choose Tovira in the list of screen savers.</source>
        <translation>Tovira ist installiert, aber die XScreenSaver-Einstellungen konnten nicht geöffnet werden. Starte die XScreenSaver-Einstellungen und wähle Tovira in der Liste der Bildschirmschoner.</translation>
    </message>
    <message>
        <source>Tovira is installed but could not be auto-selected. Open XScreenSaver Settings, then choose Tovira in the list of screen savers.</source>
        <translation>Tovira ist installiert, konnte aber nicht automatisch ausgewählt werden. Öffne die XScreenSaver-Einstellungen und wähle Tovira in der Liste der Bildschirmschoner.</translation>
    </message>
    <message>
        <source>Tovira is installed, but it could not be selected as your screen saver.</source>
        <translation>Tovira ist installiert, konnte aber nicht als dein Bildschirmschoner ausgewählt werden.</translation>
    </message>
    <message>
        <source>Tovira turns your desktop into something worth looking at. Pick a face, choose a color, and let time take over. No widgets, no clutter — just your wallpaper, quietly keeping time.</source>
        <translation>Tovira macht deinen Schreibtisch zu etwas, das man gern ansieht. Wähle ein Zifferblatt und eine Farbe, und lass die Zeit den Rest erledigen. Keine Widgets, kein Durcheinander – nur dein Hintergrundbild, das leise die Zeit anzeigt.</translation>
    </message>
    <message>
        <source>Tovira uses your location for weather and astronomical data in complications, the dynamic sky wallpaper, and weather-enabled clock faces.</source>
        <translation>Tovira verwendet deinen Standort für Wetter- und astronomische Daten in Komplikationen, im dynamischen Himmel als Hintergrund und in Zifferblättern mit Wetter.</translation>
    </message>
    <message>
        <source>Turn off the seconds display on any clock face for a cleaner look.</source>
        <translation>Blende die Sekunden auf jedem Zifferblatt aus – für einen ruhigeren Look.</translation>
    </message>
    <message>
        <source>UI Polish</source>
        <translation>Feinschliff der Oberfläche</translation>
    </message>
    <message>
        <source>Unified Depth</source>
        <translation>Einheitliche Tiefe</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Website besuchen</translation>
    </message>
    <message>
        <source>XScreenSaver Settings didn&apos;t open. Start it to preview Tovira under Display Modes.</source>
        <translation>Die XScreenSaver-Einstellungen wurden nicht geöffnet. Starte sie, um Tovira unter Display Modes anzusehen.</translation>
    </message>
    <message>
        <source>XScreenSaver Settings is open, with Tovira chosen under Display Modes.</source>
        <translation>Die XScreenSaver-Einstellungen sind geöffnet, Tovira ist unter Display Modes gewählt.</translation>
    </message>
    <message>
        <source>XScreenSaver Settings is open. To select Tovira there:

1. Choose Display Modes
2. Choose Tovira</source>
        <translation>Die XScreenSaver-Einstellungen sind geöffnet. So wählst du dort Tovira aus:

1. Wähle Display Modes
2. Wähle Tovira</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Your desktop&apos;s top bar can draw a background of its own over the clock. Where the bar is transparent, the clock face shows through seamlessly.</source>
        <translation>Die obere Leiste deines Desktops kann über der Uhr einen eigenen Hintergrund zeichnen. Wo die Leiste transparent ist, scheint das Zifferblatt nahtlos hindurch.</translation>
    </message>
    <message>
        <source>Your saved clock faces</source>
        <translation>Deine gespeicherten Zifferblätter</translation>
    </message>
    <message>
        <source>currently selected</source>
        <translation>derzeit ausgewählt</translation>
    </message>
    <message>
        <source>favorited</source>
        <translation>als Favorit markiert</translation>
    </message>
    <message>
        <source>The Tovira authors</source>
        <translation>Die Tovira-Autoren</translation>
    </message>
    <message>
        <source>Source Code</source>
        <translation>Quellcode</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 could not be read as a settings file (it is no regular file of yours, or it is larger than 1 MiB), so it was not updated. Move it aside, then set up the screen saver again.</source>
        <translation>Tovira wurde kopiert, aber XScreenSaver führt es noch nicht auf: %1 ließ sich nicht als Einstellungsdatei lesen (es ist keine normale Datei von dir oder größer als 1 MiB), daher wurde es nicht geändert. Verschiebe die Datei, dann richte den Bildschirmschoner erneut ein.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 could not be saved. Check the free space and the permissions of its folder, then set up the screen saver again.</source>
        <translation>Tovira wurde kopiert, aber XScreenSaver führt es noch nicht auf: %1 konnte nicht gespeichert werden. Prüfe den freien Speicher und die Rechte seines Ordners, dann richte den Bildschirmschoner erneut ein.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 is not an XScreenSaver settings file, so it was not updated. Move that file aside (XScreenSaver starts a new one), then set up the screen saver again.</source>
        <translation>Tovira wurde kopiert, aber XScreenSaver führt es noch nicht auf: %1 ist keine Einstellungsdatei von XScreenSaver, daher wurde sie nicht geändert. Verschiebe diese Datei (XScreenSaver legt eine neue an), dann richte den Bildschirmschoner erneut ein.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 is read-only, so it was not updated. Allow writing to it (chmod u+w), then set up the screen saver again.</source>
        <translation>Tovira wurde kopiert, aber XScreenSaver führt es noch nicht auf: %1 ist schreibgeschützt, daher wurde es nicht geändert. Erlaube das Schreiben (chmod u+w), dann richte den Bildschirmschoner erneut ein.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: the folder it was copied to holds a line break or another control character, which %1 cannot hold, so the file was not updated. Set XDG_DATA_HOME to a folder without one, then set up the screen saver again.</source>
        <translation>Tovira wurde kopiert, aber XScreenSaver führt es noch nicht auf: Der Ordner, in den es kopiert wurde, enthält einen Zeilenumbruch oder ein anderes Steuerzeichen, das %1 nicht aufnehmen kann, daher wurde die Datei nicht geändert. Setze XDG_DATA_HOME auf einen Ordner ohne solche Zeichen, dann richte den Bildschirmschoner erneut ein.</translation>
    </message>
    <message>
        <source>Tovira Editor Top Bar</source>
        <translation>Tovira – Editor-Leiste oben</translation>
    </message>
    <message>
        <source>Tovira Editor Bottom Panel</source>
        <translation>Tovira – Editor-Leiste unten</translation>
    </message>
    <message>
        <source>Tovira Editor Overlay</source>
        <translation>Tovira – Editor-Ebene</translation>
    </message>
    <message>
        <source>Tovira Editor Dimming</source>
        <translation>Tovira – Editor-Abdunklung</translation>
    </message>
</context>
</TS>
