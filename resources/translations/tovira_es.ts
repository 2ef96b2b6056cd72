<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Tovira</name>
    <message>
        <source>Tovira Screen Saver</source>
        <translation>Salvapantallas de Tovira</translation>
    </message>
    <message>
        <source>Clock Face</source>
        <translation>Esfera</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>Formato de hora</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Hide Seconds</source>
        <translation>Ocultar segundos</translation>
    </message>
    <message>
        <source>Power saving mode</source>
        <translation>Modo de ahorro de energía</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Paleta</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Sólido</translation>
    </message>
    <message>
        <source>Animated Gradient</source>
        <translation>Degradado animado</translation>
    </message>
    <message>
        <source>Fluid Gradient</source>
        <translation>Degradado fluido</translation>
    </message>
    <message>
        <source>Sky Dynamic</source>
        <translation>Cielo dinámico</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Time in classic typography with a daily quote</source>
        <translation>La hora en tipografía clásica con una cita diaria</translation>
    </message>
    <message>
        <source>Serif</source>
        <translation>Serif</translation>
    </message>
    <message>
        <source>Quote</source>
        <translation>Cita</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation>Numérico</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>Analógico</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Datos</translation>
    </message>
    <message>
        <source>Abstract</source>
        <translation>Abstracto</translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation>Matriz</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>Espectro</translation>
    </message>
    <message>
        <source>Digit-driven layouts</source>
        <translation>Diseños basados en dígitos</translation>
    </message>
    <message>
        <source>Classic hands</source>
        <translation>Agujas clásicas</translation>
    </message>
    <message>
        <source>Information-rich faces</source>
        <translation>Esferas llenas de información</translation>
    </message>
    <message>
        <source>Shapes &amp; motion</source>
        <translation>Formas y movimiento</translation>
    </message>
    <message>
        <source>Grid &amp; pixel displays</source>
        <translation>Cuadrículas y píxeles</translation>
    </message>
    <message>
        <source>Time-mapped color</source>
        <translation>Color según la hora</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Viento</translation>
    </message>
    <message>
        <source>Conditions</source>
        <translation>Condiciones</translation>
    </message>
    <message>
        <source>Cond. Icon</source>
        <translation>Icono cond.</translation>
    </message>
    <message>
        <source>Condition Icon</source>
        <translation>Icono de condiciones</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Resumen</translation>
    </message>
    <message>
        <source>Temp + Wind</source>
        <translation>Temp. + viento</translation>
    </message>
    <message>
        <source>Temp + Cond.</source>
        <translation>Temp. + cond.</translation>
    </message>
    <message>
        <source>Temp + Conditions</source>
        <translation>Temp. + condiciones</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Full Date</source>
        <translation>Fecha completa</translation>
    </message>
    <message>
        <source>Date (Full)</source>
        <translation>Fecha (completa)</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>Día de la semana</translation>
    </message>
    <message>
        <source>Compact Date</source>
        <translation>Fecha compacta</translation>
    </message>
    <message>
        <source>Date Compact</source>
        <translation>Fecha compacta</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Semana</translation>
    </message>
    <message>
        <source>Week Number</source>
        <translation>Número de semana</translation>
    </message>
    <message>
        <source>Fri 26</source>
        <translation>vie 26</translation>
    </message>
    <message>
        <source>Weekday + Day</source>
        <translation>Día sem. + día</translation>
    </message>
    <message>
        <source>Fr 26</source>
        <translation>vi 26</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>Numeric Date</source>
        <translation>Fecha numérica</translation>
    </message>
    <message>
        <source>Numeric Date (Full)</source>
        <translation>Fecha numérica (completa)</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Batería</translation>
    </message>
    <message>
        <source>Charging / Batt.</source>
        <translation>Cargando / Bat.</translation>
    </message>
    <message>
        <source>Status + Battery</source>
        <translation>Estado + batería</translation>
    </message>
    <message>
        <source>Playing Now</source>
        <translation>Reproduciendo</translation>
    </message>
    <message>
        <source>Not Playing</source>
        <translation>Sin reproducción</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>EN DIRECTO</translation>
    </message>
    <message>
        <source>Moon</source>
        <translation>Luna</translation>
    </message>
    <message>
        <source>Lunar Phase</source>
        <translation>Fase lunar</translation>
    </message>
    <message>
        <source>Rise + Set</source>
        <translation>Salida + puesta</translation>
    </message>
    <message>
        <source>Sunrise + Sunset</source>
        <translation>Amanecer + atardecer</translation>
    </message>
    <message>
        <source>Sunrise</source>
        <translation>Amanecer</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>Atardecer</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Date &amp; Calendar</source>
        <translation>Fecha y calendario</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Multimedia</translation>
    </message>
    <message>
        <source>Astronomy</source>
        <translation>Astronomía</translation>
    </message>
    <message>
        <source>New Moon</source>
        <translation>Luna nueva</translation>
    </message>
    <message>
        <source>Waxing Crescent</source>
        <translation>Luna creciente</translation>
    </message>
    <message>
        <source>First Quarter</source>
        <translation>Cuarto creciente</translation>
    </message>
    <message>
        <source>Waxing Gibbous</source>
        <translation>Gibosa creciente</translation>
    </message>
    <message>
        <source>Full Moon</source>
        <translation>Luna llena</translation>
    </message>
    <message>
        <source>Waning Gibbous</source>
        <translation>Gibosa menguante</translation>
    </message>
    <message>
        <source>Last Quarter</source>
        <translation>Cuarto menguante</translation>
    </message>
    <message>
        <source>Waning Crescent</source>
        <translation>Luna menguante</translation>
    </message>
    <message>
        <source>Conditions unavailable</source>
        <translation>Condiciones no disponibles</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Despejado</translation>
    </message>
    <message>
        <source>Partly cloudy</source>
        <translation>Parcialmente nublado</translation>
    </message>
    <message>
        <source>Overcast</source>
        <translation>Cubierto</translation>
    </message>
    <message>
        <source>Fog</source>
        <translation>Niebla</translation>
    </message>
    <message>
        <source>Drizzle</source>
        <translation>Llovizna</translation>
    </message>
    <message>
        <source>Freezing drizzle</source>
        <translation>Llovizna helada</translation>
    </message>
    <message>
        <source>Rain</source>
        <translation>Lluvia</translation>
    </message>
    <message>
        <source>Freezing rain</source>
        <translation>Lluvia helada</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>Nieve</translation>
    </message>
    <message>
        <source>Showers</source>
        <translation>Chubascos</translation>
    </message>
    <message>
        <source>Snow showers</source>
        <translation>Chubascos de nieve</translation>
    </message>
    <message>
        <source>Thunderstorm</source>
        <translation>Tormenta eléctrica</translation>
    </message>
    <message>
        <source>Storm</source>
        <translation>Tormenta</translation>
    </message>
    <message>
        <source>Charging</source>
        <translation>Cargando</translation>
    </message>
    <message>
        <source>Analog dial with animated graduations</source>
        <translation>Esfera analógica con graduaciones animadas</translation>
    </message>
    <message>
        <source>Animated</source>
        <translation>Animado</translation>
    </message>
    <message>
        <source>Three hands, no dial, pure simplicity</source>
        <translation>Tres agujas, sin esfera, pura sencillez</translation>
    </message>
    <message>
        <source>Retro 5×7 pixel digits</source>
        <translation>Dígitos retro de píxeles 5×7</translation>
    </message>
    <message>
        <source>Pixel art</source>
        <translation>Pixel art</translation>
    </message>
    <message>
        <source>Retro seven-segment LCD display</source>
        <translation>Pantalla LCD retro de siete segmentos</translation>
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
        <translation>Una cuadrícula de letras que deletrea la hora en palabras</translation>
    </message>
    <message>
        <source>Word clock</source>
        <translation>Reloj de palabras</translation>
    </message>
    <message>
        <source>Hours, minutes, and seconds encoded in binary</source>
        <translation>Horas, minutos y segundos codificados en binario</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binario</translation>
    </message>
    <message>
        <source>Each minute lights a square in the grid</source>
        <translation>Cada minuto ilumina un cuadrado de la cuadrícula</translation>
    </message>
    <message>
        <source>Dot matrix</source>
        <translation>Matriz de puntos</translation>
    </message>
    <message>
        <source>Change Complication</source>
        <translation>Cambiar complicación</translation>
    </message>
    <message>
        <source>Short Date</source>
        <translation>Fecha corta</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Live weather and time, side by side</source>
        <translation>El tiempo en directo y la hora, lado a lado</translation>
    </message>
    <message>
        <source>Live data</source>
        <translation>Datos en vivo</translation>
    </message>
    <message>
        <source>Weather Summary</source>
        <translation>Resumen del tiempo</translation>
    </message>
    <message>
        <source>Giant stacked numerals that fill the screen</source>
        <translation>Números gigantes apilados que llenan la pantalla</translation>
    </message>
    <message>
        <source>Oversized</source>
        <translation>Enorme</translation>
    </message>
    <message>
        <source>A sweep hand circling a ring each minute</source>
        <translation>Una aguja que recorre un anillo cada minuto</translation>
    </message>
    <message>
        <source>Sweep</source>
        <translation>Barrido</translation>
    </message>
    <message>
        <source>Concentric arcs that fill as time passes</source>
        <translation>Arcos concéntricos que se llenan con el paso del tiempo</translation>
    </message>
    <message>
        <source>Arcs</source>
        <translation>Arcos</translation>
    </message>
    <message>
        <source>The day as a decimal from 0 to 1,000</source>
        <translation>El día como número decimal de 0 a 1.000</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Decimal</translation>
    </message>
    <message>
        <source>Real-time moon phase with date and time</source>
        <translation>Fase lunar en tiempo real con fecha y hora</translation>
    </message>
    <message>
        <source>Lunar</source>
        <translation>Lunar</translation>
    </message>
    <message>
        <source>Left-aligned digits, station-board style</source>
        <translation>Dígitos alineados a la izquierda, al estilo de un panel de estación</translation>
    </message>
    <message>
        <source>Monospace</source>
        <translation>Monoespaciado</translation>
    </message>
    <message>
        <source>Large industrial-style digits</source>
        <translation>Grandes dígitos de estilo industrial</translation>
    </message>
    <message>
        <source>Stencil</source>
        <translation>Plantilla</translation>
    </message>
    <message>
        <source>Rotating digits, mechanical counter style</source>
        <translation>Dígitos giratorios al estilo de un contador mecánico</translation>
    </message>
    <message>
        <source>Mechanical</source>
        <translation>Mecánico</translation>
    </message>
    <message>
        <source>Time, weather, and battery as a live code block</source>
        <translation>Hora, tiempo y batería como un bloque de código en vivo</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>A color generated from the current time</source>
        <translation>Un color generado a partir de la hora actual</translation>
    </message>
    <message>
        <source>Dot columns that fill as the minutes pass</source>
        <translation>Columnas de puntos que se llenan con los minutos</translation>
    </message>
    <message>
        <source>Dot grid</source>
        <translation>Cuadrícula de puntos</translation>
    </message>
    <message>
        <source>A dot-matrix hourglass that drains in real time</source>
        <translation>Un reloj de arena de puntos que se vacía en tiempo real</translation>
    </message>
    <message>
        <source>Hourglass</source>
        <translation>Reloj de arena</translation>
    </message>
    <message>
        <source>Currently editing</source>
        <translation>Editando ahora</translation>
    </message>
    <message>
        <source>Open Tovira</source>
        <translation>Abrir Tovira</translation>
    </message>
    <message>
        <source>Exit edit mode</source>
        <translation>Salir del modo de edición</translation>
    </message>
    <message>
        <source>Reset Position</source>
        <translation>Restablecer posición</translation>
    </message>
    <message>
        <source>Reset Size</source>
        <translation>Restablecer tamaño</translation>
    </message>
    <message>
        <source>Keyboard shortcut: %1</source>
        <translation>Atajo de teclado: %1</translation>
    </message>
    <message>
        <source>Gradient angle</source>
        <translation>Ángulo del degradado</translation>
    </message>
    <message>
        <source>%1 degrees</source>
        <translation>%1 grados</translation>
    </message>
    <message>
        <source>Uses your current desktop wallpaper directly.</source>
        <translation>Usa directamente el fondo de pantalla actual del escritorio.</translation>
    </message>
    <message>
        <source>Matches clock colors to your current desktop wallpaper.</source>
        <translation>Ajusta los colores del reloj al fondo de pantalla actual del escritorio.</translation>
    </message>
    <message>
        <source>Wallpaper data stays on your computer.</source>
        <translation>Los datos del fondo de pantalla se quedan en este ordenador.</translation>
    </message>
    <message>
        <source>Will override per-face background color customizations</source>
        <translation>Reemplazará los colores de fondo personalizados de cada esfera</translation>
    </message>
    <message>
        <source>Will override per-face clock color customizations</source>
        <translation>Reemplazará los colores del reloj personalizados de cada esfera</translation>
    </message>
    <message>
        <source>Clock Color</source>
        <translation>Color del reloj</translation>
    </message>
    <message>
        <source>Flap Color</source>
        <translation>Color de las paletas</translation>
    </message>
    <message>
        <source>Complications</source>
        <translation>Complicaciones</translation>
    </message>
    <message>
        <source>Move &amp; Resize</source>
        <translation>Mover y redimensionar</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Display Seconds</source>
        <translation>Mostrar segundos</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Color de fondo</translation>
    </message>
    <message>
        <source>Show desktop wallpaper</source>
        <translation>Mostrar fondo de escritorio</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dinámico</translation>
    </message>
    <message>
        <source>Changes with time of day</source>
        <translation>Cambia según la hora del día</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Degradado</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparente</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ángulo</translation>
    </message>
    <message>
        <source>Copy Color</source>
        <translation>Copiar color</translation>
    </message>
    <message>
        <source>Copy Start Color</source>
        <translation>Copiar color inicial</translation>
    </message>
    <message>
        <source>Copy End Color</source>
        <translation>Copiar color final</translation>
    </message>
    <message>
        <source>Background %1</source>
        <translation>Fondo %1</translation>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>What's New</source>
        <translation>Novedades</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Tutorial</translation>
    </message>
    <message>
        <source>View release notes</source>
        <translation>Ver notas de la versión</translation>
    </message>
    <message>
        <source>Relaunch onboarding tutorial</source>
        <translation>Volver a abrir el tutorial de introducción</translation>
    </message>
    <message>
        <source>Update (v%1)</source>
        <translation>Actualizar (v%1)</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Actualización disponible</translation>
    </message>
    <message>
        <source>Install update v%1</source>
        <translation>Instalar la actualización v%1</translation>
    </message>
    <message>
        <source>Search faces…</source>
        <translation>Buscar esferas…</translation>
    </message>
    <message>
        <source>Search clock faces</source>
        <translation>Buscar esferas de reloj</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Borrar búsqueda</translation>
    </message>
    <message>
        <source>Apply to</source>
        <translation>Aplicar a</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>Display %1 - %2</source>
        <translation>Pantalla %1 - %2</translation>
        <source>Display Tovira on Screen</source>
        <translation>Mostrar Tovira en pantalla</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Show in Dock</source>
        <translation>Mostrar en el Dock</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>Update available (v%1)</source>
        <translation>Actualización disponible (v%1)</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Open App</source>
        <translation>Abrir app</translation>
    </message>
    <message>
        <source>Active Face</source>
        <translation>Esfera activa</translation>
    </message>
    <message>
        <source>Edit face</source>
        <translation>Editar esfera</translation>
    </message>
    <message>
        <source>Previous Face</source>
        <translation>Esfera anterior</translation>
    </message>
    <message>
        <source>Next Face</source>
        <translation>Esfera siguiente</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Buscar…</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>Editar %1</translation>
    </message>
    <message>
        <source>CPU usage of Tovira</source>
        <translation>Uso de CPU de Tovira</translation>
    </message>
    <message>
        <source>Memory used by Tovira</source>
        <translation>Memoria usada por Tovira</translation>
    </message>
    <message>
        <source>Energy impact based on CPU wakes per second</source>
        <translation>Impacto energético según las activaciones de CPU por segundo</translation>
    </message>
    <message>
        <source>Quit Tovira</source>
        <translation>Salir de Tovira</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>Nulo</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Bajo</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medio</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Very High</source>
        <translation>Muy alto</translation>
    </message>
    <message>
        <source>Time, units, language &amp; startup</source>
        <translation>Hora, unidades, idioma e inicio</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Colores</translation>
    </message>
    <message>
        <source>Solid, gradient, dynamic &amp; custom</source>
        <translation>Sólido, degradado, dinámico y personalizado</translation>
    </message>
    <message>
        <source>Top bar sync</source>
        <translation>Sincronizar barra superior</translation>
    </message>
    <message>
        <source>Match the menu bar with the wallpaper</source>
        <translation>Adaptar la barra de menús al fondo de pantalla</translation>
    </message>
    <message>
        <source>Location services</source>
        <translation>Servicios de ubicación</translation>
    </message>
    <message>
        <source>Weather, sky &amp; astronomical data</source>
        <translation>Tiempo, cielo y datos astronómicos</translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation>Salvapantallas</translation>
    </message>
    <message>
        <source>Use Tovira as a screensaver</source>
        <translation>Usar Tovira como salvapantallas</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Energía</translation>
    </message>
    <message>
        <source>Optimization &amp; display protection</source>
        <translation>Optimización y protección de pantalla</translation>
    </message>
    <message>
        <source>Reset position, size &amp; colors</source>
        <translation>Restablecer posición, tamaño y colores</translation>
    </message>
    <message>
        <source>Leave a Review</source>
        <translation>Dejar una reseña</translation>
    </message>
    <message>
        <source>Report a Bug</source>
        <translation>Informar de un error</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Clock Language</source>
        <translation>Idioma del reloj</translation>
    </message>
    <message>
        <source>Pause when hidden</source>
        <translation>Pausar cuando está oculto</translation>
    </message>
    <message>
        <source>Burn-in protection</source>
        <translation>Protección contra quemado</translation>
        <source>Content color %1</source>
        <translation>Color del contenido %1</translation>
    </message>
    <message>
        <source>Content color Custom</source>
        <translation>Color del contenido Personalizado</translation>
    </message>
    <message>
        <source>Custom content color</source>
        <translation>Color del contenido personalizado</translation>
    </message>
    <message>
        <source>Adapts to background color</source>
        <translation>Se ajusta automáticamente al color del fondo</translation>
    </message>
    <message>
        <source>Click a complication slot on the clock to edit it.</source>
        <translation>Haz clic en un espacio de complicación del reloj para editarlo.</translation>
        <source>Authorized</source>
        <translation>Autorizado</translation>
    </message>
    <message>
        <source>Not Authorized</source>
        <translation>No autorizado</translation>
    </message>
    <message>
        <source>Location Settings</source>
        <translation>Ajustes de ubicación</translation>
    </message>
    <message>
        <source>Grant Access</source>
        <translation>Permitir acceso</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Instalado</translation>
    </message>
    <message>
        <source>Not installed</source>
        <translation>No instalado</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Instalar</translation>
    </message>
    <message>
        <source>Reinstall</source>
        <translation>Reinstalar</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Abrir ajustes</translation>
    </message>
    <message>
        <source>Screen Saver Setup</source>
        <translation>Configuración del salvapantallas</translation>
    </message>
    <message>
        <source>Screen Saver Installed</source>
        <translation>Salvapantallas instalado</translation>
    </message>
    <message>
        <source>In XScreenSaver Settings › Display Modes, find Tovira in the list.</source>
        <translation>En Ajustes de XScreenSaver › Display Modes, busca Tovira en la lista.</translation>
    </message>
    <message>
        <source>Installing… This may take a moment.</source>
        <translation>Instalando… Puede tardar un momento.</translation>
    </message>
    <message>
        <source>Installed — select Tovira in XScreenSaver Settings to finish.</source>
        <translation>Instalado — selecciona Tovira en los ajustes de XScreenSaver para terminar.</translation>
    </message>
    <message>
        <source>Not installed yet — click the button above to get started.</source>
        <translation>Aún no instalado — haz clic en el botón de arriba para empezar.</translation>
    </message>
    <message>
        <source>Reinstalling Screen Saver…</source>
        <translation>Reinstalando el salvapantallas…</translation>
    </message>
    <message>
        <source>Installing Screen Saver…</source>
        <translation>Instalando el salvapantallas…</translation>
    </message>
    <message>
        <source>Reinstall Screen Saver</source>
        <translation>Reinstalar el salvapantallas</translation>
    </message>
    <message>
        <source>Install Screen Saver</source>
        <translation>Instalar el salvapantallas</translation>
    </message>
    <message>
        <source>What's New in version %1</source>
        <translation>Novedades de la versión %1</translation>
    </message>
    <message>
        <source>Close What's New</source>
        <translation>Cerrar novedades</translation>
    </message>
    <message>
        <source>Dismisses release notes</source>
        <translation>Cierra las notas de la versión</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>About Tovira</source>
        <translation>Acerca de Tovira</translation>
    </message>
    <message>
        <source>Close About</source>
        <translation>Cerrar Acerca de</translation>
    </message>
    <message>
        <source>Dismisses the About panel</source>
        <translation>Cierra el panel Acerca de</translation>
    </message>
    <message>
        <source>Beautiful clock faces, right on your wallpaper.</source>
        <translation>Esferas preciosas, directamente en tu fondo de pantalla.</translation>
    </message>
    <message>
        <source>Made with</source>
        <translation>Hecho con</translation>
    </message>
    <message>
        <source>by</source>
        <translation>por</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>Términos del servicio</translation>
    </message>
    <message>
        <source>Override Per-Face Colors</source>
        <translation>Reemplazar colores por esfera</translation>
    </message>
    <message>
        <source>Some watch faces have custom color settings. Changing the color here will override all per-face color customizations.</source>
        <translation>Algunas esferas tienen ajustes de color propios. Cambiar el color aquí reemplazará todas las personalizaciones de color por esfera.</translation>
    </message>
    <message>
        <source>Don&apos;t ask again</source>
        <translation>No volver a preguntar</translation>
    </message>
    <message>
        <source>Override</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Reset All Backgrounds</source>
        <translation>Restablecer todos los fondos</translation>
    </message>
    <message>
        <source>Reset All Clock Colors</source>
        <translation>Restablecer todos los colores del reloj</translation>
    </message>
    <message>
        <source>Reset All Flap Colors</source>
        <translation>Restablecer todos los colores de las paletas</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Restablecer todo</translation>
    </message>
    <message>
        <source>This will reset the clock position, size, background and clock colors to their defaults.</source>
        <translation>Se restablecerán a sus valores predeterminados la posición, el tamaño, el fondo y los colores del reloj.</translation>
        <source>%lld Clock Faces</source>
        <translation>%lld esferas</translation>
    </message>
    <message>
        <source>Turn your desktop into a living clock.</source>
        <translation>Convierte tu escritorio en un reloj vivo.</translation>
    </message>
    <message>
        <source>Faces that scale from one display to many</source>
        <translation>Esferas para una o varias pantallas</translation>
    </message>
    <message>
        <source>Make It Yours</source>
        <translation>Hazlo tuyo</translation>
    </message>
    <message>
        <source>Customize every detail</source>
        <translation>Personaliza cada detalle</translation>
    </message>
    <message>
        <source>Menu Bar Match</source>
        <translation>Ajuste de la barra de menús</translation>
    </message>
    <message>
        <source>Let the clock face extend behind the menu bar</source>
        <translation>Deja que la esfera se extienda detrás de la barra de menús</translation>
    </message>
    <message>
        <source>Use Tovira as your screen saver</source>
        <translation>Usa Tovira como salvapantallas</translation>
    </message>
    <message>
        <source>Designed to Respect</source>
        <translation>Diseñado para respetar</translation>
    </message>
    <message>
        <source>Your battery and your data</source>
        <translation>Tu batería y tus datos</translation>
    </message>
    <message>
        <source>You're All Set</source>
        <translation>Todo listo</translation>
    </message>
    <message>
        <source>One last thing before you go</source>
        <translation>Una última cosa antes de empezar</translation>
    </message>
    <message>
        <source>Live wallpaper preview</source>
        <translation>Vista previa del fondo animado</translation>
    </message>
    <message>
        <source>Screen Saver</source>
        <translation>Salvapantallas</translation>
    </message>
    <message>
        <source>From minimal analog to word clocks, pixel matrices, and more.</source>
        <translation>Desde analógicos minimalistas hasta relojes de palabras, matrices de píxeles y más.</translation>
    </message>
    <message>
        <source>Fully Customizable</source>
        <translation>Totalmente personalizable</translation>
    </message>
    <message>
        <source>Gradients, solid colors, and dynamic sky palettes that follow the sun.</source>
        <translation>Degradados, colores sólidos y paletas de cielo dinámicas que siguen al sol.</translation>
    </message>
    <message>
        <source>Live Wallpaper</source>
        <translation>Fondo animado</translation>
    </message>
    <message>
        <source>Your desktop becomes a real clock — works on every display.</source>
        <translation>Tu escritorio se convierte en un reloj real — en todas las pantallas.</translation>
    </message>
    <message>
        <source>Numeric &amp; Analog</source>
        <translation>Digital y analógico</translation>
    </message>
    <message>
        <source>Classic styles from minimal digits to traditional hands.</source>
        <translation>Estilos clásicos, desde dígitos minimalistas hasta agujas tradicionales.</translation>
    </message>
    <message>
        <source>Per-Monitor Faces</source>
        <translation>Esferas por pantalla</translation>
    </message>
    <message>
        <source>Assign a different clock face to each connected display.</source>
        <translation>Asigna una esfera distinta a cada pantalla conectada.</translation>
    </message>
    <message>
        <source>Prose &amp; Data</source>
        <translation>Texto y datos</translation>
    </message>
    <message>
        <source>Readable word-based and information-rich faces.</source>
        <translation>Esferas legibles basadas en palabras y llenas de información.</translation>
    </message>
    <message>
        <source>Gradients</source>
        <translation>Degradados</translation>
    </message>
    <message>
        <source>Smooth blends that shift across your screen.</source>
        <translation>Mezclas suaves que recorren tu pantalla.</translation>
    </message>
    <message>
        <source>Dynamic Sky</source>
        <translation>Cielo dinámico</translation>
    </message>
    <message>
        <source>Gradients that follow the sun throughout the day.</source>
        <translation>Degradados que siguen al sol a lo largo del día.</translation>
    </message>
    <message>
        <source>Fine-tune your exact solid or gradient palette.</source>
        <translation>Ajusta con precisión tu color sólido o tu degradado.</translation>
    </message>
    <message>
        <source>Why?</source>
        <translation>¿Por qué?</translation>
    </message>
    <message>
        <source>macOS draws a translucent bar over the menu bar. Turning it off lets the clock face show through seamlessly.</source>
        <translation>macOS dibuja una barra translúcida sobre la barra de menús. Al desactivarla, la esfera se ve sin cortes.</translation>
    </message>
    <message>
        <source>One Setting</source>
        <translation>Un solo ajuste</translation>
    </message>
    <message>
        <source>Press the button below, then disable </source>
        <translation>Pulsa el botón de abajo y desactiva </translation>
    </message>
    <message>
        <source>Show menu bar background</source>
        <translation>Mostrar fondo de la barra de menús</translation>
    </message>
    <message>
        <source>Open Menu Bar Settings</source>
        <translation>Abrir ajustes de la barra de menús</translation>
    </message>
    <message>
        <source>Already configured — you're all set.</source>
        <translation>Ya configurado — todo listo.</translation>
    </message>
    <message>
        <source>One-Click Install</source>
        <translation>Instalación con un clic</translation>
    </message>
    <message>
        <source>Installs the screen saver and opens XScreenSaver Settings.</source>
        <translation>Instala el salvapantallas y abre los ajustes de XScreenSaver.</translation>
    </message>
    <message>
        <source>Manual Step Required</source>
        <translation>Se requiere un paso manual</translation>
    </message>
    <message>
        <source>Battery Friendly</source>
        <translation>Cuida la batería</translation>
    </message>
    <message>
        <source>Renders only when your wallpaper needs to update.</source>
        <translation>Solo dibuja cuando tu fondo necesita actualizarse.</translation>
    </message>
    <message>
        <source>Full Privacy</source>
        <translation>Privacidad total</translation>
    </message>
    <message>
        <source>No accounts, no tracking, no data collection.</source>
        <translation>Sin cuentas, sin rastreo, sin recopilación de datos.</translation>
    </message>
    <message>
        <source>Start Tovira automatically when you log in.</source>
        <translation>Abrir Tovira automáticamente al iniciar sesión.</translation>
    </message>
    <message>
        <source>You can change this later in Settings.</source>
        <translation>Puedes cambiarlo más tarde en Ajustes.</translation>
    </message>
    <message>
        <source>Skip tutorial</source>
        <translation>Omitir tutorial</translation>
    </message>
    <message>
        <source>Step %lld</source>
        <translation>Paso %lld</translation>
    </message>
    <message>
        <source>%lld of %lld</source>
        <translation>%lld de %lld</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Start Using Tovira</source>
        <translation>Empezar a usar Tovira</translation>
    </message>
    <message>
        <source>Tovira onboarding</source>
        <translation>Introducción a Tovira</translation>
    </message>
</context>
</TS>
