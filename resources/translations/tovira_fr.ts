<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Tovira</name>
    <message>
        <source>Tovira Screen Saver</source>
        <translation>Économiseur d’écran Tovira</translation>
    </message>
    <message>
        <source>Clock Face</source>
        <translation>Cadran</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>Format de l’heure</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Hide Seconds</source>
        <translation>Masquer les secondes</translation>
    </message>
    <message>
        <source>Power saving mode</source>
        <translation>Mode économie d’énergie</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Arrière-plan</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Uni</translation>
    </message>
    <message>
        <source>Animated Gradient</source>
        <translation>Dégradé animé</translation>
    </message>
    <message>
        <source>Fluid Gradient</source>
        <translation>Dégradé fluide</translation>
    </message>
    <message>
        <source>Sky Dynamic</source>
        <translation>Ciel dynamique</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Time in classic typography with a daily quote</source>
        <translation>L’heure en typographie classique avec une citation du jour</translation>
    </message>
    <message>
        <source>Serif</source>
        <translation>Sérif</translation>
    </message>
    <message>
        <source>Quote</source>
        <translation>Citation</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation>Numérique</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>Analogique</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Données</translation>
    </message>
    <message>
        <source>Abstract</source>
        <translation>Abstrait</translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation>Matrice</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>Spectre</translation>
    </message>
    <message>
        <source>Digit-driven layouts</source>
        <translation>Mises en page à chiffres</translation>
    </message>
    <message>
        <source>Classic hands</source>
        <translation>Aiguilles classiques</translation>
    </message>
    <message>
        <source>Information-rich faces</source>
        <translation>Cadrans riches en informations</translation>
    </message>
    <message>
        <source>Shapes &amp; motion</source>
        <translation>Formes et mouvement</translation>
    </message>
    <message>
        <source>Grid &amp; pixel displays</source>
        <translation>Grilles et pixels</translation>
    </message>
    <message>
        <source>Time-mapped color</source>
        <translation>Couleur au fil du temps</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Température</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Vent</translation>
    </message>
    <message>
        <source>Conditions</source>
        <translation>Conditions</translation>
    </message>
    <message>
        <source>Cond. Icon</source>
        <translation>Icône météo</translation>
    </message>
    <message>
        <source>Condition Icon</source>
        <translation>Icône des conditions</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Résumé</translation>
    </message>
    <message>
        <source>Temp + Wind</source>
        <translation>Temp. + vent</translation>
    </message>
    <message>
        <source>Temp + Cond.</source>
        <translation>Temp. + cond.</translation>
    </message>
    <message>
        <source>Temp + Conditions</source>
        <translation>Temp. + conditions</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Full Date</source>
        <translation>Date complète</translation>
    </message>
    <message>
        <source>Date (Full)</source>
        <translation>Date (complète)</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>Jour de la semaine</translation>
    </message>
    <message>
        <source>Compact Date</source>
        <translation>Date compacte</translation>
    </message>
    <message>
        <source>Date Compact</source>
        <translation>Date compacte</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Semaine</translation>
    </message>
    <message>
        <source>Week Number</source>
        <translation>Numéro de semaine</translation>
    </message>
    <message>
        <source>Fri 26</source>
        <translation>ven. 26</translation>
    </message>
    <message>
        <source>Weekday + Day</source>
        <translation>Jour + date</translation>
    </message>
    <message>
        <source>Fr 26</source>
        <translation>ve 26</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Numeric Date</source>
        <translation>Date numérique</translation>
    </message>
    <message>
        <source>Numeric Date (Full)</source>
        <translation>Date numérique (complète)</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Batterie</translation>
    </message>
    <message>
        <source>Charging / Batt.</source>
        <translation>En charge / Batt.</translation>
    </message>
    <message>
        <source>Status + Battery</source>
        <translation>État + batterie</translation>
    </message>
    <message>
        <source>Playing Now</source>
        <translation>En cours de lecture</translation>
    </message>
    <message>
        <source>Not Playing</source>
        <translation>Aucune lecture</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>EN DIRECT</translation>
    </message>
    <message>
        <source>Moon</source>
        <translation>Lune</translation>
    </message>
    <message>
        <source>Lunar Phase</source>
        <translation>Phase lunaire</translation>
    </message>
    <message>
        <source>Rise + Set</source>
        <translation>Lever + coucher</translation>
    </message>
    <message>
        <source>Sunrise + Sunset</source>
        <translation>Lever + coucher du soleil</translation>
    </message>
    <message>
        <source>Sunrise</source>
        <translation>Lever du soleil</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>Coucher du soleil</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Météo</translation>
    </message>
    <message>
        <source>Date &amp; Calendar</source>
        <translation>Date et calendrier</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Médias</translation>
    </message>
    <message>
        <source>Astronomy</source>
        <translation>Astronomie</translation>
    </message>
    <message>
        <source>New Moon</source>
        <translation>Nouvelle lune</translation>
    </message>
    <message>
        <source>Waxing Crescent</source>
        <translation>Premier croissant</translation>
    </message>
    <message>
        <source>First Quarter</source>
        <translation>Premier quartier</translation>
    </message>
    <message>
        <source>Waxing Gibbous</source>
        <translation>Gibbeuse croissante</translation>
    </message>
    <message>
        <source>Full Moon</source>
        <translation>Pleine lune</translation>
    </message>
    <message>
        <source>Waning Gibbous</source>
        <translation>Gibbeuse décroissante</translation>
    </message>
    <message>
        <source>Last Quarter</source>
        <translation>Dernier quartier</translation>
    </message>
    <message>
        <source>Waning Crescent</source>
        <translation>Dernier croissant</translation>
    </message>
    <message>
        <source>Conditions unavailable</source>
        <translation>Conditions indisponibles</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Dégagé</translation>
    </message>
    <message>
        <source>Partly cloudy</source>
        <translation>Partiellement nuageux</translation>
    </message>
    <message>
        <source>Overcast</source>
        <translation>Couvert</translation>
    </message>
    <message>
        <source>Fog</source>
        <translation>Brouillard</translation>
    </message>
    <message>
        <source>Drizzle</source>
        <translation>Bruine</translation>
    </message>
    <message>
        <source>Freezing drizzle</source>
        <translation>Bruine verglaçante</translation>
    </message>
    <message>
        <source>Rain</source>
        <translation>Pluie</translation>
    </message>
    <message>
        <source>Freezing rain</source>
        <translation>Pluie verglaçante</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>Neige</translation>
    </message>
    <message>
        <source>Showers</source>
        <translation>Averses</translation>
    </message>
    <message>
        <source>Snow showers</source>
        <translation>Averses de neige</translation>
    </message>
    <message>
        <source>Thunderstorm</source>
        <translation>Orage</translation>
    </message>
    <message>
        <source>Storm</source>
        <translation>Tempête</translation>
    </message>
    <message>
        <source>Charging</source>
        <translation>En charge</translation>
    </message>
    <message>
        <source>Analog dial with animated graduations</source>
        <translation>Cadran analogique aux graduations animées</translation>
    </message>
    <message>
        <source>Animated</source>
        <translation>Animé</translation>
    </message>
    <message>
        <source>Three hands, no dial, pure simplicity</source>
        <translation>Trois aiguilles, sans cadran, la simplicité pure</translation>
    </message>
    <message>
        <source>Retro 5×7 pixel digits</source>
        <translation>Chiffres rétro en pixels 5×7</translation>
    </message>
    <message>
        <source>Pixel art</source>
        <translation>Pixel art</translation>
    </message>
    <message>
        <source>Retro seven-segment LCD display</source>
        <translation>Affichage LCD rétro à sept segments</translation>
    </message>
    <message>
        <source>LCD</source>
        <translation>LCD</translation>
    </message>
    <message>
        <source>Retro</source>
        <translation>Rétro</translation>
    </message>
    <message>
        <source>A letter grid that spells the time in words</source>
        <translation>Une grille de lettres qui écrit l’heure en toutes lettres</translation>
    </message>
    <message>
        <source>Word clock</source>
        <translation>Horloge en mots</translation>
    </message>
    <message>
        <source>Hours, minutes, and seconds encoded in binary</source>
        <translation>Heures, minutes et secondes codées en binaire</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binaire</translation>
    </message>
    <message>
        <source>Each minute lights a square in the grid</source>
        <translation>Chaque minute allume un carré de la grille</translation>
    </message>
    <message>
        <source>Dot matrix</source>
        <translation>Matrice de points</translation>
    </message>
    <message>
        <source>Change Complication</source>
        <translation>Modifier la complication</translation>
    </message>
    <message>
        <source>Short Date</source>
        <translation>Date courte</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Live weather and time, side by side</source>
        <translation>La météo en direct et l’heure, côte à côte</translation>
    </message>
    <message>
        <source>Live data</source>
        <translation>Données en direct</translation>
    </message>
    <message>
        <source>Weather Summary</source>
        <translation>Résumé météo</translation>
    </message>
    <message>
        <source>Giant stacked numerals that fill the screen</source>
        <translation>Des chiffres géants empilés qui remplissent l’écran</translation>
    </message>
    <message>
        <source>Oversized</source>
        <translation>Surdimensionné</translation>
    </message>
    <message>
        <source>A sweep hand circling a ring each minute</source>
        <translation>Une aiguille qui fait le tour d’un anneau chaque minute</translation>
    </message>
    <message>
        <source>Sweep</source>
        <translation>Balayage</translation>
    </message>
    <message>
        <source>Concentric arcs that fill as time passes</source>
        <translation>Des arcs concentriques qui se remplissent au fil du temps</translation>
    </message>
    <message>
        <source>Arcs</source>
        <translation>Arcs</translation>
    </message>
    <message>
        <source>The day as a decimal from 0 to 1,000</source>
        <translation>La journée en nombre décimal de 0 à 1 000</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Décimal</translation>
    </message>
    <message>
        <source>Real-time moon phase with date and time</source>
        <translation>Phase de la lune en temps réel avec la date et l’heure</translation>
    </message>
    <message>
        <source>Lunar</source>
        <translation>Lunaire</translation>
    </message>
    <message>
        <source>Left-aligned digits, station-board style</source>
        <translation>Chiffres alignés à gauche, style tableau de gare</translation>
    </message>
    <message>
        <source>Monospace</source>
        <translation>Chasse fixe</translation>
    </message>
    <message>
        <source>Large industrial-style digits</source>
        <translation>Grands chiffres de style industriel</translation>
    </message>
    <message>
        <source>Stencil</source>
        <translation>Pochoir</translation>
    </message>
    <message>
        <source>Rotating digits, mechanical counter style</source>
        <translation>Chiffres rotatifs façon compteur mécanique</translation>
    </message>
    <message>
        <source>Mechanical</source>
        <translation>Mécanique</translation>
    </message>
    <message>
        <source>Time, weather, and battery as a live code block</source>
        <translation>L’heure, la météo et la batterie dans un bloc de code vivant</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>A color generated from the current time</source>
        <translation>Une couleur générée à partir de l’heure actuelle</translation>
    </message>
    <message>
        <source>Dot columns that fill as the minutes pass</source>
        <translation>Des colonnes de points qui se remplissent au fil des minutes</translation>
    </message>
    <message>
        <source>Dot grid</source>
        <translation>Grille de points</translation>
    </message>
    <message>
        <source>A dot-matrix hourglass that drains in real time</source>
        <translation>Un sablier en points qui s’écoule en temps réel</translation>
    </message>
    <message>
        <source>Hourglass</source>
        <translation>Sablier</translation>
    </message>
    <message>
        <source>Currently editing</source>
        <translation>Modification en cours</translation>
    </message>
    <message>
        <source>Open Tovira</source>
        <translation>Ouvrir Tovira</translation>
    </message>
    <message>
        <source>Exit edit mode</source>
        <translation>Quitter le mode édition</translation>
    </message>
    <message>
        <source>Reset Position</source>
        <translation>Réinitialiser la position</translation>
    </message>
    <message>
        <source>Reset Size</source>
        <translation>Réinitialiser la taille</translation>
    </message>
    <message>
        <source>Keyboard shortcut: %1</source>
        <translation>Raccourci clavier : %1</translation>
    </message>
    <message>
        <source>Gradient angle</source>
        <translation>Angle du dégradé</translation>
    </message>
    <message>
        <source>%1 degrees</source>
        <translation>%1 degrés</translation>
    </message>
    <message>
        <source>Uses your current desktop wallpaper directly.</source>
        <translation>Utilise directement le fond d’écran actuel du bureau.</translation>
    </message>
    <message>
        <source>Matches clock colors to your current desktop wallpaper.</source>
        <translation>Adapte les couleurs de l’horloge au fond d’écran actuel du bureau.</translation>
    </message>
    <message>
        <source>Wallpaper data stays on your computer.</source>
        <translation>Les données du fond d’écran restent sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Will override per-face background color customizations</source>
        <translation>Remplacera les couleurs d’arrière-plan personnalisées de chaque cadran</translation>
    </message>
    <message>
        <source>Will override per-face clock color customizations</source>
        <translation>Remplacera les couleurs d’horloge personnalisées de chaque cadran</translation>
    </message>
    <message>
        <source>Clock Color</source>
        <translation>Couleur de l’horloge</translation>
    </message>
    <message>
        <source>Flap Color</source>
        <translation>Couleur des volets</translation>
    </message>
    <message>
        <source>Complications</source>
        <translation>Complications</translation>
    </message>
    <message>
        <source>Move &amp; Resize</source>
        <translation>Déplacer et redimensionner</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Display Seconds</source>
        <translation>Afficher les secondes</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Couleur d’arrière-plan</translation>
    </message>
    <message>
        <source>Show desktop wallpaper</source>
        <translation>Afficher le fond d’écran</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dynamique</translation>
    </message>
    <message>
        <source>Changes with time of day</source>
        <translation>Change selon l’heure</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Dégradé</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Copy Color</source>
        <translation>Copier la couleur</translation>
    </message>
    <message>
        <source>Copy Start Color</source>
        <translation>Copier la couleur de début</translation>
    </message>
    <message>
        <source>Copy End Color</source>
        <translation>Copier la couleur de fin</translation>
    </message>
    <message>
        <source>Background %1</source>
        <translation>Arrière-plan %1</translation>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>What's New</source>
        <translation>Nouveautés</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Didacticiel</translation>
    </message>
    <message>
        <source>View release notes</source>
        <translation>Voir les notes de version</translation>
    </message>
    <message>
        <source>Relaunch onboarding tutorial</source>
        <translation>Relancer le didacticiel de prise en main</translation>
    </message>
    <message>
        <source>Update (v%1)</source>
        <translation>Mettre à jour (v%1)</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Mise à jour disponible</translation>
    </message>
    <message>
        <source>Install update v%1</source>
        <translation>Installer la mise à jour v%1</translation>
    </message>
    <message>
        <source>Search faces…</source>
        <translation>Rechercher des cadrans…</translation>
    </message>
    <message>
        <source>Search clock faces</source>
        <translation>Rechercher des cadrans d'horloge</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Effacer la recherche</translation>
    </message>
    <message>
        <source>Apply to</source>
        <translation>Appliquer à</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>Display %1 - %2</source>
        <translation>Écran %1 - %2</translation>
        <source>Display Tovira on Screen</source>
        <translation>Afficher Tovira à l’écran</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Show in Dock</source>
        <translation>Afficher dans le Dock</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Ouvrir à la connexion</translation>
    </message>
    <message>
        <source>Update available (v%1)</source>
        <translation>Mise à jour disponible (v%1)</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Open App</source>
        <translation>Ouvrir l’app</translation>
    </message>
    <message>
        <source>Active Face</source>
        <translation>Cadran actif</translation>
    </message>
    <message>
        <source>Edit face</source>
        <translation>Modifier le cadran</translation>
    </message>
    <message>
        <source>Previous Face</source>
        <translation>Cadran précédent</translation>
    </message>
    <message>
        <source>Next Face</source>
        <translation>Cadran suivant</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Rechercher…</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>Modifier %1</translation>
    </message>
    <message>
        <source>CPU usage of Tovira</source>
        <translation>Utilisation du processeur par Tovira</translation>
    </message>
    <message>
        <source>Memory used by Tovira</source>
        <translation>Mémoire utilisée par Tovira</translation>
    </message>
    <message>
        <source>Energy impact based on CPU wakes per second</source>
        <translation>Impact énergétique selon les réveils du processeur par seconde</translation>
    </message>
    <message>
        <source>Quit Tovira</source>
        <translation>Quitter Tovira</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>Nul</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Faible</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Moyen</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Élevé</translation>
    </message>
    <message>
        <source>Very High</source>
        <translation>Très élevé</translation>
    </message>
    <message>
        <source>Time, units, language &amp; startup</source>
        <translation>Heure, unités, langue et démarrage</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>Solid, gradient, dynamic &amp; custom</source>
        <translation>Unie, dégradé, dynamique et personnalisée</translation>
    </message>
    <message>
        <source>Top bar sync</source>
        <translation>Synchro de la barre supérieure</translation>
    </message>
    <message>
        <source>Match the menu bar with the wallpaper</source>
        <translation>Accorder la barre des menus au fond d’écran</translation>
    </message>
    <message>
        <source>Location services</source>
        <translation>Service de localisation</translation>
    </message>
    <message>
        <source>Weather, sky &amp; astronomical data</source>
        <translation>Météo, ciel et données astronomiques</translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation>Économiseur d’écran</translation>
    </message>
    <message>
        <source>Use Tovira as a screensaver</source>
        <translation>Utiliser Tovira comme économiseur d’écran</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Énergie</translation>
    </message>
    <message>
        <source>Optimization &amp; display protection</source>
        <translation>Optimisation et protection de l’écran</translation>
    </message>
    <message>
        <source>Reset position, size &amp; colors</source>
        <translation>Réinitialiser la position, la taille et les couleurs</translation>
    </message>
    <message>
        <source>Leave a Review</source>
        <translation>Laisser un avis</translation>
    </message>
    <message>
        <source>Report a Bug</source>
        <translation>Signaler un bug</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Vérifier</translation>
    </message>
    <message>
        <source>Clock Language</source>
        <translation>Langue de l’horloge</translation>
    </message>
    <message>
        <source>Pause when hidden</source>
        <translation>Pause si masqué</translation>
    </message>
    <message>
        <source>Burn-in protection</source>
        <translation>Protection contre le marquage</translation>
        <source>Content color %1</source>
        <translation>Couleur du contenu %1</translation>
    </message>
    <message>
        <source>Content color Custom</source>
        <translation>Couleur du contenu Personnalisée</translation>
    </message>
    <message>
        <source>Custom content color</source>
        <translation>Couleur du contenu personnalisée</translation>
    </message>
    <message>
        <source>Adapts to background color</source>
        <translation>S’adapte automatiquement à la couleur de l’arrière-plan</translation>
    </message>
    <message>
        <source>Click a complication slot on the clock to edit it.</source>
        <translation>Cliquez sur un emplacement de complication de l’horloge pour le modifier.</translation>
        <source>Authorized</source>
        <translation>Autorisé</translation>
    </message>
    <message>
        <source>Not Authorized</source>
        <translation>Non autorisé</translation>
    </message>
    <message>
        <source>Location Settings</source>
        <translation>Réglages de localisation</translation>
    </message>
    <message>
        <source>Grant Access</source>
        <translation>Autoriser l’accès</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installé</translation>
    </message>
    <message>
        <source>Not installed</source>
        <translation>Non installé</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Reinstall</source>
        <translation>Réinstaller</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Ouvrir les réglages</translation>
    </message>
    <message>
        <source>Screen Saver Setup</source>
        <translation>Configuration de l’économiseur d’écran</translation>
    </message>
    <message>
        <source>Screen Saver Installed</source>
        <translation>Économiseur d’écran installé</translation>
    </message>
    <message>
        <source>In XScreenSaver Settings › Display Modes, find Tovira in the list.</source>
        <translation>Dans Réglages XScreenSaver › Display Modes, trouvez Tovira dans la liste.</translation>
    </message>
    <message>
        <source>Installing… This may take a moment.</source>
        <translation>Installation… Cela peut prendre un moment.</translation>
    </message>
    <message>
        <source>Installed — select Tovira in XScreenSaver Settings to finish.</source>
        <translation>Installé — sélectionnez Tovira dans les réglages XScreenSaver pour terminer.</translation>
    </message>
    <message>
        <source>Not installed yet — click the button above to get started.</source>
        <translation>Pas encore installé — cliquez sur le bouton ci-dessus pour commencer.</translation>
    </message>
    <message>
        <source>Reinstalling Screen Saver…</source>
        <translation>Réinstallation de l’économiseur d’écran…</translation>
    </message>
    <message>
        <source>Installing Screen Saver…</source>
        <translation>Installation de l’économiseur d’écran…</translation>
    </message>
    <message>
        <source>Reinstall Screen Saver</source>
        <translation>Réinstaller l’économiseur d’écran</translation>
    </message>
    <message>
        <source>Install Screen Saver</source>
        <translation>Installer l’économiseur d’écran</translation>
    </message>
    <message>
        <source>What's New in version %1</source>
        <translation>Nouveautés de la version %1</translation>
    </message>
    <message>
        <source>Close What's New</source>
        <translation>Fermer les nouveautés</translation>
    </message>
    <message>
        <source>Dismisses release notes</source>
        <translation>Ferme les notes de version</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>About Tovira</source>
        <translation>À propos de Tovira</translation>
    </message>
    <message>
        <source>Close About</source>
        <translation>Fermer À propos</translation>
    </message>
    <message>
        <source>Dismisses the About panel</source>
        <translation>Ferme le panneau À propos</translation>
    </message>
    <message>
        <source>Beautiful clock faces, right on your wallpaper.</source>
        <translation>De beaux cadrans, directement sur votre fond d’écran.</translation>
    </message>
    <message>
        <source>Made with</source>
        <translation>Fait avec</translation>
    </message>
    <message>
        <source>by</source>
        <translation>par</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Politique de confidentialité</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>Conditions d’utilisation</translation>
    </message>
    <message>
        <source>Override Per-Face Colors</source>
        <translation>Remplacer les couleurs par cadran</translation>
    </message>
    <message>
        <source>Some watch faces have custom color settings. Changing the color here will override all per-face color customizations.</source>
        <translation>Certains cadrans ont leurs propres réglages de couleur. Modifier la couleur ici remplacera toutes les personnalisations de couleur par cadran.</translation>
    </message>
    <message>
        <source>Don&apos;t ask again</source>
        <translation>Ne plus demander</translation>
    </message>
    <message>
        <source>Override</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Reset All Backgrounds</source>
        <translation>Réinitialiser tous les fonds</translation>
    </message>
    <message>
        <source>Reset All Clock Colors</source>
        <translation>Réinitialiser toutes les couleurs de l’horloge</translation>
    </message>
    <message>
        <source>Reset All Flap Colors</source>
        <translation>Réinitialiser toutes les couleurs des volets</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Tout réinitialiser</translation>
    </message>
    <message>
        <source>This will reset the clock position, size, background and clock colors to their defaults.</source>
        <translation>La position, la taille, le fond et les couleurs de l’horloge seront rétablis à leurs valeurs par défaut.</translation>
        <source>%lld Clock Faces</source>
        <translation>%lld cadrans</translation>
    </message>
    <message>
        <source>Turn your desktop into a living clock.</source>
        <translation>Transformez votre bureau en horloge vivante.</translation>
    </message>
    <message>
        <source>Faces that scale from one display to many</source>
        <translation>Des cadrans pour un ou plusieurs écrans</translation>
    </message>
    <message>
        <source>Make It Yours</source>
        <translation>Personnalisez-la</translation>
    </message>
    <message>
        <source>Customize every detail</source>
        <translation>Personnalisez chaque détail</translation>
    </message>
    <message>
        <source>Menu Bar Match</source>
        <translation>Harmonie de la barre des menus</translation>
    </message>
    <message>
        <source>Let the clock face extend behind the menu bar</source>
        <translation>Laissez le cadran s’étendre derrière la barre des menus</translation>
    </message>
    <message>
        <source>Use Tovira as your screen saver</source>
        <translation>Utilisez Tovira comme économiseur d’écran</translation>
    </message>
    <message>
        <source>Designed to Respect</source>
        <translation>Conçu pour respecter</translation>
    </message>
    <message>
        <source>Your battery and your data</source>
        <translation>Votre batterie et vos données</translation>
    </message>
    <message>
        <source>You're All Set</source>
        <translation>Tout est prêt</translation>
    </message>
    <message>
        <source>One last thing before you go</source>
        <translation>Une dernière chose avant de commencer</translation>
    </message>
    <message>
        <source>Live wallpaper preview</source>
        <translation>Aperçu du fond d’écran animé</translation>
    </message>
    <message>
        <source>Screen Saver</source>
        <translation>Économiseur d’écran</translation>
    </message>
    <message>
        <source>From minimal analog to word clocks, pixel matrices, and more.</source>
        <translation>Du minimaliste analogique aux horloges à mots, matrices de pixels et plus encore.</translation>
    </message>
    <message>
        <source>Fully Customizable</source>
        <translation>Entièrement personnalisable</translation>
    </message>
    <message>
        <source>Gradients, solid colors, and dynamic sky palettes that follow the sun.</source>
        <translation>Dégradés, couleurs unies et palettes de ciel dynamiques qui suivent le soleil.</translation>
    </message>
    <message>
        <source>Live Wallpaper</source>
        <translation>Fond d’écran animé</translation>
    </message>
    <message>
        <source>Your desktop becomes a real clock — works on every display.</source>
        <translation>Votre bureau devient une vraie horloge — sur chaque écran.</translation>
    </message>
    <message>
        <source>Numeric &amp; Analog</source>
        <translation>Numérique et analogique</translation>
    </message>
    <message>
        <source>Classic styles from minimal digits to traditional hands.</source>
        <translation>Des styles classiques, des chiffres minimalistes aux aiguilles traditionnelles.</translation>
    </message>
    <message>
        <source>Per-Monitor Faces</source>
        <translation>Cadrans par écran</translation>
    </message>
    <message>
        <source>Assign a different clock face to each connected display.</source>
        <translation>Attribuez un cadran différent à chaque écran connecté.</translation>
    </message>
    <message>
        <source>Prose &amp; Data</source>
        <translation>Texte et données</translation>
    </message>
    <message>
        <source>Readable word-based and information-rich faces.</source>
        <translation>Des cadrans lisibles à base de mots et riches en informations.</translation>
    </message>
    <message>
        <source>Gradients</source>
        <translation>Dégradés</translation>
    </message>
    <message>
        <source>Smooth blends that shift across your screen.</source>
        <translation>Des fondus doux qui parcourent votre écran.</translation>
    </message>
    <message>
        <source>Dynamic Sky</source>
        <translation>Ciel dynamique</translation>
    </message>
    <message>
        <source>Gradients that follow the sun throughout the day.</source>
        <translation>Des dégradés qui suivent le soleil tout au long de la journée.</translation>
    </message>
    <message>
        <source>Fine-tune your exact solid or gradient palette.</source>
        <translation>Ajustez précisément votre couleur unie ou votre dégradé.</translation>
    </message>
    <message>
        <source>Why?</source>
        <translation>Pourquoi ?</translation>
    </message>
    <message>
        <source>macOS draws a translucent bar over the menu bar. Turning it off lets the clock face show through seamlessly.</source>
        <translation>macOS dessine une barre translucide sur la barre des menus. La désactiver laisse le cadran apparaître sans coupure.</translation>
    </message>
    <message>
        <source>One Setting</source>
        <translation>Un seul réglage</translation>
    </message>
    <message>
        <source>Press the button below, then disable </source>
        <translation>Appuyez sur le bouton ci-dessous, puis désactivez </translation>
    </message>
    <message>
        <source>Show menu bar background</source>
        <translation>Afficher l’arrière-plan de la barre des menus</translation>
    </message>
    <message>
        <source>Open Menu Bar Settings</source>
        <translation>Ouvrir les réglages de la barre des menus</translation>
    </message>
    <message>
        <source>Already configured — you're all set.</source>
        <translation>Déjà configuré — tout est prêt.</translation>
    </message>
    <message>
        <source>One-Click Install</source>
        <translation>Installation en un clic</translation>
    </message>
    <message>
        <source>Installs the screen saver and opens XScreenSaver Settings.</source>
        <translation>Installe l’économiseur d’écran et ouvre les réglages de XScreenSaver.</translation>
    </message>
    <message>
        <source>Manual Step Required</source>
        <translation>Étape manuelle requise</translation>
    </message>
    <message>
        <source>Battery Friendly</source>
        <translation>Économe en batterie</translation>
    </message>
    <message>
        <source>Renders only when your wallpaper needs to update.</source>
        <translation>Ne dessine que lorsque votre fond d’écran doit être mis à jour.</translation>
    </message>
    <message>
        <source>Full Privacy</source>
        <translation>Confidentialité totale</translation>
    </message>
    <message>
        <source>No accounts, no tracking, no data collection.</source>
        <translation>Aucun compte, aucun suivi, aucune collecte de données.</translation>
    </message>
    <message>
        <source>Start Tovira automatically when you log in.</source>
        <translation>Ouvrir Tovira automatiquement à la connexion.</translation>
    </message>
    <message>
        <source>You can change this later in Settings.</source>
        <translation>Vous pourrez modifier ce choix plus tard dans les réglages.</translation>
    </message>
    <message>
        <source>Skip tutorial</source>
        <translation>Passer le tutoriel</translation>
    </message>
    <message>
        <source>Step %lld</source>
        <translation>Étape %lld</translation>
    </message>
    <message>
        <source>%lld of %lld</source>
        <translation>%lld sur %lld</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Start Using Tovira</source>
        <translation>Commencer à utiliser Tovira</translation>
    </message>
    <message>
        <source>Tovira onboarding</source>
        <translation>Présentation de Tovira</translation>
    </message>
</context>
</TS>
