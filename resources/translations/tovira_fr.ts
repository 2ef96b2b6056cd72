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
    </message>
    <message>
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
    </message>
    <message>
        <source>Display Tovira on Screen</source>
        <translation>Afficher Tovira à l’écran</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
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
    </message>
    <message>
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
    </message>
    <message>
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
    </message>
    <message>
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
        <source>One Setting</source>
        <translation>Un seul réglage</translation>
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
    <message>
        <source> in your desktop&apos;s panel settings to sync colors.</source>
        <translation> dans les réglages du panneau de votre bureau pour synchroniser les couleurs.</translation>
    </message>
    <message>
        <source> is off — colors are synced with the wallpaper.</source>
        <translation> est désactivé — les couleurs sont synchronisées avec le fond d’écran.</translation>
    </message>
    <message>
        <source>Turn off </source>
        <translation>Désactivez </translation>
    </message>
    <message>
        <source>Top bar background</source>
        <translation>Fond de la barre supérieure</translation>
    </message>
    <message>
        <source> to find </source>
        <translation> pour trouver </translation>
    </message>
    <message>
        <source>Go to </source>
        <translation>Allez dans </translation>
    </message>
    <message>
        <source>XScreenSaver Settings</source>
        <translation>Réglages XScreenSaver</translation>
    </message>
    <message>
        <source>Display Modes</source>
        <translation>Display Modes</translation>
    </message>
    <message>
        <source>%1 category</source>
        <translation>Catégorie %1</translation>
    </message>
    <message>
        <source>%1 clock face</source>
        <translation>Cadran %1</translation>
    </message>
    <message>
        <source>%1 faces</source>
        <translation>%1 cadrans</translation>
    </message>
    <message>
        <source>22 Clock Faces</source>
        <translation>22 cadrans</translation>
    </message>
    <message>
        <source>A new complication that shows the currently playing song on your clock face.</source>
        <translation>Une nouvelle complication qui affiche sur votre cadran le morceau en cours de lecture.</translation>
    </message>
    <message>
        <source>A redesigned face editor with background, color, complications, and layout tabs.</source>
        <translation>Un éditeur de cadrans repensé, avec des onglets Arrière-plan, Couleur, Complications et Disposition.</translation>
    </message>
    <message>
        <source>A single shadow system brings consistent depth across every clock face.</source>
        <translation>Un système d’ombres unique donne une profondeur cohérente à tous les cadrans.</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Actif</translation>
    </message>
    <message>
        <source>Add %1 to favorites</source>
        <translation>Ajouter %1 aux favoris</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Ajouter aux favoris</translation>
    </message>
    <message>
        <source>Add weather, date, battery, and astronomy info to your clock faces.</source>
        <translation>Ajoutez la météo, la date, la batterie et l’astronomie à vos cadrans.</translation>
    </message>
    <message>
        <source>Airport-style flip clock with rolling date</source>
        <translation>Horloge à palettes façon aéroport avec date défilante</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>Berry</source>
        <translation>Baie</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Brighter hour dots and crisper labels across the dot matrix.</source>
        <translation>Des points d’heure plus lumineux et des libellés plus nets sur toute la matrice de points.</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Marron</translation>
    </message>
    <message>
        <source>Built with [Qt](https://www.qt.io). Segment displays by [DSEG](https://www.keshikan.net/fonts-e.html). Icons by [Lucide](https://lucide.dev). Weather data from [Open-Meteo](https://open-meteo.com). Now Playing via [MPRIS](https://specifications.freedesktop.org/mpris-spec/latest/). Inspired by clocks worth hanging on a wall.</source>
        <translation>Conçu avec [Qt](https://www.qt.io). Afficheurs à segments par [DSEG](https://www.keshikan.net/fonts-e.html). Icônes par [Lucide](https://lucide.dev). Données météo de [Open-Meteo](https://open-meteo.com). « En cours de lecture » via [MPRIS](https://specifications.freedesktop.org/mpris-spec/latest/). Inspiré par les horloges qui méritent d’être accrochées au mur.</translation>
    </message>
    <message>
        <source>Candy</source>
        <translation>Bonbon</translation>
    </message>
    <message>
        <source>Charcoal</source>
        <translation>Charbon</translation>
    </message>
    <message>
        <source>Clear Search</source>
        <translation>Effacer la recherche</translation>
    </message>
    <message>
        <source>Click the heart on any face to save it here</source>
        <translation>Cliquez sur le cœur d’un cadran pour l’enregistrer ici</translation>
    </message>
    <message>
        <source>Click to continue editing here.</source>
        <translation>Cliquez pour continuer la modification ici.</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>Fermer la fenêtre</translation>
    </message>
    <message>
        <source>Collapsible sidebar, face filtering, and a refreshed browsing experience.</source>
        <translation>Barre latérale repliable, filtrage des cadrans et une navigation rafraîchie.</translation>
    </message>
    <message>
        <source>Complication slots follow the face on resize, alignments tighten, hover labels stop flickering.</source>
        <translation>Les emplacements de complications suivent le cadran au redimensionnement, les alignements sont plus précis et les libellés au survol ne clignotent plus.</translation>
    </message>
    <message>
        <source>Contrast on Every Wallpaper</source>
        <translation>Du contraste sur chaque fond d’écran</translation>
    </message>
    <message>
        <source>Coral</source>
        <translation>Corail</translation>
    </message>
    <message>
        <source>Ctrl+O opens the app and Ctrl+E edits on the desktop; Ctrl+Alt+Right and Ctrl+Alt+Left change the face from anywhere.</source>
        <translation>Ctrl+O ouvre l’app et Ctrl+E modifie sur le bureau ; Ctrl+Alt+Droite et Ctrl+Alt+Gauche changent de cadran depuis n’importe où.</translation>
    </message>
    <message>
        <source>Custom Colors</source>
        <translation>Couleurs personnalisées</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Departure Flap Colors</source>
        <translation>Couleurs des volets de Departure</translation>
    </message>
    <message>
        <source>Desktop Edit Mode</source>
        <translation>Modification sur le bureau</translation>
    </message>
    <message>
        <source>Display your clock in English, French, German, Spanish, Japanese, or Korean.</source>
        <translation>Affichez votre horloge en anglais, français, allemand, espagnol, japonais ou coréen.</translation>
    </message>
    <message>
        <source>Double-click to apply</source>
        <translation>Double-cliquez pour appliquer</translation>
    </message>
    <message>
        <source>Dynamic Sky Backgrounds</source>
        <translation>Fonds de ciel dynamique</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Edit on Desktop</source>
        <translation>Modifier sur le bureau</translation>
    </message>
    <message>
        <source>Edit your clock directly on the desktop — move, resize, change backgrounds, and adjust colors live on your wallpaper.</source>
        <translation>Modifiez votre horloge directement sur le bureau — déplacez-la, redimensionnez-la, changez d’arrière-plan et ajustez les couleurs en direct sur votre fond d’écran.</translation>
    </message>
    <message>
        <source>Editor Polish</source>
        <translation>Éditeur peaufiné</translation>
    </message>
    <message>
        <source>Esc to dismiss, Ctrl+F to search, and context menus on face cards.</source>
        <translation>Échap pour fermer, Ctrl+F pour rechercher et des menus contextuels sur les cartes de cadrans.</translation>
    </message>
    <message>
        <source>Faces stay legible on photos, gradients, moving wallpapers, and screen savers.</source>
        <translation>Les cadrans restent lisibles sur les photos, les dégradés, les fonds animés et les économiseurs d’écran.</translation>
    </message>
    <message>
        <source>Failed to install screensaver: %1</source>
        <translation>Impossible d’installer l’économiseur d’écran : %1</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>Filters clock faces by category</source>
        <translation>Filtre les cadrans par catégorie</translation>
    </message>
    <message>
        <source>Flip clock</source>
        <translation>Horloge à palettes</translation>
    </message>
    <message>
        <source>Forest</source>
        <translation>Forêt</translation>
    </message>
    <message>
        <source>Full Korean language support across the entire app.</source>
        <translation>Prise en charge complète du coréen dans toute l’app.</translation>
    </message>
    <message>
        <source>Full Portuguese support across the app in two variants: Portuguese (Portugal) and Portuguese (Brazil).</source>
        <translation>Prise en charge complète du portugais dans toute l’app, en deux variantes : portugais (Portugal) et portugais (Brésil).</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>Gallery Redesign</source>
        <translation>Galerie repensée</translation>
    </message>
    <message>
        <source>Global Shortcuts</source>
        <translation>Raccourcis globaux</translation>
    </message>
    <message>
        <source>Grant location access to enable weather complications, the dynamic sky wallpaper, and astronomical data.</source>
        <translation>Autorisez l’accès à la localisation pour activer les complications météo, le fond de ciel dynamique et les données astronomiques.</translation>
    </message>
    <message>
        <source>Graphite</source>
        <translation>Graphite</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Halftone Refresh</source>
        <translation>Halftone rafraîchi</translation>
    </message>
    <message>
        <source>Hide from Taskbar</source>
        <translation>Masquer de la barre des tâches</translation>
    </message>
    <message>
        <source>If the screen saver options are not responsive, quit XScreenSaver Settings and relaunch it.</source>
        <translation>Si les options de l’économiseur d’écran ne répondent pas, quittez les réglages XScreenSaver et relancez-les.</translation>
    </message>
    <message>
        <source>If your top bar draws a background, make it transparent in your desktop&apos;s panel settings.</source>
        <translation>Si votre barre supérieure dessine un fond, rendez-la transparente dans les réglages du panneau de votre bureau.</translation>
    </message>
    <message>
        <source>panel settings</source>
        <translation>réglages du panneau</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message>
        <source>Instant Across Workspaces</source>
        <translation>Instantané sur tous les espaces de travail</translation>
    </message>
    <message>
        <source>Iris</source>
        <translation>Iris</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Korean Localization</source>
        <translation>Localisation en coréen</translation>
    </message>
    <message>
        <source>Let the clock face extend behind the top bar</source>
        <translation>Laissez le cadran s’étendre derrière la barre supérieure</translation>
    </message>
    <message>
        <source>Lighter on Your Computer</source>
        <translation>Plus léger pour votre ordinateur</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Citron vert</translation>
    </message>
    <message>
        <source>Location information</source>
        <translation>Informations de localisation</translation>
    </message>
    <message>
        <source>Location is used for complications, the dynamic sky wallpaper, and weather data.</source>
        <translation>La localisation sert aux complications, au fond de ciel dynamique et aux données météo.</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Match the top bar with the wallpaper</source>
        <translation>Accordez la barre supérieure au fond d’écran</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>Minuit</translation>
    </message>
    <message>
        <source>Mint</source>
        <translation>Menthe</translation>
    </message>
    <message>
        <source>Mist</source>
        <translation>Brume</translation>
    </message>
    <message>
        <source>Multi-Display Dimming</source>
        <translation>Assombrissement multi-écran</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>new</source>
        <translation>nouveau</translation>
    </message>
    <message>
        <source>New Editor</source>
        <translation>Nouvel éditeur</translation>
    </message>
    <message>
        <source>Night</source>
        <translation>Nuit</translation>
    </message>
    <message>
        <source>No faces match &quot;%1&quot;</source>
        <translation>Aucun cadran ne correspond à « %1 »</translation>
    </message>
    <message>
        <source>No favorites yet</source>
        <translation>Aucun favori pour l’instant</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Aucun résultat</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>Non sélectionné</translation>
    </message>
    <message>
        <source>Not synced</source>
        <translation>Non synchronisé</translation>
    </message>
    <message>
        <source>Now Playing</source>
        <translation>En cours de lecture</translation>
    </message>
    <message>
        <source>Numeric, analog, abstract, data-driven, spectrum, and matrix styles.</source>
        <translation>Styles numériques, analogiques, abstraits, à données, spectre et matrice.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ocean</source>
        <translation>Océan</translation>
    </message>
    <message>
        <source>On Clock, Phase, and Clima, only the digit that actually changes rolls.</source>
        <translation>Sur Clock, Phase et Clima, seul le chiffre qui change vraiment défile.</translation>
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
        <translation>Couleurs par cadran</translation>
    </message>
    <message>
        <source>Pick any solid color or gradient for your background and content.</source>
        <translation>Choisissez n’importe quelle couleur unie ou dégradé pour l’arrière-plan et le contenu.</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rose</translation>
    </message>
    <message>
        <source>Portuguese &amp; Brazilian Portuguese</source>
        <translation>Portugais et portugais du Brésil</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Quick settings, color palettes, and system info right from the tray icon.</source>
        <translation>Réglages rapides, palettes de couleurs et infos système directement depuis l’icône de la zone de notification.</translation>
    </message>
    <message>
        <source>Quick-reset buttons in every editor tab to restore default settings instantly.</source>
        <translation>Des boutons de réinitialisation rapide dans chaque onglet de l’éditeur pour rétablir instantanément les réglages par défaut.</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Redesigned Menu</source>
        <translation>Menu repensé</translation>
    </message>
    <message>
        <source>Refinements across the gallery, tray panel, and editor for a smoother experience.</source>
        <translation>Des finitions dans la galerie, le panneau de la zone de notification et l’éditeur pour une expérience plus fluide.</translation>
    </message>
    <message>
        <source>Remove %1 from favorites</source>
        <translation>Retirer %1 des favoris</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Retirer des favoris</translation>
    </message>
    <message>
        <source>Reposition and scale your clock anywhere on screen.</source>
        <translation>Déplacez et redimensionnez votre horloge n’importe où à l’écran.</translation>
    </message>
    <message>
        <source>Reset to Defaults</source>
        <translation>Rétablir les valeurs par défaut</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rose poudré</translation>
    </message>
    <message>
        <source>Run Tovira from its tray icon alone by keeping the main window out of the taskbar.</source>
        <translation>Utilisez Tovira depuis sa seule icône de la zone de notification, sans la fenêtre principale dans la barre des tâches.</translation>
    </message>
    <message>
        <source>Run a different clock face on each connected display.</source>
        <translation>Affichez un cadran différent sur chaque écran connecté.</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Sélectionné</translation>
    </message>
    <message>
        <source>Set a unique background and clock color for each face.</source>
        <translation>Définissez un arrière-plan et une couleur d’horloge propres à chaque cadran.</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Réglages…</translation>
    </message>
    <message>
        <source>Show in Taskbar</source>
        <translation>Afficher dans la barre des tâches</translation>
    </message>
    <message>
        <source>Shows what location is used for</source>
        <translation>Indique à quoi sert la localisation</translation>
    </message>
    <message>
        <source>Shows why top bar sync may be limited</source>
        <translation>Indique pourquoi la synchro de la barre supérieure peut être limitée</translation>
    </message>
    <message>
        <source>Sky</source>
        <translation>Ciel</translation>
    </message>
    <message>
        <source>Slate</source>
        <translation>Ardoise</translation>
    </message>
    <message>
        <source>Smoother Rolling Digits</source>
        <translation>Chiffres défilants plus fluides</translation>
    </message>
    <message>
        <source>Surrounding displays dim while you edit so you can focus on the active screen.</source>
        <translation>Les autres écrans s’assombrissent pendant la modification pour que vous restiez concentré sur l’écran actif.</translation>
    </message>
    <message>
        <source>Switch desktops, change wallpaper, or enter dark mode — each face catches up at once.</source>
        <translation>Changez de bureau, de fond d’écran ou passez en mode sombre — chaque cadran suit aussitôt.</translation>
    </message>
    <message>
        <source>Switch editing to this display</source>
        <translation>Passer la modification sur cet écran</translation>
    </message>
    <message>
        <source>Sync information</source>
        <translation>Informations de synchronisation</translation>
    </message>
    <message>
        <source>Synced</source>
        <translation>Synchronisé</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Sarcelle</translation>
    </message>
    <message>
        <source>The Departure clock&apos;s split-flap colors are now customizable.</source>
        <translation>Les couleurs des volets du cadran Departure sont désormais personnalisables.</translation>
    </message>
    <message>
        <source>The Tovira screensaver module could not be found.</source>
        <translation>Le module d’économiseur d’écran de Tovira est introuvable.</translation>
    </message>
    <message>
        <source>To select Tovira:

1. Open XScreenSaver Settings
2. Choose Display Modes
3. Choose Tovira</source>
        <translation>Pour sélectionner Tovira :

1. Ouvrez les réglages XScreenSaver
2. Choisissez Display Modes
3. Choisissez Tovira</translation>
    </message>
    <message>
        <source>Top Bar Match</source>
        <translation>Harmonie de la barre supérieure</translation>
    </message>
    <message>
        <source>Tovira Support</source>
        <translation>Assistance Tovira</translation>
    </message>
    <message>
        <source>Tovira cannot change your desktop&apos;s top bar. Whether it draws a background is set in the desktop&apos;s own panel settings.</source>
        <translation>Tovira ne peut pas modifier la barre supérieure de votre bureau. Son fond se règle dans les réglages du panneau du bureau lui-même.</translation>
    </message>
    <message>
        <source>Tovira checks the wallpaper only when it actually changes — calmer background work.</source>
        <translation>Tovira ne vérifie le fond d’écran que lorsqu’il change vraiment — moins de travail en arrière-plan.</translation>
    </message>
    <message>
        <source>Tovira is installed and selected as your screen saver.</source>
        <translation>Tovira est installé et sélectionné comme économiseur d’écran.</translation>
    </message>
    <message>
        <source>Tovira is installed but XScreenSaver Settings could not be opened. Start XScreenSaver Settings, then choose Tovira in the list of screen savers.</source>
        <translation>Tovira est installé, mais les réglages XScreenSaver n’ont pas pu être ouverts. Lancez les réglages XScreenSaver, puis choisissez Tovira dans la liste des économiseurs d’écran.</translation>
    </message>
    <message>
        <source>Tovira is installed but could not be auto-selected. Open XScreenSaver Settings, then choose Tovira in the list of screen savers.</source>
        <translation>Tovira est installé, mais n’a pas pu être sélectionné automatiquement. Ouvrez les réglages XScreenSaver, puis choisissez Tovira dans la liste des économiseurs d’écran.</translation>
    </message>
    <message>
        <source>Tovira is installed, but it could not be selected as your screen saver.</source>
        <translation>Tovira est installé, mais n’a pas pu être sélectionné comme économiseur d’écran.</translation>
    </message>
    <message>
        <source>Tovira turns your desktop into something worth looking at. Pick a face, choose a color, and let time take over. No widgets, no clutter — just your wallpaper, quietly keeping time.</source>
        <translation>Tovira fait de votre bureau quelque chose qui mérite d’être regardé. Choisissez un cadran et une couleur, et laissez le temps faire le reste. Ni widgets ni encombrement — juste votre fond d’écran, qui garde l’heure en silence.</translation>
    </message>
    <message>
        <source>Tovira uses your location for weather and astronomical data in complications, the dynamic sky wallpaper, and weather-enabled clock faces.</source>
        <translation>Tovira utilise votre position pour les données météo et astronomiques des complications, du fond de ciel dynamique et des cadrans avec météo.</translation>
    </message>
    <message>
        <source>Turn off the seconds display on any clock face for a cleaner look.</source>
        <translation>Masquez les secondes sur n’importe quel cadran pour un rendu plus épuré.</translation>
    </message>
    <message>
        <source>UI Polish</source>
        <translation>Interface peaufinée</translation>
    </message>
    <message>
        <source>Unified Depth</source>
        <translation>Profondeur unifiée</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Visiter le site web</translation>
    </message>
    <message>
        <source>XScreenSaver Settings didn&apos;t open. Start it to preview Tovira under Display Modes.</source>
        <translation>Les réglages XScreenSaver ne se sont pas ouverts. Lancez-les pour prévisualiser Tovira dans Display Modes.</translation>
    </message>
    <message>
        <source>XScreenSaver Settings is open, with Tovira chosen under Display Modes.</source>
        <translation>Les réglages XScreenSaver sont ouverts, avec Tovira choisi dans Display Modes.</translation>
    </message>
    <message>
        <source>XScreenSaver Settings is open. To select Tovira there:

1. Choose Display Modes
2. Choose Tovira</source>
        <translation>Les réglages XScreenSaver sont ouverts. Pour y sélectionner Tovira :

1. Choisissez Display Modes
2. Choisissez Tovira</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Your desktop&apos;s top bar can draw a background of its own over the clock. Where the bar is transparent, the clock face shows through seamlessly.</source>
        <translation>La barre supérieure de votre bureau peut dessiner son propre fond par-dessus l’horloge. Là où la barre est transparente, le cadran apparaît sans rupture.</translation>
    </message>
    <message>
        <source>Your saved clock faces</source>
        <translation>Vos cadrans enregistrés</translation>
    </message>
    <message>
        <source>currently selected</source>
        <translation>actuellement sélectionné</translation>
    </message>
    <message>
        <source>favorited</source>
        <translation>dans les favoris</translation>
    </message>
    <message>
        <source>The Tovira authors</source>
        <translation>Les auteurs de Tovira</translation>
    </message>
    <message>
        <source>Source Code</source>
        <translation>Code source</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 could not be read as a settings file (it is no regular file of yours, or it is larger than 1 MiB), so it was not updated. Move it aside, then set up the screen saver again.</source>
        <translation>Tovira a été copié, mais XScreenSaver ne le liste pas encore : %1 n’a pas pu être lu comme fichier de réglages (ce n’est pas un fichier ordinaire à vous, ou il dépasse 1 Mio), il n’a donc pas été modifié. Déplacez-le, puis configurez de nouveau l’économiseur d’écran.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 could not be saved. Check the free space and the permissions of its folder, then set up the screen saver again.</source>
        <translation>Tovira a été copié, mais XScreenSaver ne le liste pas encore : %1 n’a pas pu être enregistré. Vérifiez l’espace libre et les permissions de son dossier, puis configurez de nouveau l’économiseur d’écran.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 is not an XScreenSaver settings file, so it was not updated. Move that file aside (XScreenSaver starts a new one), then set up the screen saver again.</source>
        <translation>Tovira a été copié, mais XScreenSaver ne le liste pas encore : %1 n’est pas un fichier de réglages de XScreenSaver, il n’a donc pas été modifié. Déplacez ce fichier (XScreenSaver en crée un nouveau), puis configurez de nouveau l’économiseur d’écran.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 is read-only, so it was not updated. Allow writing to it (chmod u+w), then set up the screen saver again.</source>
        <translation>Tovira a été copié, mais XScreenSaver ne le liste pas encore : %1 est en lecture seule, il n’a donc pas été modifié. Autorisez l’écriture (chmod u+w), puis configurez de nouveau l’économiseur d’écran.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: the folder it was copied to holds a line break or another control character, which %1 cannot hold, so the file was not updated. Set XDG_DATA_HOME to a folder without one, then set up the screen saver again.</source>
        <translation>Tovira a été copié, mais XScreenSaver ne le liste pas encore : le dossier où il a été copié contient un saut de ligne ou un autre caractère de contrôle que %1 ne peut pas contenir, le fichier n’a donc pas été modifié. Réglez XDG_DATA_HOME sur un dossier qui n’en contient pas, puis configurez de nouveau l’économiseur d’écran.</translation>
    </message>
    <message>
        <source>Tovira Editor Top Bar</source>
        <translation>Tovira – barre supérieure de l’éditeur</translation>
    </message>
    <message>
        <source>Tovira Editor Bottom Panel</source>
        <translation>Tovira – panneau inférieur de l’éditeur</translation>
    </message>
    <message>
        <source>Tovira Editor Overlay</source>
        <translation>Tovira – calque de l’éditeur</translation>
    </message>
    <message>
        <source>Tovira Editor Dimming</source>
        <translation>Tovira – assombrissement de l’éditeur</translation>
    </message>
</context>
</TS>
