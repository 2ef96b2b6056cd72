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
    </message>
    <message>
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
    </message>
    <message>
        <source>Display Tovira on Screen</source>
        <translation>Mostrar o Tovira no ecrã</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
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
    </message>
    <message>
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
    </message>
    <message>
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
    </message>
    <message>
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
        <source>One Setting</source>
        <translation>Uma só definição</translation>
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
    <message>
        <source> in your desktop&apos;s panel settings to sync colors.</source>
        <translation> nas definições do painel do ambiente de trabalho para sincronizar as cores.</translation>
    </message>
    <message>
        <source> is off — colors are synced with the wallpaper.</source>
        <translation> está desativado — as cores estão sincronizadas com a imagem de fundo.</translation>
    </message>
    <message>
        <source>Turn off </source>
        <translation>Desative </translation>
    </message>
    <message>
        <source>Top bar background</source>
        <translation>Fundo da barra superior</translation>
    </message>
    <message>
        <source> to find </source>
        <translation> para encontrar o </translation>
    </message>
    <message>
        <source>Go to </source>
        <translation>Vá a </translation>
    </message>
    <message>
        <source>XScreenSaver Settings</source>
        <translation>Definições do XScreenSaver</translation>
    </message>
    <message>
        <source>Display Modes</source>
        <translation>Display Modes</translation>
    </message>
    <message>
        <source>%1 category</source>
        <translation>Categoria %1</translation>
    </message>
    <message>
        <source>%1 clock face</source>
        <translation>Mostrador %1</translation>
    </message>
    <message>
        <source>%1 faces</source>
        <translation>%1 mostradores</translation>
    </message>
    <message>
        <source>22 Clock Faces</source>
        <translation>22 mostradores</translation>
    </message>
    <message>
        <source>A new complication that shows the currently playing song on your clock face.</source>
        <translation>Uma nova complicação que mostra no mostrador a música que está a tocar.</translation>
    </message>
    <message>
        <source>A redesigned face editor with background, color, complications, and layout tabs.</source>
        <translation>Um editor de mostradores redesenhado, com separadores de fundo, cor, complicações e disposição.</translation>
    </message>
    <message>
        <source>A single shadow system brings consistent depth across every clock face.</source>
        <translation>Um único sistema de sombras dá uma profundidade coerente a todos os mostradores.</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Ativo</translation>
    </message>
    <message>
        <source>Add %1 to favorites</source>
        <translation>Adicionar %1 aos favoritos</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Adicionar aos favoritos</translation>
    </message>
    <message>
        <source>Add weather, date, battery, and astronomy info to your clock faces.</source>
        <translation>Adicione meteorologia, data, bateria e astronomia aos seus mostradores.</translation>
    </message>
    <message>
        <source>Airport-style flip clock with rolling date</source>
        <translation>Relógio de palhetas ao estilo de aeroporto com data rotativa</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Água</translation>
    </message>
    <message>
        <source>Berry</source>
        <translation>Frutos vermelhos</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Preto</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Brighter hour dots and crisper labels across the dot matrix.</source>
        <translation>Pontos das horas mais brilhantes e etiquetas mais nítidas em toda a matriz de pontos.</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Castanho</translation>
    </message>
    <message>
        <source>Built with [Qt](https://www.qt.io). Segment displays by [DSEG](https://www.keshikan.net/fonts-e.html). Icons by [Lucide](https://lucide.dev). Weather data from [Open-Meteo](https://open-meteo.com). Now Playing via [MPRIS](https://specifications.freedesktop.org/mpris-spec/latest/). Inspired by clocks worth hanging on a wall.</source>
        <translation>Feito com [Qt](https://www.qt.io). Mostradores de segmentos de [DSEG](https://www.keshikan.net/fonts-e.html). Ícones de [Lucide](https://lucide.dev). Dados meteorológicos de [Open-Meteo](https://open-meteo.com). «A reproduzir» através de [MPRIS](https://specifications.freedesktop.org/mpris-spec/latest/). Inspirado em relógios que merecem estar pendurados na parede.</translation>
    </message>
    <message>
        <source>Candy</source>
        <translation>Rebuçado</translation>
    </message>
    <message>
        <source>Charcoal</source>
        <translation>Carvão</translation>
    </message>
    <message>
        <source>Clear Search</source>
        <translation>Limpar pesquisa</translation>
    </message>
    <message>
        <source>Click the heart on any face to save it here</source>
        <translation>Clique no coração de um mostrador para o guardar aqui</translation>
    </message>
    <message>
        <source>Click to continue editing here.</source>
        <translation>Clique para continuar a editar aqui.</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>Fechar janela</translation>
    </message>
    <message>
        <source>Collapsible sidebar, face filtering, and a refreshed browsing experience.</source>
        <translation>Barra lateral recolhível, filtragem de mostradores e uma navegação renovada.</translation>
    </message>
    <message>
        <source>Complication slots follow the face on resize, alignments tighten, hover labels stop flickering.</source>
        <translation>Os espaços das complicações acompanham o mostrador ao redimensionar, os alinhamentos ficam mais precisos e as etiquetas ao passar o cursor deixam de piscar.</translation>
    </message>
    <message>
        <source>Contrast on Every Wallpaper</source>
        <translation>Contraste em qualquer imagem de fundo</translation>
    </message>
    <message>
        <source>Coral</source>
        <translation>Coral</translation>
    </message>
    <message>
        <source>Ctrl+O opens the app and Ctrl+E edits on the desktop; Ctrl+Alt+Right and Ctrl+Alt+Left change the face from anywhere.</source>
        <translation>Ctrl+O abre a app e Ctrl+E edita no ambiente de trabalho; Ctrl+Alt+Direita e Ctrl+Alt+Esquerda mudam o mostrador a partir de qualquer lugar.</translation>
    </message>
    <message>
        <source>Custom Colors</source>
        <translation>Cores personalizadas</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Ciano</translation>
    </message>
    <message>
        <source>Departure Flap Colors</source>
        <translation>Cores das palhetas do Departure</translation>
    </message>
    <message>
        <source>Desktop Edit Mode</source>
        <translation>Edição no ambiente de trabalho</translation>
    </message>
    <message>
        <source>Display your clock in English, French, German, Spanish, Japanese, or Korean.</source>
        <translation>Mostre o relógio em inglês, francês, alemão, espanhol, japonês ou coreano.</translation>
    </message>
    <message>
        <source>Double-click to apply</source>
        <translation>Faça duplo clique para aplicar</translation>
    </message>
    <message>
        <source>Dynamic Sky Backgrounds</source>
        <translation>Fundos de céu dinâmico</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Edit on Desktop</source>
        <translation>Editar no ambiente de trabalho</translation>
    </message>
    <message>
        <source>Edit your clock directly on the desktop — move, resize, change backgrounds, and adjust colors live on your wallpaper.</source>
        <translation>Edite o relógio diretamente no ambiente de trabalho — mova, redimensione, mude fundos e ajuste cores em direto sobre a imagem de fundo.</translation>
    </message>
    <message>
        <source>Editor Polish</source>
        <translation>Editor aperfeiçoado</translation>
    </message>
    <message>
        <source>Esc to dismiss, Ctrl+F to search, and context menus on face cards.</source>
        <translation>Esc para fechar, Ctrl+F para pesquisar e menus de contexto nos cartões dos mostradores.</translation>
    </message>
    <message>
        <source>Faces stay legible on photos, gradients, moving wallpapers, and screen savers.</source>
        <translation>Os mostradores mantêm-se legíveis sobre fotos, gradientes, fundos animados e proteções de ecrã.</translation>
    </message>
    <message>
        <source>Failed to install screensaver: %1</source>
        <translation>Não foi possível instalar a proteção de ecrã: %1</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>Filters clock faces by category</source>
        <translation>Filtra os mostradores por categoria</translation>
    </message>
    <message>
        <source>Flip clock</source>
        <translation>Relógio de palhetas</translation>
    </message>
    <message>
        <source>Forest</source>
        <translation>Floresta</translation>
    </message>
    <message>
        <source>Full Korean language support across the entire app.</source>
        <translation>Suporte completo para coreano em toda a app.</translation>
    </message>
    <message>
        <source>Full Portuguese support across the app in two variants: Portuguese (Portugal) and Portuguese (Brazil).</source>
        <translation>Suporte completo para português em toda a app, em duas variantes: português (Portugal) e português (Brasil).</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Galeria</translation>
    </message>
    <message>
        <source>Gallery Redesign</source>
        <translation>Galeria redesenhada</translation>
    </message>
    <message>
        <source>Global Shortcuts</source>
        <translation>Atalhos globais</translation>
    </message>
    <message>
        <source>Grant location access to enable weather complications, the dynamic sky wallpaper, and astronomical data.</source>
        <translation>Permita o acesso à localização para ativar as complicações meteorológicas, o fundo de céu dinâmico e os dados astronómicos.</translation>
    </message>
    <message>
        <source>Graphite</source>
        <translation>Grafite</translation>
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
        <translation>Ocultar da barra de tarefas</translation>
    </message>
    <message>
        <source>If the screen saver options are not responsive, quit XScreenSaver Settings and relaunch it.</source>
        <translation>Se as opções da proteção de ecrã não responderem, feche as definições do XScreenSaver e abra-as novamente.</translation>
    </message>
    <message>
        <source>If your top bar draws a background, make it transparent in your desktop&apos;s panel settings.</source>
        <translation>Se a barra superior desenhar um fundo, torne-a transparente nas definições do painel do ambiente de trabalho.</translation>
    </message>
    <message>
        <source>panel settings</source>
        <translation>definições do painel</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Índigo</translation>
    </message>
    <message>
        <source>Instant Across Workspaces</source>
        <translation>Instantâneo em todas as áreas de trabalho</translation>
    </message>
    <message>
        <source>Iris</source>
        <translation>Íris</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Atalhos de teclado</translation>
    </message>
    <message>
        <source>Korean Localization</source>
        <translation>Localização em coreano</translation>
    </message>
    <message>
        <source>Let the clock face extend behind the top bar</source>
        <translation>Deixe o mostrador estender-se por trás da barra superior</translation>
    </message>
    <message>
        <source>Lighter on Your Computer</source>
        <translation>Mais leve para o seu computador</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Lima</translation>
    </message>
    <message>
        <source>Location information</source>
        <translation>Informação de localização</translation>
    </message>
    <message>
        <source>Location is used for complications, the dynamic sky wallpaper, and weather data.</source>
        <translation>A localização é usada para as complicações, o fundo de céu dinâmico e os dados meteorológicos.</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Match the top bar with the wallpaper</source>
        <translation>Harmonizar a barra superior com a imagem de fundo</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>Meia-noite</translation>
    </message>
    <message>
        <source>Mint</source>
        <translation>Menta</translation>
    </message>
    <message>
        <source>Mist</source>
        <translation>Névoa</translation>
    </message>
    <message>
        <source>Multi-Display Dimming</source>
        <translation>Escurecimento de vários ecrãs</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Novo</translation>
    </message>
    <message>
        <source>new</source>
        <translation>novo</translation>
    </message>
    <message>
        <source>New Editor</source>
        <translation>Novo editor</translation>
    </message>
    <message>
        <source>Night</source>
        <translation>Noite</translation>
    </message>
    <message>
        <source>No faces match &quot;%1&quot;</source>
        <translation>Nenhum mostrador corresponde a «%1»</translation>
    </message>
    <message>
        <source>No favorites yet</source>
        <translation>Ainda sem favoritos</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Sem resultados</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>Não selecionado</translation>
    </message>
    <message>
        <source>Not synced</source>
        <translation>Não sincronizado</translation>
    </message>
    <message>
        <source>Now Playing</source>
        <translation>A reproduzir</translation>
    </message>
    <message>
        <source>Numeric, analog, abstract, data-driven, spectrum, and matrix styles.</source>
        <translation>Estilos numéricos, analógicos, abstratos, de dados, de espectro e de matriz.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ocean</source>
        <translation>Oceano</translation>
    </message>
    <message>
        <source>On Clock, Phase, and Clima, only the digit that actually changes rolls.</source>
        <translation>No Clock, Phase e Clima, só roda o algarismo que realmente muda.</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Laranja</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papel</translation>
    </message>
    <message>
        <source>Pearl</source>
        <translation>Pérola</translation>
    </message>
    <message>
        <source>Per-Face Colors</source>
        <translation>Cores por mostrador</translation>
    </message>
    <message>
        <source>Pick any solid color or gradient for your background and content.</source>
        <translation>Escolha qualquer cor sólida ou gradiente para o fundo e o conteúdo.</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Portuguese &amp; Brazilian Portuguese</source>
        <translation>Português e português do Brasil</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Roxo</translation>
    </message>
    <message>
        <source>Quick settings, color palettes, and system info right from the tray icon.</source>
        <translation>Definições rápidas, paletas de cores e informação do sistema diretamente a partir do ícone da bandeja.</translation>
    </message>
    <message>
        <source>Quick-reset buttons in every editor tab to restore default settings instantly.</source>
        <translation>Botões de reposição rápida em todos os separadores do editor para repor as predefinições de imediato.</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Vermelho</translation>
    </message>
    <message>
        <source>Redesigned Menu</source>
        <translation>Menu redesenhado</translation>
    </message>
    <message>
        <source>Refinements across the gallery, tray panel, and editor for a smoother experience.</source>
        <translation>Melhorias na galeria, no painel da bandeja e no editor para uma experiência mais fluida.</translation>
    </message>
    <message>
        <source>Remove %1 from favorites</source>
        <translation>Remover %1 dos favoritos</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Remover dos favoritos</translation>
    </message>
    <message>
        <source>Reposition and scale your clock anywhere on screen.</source>
        <translation>Reposicione e redimensione o relógio em qualquer parte do ecrã.</translation>
    </message>
    <message>
        <source>Reset to Defaults</source>
        <translation>Repor predefinições</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rosa-velho</translation>
    </message>
    <message>
        <source>Run Tovira from its tray icon alone by keeping the main window out of the taskbar.</source>
        <translation>Use o Tovira só a partir do ícone da bandeja, sem a janela principal na barra de tarefas.</translation>
    </message>
    <message>
        <source>Run a different clock face on each connected display.</source>
        <translation>Use um mostrador diferente em cada ecrã ligado.</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Selecionado</translation>
    </message>
    <message>
        <source>Set a unique background and clock color for each face.</source>
        <translation>Defina um fundo e uma cor de relógio próprios para cada mostrador.</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Definições…</translation>
    </message>
    <message>
        <source>Show in Taskbar</source>
        <translation>Mostrar na barra de tarefas</translation>
    </message>
    <message>
        <source>Shows what location is used for</source>
        <translation>Mostra para que é usada a localização</translation>
    </message>
    <message>
        <source>Shows why top bar sync may be limited</source>
        <translation>Mostra por que razão a sincronização da barra superior pode estar limitada</translation>
    </message>
    <message>
        <source>Sky</source>
        <translation>Céu</translation>
    </message>
    <message>
        <source>Slate</source>
        <translation>Ardósia</translation>
    </message>
    <message>
        <source>Smoother Rolling Digits</source>
        <translation>Algarismos a rolar com mais suavidade</translation>
    </message>
    <message>
        <source>Surrounding displays dim while you edit so you can focus on the active screen.</source>
        <translation>Os ecrãs à volta escurecem enquanto edita, para se concentrar no ecrã ativo.</translation>
    </message>
    <message>
        <source>Switch desktops, change wallpaper, or enter dark mode — each face catches up at once.</source>
        <translation>Mude de área de trabalho, de imagem de fundo ou passe ao modo escuro — cada mostrador acompanha de imediato.</translation>
    </message>
    <message>
        <source>Switch editing to this display</source>
        <translation>Passar a edição para este ecrã</translation>
    </message>
    <message>
        <source>Sync information</source>
        <translation>Informação de sincronização</translation>
    </message>
    <message>
        <source>Synced</source>
        <translation>Sincronizado</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Verde-azulado</translation>
    </message>
    <message>
        <source>The Departure clock&apos;s split-flap colors are now customizable.</source>
        <translation>As cores das palhetas do relógio Departure podem agora ser personalizadas.</translation>
    </message>
    <message>
        <source>The Tovira screensaver module could not be found.</source>
        <translation>Não foi possível encontrar o módulo de proteção de ecrã do Tovira.</translation>
    </message>
    <message>
        <source>To select Tovira:

1. Open XScreenSaver Settings
2. Choose Display Modes
3. Choose Tovira</source>
        <translation>Para selecionar o Tovira:

1. Abra as definições do XScreenSaver
2. Escolha Display Modes
3. Escolha Tovira</translation>
    </message>
    <message>
        <source>Top Bar Match</source>
        <translation>Harmonia da barra superior</translation>
    </message>
    <message>
        <source>Tovira Support</source>
        <translation>Suporte do Tovira</translation>
    </message>
    <message>
        <source>Tovira cannot change your desktop&apos;s top bar. Whether it draws a background is set in the desktop&apos;s own panel settings.</source>
        <translation>O Tovira não pode alterar a barra superior do ambiente de trabalho. Se desenha um fundo, define-se nas definições do painel do próprio ambiente de trabalho.</translation>
    </message>
    <message>
        <source>Tovira checks the wallpaper only when it actually changes — calmer background work.</source>
        <translation>O Tovira só verifica a imagem de fundo quando ela muda de facto — menos trabalho em segundo plano.</translation>
    </message>
    <message>
        <source>Tovira is installed and selected as your screen saver.</source>
        <translation>O Tovira está instalado e selecionado como proteção de ecrã.</translation>
    </message>
    <message>
        <source>Tovira is installed but XScreenSaver Settings could not be opened. Start XScreenSaver Settings, then choose Tovira in the list of screen savers.</source>
        <translation>O Tovira está instalado, mas não foi possível abrir as definições do XScreenSaver. Abra as definições do XScreenSaver e escolha o Tovira na lista de proteções de ecrã.</translation>
    </message>
    <message>
        <source>Tovira is installed but could not be auto-selected. Open XScreenSaver Settings, then choose Tovira in the list of screen savers.</source>
        <translation>O Tovira está instalado, mas não foi possível selecioná-lo automaticamente. Abra as definições do XScreenSaver e escolha o Tovira na lista de proteções de ecrã.</translation>
    </message>
    <message>
        <source>Tovira is installed, but it could not be selected as your screen saver.</source>
        <translation>O Tovira está instalado, mas não foi possível selecioná-lo como proteção de ecrã.</translation>
    </message>
    <message>
        <source>Tovira turns your desktop into something worth looking at. Pick a face, choose a color, and let time take over. No widgets, no clutter — just your wallpaper, quietly keeping time.</source>
        <translation>O Tovira transforma o ambiente de trabalho em algo que vale a pena ver. Escolha um mostrador e uma cor, e deixe o tempo fazer o resto. Sem widgets, sem confusão — apenas a sua imagem de fundo, a marcar as horas em silêncio.</translation>
    </message>
    <message>
        <source>Tovira uses your location for weather and astronomical data in complications, the dynamic sky wallpaper, and weather-enabled clock faces.</source>
        <translation>O Tovira usa a sua localização para os dados meteorológicos e astronómicos das complicações, do fundo de céu dinâmico e dos mostradores com meteorologia.</translation>
    </message>
    <message>
        <source>Turn off the seconds display on any clock face for a cleaner look.</source>
        <translation>Desative os segundos em qualquer mostrador para um aspeto mais limpo.</translation>
    </message>
    <message>
        <source>UI Polish</source>
        <translation>Interface aperfeiçoada</translation>
    </message>
    <message>
        <source>Unified Depth</source>
        <translation>Profundidade unificada</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Visitar o site</translation>
    </message>
    <message>
        <source>XScreenSaver Settings didn&apos;t open. Start it to preview Tovira under Display Modes.</source>
        <translation>As definições do XScreenSaver não abriram. Abra-as para pré-visualizar o Tovira em Display Modes.</translation>
    </message>
    <message>
        <source>XScreenSaver Settings is open, with Tovira chosen under Display Modes.</source>
        <translation>As definições do XScreenSaver estão abertas, com o Tovira escolhido em Display Modes.</translation>
    </message>
    <message>
        <source>XScreenSaver Settings is open. To select Tovira there:

1. Choose Display Modes
2. Choose Tovira</source>
        <translation>As definições do XScreenSaver estão abertas. Para selecionar lá o Tovira:

1. Escolha Display Modes
2. Escolha Tovira</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarelo</translation>
    </message>
    <message>
        <source>Your desktop&apos;s top bar can draw a background of its own over the clock. Where the bar is transparent, the clock face shows through seamlessly.</source>
        <translation>A barra superior do ambiente de trabalho pode desenhar um fundo próprio sobre o relógio. Onde a barra é transparente, o mostrador vê-se sem interrupções.</translation>
    </message>
    <message>
        <source>Your saved clock faces</source>
        <translation>Os seus mostradores guardados</translation>
    </message>
    <message>
        <source>currently selected</source>
        <translation>atualmente selecionado</translation>
    </message>
    <message>
        <source>favorited</source>
        <translation>nos favoritos</translation>
    </message>
    <message>
        <source>The Tovira authors</source>
        <translation>Os autores do Tovira</translation>
    </message>
    <message>
        <source>Source Code</source>
        <translation>Código-fonte</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Contacto</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 could not be read as a settings file (it is no regular file of yours, or it is larger than 1 MiB), so it was not updated. Move it aside, then set up the screen saver again.</source>
        <translation>O Tovira foi copiado, mas o XScreenSaver ainda não o apresenta: não foi possível ler %1 como ficheiro de definições (não é um ficheiro normal seu, ou tem mais de 1 MiB), por isso não foi alterado. Mova-o para outro local e configure de novo a proteção de ecrã.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 could not be saved. Check the free space and the permissions of its folder, then set up the screen saver again.</source>
        <translation>O Tovira foi copiado, mas o XScreenSaver ainda não o apresenta: não foi possível guardar %1. Verifique o espaço livre e as permissões da pasta e configure de novo a proteção de ecrã.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 is not an XScreenSaver settings file, so it was not updated. Move that file aside (XScreenSaver starts a new one), then set up the screen saver again.</source>
        <translation>O Tovira foi copiado, mas o XScreenSaver ainda não o apresenta: %1 não é um ficheiro de definições do XScreenSaver, por isso não foi alterado. Mova esse ficheiro para outro local (o XScreenSaver cria um novo) e configure de novo a proteção de ecrã.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 is read-only, so it was not updated. Allow writing to it (chmod u+w), then set up the screen saver again.</source>
        <translation>O Tovira foi copiado, mas o XScreenSaver ainda não o apresenta: %1 é só de leitura, por isso não foi alterado. Permita a escrita (chmod u+w) e configure de novo a proteção de ecrã.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: the folder it was copied to holds a line break or another control character, which %1 cannot hold, so the file was not updated. Set XDG_DATA_HOME to a folder without one, then set up the screen saver again.</source>
        <translation>O Tovira foi copiado, mas o XScreenSaver ainda não o apresenta: a pasta para onde foi copiado contém uma quebra de linha ou outro carácter de controlo que %1 não aceita, por isso o ficheiro não foi alterado. Defina XDG_DATA_HOME para uma pasta sem eles e configure de novo a proteção de ecrã.</translation>
    </message>
    <message>
        <source>Tovira Editor Top Bar</source>
        <translation>Tovira – barra superior do editor</translation>
    </message>
    <message>
        <source>Tovira Editor Bottom Panel</source>
        <translation>Tovira – painel inferior do editor</translation>
    </message>
    <message>
        <source>Tovira Editor Overlay</source>
        <translation>Tovira – camada do editor</translation>
    </message>
    <message>
        <source>Tovira Editor Dimming</source>
        <translation>Tovira – escurecimento do editor</translation>
    </message>
</context>
</TS>
