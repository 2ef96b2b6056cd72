<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>Tovira</name>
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
        <translation>Redefinir</translation>
    </message>
    <message>
        <source>Digit-driven layouts</source>
        <translation>Layouts baseados em dígitos</translation>
    </message>
    <message>
        <source>Information-rich faces</source>
        <translation>Mostradores cheios de informação</translation>
    </message>
    <message>
        <source>Grid &amp; pixel displays</source>
        <translation>Grades e pixels</translation>
    </message>
    <message>
        <source>Charging / Batt.</source>
        <translation>Carregando / Bat.</translation>
    </message>
    <message>
        <source>Status + Battery</source>
        <translation>Status + bateria</translation>
    </message>
    <message>
        <source>Playing Now</source>
        <translation>Tocando agora</translation>
    </message>
    <message>
        <source>Not Playing</source>
        <translation>Nada tocando</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>AO VIVO</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Clima</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Mídia</translation>
    </message>
    <message>
        <source>Fog</source>
        <translation>Neblina</translation>
    </message>
    <message>
        <source>Drizzle</source>
        <translation>Garoa</translation>
    </message>
    <message>
        <source>Freezing drizzle</source>
        <translation>Garoa congelante</translation>
    </message>
    <message>
        <source>Freezing rain</source>
        <translation>Chuva congelante</translation>
    </message>
    <message>
        <source>Showers</source>
        <translation>Pancadas de chuva</translation>
    </message>
    <message>
        <source>Snow showers</source>
        <translation>Pancadas de neve</translation>
    </message>
    <message>
        <source>Charging</source>
        <translation>Carregando</translation>
    </message>
    <message>
        <source>Retro 5×7 pixel digits</source>
        <translation>Dígitos retrô em pixels 5×7</translation>
    </message>
    <message>
        <source>Each minute lights a square in the grid</source>
        <translation>Cada minuto acende um quadrado da grade</translation>
    </message>
    <message>
        <source>Retro seven-segment LCD display</source>
        <translation>Tela LCD retrô de sete segmentos</translation>
    </message>
    <message>
        <source>LCD</source>
        <translation>LCD</translation>
    </message>
    <message>
        <source>Retro</source>
        <translation>Retrô</translation>
    </message>
    <message>
        <source>Live weather and time, side by side</source>
        <translation>Clima ao vivo e hora, lado a lado</translation>
    </message>
    <message>
        <source>Live data</source>
        <translation>Dados ao vivo</translation>
    </message>
    <message>
        <source>Weather Summary</source>
        <translation>Resumo do clima</translation>
    </message>
    <message>
        <source>Giant stacked numerals that fill the screen</source>
        <translation>Números gigantes empilhados que preenchem a tela</translation>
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
        <translation>Varredura</translation>
    </message>
    <message>
        <source>Concentric arcs that fill as time passes</source>
        <translation>Arcos concêntricos que se preenchem com o passar do tempo</translation>
    </message>
    <message>
        <source>Arcs</source>
        <translation>Arcos</translation>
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
        <translation>Dígitos alinhados à esquerda, no estilo de painel de estação</translation>
    </message>
    <message>
        <source>Monospace</source>
        <translation>Monoespaçado</translation>
    </message>
    <message>
        <source>Time, weather, and battery as a live code block</source>
        <translation>Hora, clima e bateria como um bloco de código ao vivo</translation>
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
        <translation>Grade de pontos</translation>
    </message>
    <message>
        <source>A dot-matrix hourglass that drains in real time</source>
        <translation>Uma ampulheta de pontos que esvazia em tempo real</translation>
    </message>
    <message>
        <source>Hourglass</source>
        <translation>Ampulheta</translation>
    </message>
    <message>
        <source>Currently editing</source>
        <translation>Editando agora</translation>
    </message>
    <message>
        <source>Reset Position</source>
        <translation>Redefinir posição</translation>
    </message>
    <message>
        <source>Reset Size</source>
        <translation>Redefinir tamanho</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Uses your current desktop wallpaper directly.</source>
        <translation>Usa diretamente o papel de parede atual da área de trabalho.</translation>
    </message>
    <message>
        <source>Matches clock colors to your current desktop wallpaper.</source>
        <translation>Ajusta as cores do relógio ao papel de parede atual da área de trabalho.</translation>
    </message>
    <message>
        <source>Wallpaper data stays on your computer.</source>
        <translation>Os dados do papel de parede ficam neste computador.</translation>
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
        <translation>Mostrar papel de parede</translation>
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
        <source>Time, units, language &amp; startup</source>
        <translation>Hora, unidades, idioma e inicialização</translation>
    </message>
    <message>
        <source>Weather, sky &amp; astronomical data</source>
        <translation>Clima, céu e dados astronômicos</translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation>Proteção de tela</translation>
    </message>
    <message>
        <source>Use Tovira as a screensaver</source>
        <translation>Usar o Tovira como proteção de tela</translation>
    </message>
    <message>
        <source>Optimization &amp; display protection</source>
        <translation>Otimização e proteção da tela</translation>
    </message>
    <message>
        <source>Reset position, size &amp; colors</source>
        <translation>Redefinir posição, tamanho e cores</translation>
    </message>
    <message>
        <source>Report a Bug</source>
        <translation>Relatar um bug</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Buscar atualizações</translation>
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
        <translation>Combina automaticamente com a cor do fundo</translation>
    </message>
    <message>
        <source>Click a complication slot on the clock to edit it.</source>
        <translation>Clique em um espaço de complicação do relógio para editá-lo.</translation>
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
        <translation>Ajustes de localização</translation>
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
        <translation>Abrir ajustes</translation>
    </message>
    <message>
        <source>Screen Saver Setup</source>
        <translation>Configuração do protetor de tela</translation>
    </message>
    <message>
        <source>Screen Saver Installed</source>
        <translation>Protetor de tela instalado</translation>
    </message>
    <message>
        <source>Override Per-Face Colors</source>
        <translation>Substituir cores por mostrador</translation>
    </message>
    <message>
        <source>Some watch faces have custom color settings. Changing the color here will override all per-face color customizations.</source>
        <translation>Alguns mostradores têm configurações de cor próprias. Alterar a cor aqui substituirá todas as personalizações de cor por mostrador.</translation>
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
        <translation>Redefinir todos os fundos</translation>
    </message>
    <message>
        <source>Reset All Clock Colors</source>
        <translation>Redefinir todas as cores do relógio</translation>
    </message>
    <message>
        <source>Reset All Flap Colors</source>
        <translation>Redefinir todas as cores das palhetas</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Redefinir tudo</translation>
    </message>
    <message>
        <source>This will reset the clock position, size, background and clock colors to their defaults.</source>
        <translation>A posição, o tamanho, o fundo e as cores do relógio serão redefinidos para os padrões.</translation>
    </message>
    <message>
        <source>%lld Clock Faces</source>
        <translation>%lld mostradores</translation>
    </message>
    <message>
        <source>Turn your desktop into a living clock.</source>
        <translation>Transforme sua área de trabalho em um relógio vivo.</translation>
    </message>
    <message>
        <source>Faces that scale from one display to many</source>
        <translation>Mostradores para uma ou várias telas</translation>
    </message>
    <message>
        <source>Make It Yours</source>
        <translation>Deixe do seu jeito</translation>
    </message>
    <message>
        <source>Customize every detail</source>
        <translation>Personalize cada detalhe</translation>
    </message>
    <message>
        <source>Use Tovira as your screen saver</source>
        <translation>Use o Tovira como protetor de tela</translation>
    </message>
    <message>
        <source>Designed to Respect</source>
        <translation>Feito para respeitar</translation>
    </message>
    <message>
        <source>Your battery and your data</source>
        <translation>Sua bateria e seus dados</translation>
    </message>
    <message>
        <source>You're All Set</source>
        <translation>Tudo pronto</translation>
    </message>
    <message>
        <source>One last thing before you go</source>
        <translation>Só mais uma coisa antes de começar</translation>
    </message>
    <message>
        <source>Live wallpaper preview</source>
        <translation>Prévia do papel de parede animado</translation>
    </message>
    <message>
        <source>Screen Saver</source>
        <translation>Protetor de tela</translation>
    </message>
    <message>
        <source>From minimal analog to word clocks, pixel matrices, and more.</source>
        <translation>De analógicos minimalistas a relógios de palavras, matrizes de pixels e muito mais.</translation>
    </message>
    <message>
        <source>Fully Customizable</source>
        <translation>Totalmente personalizável</translation>
    </message>
    <message>
        <source>Gradients, solid colors, and dynamic sky palettes that follow the sun.</source>
        <translation>Gradientes, cores sólidas e paletas de céu dinâmicas que acompanham o sol.</translation>
    </message>
    <message>
        <source>Live Wallpaper</source>
        <translation>Papel de parede animado</translation>
    </message>
    <message>
        <source>Your desktop becomes a real clock — works on every display.</source>
        <translation>Sua área de trabalho vira um relógio de verdade — em todas as telas.</translation>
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
        <translation>Mostradores por tela</translation>
    </message>
    <message>
        <source>Assign a different clock face to each connected display.</source>
        <translation>Atribua um mostrador diferente a cada tela conectada.</translation>
    </message>
    <message>
        <source>Prose &amp; Data</source>
        <translation>Texto e dados</translation>
    </message>
    <message>
        <source>Readable word-based and information-rich faces.</source>
        <translation>Mostradores legíveis baseados em palavras e cheios de informação.</translation>
    </message>
    <message>
        <source>Gradients</source>
        <translation>Gradientes</translation>
    </message>
    <message>
        <source>Smooth blends that shift across your screen.</source>
        <translation>Transições suaves que atravessam sua tela.</translation>
    </message>
    <message>
        <source>Dynamic Sky</source>
        <translation>Céu dinâmico</translation>
    </message>
    <message>
        <source>Gradients that follow the sun throughout the day.</source>
        <translation>Gradientes que acompanham o sol ao longo do dia.</translation>
    </message>
    <message>
        <source>Fine-tune your exact solid or gradient palette.</source>
        <translation>Ajuste com precisão sua cor sólida ou seu gradiente.</translation>
    </message>
    <message>
        <source>Why?</source>
        <translation>Por quê?</translation>
    </message>
    <message>
        <source>One Setting</source>
        <translation>Um só ajuste</translation>
    </message>
    <message>
        <source>Open Menu Bar Settings</source>
        <translation>Abrir ajustes da barra de menus</translation>
    </message>
    <message>
        <source>Already configured — you're all set.</source>
        <translation>Já configurado — tudo pronto.</translation>
    </message>
    <message>
        <source>One-Click Install</source>
        <translation>Instalação com um clique</translation>
    </message>
    <message>
        <source>Installs the screen saver and opens XScreenSaver Settings.</source>
        <translation>Instala o protetor de tela e abre os ajustes do XScreenSaver.</translation>
    </message>
    <message>
        <source>Manual Step Required</source>
        <translation>Passo manual necessário</translation>
    </message>
    <message>
        <source>Battery Friendly</source>
        <translation>Economiza bateria</translation>
    </message>
    <message>
        <source>Renders only when your wallpaper needs to update.</source>
        <translation>Só desenha quando o papel de parede precisa ser atualizado.</translation>
    </message>
    <message>
        <source>Full Privacy</source>
        <translation>Privacidade total</translation>
    </message>
    <message>
        <source>No accounts, no tracking, no data collection.</source>
        <translation>Sem contas, sem rastreamento, sem coleta de dados.</translation>
    </message>
    <message>
        <source>Start Tovira automatically when you log in.</source>
        <translation>Abrir o Tovira automaticamente ao iniciar a sessão.</translation>
    </message>
    <message>
        <source>You can change this later in Settings.</source>
        <translation>Você pode mudar isso depois nos Ajustes.</translation>
    </message>
    <message>
        <source> in your desktop&apos;s panel settings to sync colors.</source>
        <translation> nas configurações do painel da sua área de trabalho para sincronizar as cores.</translation>
    </message>
    <message>
        <source> is off — colors are synced with the wallpaper.</source>
        <translation> está desativado — as cores estão sincronizadas com o papel de parede.</translation>
    </message>
    <message>
        <source>Go to </source>
        <translation>Vá em </translation>
    </message>
    <message>
        <source>XScreenSaver Settings</source>
        <translation>Ajustes do XScreenSaver</translation>
    </message>
    <message>
        <source>A new complication that shows the currently playing song on your clock face.</source>
        <translation>Uma nova complicação que mostra no mostrador a música que está tocando.</translation>
    </message>
    <message>
        <source>A redesigned face editor with background, color, complications, and layout tabs.</source>
        <translation>Um editor de mostradores redesenhado, com abas de fundo, cor, complicações e layout.</translation>
    </message>
    <message>
        <source>Add weather, date, battery, and astronomy info to your clock faces.</source>
        <translation>Adicione clima, data, bateria e astronomia aos seus mostradores.</translation>
    </message>
    <message>
        <source>Airport-style flip clock with rolling date</source>
        <translation>Relógio de palhetas estilo aeroporto com data rotativa</translation>
    </message>
    <message>
        <source>Brighter hour dots and crisper labels across the dot matrix.</source>
        <translation>Pontos das horas mais brilhantes e rótulos mais nítidos em toda a matriz de pontos.</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Marrom</translation>
    </message>
    <message>
        <source>Built with [Qt](https://www.qt.io). Segment displays by [DSEG](https://www.keshikan.net/fonts-e.html). Icons by [Lucide](https://lucide.dev). Weather data from [Open-Meteo](https://open-meteo.com). Now Playing via [MPRIS](https://specifications.freedesktop.org/mpris-spec/latest/). Inspired by clocks worth hanging on a wall.</source>
        <translation>Feito com [Qt](https://www.qt.io). Displays de segmentos de [DSEG](https://www.keshikan.net/fonts-e.html). Ícones de [Lucide](https://lucide.dev). Dados de clima de [Open-Meteo](https://open-meteo.com). “Tocando agora” via [MPRIS](https://specifications.freedesktop.org/mpris-spec/latest/). Inspirado em relógios que merecem ser pendurados na parede.</translation>
    </message>
    <message>
        <source>Candy</source>
        <translation>Bala</translation>
    </message>
    <message>
        <source>Clear Search</source>
        <translation>Limpar busca</translation>
    </message>
    <message>
        <source>Click the heart on any face to save it here</source>
        <translation>Clique no coração de um mostrador para salvá-lo aqui</translation>
    </message>
    <message>
        <source>Click to continue editing here.</source>
        <translation>Clique para continuar editando aqui.</translation>
    </message>
    <message>
        <source>Complication slots follow the face on resize, alignments tighten, hover labels stop flickering.</source>
        <translation>Os espaços das complicações acompanham o mostrador ao redimensionar, os alinhamentos ficam mais precisos e os rótulos ao passar o cursor param de piscar.</translation>
    </message>
    <message>
        <source>Contrast on Every Wallpaper</source>
        <translation>Contraste em qualquer papel de parede</translation>
    </message>
    <message>
        <source>Ctrl+O opens the app and Ctrl+E edits on the desktop; Ctrl+Alt+Right and Ctrl+Alt+Left change the face from anywhere.</source>
        <translation>Ctrl+O abre o app e Ctrl+E edita na área de trabalho; Ctrl+Alt+Direita e Ctrl+Alt+Esquerda trocam o mostrador de qualquer lugar.</translation>
    </message>
    <message>
        <source>Desktop Edit Mode</source>
        <translation>Edição na área de trabalho</translation>
    </message>
    <message>
        <source>Display Tovira on Screen</source>
        <translation>Mostrar o Tovira na tela</translation>
    </message>
    <message>
        <source>Double-click to apply</source>
        <translation>Clique duas vezes para aplicar</translation>
    </message>
    <message>
        <source>Edit on Desktop</source>
        <translation>Editar na área de trabalho</translation>
    </message>
    <message>
        <source>Edit your clock directly on the desktop — move, resize, change backgrounds, and adjust colors live on your wallpaper.</source>
        <translation>Edite o relógio diretamente na área de trabalho — mova, redimensione, troque fundos e ajuste cores ao vivo sobre o papel de parede.</translation>
    </message>
    <message>
        <source>Esc to dismiss, Ctrl+F to search, and context menus on face cards.</source>
        <translation>Esc para fechar, Ctrl+F para buscar e menus de contexto nos cartões dos mostradores.</translation>
    </message>
    <message>
        <source>Faces stay legible on photos, gradients, moving wallpapers, and screen savers.</source>
        <translation>Os mostradores continuam legíveis sobre fotos, gradientes, papéis de parede animados e protetores de tela.</translation>
    </message>
    <message>
        <source>Failed to install screensaver: %1</source>
        <translation>Não foi possível instalar o protetor de tela: %1</translation>
    </message>
    <message>
        <source>Full Korean language support across the entire app.</source>
        <translation>Suporte completo para coreano em todo o app.</translation>
    </message>
    <message>
        <source>Full Portuguese support across the app in two variants: Portuguese (Portugal) and Portuguese (Brazil).</source>
        <translation>Suporte completo para português em todo o app, em duas variantes: português (Portugal) e português (Brasil).</translation>
    </message>
    <message>
        <source>Grant location access to enable weather complications, the dynamic sky wallpaper, and astronomical data.</source>
        <translation>Permita o acesso à localização para ativar as complicações de clima, o papel de parede de céu dinâmico e os dados astronômicos.</translation>
    </message>
    <message>
        <source>If the screen saver options are not responsive, quit XScreenSaver Settings and relaunch it.</source>
        <translation>Se as opções do protetor de tela não responderem, feche os ajustes do XScreenSaver e abra-os novamente.</translation>
    </message>
    <message>
        <source>If your top bar draws a background, make it transparent in your desktop&apos;s panel settings.</source>
        <translation>Se a barra superior desenhar um fundo, deixe-a transparente nas configurações do painel da sua área de trabalho.</translation>
    </message>
    <message>
        <source>panel settings</source>
        <translation>configurações do painel</translation>
    </message>
    <message>
        <source>Let the clock face extend behind the top bar</source>
        <translation>Deixe o mostrador se estender por trás da barra superior</translation>
    </message>
    <message>
        <source>Lighter on Your Computer</source>
        <translation>Mais leve para o seu computador</translation>
    </message>
    <message>
        <source>Location information</source>
        <translation>Informações de localização</translation>
    </message>
    <message>
        <source>Location is used for complications, the dynamic sky wallpaper, and weather data.</source>
        <translation>A localização é usada para as complicações, o papel de parede de céu dinâmico e os dados de clima.</translation>
    </message>
    <message>
        <source>Match the top bar with the wallpaper</source>
        <translation>Harmonizar a barra superior com o papel de parede</translation>
    </message>
    <message>
        <source>Multi-Display Dimming</source>
        <translation>Escurecimento de várias telas</translation>
    </message>
    <message>
        <source>No faces match &quot;%1&quot;</source>
        <translation>Nenhum mostrador corresponde a “%1”</translation>
    </message>
    <message>
        <source>No favorites yet</source>
        <translation>Nenhum favorito ainda</translation>
    </message>
    <message>
        <source>Now Playing</source>
        <translation>Tocando agora</translation>
    </message>
    <message>
        <source>On Clock, Phase, and Clima, only the digit that actually changes rolls.</source>
        <translation>No Clock, Phase e Clima, só gira o dígito que realmente muda.</translation>
    </message>
    <message>
        <source>Quick settings, color palettes, and system info right from the tray icon.</source>
        <translation>Configurações rápidas, paletas de cores e informações do sistema direto do ícone da bandeja.</translation>
    </message>
    <message>
        <source>Quick-reset buttons in every editor tab to restore default settings instantly.</source>
        <translation>Botões de redefinição rápida em todas as abas do editor para restaurar os padrões na hora.</translation>
    </message>
    <message>
        <source>Reposition and scale your clock anywhere on screen.</source>
        <translation>Reposicione e redimensione o relógio em qualquer lugar da tela.</translation>
    </message>
    <message>
        <source>Reset to Defaults</source>
        <translation>Redefinir para o padrão</translation>
    </message>
    <message>
        <source>Run Tovira from its tray icon alone by keeping the main window out of the taskbar.</source>
        <translation>Use o Tovira só pelo ícone da bandeja, sem a janela principal na barra de tarefas.</translation>
    </message>
    <message>
        <source>Run a different clock face on each connected display.</source>
        <translation>Use um mostrador diferente em cada tela conectada.</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Configurações…</translation>
    </message>
    <message>
        <source>Shows what location is used for</source>
        <translation>Mostra para que a localização é usada</translation>
    </message>
    <message>
        <source>Shows why top bar sync may be limited</source>
        <translation>Mostra por que a sincronização da barra superior pode estar limitada</translation>
    </message>
    <message>
        <source>Smoother Rolling Digits</source>
        <translation>Dígitos girando com mais suavidade</translation>
    </message>
    <message>
        <source>Surrounding displays dim while you edit so you can focus on the active screen.</source>
        <translation>As telas ao redor escurecem enquanto você edita, para você se concentrar na tela ativa.</translation>
    </message>
    <message>
        <source>Switch desktops, change wallpaper, or enter dark mode — each face catches up at once.</source>
        <translation>Troque de área de trabalho, de papel de parede ou entre no modo escuro — cada mostrador acompanha na hora.</translation>
    </message>
    <message>
        <source>Switch editing to this display</source>
        <translation>Passar a edição para esta tela</translation>
    </message>
    <message>
        <source>Sync information</source>
        <translation>Informações de sincronização</translation>
    </message>
    <message>
        <source>The Departure clock&apos;s split-flap colors are now customizable.</source>
        <translation>Agora as cores das palhetas do relógio Departure podem ser personalizadas.</translation>
    </message>
    <message>
        <source>The Tovira screensaver module could not be found.</source>
        <translation>Não foi possível encontrar o módulo de protetor de tela do Tovira.</translation>
    </message>
    <message>
        <source>To select Tovira:

1. Open XScreenSaver Settings
2. Choose Display Modes
3. Choose Tovira</source>
        <translation>Para selecionar o Tovira:

1. Abra os ajustes do XScreenSaver
2. Escolha Display Modes
3. Escolha Tovira</translation>
    </message>
    <message>
        <source>Tovira cannot change your desktop&apos;s top bar. Whether it draws a background is set in the desktop&apos;s own panel settings.</source>
        <translation>O Tovira não pode alterar a barra superior da sua área de trabalho. Se ela desenha um fundo é definido nas configurações do painel da própria área de trabalho.</translation>
    </message>
    <message>
        <source>Tovira checks the wallpaper only when it actually changes — calmer background work.</source>
        <translation>O Tovira só verifica o papel de parede quando ele realmente muda — menos trabalho em segundo plano.</translation>
    </message>
    <message>
        <source>Tovira is installed and selected as your screen saver.</source>
        <translation>O Tovira está instalado e selecionado como seu protetor de tela.</translation>
    </message>
    <message>
        <source>Tovira is installed but XScreenSaver Settings could not be opened. Start XScreenSaver Settings, then choose Tovira in the list of screen savers.</source>
        <translation>O Tovira está instalado, mas não foi possível abrir os ajustes do XScreenSaver. Abra os ajustes do XScreenSaver e escolha o Tovira na lista de protetores de tela.</translation>
    </message>
    <message>
        <source>Tovira is installed but could not be auto-selected. Open XScreenSaver Settings, then choose Tovira in the list of screen savers.</source>
        <translation>O Tovira está instalado, mas não foi possível selecioná-lo automaticamente. Abra os ajustes do XScreenSaver e escolha o Tovira na lista de protetores de tela.</translation>
    </message>
    <message>
        <source>Tovira is installed, but it could not be selected as your screen saver.</source>
        <translation>O Tovira está instalado, mas não foi possível selecioná-lo como seu protetor de tela.</translation>
    </message>
    <message>
        <source>Tovira turns your desktop into something worth looking at. Pick a face, choose a color, and let time take over. No widgets, no clutter — just your wallpaper, quietly keeping time.</source>
        <translation>O Tovira transforma sua área de trabalho em algo que vale a pena olhar. Escolha um mostrador e uma cor, e deixe o tempo fazer o resto. Sem widgets, sem bagunça — só o seu papel de parede, marcando as horas em silêncio.</translation>
    </message>
    <message>
        <source>Tovira uses your location for weather and astronomical data in complications, the dynamic sky wallpaper, and weather-enabled clock faces.</source>
        <translation>O Tovira usa sua localização para os dados de clima e astronômicos das complicações, do papel de parede de céu dinâmico e dos mostradores com clima.</translation>
    </message>
    <message>
        <source>Turn off the seconds display on any clock face for a cleaner look.</source>
        <translation>Desative os segundos em qualquer mostrador para um visual mais limpo.</translation>
    </message>
    <message>
        <source>XScreenSaver Settings didn&apos;t open. Start it to preview Tovira under Display Modes.</source>
        <translation>Os ajustes do XScreenSaver não abriram. Abra-os para visualizar o Tovira em Display Modes.</translation>
    </message>
    <message>
        <source>XScreenSaver Settings is open, with Tovira chosen under Display Modes.</source>
        <translation>Os ajustes do XScreenSaver estão abertos, com o Tovira escolhido em Display Modes.</translation>
    </message>
    <message>
        <source>XScreenSaver Settings is open. To select Tovira there:

1. Choose Display Modes
2. Choose Tovira</source>
        <translation>Os ajustes do XScreenSaver estão abertos. Para selecionar o Tovira ali:

1. Escolha Display Modes
2. Escolha Tovira</translation>
    </message>
    <message>
        <source>Your desktop&apos;s top bar can draw a background of its own over the clock. Where the bar is transparent, the clock face shows through seamlessly.</source>
        <translation>A barra superior da sua área de trabalho pode desenhar um fundo próprio sobre o relógio. Onde a barra é transparente, o mostrador aparece sem interrupções.</translation>
    </message>
    <message>
        <source>Your saved clock faces</source>
        <translation>Seus mostradores salvos</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Contato</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 could not be read as a settings file (it is no regular file of yours, or it is larger than 1 MiB), so it was not updated. Move it aside, then set up the screen saver again.</source>
        <translation>O Tovira foi copiado, mas o XScreenSaver ainda não o lista: não foi possível ler %1 como arquivo de configurações (não é um arquivo comum seu ou tem mais de 1 MiB), então ele não foi alterado. Mova-o para outro lugar e configure o protetor de tela de novo.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 could not be saved. Check the free space and the permissions of its folder, then set up the screen saver again.</source>
        <translation>O Tovira foi copiado, mas o XScreenSaver ainda não o lista: não foi possível salvar %1. Verifique o espaço livre e as permissões da pasta e configure o protetor de tela de novo.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 is not an XScreenSaver settings file, so it was not updated. Move that file aside (XScreenSaver starts a new one), then set up the screen saver again.</source>
        <translation>O Tovira foi copiado, mas o XScreenSaver ainda não o lista: %1 não é um arquivo de configurações do XScreenSaver, então ele não foi alterado. Mova esse arquivo para outro lugar (o XScreenSaver cria um novo) e configure o protetor de tela de novo.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 is read-only, so it was not updated. Allow writing to it (chmod u+w), then set up the screen saver again.</source>
        <translation>O Tovira foi copiado, mas o XScreenSaver ainda não o lista: %1 é somente leitura, então ele não foi alterado. Permita a gravação (chmod u+w) e configure o protetor de tela de novo.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: the folder it was copied to holds a line break or another control character, which %1 cannot hold, so the file was not updated. Set XDG_DATA_HOME to a folder without one, then set up the screen saver again.</source>
        <translation>O Tovira foi copiado, mas o XScreenSaver ainda não o lista: a pasta para onde ele foi copiado contém uma quebra de linha ou outro caractere de controle que %1 não aceita, então o arquivo não foi alterado. Defina XDG_DATA_HOME como uma pasta sem eles e configure o protetor de tela de novo.</translation>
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
