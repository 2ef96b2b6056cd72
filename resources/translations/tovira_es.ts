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
    </message>
    <message>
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
    </message>
    <message>
        <source>Display Tovira on Screen</source>
        <translation>Mostrar Tovira en pantalla</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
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
    </message>
    <message>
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
    </message>
    <message>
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
    </message>
    <message>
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
        <source>One Setting</source>
        <translation>Un solo ajuste</translation>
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
    <message>
        <source> in your desktop&apos;s panel settings to sync colors.</source>
        <translation> en los ajustes del panel de tu escritorio para sincronizar los colores.</translation>
    </message>
    <message>
        <source> is off — colors are synced with the wallpaper.</source>
        <translation> está desactivado: los colores se sincronizan con el fondo de pantalla.</translation>
    </message>
    <message>
        <source>Turn off </source>
        <translation>Desactiva </translation>
    </message>
    <message>
        <source>Top bar background</source>
        <translation>Fondo de la barra superior</translation>
    </message>
    <message>
        <source> to find </source>
        <translation> para encontrar </translation>
    </message>
    <message>
        <source>Go to </source>
        <translation>Ve a </translation>
    </message>
    <message>
        <source>XScreenSaver Settings</source>
        <translation>Ajustes de XScreenSaver</translation>
    </message>
    <message>
        <source>Display Modes</source>
        <translation>Display Modes</translation>
    </message>
    <message>
        <source>%1 category</source>
        <translation>Categoría %1</translation>
    </message>
    <message>
        <source>%1 clock face</source>
        <translation>Esfera %1</translation>
    </message>
    <message>
        <source>%1 faces</source>
        <translation>%1 esferas</translation>
    </message>
    <message>
        <source>22 Clock Faces</source>
        <translation>22 esferas</translation>
    </message>
    <message>
        <source>A new complication that shows the currently playing song on your clock face.</source>
        <translation>Una nueva complicación que muestra en tu esfera la canción que está sonando.</translation>
    </message>
    <message>
        <source>A redesigned face editor with background, color, complications, and layout tabs.</source>
        <translation>Un editor de esferas rediseñado con pestañas de fondo, color, complicaciones y disposición.</translation>
    </message>
    <message>
        <source>A single shadow system brings consistent depth across every clock face.</source>
        <translation>Un único sistema de sombras da una profundidad coherente a todas las esferas.</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Activa</translation>
    </message>
    <message>
        <source>Add %1 to favorites</source>
        <translation>Añadir %1 a favoritos</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Añadir a favoritos</translation>
    </message>
    <message>
        <source>Add weather, date, battery, and astronomy info to your clock faces.</source>
        <translation>Añade a tus esferas el tiempo, la fecha, la batería y datos astronómicos.</translation>
    </message>
    <message>
        <source>Airport-style flip clock with rolling date</source>
        <translation>Reloj de paletas estilo aeropuerto con fecha rodante</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todas</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Aguamarina</translation>
    </message>
    <message>
        <source>Berry</source>
        <translation>Frutos rojos</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Brighter hour dots and crisper labels across the dot matrix.</source>
        <translation>Puntos de hora más brillantes y etiquetas más nítidas en toda la matriz de puntos.</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Marrón</translation>
    </message>
    <message>
        <source>Built with [Qt](https://www.qt.io). Segment displays by [DSEG](https://www.keshikan.net/fonts-e.html). Icons by [Lucide](https://lucide.dev). Weather data from [Open-Meteo](https://open-meteo.com). Now Playing via [MPRIS](https://specifications.freedesktop.org/mpris-spec/latest/). Inspired by clocks worth hanging on a wall.</source>
        <translation>Creado con [Qt](https://www.qt.io). Displays de segmentos de [DSEG](https://www.keshikan.net/fonts-e.html). Iconos de [Lucide](https://lucide.dev). Datos meteorológicos de [Open-Meteo](https://open-meteo.com). «Reproduciendo» mediante [MPRIS](https://specifications.freedesktop.org/mpris-spec/latest/). Inspirado en relojes que merecen colgarse en la pared.</translation>
    </message>
    <message>
        <source>Candy</source>
        <translation>Caramelo</translation>
    </message>
    <message>
        <source>Charcoal</source>
        <translation>Carbón</translation>
    </message>
    <message>
        <source>Clear Search</source>
        <translation>Borrar búsqueda</translation>
    </message>
    <message>
        <source>Click the heart on any face to save it here</source>
        <translation>Haz clic en el corazón de una esfera para guardarla aquí</translation>
    </message>
    <message>
        <source>Click to continue editing here.</source>
        <translation>Haz clic para seguir editando aquí.</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>Cerrar ventana</translation>
    </message>
    <message>
        <source>Collapsible sidebar, face filtering, and a refreshed browsing experience.</source>
        <translation>Barra lateral plegable, filtro de esferas y una navegación renovada.</translation>
    </message>
    <message>
        <source>Complication slots follow the face on resize, alignments tighten, hover labels stop flickering.</source>
        <translation>Los huecos de complicaciones siguen a la esfera al cambiar de tamaño, las alineaciones son más precisas y las etiquetas al pasar el cursor ya no parpadean.</translation>
    </message>
    <message>
        <source>Contrast on Every Wallpaper</source>
        <translation>Contraste en cualquier fondo</translation>
    </message>
    <message>
        <source>Coral</source>
        <translation>Coral</translation>
    </message>
    <message>
        <source>Ctrl+O opens the app and Ctrl+E edits on the desktop; Ctrl+Alt+Right and Ctrl+Alt+Left change the face from anywhere.</source>
        <translation>Ctrl+O abre la app y Ctrl+E edita en el escritorio; Ctrl+Alt+Derecha y Ctrl+Alt+Izquierda cambian la esfera desde cualquier lugar.</translation>
    </message>
    <message>
        <source>Custom Colors</source>
        <translation>Colores personalizados</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cian</translation>
    </message>
    <message>
        <source>Departure Flap Colors</source>
        <translation>Colores de paletas de Departure</translation>
    </message>
    <message>
        <source>Desktop Edit Mode</source>
        <translation>Edición en el escritorio</translation>
    </message>
    <message>
        <source>Display your clock in English, French, German, Spanish, Japanese, or Korean.</source>
        <translation>Muestra tu reloj en inglés, francés, alemán, español, japonés o coreano.</translation>
    </message>
    <message>
        <source>Double-click to apply</source>
        <translation>Doble clic para aplicar</translation>
    </message>
    <message>
        <source>Dynamic Sky Backgrounds</source>
        <translation>Fondos de cielo dinámico</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Edit on Desktop</source>
        <translation>Editar en el escritorio</translation>
    </message>
    <message>
        <source>Edit your clock directly on the desktop — move, resize, change backgrounds, and adjust colors live on your wallpaper.</source>
        <translation>Edita tu reloj directamente en el escritorio: muévelo, cambia su tamaño, cambia fondos y ajusta colores en vivo sobre tu fondo de pantalla.</translation>
    </message>
    <message>
        <source>Editor Polish</source>
        <translation>Editor más pulido</translation>
    </message>
    <message>
        <source>Esc to dismiss, Ctrl+F to search, and context menus on face cards.</source>
        <translation>Esc para cerrar, Ctrl+F para buscar y menús contextuales en las tarjetas de esferas.</translation>
    </message>
    <message>
        <source>Faces stay legible on photos, gradients, moving wallpapers, and screen savers.</source>
        <translation>Las esferas se leen bien sobre fotos, degradados, fondos animados y salvapantallas.</translation>
    </message>
    <message>
        <source>Failed to install screensaver: %1</source>
        <translation>No se pudo instalar el salvapantallas: %1</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>Filters clock faces by category</source>
        <translation>Filtra las esferas por categoría</translation>
    </message>
    <message>
        <source>Flip clock</source>
        <translation>Reloj de paletas</translation>
    </message>
    <message>
        <source>Forest</source>
        <translation>Bosque</translation>
    </message>
    <message>
        <source>Full Korean language support across the entire app.</source>
        <translation>Compatibilidad total con el coreano en toda la app.</translation>
    </message>
    <message>
        <source>Full Portuguese support across the app in two variants: Portuguese (Portugal) and Portuguese (Brazil).</source>
        <translation>Compatibilidad total con el portugués en toda la app, en dos variantes: portugués (Portugal) y portugués (Brasil).</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Galería</translation>
    </message>
    <message>
        <source>Gallery Redesign</source>
        <translation>Galería rediseñada</translation>
    </message>
    <message>
        <source>Global Shortcuts</source>
        <translation>Atajos globales</translation>
    </message>
    <message>
        <source>Grant location access to enable weather complications, the dynamic sky wallpaper, and astronomical data.</source>
        <translation>Permite el acceso a la ubicación para activar las complicaciones del tiempo, el fondo de cielo dinámico y los datos astronómicos.</translation>
    </message>
    <message>
        <source>Graphite</source>
        <translation>Grafito</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Halftone Refresh</source>
        <translation>Halftone renovado</translation>
    </message>
    <message>
        <source>Hide from Taskbar</source>
        <translation>Ocultar de la barra de tareas</translation>
    </message>
    <message>
        <source>If the screen saver options are not responsive, quit XScreenSaver Settings and relaunch it.</source>
        <translation>Si las opciones del salvapantallas no responden, cierra los ajustes de XScreenSaver y vuelve a abrirlos.</translation>
    </message>
    <message>
        <source>If your top bar draws a background, make it transparent in your desktop&apos;s panel settings.</source>
        <translation>Si tu barra superior dibuja un fondo, hazla transparente en los ajustes del panel de tu escritorio.</translation>
    </message>
    <message>
        <source>panel settings</source>
        <translation>ajustes del panel</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Índigo</translation>
    </message>
    <message>
        <source>Instant Across Workspaces</source>
        <translation>Al instante en todos los espacios de trabajo</translation>
    </message>
    <message>
        <source>Iris</source>
        <translation>Iris</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <source>Korean Localization</source>
        <translation>Localización al coreano</translation>
    </message>
    <message>
        <source>Let the clock face extend behind the top bar</source>
        <translation>Deja que la esfera se extienda tras la barra superior</translation>
    </message>
    <message>
        <source>Lighter on Your Computer</source>
        <translation>Más ligero para tu ordenador</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Lima</translation>
    </message>
    <message>
        <source>Location information</source>
        <translation>Información de ubicación</translation>
    </message>
    <message>
        <source>Location is used for complications, the dynamic sky wallpaper, and weather data.</source>
        <translation>La ubicación se usa para las complicaciones, el fondo de cielo dinámico y los datos meteorológicos.</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Match the top bar with the wallpaper</source>
        <translation>Ajusta la barra superior al fondo de pantalla</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>Medianoche</translation>
    </message>
    <message>
        <source>Mint</source>
        <translation>Menta</translation>
    </message>
    <message>
        <source>Mist</source>
        <translation>Niebla</translation>
    </message>
    <message>
        <source>Multi-Display Dimming</source>
        <translation>Atenuación en varias pantallas</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nueva</translation>
    </message>
    <message>
        <source>new</source>
        <translation>nueva</translation>
    </message>
    <message>
        <source>New Editor</source>
        <translation>Nuevo editor</translation>
    </message>
    <message>
        <source>Night</source>
        <translation>Noche</translation>
    </message>
    <message>
        <source>No faces match &quot;%1&quot;</source>
        <translation>Ninguna esfera coincide con «%1»</translation>
    </message>
    <message>
        <source>No favorites yet</source>
        <translation>Aún no hay favoritos</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Sin resultados</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>No seleccionado</translation>
    </message>
    <message>
        <source>Not synced</source>
        <translation>No sincronizado</translation>
    </message>
    <message>
        <source>Now Playing</source>
        <translation>Reproduciendo</translation>
    </message>
    <message>
        <source>Numeric, analog, abstract, data-driven, spectrum, and matrix styles.</source>
        <translation>Estilos numéricos, analógicos, abstractos, de datos, de espectro y de matriz.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Ocean</source>
        <translation>Océano</translation>
    </message>
    <message>
        <source>On Clock, Phase, and Clima, only the digit that actually changes rolls.</source>
        <translation>En Clock, Phase y Clima solo rueda la cifra que realmente cambia.</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Naranja</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papel</translation>
    </message>
    <message>
        <source>Pearl</source>
        <translation>Perla</translation>
    </message>
    <message>
        <source>Per-Face Colors</source>
        <translation>Colores por esfera</translation>
    </message>
    <message>
        <source>Pick any solid color or gradient for your background and content.</source>
        <translation>Elige cualquier color sólido o degradado para el fondo y el contenido.</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Portuguese &amp; Brazilian Portuguese</source>
        <translation>Portugués y portugués de Brasil</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Morado</translation>
    </message>
    <message>
        <source>Quick settings, color palettes, and system info right from the tray icon.</source>
        <translation>Ajustes rápidos, paletas de colores e información del sistema desde el icono de la bandeja.</translation>
    </message>
    <message>
        <source>Quick-reset buttons in every editor tab to restore default settings instantly.</source>
        <translation>Botones de restablecimiento rápido en cada pestaña del editor para recuperar al instante los valores predeterminados.</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Redesigned Menu</source>
        <translation>Menú rediseñado</translation>
    </message>
    <message>
        <source>Refinements across the gallery, tray panel, and editor for a smoother experience.</source>
        <translation>Mejoras en la galería, el panel de la bandeja y el editor para una experiencia más fluida.</translation>
    </message>
    <message>
        <source>Remove %1 from favorites</source>
        <translation>Quitar %1 de favoritos</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Quitar de favoritos</translation>
    </message>
    <message>
        <source>Reposition and scale your clock anywhere on screen.</source>
        <translation>Mueve y escala tu reloj en cualquier lugar de la pantalla.</translation>
    </message>
    <message>
        <source>Reset to Defaults</source>
        <translation>Restablecer valores predeterminados</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rosa palo</translation>
    </message>
    <message>
        <source>Run Tovira from its tray icon alone by keeping the main window out of the taskbar.</source>
        <translation>Usa Tovira solo desde su icono de la bandeja, sin la ventana principal en la barra de tareas.</translation>
    </message>
    <message>
        <source>Run a different clock face on each connected display.</source>
        <translation>Usa una esfera distinta en cada pantalla conectada.</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Seleccionado</translation>
    </message>
    <message>
        <source>Set a unique background and clock color for each face.</source>
        <translation>Define un fondo y un color de reloj propios para cada esfera.</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Ajustes…</translation>
    </message>
    <message>
        <source>Show in Taskbar</source>
        <translation>Mostrar en la barra de tareas</translation>
    </message>
    <message>
        <source>Shows what location is used for</source>
        <translation>Muestra para qué se usa la ubicación</translation>
    </message>
    <message>
        <source>Shows why top bar sync may be limited</source>
        <translation>Muestra por qué la sincronización de la barra superior puede estar limitada</translation>
    </message>
    <message>
        <source>Sky</source>
        <translation>Cielo</translation>
    </message>
    <message>
        <source>Slate</source>
        <translation>Pizarra</translation>
    </message>
    <message>
        <source>Smoother Rolling Digits</source>
        <translation>Cifras que ruedan con más suavidad</translation>
    </message>
    <message>
        <source>Surrounding displays dim while you edit so you can focus on the active screen.</source>
        <translation>Las demás pantallas se atenúan mientras editas para que te centres en la activa.</translation>
    </message>
    <message>
        <source>Switch desktops, change wallpaper, or enter dark mode — each face catches up at once.</source>
        <translation>Cambia de escritorio, de fondo o pasa al modo oscuro: cada esfera se actualiza al instante.</translation>
    </message>
    <message>
        <source>Switch editing to this display</source>
        <translation>Pasar la edición a esta pantalla</translation>
    </message>
    <message>
        <source>Sync information</source>
        <translation>Información de sincronización</translation>
    </message>
    <message>
        <source>Synced</source>
        <translation>Sincronizado</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Verde azulado</translation>
    </message>
    <message>
        <source>The Departure clock&apos;s split-flap colors are now customizable.</source>
        <translation>Ahora puedes personalizar los colores de las paletas del reloj Departure.</translation>
    </message>
    <message>
        <source>The Tovira screensaver module could not be found.</source>
        <translation>No se encontró el módulo de salvapantallas de Tovira.</translation>
    </message>
    <message>
        <source>To select Tovira:

1. Open XScreenSaver Settings
2. Choose Display Modes
3. Choose Tovira</source>
        <translation>Para seleccionar Tovira:

1. Abre los ajustes de XScreenSaver
2. Elige Display Modes
3. Elige Tovira</translation>
    </message>
    <message>
        <source>Top Bar Match</source>
        <translation>Ajuste de la barra superior</translation>
    </message>
    <message>
        <source>Tovira Support</source>
        <translation>Soporte de Tovira</translation>
    </message>
    <message>
        <source>Tovira cannot change your desktop&apos;s top bar. Whether it draws a background is set in the desktop&apos;s own panel settings.</source>
        <translation>Tovira no puede cambiar la barra superior de tu escritorio. Si dibuja un fondo se decide en los ajustes del panel del propio escritorio.</translation>
    </message>
    <message>
        <source>Tovira checks the wallpaper only when it actually changes — calmer background work.</source>
        <translation>Tovira solo revisa el fondo de pantalla cuando realmente cambia: menos trabajo en segundo plano.</translation>
    </message>
    <message>
        <source>Tovira is installed and selected as your screen saver.</source>
        <translation>Tovira está instalado y seleccionado como tu salvapantallas.</translation>
    </message>
    <message>
        <source>Tovira is installed but XScreenSaver Settings could not be opened. Start XScreenSaver Settings, then choose Tovira in the list of screen savers.</source>
        <translation>Tovira está instalado, pero no se pudieron abrir los ajustes de XScreenSaver. Abre los ajustes de XScreenSaver y elige Tovira en la lista de salvapantallas.</translation>
    </message>
    <message>
        <source>Tovira is installed but could not be auto-selected. Open XScreenSaver Settings, then choose Tovira in the list of screen savers.</source>
        <translation>Tovira está instalado, pero no se pudo seleccionar automáticamente. Abre los ajustes de XScreenSaver y elige Tovira en la lista de salvapantallas.</translation>
    </message>
    <message>
        <source>Tovira is installed, but it could not be selected as your screen saver.</source>
        <translation>Tovira está instalado, pero no se pudo seleccionar como tu salvapantallas.</translation>
    </message>
    <message>
        <source>Tovira turns your desktop into something worth looking at. Pick a face, choose a color, and let time take over. No widgets, no clutter — just your wallpaper, quietly keeping time.</source>
        <translation>Tovira convierte tu escritorio en algo que merece la pena mirar. Elige una esfera y un color, y deja que el tiempo haga el resto. Sin widgets ni desorden: solo tu fondo de pantalla, marcando la hora en silencio.</translation>
    </message>
    <message>
        <source>Tovira uses your location for weather and astronomical data in complications, the dynamic sky wallpaper, and weather-enabled clock faces.</source>
        <translation>Tovira usa tu ubicación para los datos meteorológicos y astronómicos de las complicaciones, el fondo de cielo dinámico y las esferas con el tiempo.</translation>
    </message>
    <message>
        <source>Turn off the seconds display on any clock face for a cleaner look.</source>
        <translation>Oculta los segundos en cualquier esfera para un aspecto más limpio.</translation>
    </message>
    <message>
        <source>UI Polish</source>
        <translation>Interfaz más pulida</translation>
    </message>
    <message>
        <source>Unified Depth</source>
        <translation>Profundidad unificada</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Visitar el sitio web</translation>
    </message>
    <message>
        <source>XScreenSaver Settings didn&apos;t open. Start it to preview Tovira under Display Modes.</source>
        <translation>Los ajustes de XScreenSaver no se abrieron. Ábrelos para previsualizar Tovira en Display Modes.</translation>
    </message>
    <message>
        <source>XScreenSaver Settings is open, with Tovira chosen under Display Modes.</source>
        <translation>Los ajustes de XScreenSaver están abiertos, con Tovira elegido en Display Modes.</translation>
    </message>
    <message>
        <source>XScreenSaver Settings is open. To select Tovira there:

1. Choose Display Modes
2. Choose Tovira</source>
        <translation>Los ajustes de XScreenSaver están abiertos. Para seleccionar Tovira allí:

1. Elige Display Modes
2. Elige Tovira</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Your desktop&apos;s top bar can draw a background of its own over the clock. Where the bar is transparent, the clock face shows through seamlessly.</source>
        <translation>La barra superior de tu escritorio puede dibujar un fondo propio sobre el reloj. Donde la barra es transparente, la esfera se ve sin cortes.</translation>
    </message>
    <message>
        <source>Your saved clock faces</source>
        <translation>Tus esferas guardadas</translation>
    </message>
    <message>
        <source>currently selected</source>
        <translation>seleccionada actualmente</translation>
    </message>
    <message>
        <source>favorited</source>
        <translation>en favoritos</translation>
    </message>
    <message>
        <source>The Tovira authors</source>
        <translation>Los autores de Tovira</translation>
    </message>
    <message>
        <source>Source Code</source>
        <translation>Código fuente</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Contacto</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 could not be read as a settings file (it is no regular file of yours, or it is larger than 1 MiB), so it was not updated. Move it aside, then set up the screen saver again.</source>
        <translation>Tovira se copió, pero XScreenSaver aún no lo muestra: %1 no se pudo leer como archivo de ajustes (no es un archivo normal tuyo o ocupa más de 1 MiB), así que no se modificó. Apártalo y vuelve a configurar el salvapantallas.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 could not be saved. Check the free space and the permissions of its folder, then set up the screen saver again.</source>
        <translation>Tovira se copió, pero XScreenSaver aún no lo muestra: %1 no se pudo guardar. Comprueba el espacio libre y los permisos de su carpeta y vuelve a configurar el salvapantallas.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 is not an XScreenSaver settings file, so it was not updated. Move that file aside (XScreenSaver starts a new one), then set up the screen saver again.</source>
        <translation>Tovira se copió, pero XScreenSaver aún no lo muestra: %1 no es un archivo de ajustes de XScreenSaver, así que no se modificó. Aparta ese archivo (XScreenSaver crea uno nuevo) y vuelve a configurar el salvapantallas.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 is read-only, so it was not updated. Allow writing to it (chmod u+w), then set up the screen saver again.</source>
        <translation>Tovira se copió, pero XScreenSaver aún no lo muestra: %1 es de solo lectura, así que no se modificó. Permite escribir en él (chmod u+w) y vuelve a configurar el salvapantallas.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: the folder it was copied to holds a line break or another control character, which %1 cannot hold, so the file was not updated. Set XDG_DATA_HOME to a folder without one, then set up the screen saver again.</source>
        <translation>Tovira se copió, pero XScreenSaver aún no lo muestra: la carpeta a la que se copió contiene un salto de línea u otro carácter de control que %1 no admite, así que el archivo no se modificó. Define XDG_DATA_HOME como una carpeta sin ellos y vuelve a configurar el salvapantallas.</translation>
    </message>
    <message>
        <source>Tovira Editor Top Bar</source>
        <translation>Tovira – barra superior del editor</translation>
    </message>
    <message>
        <source>Tovira Editor Bottom Panel</source>
        <translation>Tovira – panel inferior del editor</translation>
    </message>
    <message>
        <source>Tovira Editor Overlay</source>
        <translation>Tovira – capa del editor</translation>
    </message>
    <message>
        <source>Tovira Editor Dimming</source>
        <translation>Tovira – oscurecimiento del editor</translation>
    </message>
</context>
</TS>
