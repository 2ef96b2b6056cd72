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
        <source>Match the menu bar with the wallpaper</source>
        <translation>Ajustar a barra de menus ao papel de parede</translation>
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
        <source>Menu Bar Match</source>
        <translation>Harmonia da barra de menus</translation>
    </message>
    <message>
        <source>Let the clock face extend behind the menu bar</source>
        <translation>Deixe o mostrador se estender atrás da barra de menus</translation>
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
        <source>macOS draws a translucent bar over the menu bar. Turning it off lets the clock face show through seamlessly.</source>
        <translation>O macOS desenha uma barra translúcida sobre a barra de menus. Desativá-la deixa o mostrador aparecer sem interrupções.</translation>
    </message>
    <message>
        <source>One Setting</source>
        <translation>Um só ajuste</translation>
    </message>
    <message>
        <source>Press the button below, then disable </source>
        <translation>Clique no botão abaixo e desative </translation>
    </message>
    <message>
        <source>Show menu bar background</source>
        <translation>Mostrar fundo da barra de menus</translation>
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
</context>
</TS>
