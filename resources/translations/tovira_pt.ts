<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>Tovira</name>
    <message>
        <source>Tovira Screen Saver</source>
        <translation>Proteção de ecrã Tovira</translation>
    </message>
    <message>
        <source>Clock Face</source>
        <translation>Mostrador</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>Formato da hora</translation>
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
        <translation>Modo de poupança de energia</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fundo</translation>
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
        <translation>Gradiente animado</translation>
    </message>
    <message>
        <source>Fluid Gradient</source>
        <translation>Gradiente fluido</translation>
    </message>
    <message>
        <source>Sky Dynamic</source>
        <translation>Céu dinâmico</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Pré-visualizar</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>Time in classic typography with a daily quote</source>
        <translation>A hora em tipografia clássica com uma citação diária</translation>
    </message>
    <message>
        <source>Serif</source>
        <translation>Serifa</translation>
    </message>
    <message>
        <source>Quote</source>
        <translation>Citação</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Repor</translation>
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
        <translation>Dados</translation>
    </message>
    <message>
        <source>Abstract</source>
        <translation>Abstrato</translation>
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
        <translation>Esquemas baseados em dígitos</translation>
    </message>
    <message>
        <source>Classic hands</source>
        <translation>Ponteiros clássicos</translation>
    </message>
    <message>
        <source>Information-rich faces</source>
        <translation>Mostradores ricos em informação</translation>
    </message>
    <message>
        <source>Shapes &amp; motion</source>
        <translation>Formas e movimento</translation>
    </message>
    <message>
        <source>Grid &amp; pixel displays</source>
        <translation>Grelhas e píxeis</translation>
    </message>
    <message>
        <source>Time-mapped color</source>
        <translation>Cor ao ritmo do tempo</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Vento</translation>
    </message>
    <message>
        <source>Conditions</source>
        <translation>Condições</translation>
    </message>
    <message>
        <source>Cond. Icon</source>
        <translation>Ícone cond.</translation>
    </message>
    <message>
        <source>Condition Icon</source>
        <translation>Ícone de condições</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Resumo</translation>
    </message>
    <message>
        <source>Temp + Wind</source>
        <translation>Temp. + vento</translation>
    </message>
    <message>
        <source>Temp + Cond.</source>
        <translation>Temp. + cond.</translation>
    </message>
    <message>
        <source>Temp + Conditions</source>
        <translation>Temp. + condições</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Full Date</source>
        <translation>Data completa</translation>
    </message>
    <message>
        <source>Date (Full)</source>
        <translation>Data (completa)</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>Dia da semana</translation>
    </message>
    <message>
        <source>Compact Date</source>
        <translation>Data compacta</translation>
    </message>
    <message>
        <source>Date Compact</source>
        <translation>Data compacta</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Semana</translation>
    </message>
    <message>
        <source>Week Number</source>
        <translation>Número da semana</translation>
    </message>
    <message>
        <source>Fri 26</source>
        <translation>sex 26</translation>
    </message>
    <message>
        <source>Weekday + Day</source>
        <translation>Dia sem. + dia</translation>
    </message>
    <message>
        <source>Fr 26</source>
        <translation>sx 26</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Dia</translation>
    </message>
    <message>
        <source>Numeric Date</source>
        <translation>Data numérica</translation>
    </message>
    <message>
        <source>Numeric Date (Full)</source>
        <translation>Data numérica (completa)</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Bateria</translation>
    </message>
    <message>
        <source>Charging / Batt.</source>
        <translation>A carregar / Bat.</translation>
    </message>
    <message>
        <source>Status + Battery</source>
        <translation>Estado + bateria</translation>
    </message>
    <message>
        <source>Playing Now</source>
        <translation>A reproduzir</translation>
    </message>
    <message>
        <source>Not Playing</source>
        <translation>Nada em reprodução</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>EM DIRETO</translation>
    </message>
    <message>
        <source>Moon</source>
        <translation>Lua</translation>
    </message>
    <message>
        <source>Lunar Phase</source>
        <translation>Fase lunar</translation>
    </message>
    <message>
        <source>Rise + Set</source>
        <translation>Nascer + pôr</translation>
    </message>
    <message>
        <source>Sunrise + Sunset</source>
        <translation>Nascer + pôr do sol</translation>
    </message>
    <message>
        <source>Sunrise</source>
        <translation>Nascer do sol</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>Pôr do sol</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nenhuma</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Meteorologia</translation>
    </message>
    <message>
        <source>Date &amp; Calendar</source>
        <translation>Data e calendário</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Multimédia</translation>
    </message>
    <message>
        <source>Astronomy</source>
        <translation>Astronomia</translation>
    </message>
    <message>
        <source>New Moon</source>
        <translation>Lua nova</translation>
    </message>
    <message>
        <source>Waxing Crescent</source>
        <translation>Lua crescente</translation>
    </message>
    <message>
        <source>First Quarter</source>
        <translation>Quarto crescente</translation>
    </message>
    <message>
        <source>Waxing Gibbous</source>
        <translation>Crescente gibosa</translation>
    </message>
    <message>
        <source>Full Moon</source>
        <translation>Lua cheia</translation>
    </message>
    <message>
        <source>Waning Gibbous</source>
        <translation>Minguante gibosa</translation>
    </message>
    <message>
        <source>Last Quarter</source>
        <translation>Quarto minguante</translation>
    </message>
    <message>
        <source>Waning Crescent</source>
        <translation>Lua minguante</translation>
    </message>
    <message>
        <source>Conditions unavailable</source>
        <translation>Condições indisponíveis</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpo</translation>
    </message>
    <message>
        <source>Partly cloudy</source>
        <translation>Parcialmente nublado</translation>
    </message>
    <message>
        <source>Overcast</source>
        <translation>Encoberto</translation>
    </message>
    <message>
        <source>Fog</source>
        <translation>Nevoeiro</translation>
    </message>
    <message>
        <source>Drizzle</source>
        <translation>Chuvisco</translation>
    </message>
    <message>
        <source>Freezing drizzle</source>
        <translation>Chuvisco gelado</translation>
    </message>
    <message>
        <source>Rain</source>
        <translation>Chuva</translation>
    </message>
    <message>
        <source>Freezing rain</source>
        <translation>Chuva gelada</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>Neve</translation>
    </message>
    <message>
        <source>Showers</source>
        <translation>Aguaceiros</translation>
    </message>
    <message>
        <source>Snow showers</source>
        <translation>Aguaceiros de neve</translation>
    </message>
    <message>
        <source>Thunderstorm</source>
        <translation>Trovoada</translation>
    </message>
    <message>
        <source>Storm</source>
        <translation>Tempestade</translation>
    </message>
    <message>
        <source>Charging</source>
        <translation>A carregar</translation>
    </message>
    <message>
        <source>Analog dial with animated graduations</source>
        <translation>Mostrador analógico com graduações animadas</translation>
    </message>
    <message>
        <source>Animated</source>
        <translation>Animado</translation>
    </message>
    <message>
        <source>Three hands, no dial, pure simplicity</source>
        <translation>Três ponteiros, sem mostrador, pura simplicidade</translation>
    </message>
    <message>
        <source>Retro 5×7 pixel digits</source>
        <translation>Dígitos retro em píxeis 5×7</translation>
    </message>
    <message>
        <source>Pixel art</source>
        <translation>Pixel art</translation>
    </message>
    <message>
        <source>Retro seven-segment LCD display</source>
        <translation>Ecrã LCD retro de sete segmentos</translation>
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
        <translation>Uma grelha de letras que escreve as horas por extenso</translation>
    </message>
    <message>
        <source>Word clock</source>
        <translation>Relógio de palavras</translation>
    </message>
    <message>
        <source>Hours, minutes, and seconds encoded in binary</source>
        <translation>Horas, minutos e segundos codificados em binário</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binário</translation>
    </message>
    <message>
        <source>Each minute lights a square in the grid</source>
        <translation>Cada minuto acende um quadrado da grelha</translation>
    </message>
    <message>
        <source>Dot matrix</source>
        <translation>Matriz de pontos</translation>
    </message>
    <message>
        <source>Change Complication</source>
        <translation>Alterar complicação</translation>
    </message>
    <message>
        <source>Short Date</source>
        <translation>Data curta</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Live weather and time, side by side</source>
        <translation>Meteorologia em direto e hora, lado a lado</translation>
    </message>
    <message>
        <source>Live data</source>
        <translation>Dados em direto</translation>
    </message>
    <message>
        <source>Weather Summary</source>
        <translation>Resumo meteorológico</translation>
    </message>
    <message>
        <source>Giant stacked numerals that fill the screen</source>
        <translation>Algarismos gigantes empilhados que enchem o ecrã</translation>
    </message>
    <message>
        <source>Oversized</source>
        <translation>Enorme</translation>
    </message>
    <message>
        <source>A sweep hand circling a ring each minute</source>
        <translation>Um ponteiro que percorre um anel a cada minuto</translation>
    </message>
    <message>
        <source>Sweep</source>
        <translation>Varrimento</translation>
    </message>
    <message>
        <source>Concentric arcs that fill as time passes</source>
        <translation>Arcos concêntricos que se enchem com o passar do tempo</translation>
    </message>
    <message>
        <source>Arcs</source>
        <translation>Arcos</translation>
    </message>
    <message>
        <source>The day as a decimal from 0 to 1,000</source>
        <translation>O dia como número decimal de 0 a 1.000</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Decimal</translation>
    </message>
    <message>
        <source>Real-time moon phase with date and time</source>
        <translation>Fase da lua em tempo real com data e hora</translation>
    </message>
    <message>
        <source>Lunar</source>
        <translation>Lunar</translation>
    </message>
    <message>
        <source>Left-aligned digits, station-board style</source>
        <translation>Dígitos alinhados à esquerda, ao estilo de um painel de estação</translation>
    </message>
    <message>
        <source>Monospace</source>
        <translation>Monoespaçado</translation>
    </message>
    <message>
        <source>Large industrial-style digits</source>
        <translation>Dígitos grandes de estilo industrial</translation>
    </message>
    <message>
        <source>Stencil</source>
        <translation>Stencil</translation>
    </message>
    <message>
        <source>Rotating digits, mechanical counter style</source>
        <translation>Dígitos rotativos, ao estilo de um contador mecânico</translation>
    </message>
    <message>
        <source>Mechanical</source>
        <translation>Mecânico</translation>
    </message>
    <message>
        <source>Time, weather, and battery as a live code block</source>
        <translation>Hora, meteorologia e bateria como um bloco de código ao vivo</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>A color generated from the current time</source>
        <translation>Uma cor gerada a partir da hora atual</translation>
    </message>
    <message>
        <source>Dot columns that fill as the minutes pass</source>
        <translation>Colunas de pontos que se enchem com os minutos</translation>
    </message>
    <message>
        <source>Dot grid</source>
        <translation>Grelha de pontos</translation>
    </message>
    <message>
        <source>A dot-matrix hourglass that drains in real time</source>
        <translation>Uma ampulheta de pontos que se esvazia em tempo real</translation>
    </message>
    <message>
        <source>Hourglass</source>
        <translation>Ampulheta</translation>
    </message>
    <message>
        <source>Currently editing</source>
        <translation>A editar</translation>
    </message>
    <message>
        <source>Open Tovira</source>
        <translation>Abrir Tovira</translation>
    </message>
    <message>
        <source>Exit edit mode</source>
        <translation>Sair do modo de edição</translation>
    </message>
    <message>
        <source>Reset Position</source>
        <translation>Repor posição</translation>
    </message>
    <message>
        <source>Reset Size</source>
        <translation>Repor tamanho</translation>
    </message>
    <message>
        <source>Keyboard shortcut: %1</source>
        <translation>Atalho de teclado: %1</translation>
    </message>
    <message>
        <source>Gradient angle</source>
        <translation>Ângulo do gradiente</translation>
    </message>
    <message>
        <source>%1 degrees</source>
        <translation>%1 graus</translation>
    </message>
    <message>
        <source>Uses your current desktop wallpaper directly.</source>
        <translation>Usa diretamente o fundo de ecrã atual do ambiente de trabalho.</translation>
    </message>
    <message>
        <source>Matches clock colors to your current desktop wallpaper.</source>
        <translation>Ajusta as cores do relógio ao fundo de ecrã atual do ambiente de trabalho.</translation>
    </message>
    <message>
        <source>Wallpaper data stays on your computer.</source>
        <translation>Os dados do fundo de ecrã ficam neste computador.</translation>
    </message>
    <message>
        <source>Will override per-face background color customizations</source>
        <translation>Substituirá as cores de fundo personalizadas de cada mostrador</translation>
    </message>
    <message>
        <source>Will override per-face clock color customizations</source>
        <translation>Substituirá as cores do relógio personalizadas de cada mostrador</translation>
    </message>
    <message>
        <source>Clock Color</source>
        <translation>Cor do relógio</translation>
    </message>
    <message>
        <source>Flap Color</source>
        <translation>Cor das palhetas</translation>
    </message>
    <message>
        <source>Complications</source>
        <translation>Complicações</translation>
    </message>
    <message>
        <source>Move &amp; Resize</source>
        <translation>Mover e redimensionar</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Definições</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ligado</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desligado</translation>
    </message>
    <message>
        <source>Display Seconds</source>
        <translation>Mostrar segundos</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidade</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Cor de fundo</translation>
    </message>
    <message>
        <source>Show desktop wallpaper</source>
        <translation>Mostrar imagem de fundo</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dinâmico</translation>
    </message>
    <message>
        <source>Changes with time of day</source>
        <translation>Muda com a hora do dia</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Gradiente</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparente</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Início</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fim</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ângulo</translation>
    </message>
    <message>
        <source>Copy Color</source>
        <translation>Copiar cor</translation>
    </message>
    <message>
        <source>Copy Start Color</source>
        <translation>Copiar cor inicial</translation>
    </message>
    <message>
        <source>Copy End Color</source>
        <translation>Copiar cor final</translation>
    </message>
    <message>
        <source>Background %1</source>
        <translation>Fundo %1</translation>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>What's New</source>
        <translation>Novidades</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Tutorial</translation>
    </message>
    <message>
        <source>View release notes</source>
        <translation>Ver notas da versão</translation>
    </message>
    <message>
        <source>Relaunch onboarding tutorial</source>
        <translation>Abrir novamente o tutorial de introdução</translation>
    </message>
    <message>
        <source>Update (v%1)</source>
        <translation>Atualizar (v%1)</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Atualização disponível</translation>
    </message>
    <message>
        <source>Install update v%1</source>
        <translation>Instalar a atualização v%1</translation>
    </message>
    <message>
        <source>Search faces…</source>
        <translation>Pesquisar mostradores…</translation>
    </message>
    <message>
        <source>Search clock faces</source>
        <translation>Pesquisar mostradores de relógio</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Limpar pesquisa</translation>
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
        <translation>Monitor %1 - %2</translation>
        <source>Display Tovira on Screen</source>
        <translation>Mostrar o Tovira no ecrã</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Show in Dock</source>
        <translation>Mostrar na Dock</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Abrir ao iniciar sessão</translation>
    </message>
    <message>
        <source>Update available (v%1)</source>
        <translation>Atualização disponível (v%1)</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>Open App</source>
        <translation>Abrir app</translation>
    </message>
    <message>
        <source>Active Face</source>
        <translation>Mostrador ativo</translation>
    </message>
    <message>
        <source>Edit face</source>
        <translation>Editar mostrador</translation>
    </message>
    <message>
        <source>Previous Face</source>
        <translation>Mostrador anterior</translation>
    </message>
    <message>
        <source>Next Face</source>
        <translation>Mostrador seguinte</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Procurar…</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>Editar %1</translation>
    </message>
    <message>
        <source>CPU usage of Tovira</source>
        <translation>Utilização da CPU pelo Tovira</translation>
    </message>
    <message>
        <source>Memory used by Tovira</source>
        <translation>Memória usada pelo Tovira</translation>
    </message>
    <message>
        <source>Energy impact based on CPU wakes per second</source>
        <translation>Impacto energético com base nas ativações da CPU por segundo</translation>
    </message>
    <message>
        <source>Quit Tovira</source>
        <translation>Sair do Tovira</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>Nulo</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Baixo</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Médio</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Very High</source>
        <translation>Muito alto</translation>
    </message>
    <message>
        <source>Time, units, language &amp; startup</source>
        <translation>Hora, unidades, idioma e arranque</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Cores</translation>
    </message>
    <message>
        <source>Solid, gradient, dynamic &amp; custom</source>
        <translation>Sólida, gradiente, dinâmica e personalizada</translation>
    </message>
    <message>
        <source>Top bar sync</source>
        <translation>Sincronizar barra superior</translation>
    </message>
    <message>
        <source>Match the menu bar with the wallpaper</source>
        <translation>Ajustar a barra de menus à imagem de fundo</translation>
    </message>
    <message>
        <source>Location services</source>
        <translation>Serviços de localização</translation>
    </message>
    <message>
        <source>Weather, sky &amp; astronomical data</source>
        <translation>Meteorologia, céu e dados astronómicos</translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation>Proteção de ecrã</translation>
    </message>
    <message>
        <source>Use Tovira as a screensaver</source>
        <translation>Usar o Tovira como proteção de ecrã</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Energia</translation>
    </message>
    <message>
        <source>Optimization &amp; display protection</source>
        <translation>Otimização e proteção do ecrã</translation>
    </message>
    <message>
        <source>Reset position, size &amp; colors</source>
        <translation>Repor posição, tamanho e cores</translation>
    </message>
    <message>
        <source>Leave a Review</source>
        <translation>Deixar uma avaliação</translation>
    </message>
    <message>
        <source>Report a Bug</source>
        <translation>Reportar um erro</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Procurar atualizações</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Verificar</translation>
    </message>
    <message>
        <source>Clock Language</source>
        <translation>Idioma do relógio</translation>
    </message>
    <message>
        <source>Pause when hidden</source>
        <translation>Pausar quando oculto</translation>
    </message>
    <message>
        <source>Burn-in protection</source>
        <translation>Proteção contra burn-in</translation>
        <source>Content color %1</source>
        <translation>Cor do conteúdo %1</translation>
    </message>
    <message>
        <source>Content color Custom</source>
        <translation>Cor do conteúdo Personalizada</translation>
    </message>
    <message>
        <source>Custom content color</source>
        <translation>Cor do conteúdo personalizada</translation>
    </message>
    <message>
        <source>Adapts to background color</source>
        <translation>Ajusta-se automaticamente à cor do fundo</translation>
    </message>
    <message>
        <source>Click a complication slot on the clock to edit it.</source>
        <translation>Clique num espaço de complicação do relógio para o editar.</translation>
        <source>Authorized</source>
        <translation>Autorizado</translation>
    </message>
    <message>
        <source>Not Authorized</source>
        <translation>Não autorizado</translation>
    </message>
    <message>
        <source>Location Settings</source>
        <translation>Definições de localização</translation>
    </message>
    <message>
        <source>Grant Access</source>
        <translation>Permitir acesso</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Instalado</translation>
    </message>
    <message>
        <source>Not installed</source>
        <translation>Não instalado</translation>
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
        <translation>Abrir definições</translation>
    </message>
    <message>
        <source>Screen Saver Setup</source>
        <translation>Configuração do protetor de ecrã</translation>
    </message>
    <message>
        <source>Screen Saver Installed</source>
        <translation>Protetor de ecrã instalado</translation>
    </message>
    <message>
        <source>In XScreenSaver Settings › Display Modes, find Tovira in the list.</source>
        <translation>Nas Definições do XScreenSaver › Display Modes, encontre o Tovira na lista.</translation>
    </message>
    <message>
        <source>Installing… This may take a moment.</source>
        <translation>A instalar… Isto pode demorar um momento.</translation>
    </message>
    <message>
        <source>Installed — select Tovira in XScreenSaver Settings to finish.</source>
        <translation>Instalado — selecione o Tovira nas definições do XScreenSaver para terminar.</translation>
    </message>
    <message>
        <source>Not installed yet — click the button above to get started.</source>
        <translation>Ainda não instalado — clique no botão acima para começar.</translation>
    </message>
    <message>
        <source>Reinstalling Screen Saver…</source>
        <translation>A reinstalar a proteção de ecrã…</translation>
    </message>
    <message>
        <source>Installing Screen Saver…</source>
        <translation>A instalar a proteção de ecrã…</translation>
    </message>
    <message>
        <source>Reinstall Screen Saver</source>
        <translation>Reinstalar a proteção de ecrã</translation>
    </message>
    <message>
        <source>Install Screen Saver</source>
        <translation>Instalar a proteção de ecrã</translation>
    </message>
    <message>
        <source>What's New in version %1</source>
        <translation>Novidades da versão %1</translation>
    </message>
    <message>
        <source>Close What's New</source>
        <translation>Fechar novidades</translation>
    </message>
    <message>
        <source>Dismisses release notes</source>
        <translation>Fecha as notas de versão</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versão %1</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>About Tovira</source>
        <translation>Sobre o Tovira</translation>
    </message>
    <message>
        <source>Close About</source>
        <translation>Fechar Sobre</translation>
    </message>
    <message>
        <source>Dismisses the About panel</source>
        <translation>Fecha o painel Sobre</translation>
    </message>
    <message>
        <source>Beautiful clock faces, right on your wallpaper.</source>
        <translation>Mostradores bonitos, diretamente no seu fundo de ecrã.</translation>
    </message>
    <message>
        <source>Made with</source>
        <translation>Feito com</translation>
    </message>
    <message>
        <source>by</source>
        <translation>por</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Política de privacidade</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>Termos de serviço</translation>
    </message>
    <message>
        <source>Override Per-Face Colors</source>
        <translation>Substituir cores por mostrador</translation>
    </message>
    <message>
        <source>Some watch faces have custom color settings. Changing the color here will override all per-face color customizations.</source>
        <translation>Alguns mostradores têm definições de cor próprias. Alterar a cor aqui substituirá todas as personalizações de cor por mostrador.</translation>
    </message>
    <message>
        <source>Don&apos;t ask again</source>
        <translation>Não perguntar novamente</translation>
    </message>
    <message>
        <source>Override</source>
        <translation>Substituir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Reset All Backgrounds</source>
        <translation>Repor todos os fundos</translation>
    </message>
    <message>
        <source>Reset All Clock Colors</source>
        <translation>Repor todas as cores do relógio</translation>
    </message>
    <message>
        <source>Reset All Flap Colors</source>
        <translation>Repor todas as cores das palhetas</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Repor tudo</translation>
    </message>
    <message>
        <source>This will reset the clock position, size, background and clock colors to their defaults.</source>
        <translation>A posição, o tamanho, o fundo e as cores do relógio serão repostos para os valores predefinidos.</translation>
        <source>%lld Clock Faces</source>
        <translation>%lld mostradores</translation>
    </message>
    <message>
        <source>Turn your desktop into a living clock.</source>
        <translation>Transforme o seu ambiente de trabalho num relógio vivo.</translation>
    </message>
    <message>
        <source>Faces that scale from one display to many</source>
        <translation>Mostradores para um ou vários ecrãs</translation>
    </message>
    <message>
        <source>Make It Yours</source>
        <translation>Torne-o seu</translation>
    </message>
    <message>
        <source>Customize every detail</source>
        <translation>Personalize cada detalhe</translation>
    </message>
    <message>
        <source>Menu Bar Match</source>
        <translation>Harmonia da barra de menus</translation>
    </message>
    <message>
        <source>Let the clock face extend behind the menu bar</source>
        <translation>Deixe o mostrador estender-se por trás da barra de menus</translation>
    </message>
    <message>
        <source>Use Tovira as your screen saver</source>
        <translation>Use o Tovira como proteção de ecrã</translation>
    </message>
    <message>
        <source>Designed to Respect</source>
        <translation>Concebido para respeitar</translation>
    </message>
    <message>
        <source>Your battery and your data</source>
        <translation>A sua bateria e os seus dados</translation>
    </message>
    <message>
        <source>You're All Set</source>
        <translation>Está tudo pronto</translation>
    </message>
    <message>
        <source>One last thing before you go</source>
        <translation>Só mais uma coisa antes de começar</translation>
    </message>
    <message>
        <source>Live wallpaper preview</source>
        <translation>Pré-visualização do fundo animado</translation>
    </message>
    <message>
        <source>Screen Saver</source>
        <translation>Proteção de ecrã</translation>
    </message>
    <message>
        <source>From minimal analog to word clocks, pixel matrices, and more.</source>
        <translation>De analógicos minimalistas a relógios de palavras, matrizes de píxeis e muito mais.</translation>
    </message>
    <message>
        <source>Fully Customizable</source>
        <translation>Totalmente personalizável</translation>
    </message>
    <message>
        <source>Gradients, solid colors, and dynamic sky palettes that follow the sun.</source>
        <translation>Gradientes, cores sólidas e paletas de céu dinâmicas que seguem o sol.</translation>
    </message>
    <message>
        <source>Live Wallpaper</source>
        <translation>Fundo animado</translation>
    </message>
    <message>
        <source>Your desktop becomes a real clock — works on every display.</source>
        <translation>O seu ambiente de trabalho torna-se um relógio real — em todos os ecrãs.</translation>
    </message>
    <message>
        <source>Numeric &amp; Analog</source>
        <translation>Digital e analógico</translation>
    </message>
    <message>
        <source>Classic styles from minimal digits to traditional hands.</source>
        <translation>Estilos clássicos, de dígitos minimalistas a ponteiros tradicionais.</translation>
    </message>
    <message>
        <source>Per-Monitor Faces</source>
        <translation>Mostradores por ecrã</translation>
    </message>
    <message>
        <source>Assign a different clock face to each connected display.</source>
        <translation>Atribua um mostrador diferente a cada ecrã ligado.</translation>
    </message>
    <message>
        <source>Prose &amp; Data</source>
        <translation>Texto e dados</translation>
    </message>
    <message>
        <source>Readable word-based and information-rich faces.</source>
        <translation>Mostradores legíveis baseados em palavras e ricos em informação.</translation>
    </message>
    <message>
        <source>Gradients</source>
        <translation>Gradientes</translation>
    </message>
    <message>
        <source>Smooth blends that shift across your screen.</source>
        <translation>Transições suaves que atravessam o seu ecrã.</translation>
    </message>
    <message>
        <source>Dynamic Sky</source>
        <translation>Céu dinâmico</translation>
    </message>
    <message>
        <source>Gradients that follow the sun throughout the day.</source>
        <translation>Gradientes que seguem o sol ao longo do dia.</translation>
    </message>
    <message>
        <source>Fine-tune your exact solid or gradient palette.</source>
        <translation>Ajuste com precisão a sua cor sólida ou o seu gradiente.</translation>
    </message>
    <message>
        <source>Why?</source>
        <translation>Porquê?</translation>
    </message>
    <message>
        <source>macOS draws a translucent bar over the menu bar. Turning it off lets the clock face show through seamlessly.</source>
        <translation>O macOS desenha uma barra translúcida sobre a barra de menus. Desativá-la deixa o mostrador ver-se sem interrupções.</translation>
    </message>
    <message>
        <source>One Setting</source>
        <translation>Uma só definição</translation>
    </message>
    <message>
        <source>Press the button below, then disable </source>
        <translation>Prima o botão abaixo e desative </translation>
    </message>
    <message>
        <source>Show menu bar background</source>
        <translation>Mostrar fundo da barra de menus</translation>
    </message>
    <message>
        <source>Open Menu Bar Settings</source>
        <translation>Abrir definições da barra de menus</translation>
    </message>
    <message>
        <source>Already configured — you're all set.</source>
        <translation>Já configurado — está tudo pronto.</translation>
    </message>
    <message>
        <source>One-Click Install</source>
        <translation>Instalação com um clique</translation>
    </message>
    <message>
        <source>Installs the screen saver and opens XScreenSaver Settings.</source>
        <translation>Instala a proteção de ecrã e abre as definições do XScreenSaver.</translation>
    </message>
    <message>
        <source>Manual Step Required</source>
        <translation>Passo manual necessário</translation>
    </message>
    <message>
        <source>Battery Friendly</source>
        <translation>Poupa a bateria</translation>
    </message>
    <message>
        <source>Renders only when your wallpaper needs to update.</source>
        <translation>Só desenha quando o fundo precisa de ser atualizado.</translation>
    </message>
    <message>
        <source>Full Privacy</source>
        <translation>Privacidade total</translation>
    </message>
    <message>
        <source>No accounts, no tracking, no data collection.</source>
        <translation>Sem contas, sem rastreio, sem recolha de dados.</translation>
    </message>
    <message>
        <source>Start Tovira automatically when you log in.</source>
        <translation>Abrir o Tovira automaticamente ao iniciar sessão.</translation>
    </message>
    <message>
        <source>You can change this later in Settings.</source>
        <translation>Pode alterar isto mais tarde nas Definições.</translation>
    </message>
    <message>
        <source>Skip tutorial</source>
        <translation>Ignorar tutorial</translation>
    </message>
    <message>
        <source>Step %lld</source>
        <translation>Passo %lld</translation>
    </message>
    <message>
        <source>%lld of %lld</source>
        <translation>%lld de %lld</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Start Using Tovira</source>
        <translation>Começar a usar o Tovira</translation>
    </message>
    <message>
        <source>Tovira onboarding</source>
        <translation>Introdução ao Tovira</translation>
    </message>
</context>
</TS>
