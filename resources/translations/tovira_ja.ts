<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Tovira</name>
    <message>
        <source>Tovira Screen Saver</source>
        <translation>Tovira スクリーンセーバ</translation>
    </message>
    <message>
        <source>Clock Face</source>
        <translation>文字盤</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>時刻の形式</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Hide Seconds</source>
        <translation>秒を隠す</translation>
    </message>
    <message>
        <source>Power saving mode</source>
        <translation>省電力モード</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>パレット</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>単色</translation>
    </message>
    <message>
        <source>Animated Gradient</source>
        <translation>アニメーショングラデーション</translation>
    </message>
    <message>
        <source>Fluid Gradient</source>
        <translation>流れるグラデーション</translation>
    </message>
    <message>
        <source>Sky Dynamic</source>
        <translation>ダイナミックな空</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Time in classic typography with a daily quote</source>
        <translation>クラシックな書体の時刻と日替わりの名言</translation>
    </message>
    <message>
        <source>Serif</source>
        <translation>セリフ</translation>
    </message>
    <message>
        <source>Quote</source>
        <translation>名言</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>アナログ</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>データ</translation>
    </message>
    <message>
        <source>Abstract</source>
        <translation>抽象</translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation>マトリクス</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>スペクトル</translation>
    </message>
    <message>
        <source>Digit-driven layouts</source>
        <translation>数字が主役のレイアウト</translation>
    </message>
    <message>
        <source>Classic hands</source>
        <translation>クラシックな針</translation>
    </message>
    <message>
        <source>Information-rich faces</source>
        <translation>情報豊かな文字盤</translation>
    </message>
    <message>
        <source>Shapes &amp; motion</source>
        <translation>形と動き</translation>
    </message>
    <message>
        <source>Grid &amp; pixel displays</source>
        <translation>グリッドとピクセル</translation>
    </message>
    <message>
        <source>Time-mapped color</source>
        <translation>時間で変わる色</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>気温</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>風</translation>
    </message>
    <message>
        <source>Conditions</source>
        <translation>天気</translation>
    </message>
    <message>
        <source>Cond. Icon</source>
        <translation>天気アイコン</translation>
    </message>
    <message>
        <source>Condition Icon</source>
        <translation>天気アイコン</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>概要</translation>
    </message>
    <message>
        <source>Temp + Wind</source>
        <translation>気温＋風</translation>
    </message>
    <message>
        <source>Temp + Cond.</source>
        <translation>気温＋天気</translation>
    </message>
    <message>
        <source>Temp + Conditions</source>
        <translation>気温＋天気</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Full Date</source>
        <translation>完全な日付</translation>
    </message>
    <message>
        <source>Date (Full)</source>
        <translation>日付（完全）</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>曜日</translation>
    </message>
    <message>
        <source>Compact Date</source>
        <translation>短い日付</translation>
    </message>
    <message>
        <source>Date Compact</source>
        <translation>日付（短縮）</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>週</translation>
    </message>
    <message>
        <source>Week Number</source>
        <translation>週番号</translation>
    </message>
    <message>
        <source>Fri 26</source>
        <translation>26日(金)</translation>
    </message>
    <message>
        <source>Weekday + Day</source>
        <translation>曜日＋日</translation>
    </message>
    <message>
        <source>Fr 26</source>
        <translation>金 26</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Numeric Date</source>
        <translation>数字の日付</translation>
    </message>
    <message>
        <source>Numeric Date (Full)</source>
        <translation>数字の日付（完全）</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>バッテリー</translation>
    </message>
    <message>
        <source>Charging / Batt.</source>
        <translation>充電中／バッテリー</translation>
    </message>
    <message>
        <source>Status + Battery</source>
        <translation>状態＋バッテリー</translation>
    </message>
    <message>
        <source>Playing Now</source>
        <translation>再生中</translation>
    </message>
    <message>
        <source>Not Playing</source>
        <translation>再生していません</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>ライブ</translation>
    </message>
    <message>
        <source>Moon</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Lunar Phase</source>
        <translation>月相</translation>
    </message>
    <message>
        <source>Rise + Set</source>
        <translation>日の出＋日の入り</translation>
    </message>
    <message>
        <source>Sunrise + Sunset</source>
        <translation>日の出＋日の入り</translation>
    </message>
    <message>
        <source>Sunrise</source>
        <translation>日の出</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>日の入り</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>天気</translation>
    </message>
    <message>
        <source>Date &amp; Calendar</source>
        <translation>日付とカレンダー</translation>
    </message>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>メディア</translation>
    </message>
    <message>
        <source>Astronomy</source>
        <translation>天文</translation>
    </message>
    <message>
        <source>New Moon</source>
        <translation>新月</translation>
    </message>
    <message>
        <source>Waxing Crescent</source>
        <translation>三日月</translation>
    </message>
    <message>
        <source>First Quarter</source>
        <translation>上弦の月</translation>
    </message>
    <message>
        <source>Waxing Gibbous</source>
        <translation>十三夜月</translation>
    </message>
    <message>
        <source>Full Moon</source>
        <translation>満月</translation>
    </message>
    <message>
        <source>Waning Gibbous</source>
        <translation>寝待月</translation>
    </message>
    <message>
        <source>Last Quarter</source>
        <translation>下弦の月</translation>
    </message>
    <message>
        <source>Waning Crescent</source>
        <translation>有明月</translation>
    </message>
    <message>
        <source>Conditions unavailable</source>
        <translation>天気情報なし</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>晴れ</translation>
    </message>
    <message>
        <source>Partly cloudy</source>
        <translation>晴れ時々曇り</translation>
    </message>
    <message>
        <source>Overcast</source>
        <translation>曇り</translation>
    </message>
    <message>
        <source>Fog</source>
        <translation>霧</translation>
    </message>
    <message>
        <source>Drizzle</source>
        <translation>霧雨</translation>
    </message>
    <message>
        <source>Freezing drizzle</source>
        <translation>着氷性の霧雨</translation>
    </message>
    <message>
        <source>Rain</source>
        <translation>雨</translation>
    </message>
    <message>
        <source>Freezing rain</source>
        <translation>着氷性の雨</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>雪</translation>
    </message>
    <message>
        <source>Showers</source>
        <translation>にわか雨</translation>
    </message>
    <message>
        <source>Snow showers</source>
        <translation>にわか雪</translation>
    </message>
    <message>
        <source>Thunderstorm</source>
        <translation>雷雨</translation>
    </message>
    <message>
        <source>Storm</source>
        <translation>嵐</translation>
    </message>
    <message>
        <source>Charging</source>
        <translation>充電中</translation>
    </message>
    <message>
        <source>Analog dial with animated graduations</source>
        <translation>目盛りが動くアナログ文字盤</translation>
    </message>
    <message>
        <source>Animated</source>
        <translation>アニメーション</translation>
    </message>
    <message>
        <source>Three hands, no dial, pure simplicity</source>
        <translation>3本の針だけ、文字盤なし、純粋なシンプルさ</translation>
    </message>
    <message>
        <source>Retro 5×7 pixel digits</source>
        <translation>レトロな5×7ピクセル数字</translation>
    </message>
    <message>
        <source>Pixel art</source>
        <translation>ピクセルアート</translation>
    </message>
    <message>
        <source>Retro seven-segment LCD display</source>
        <translation>レトロな7セグメント液晶表示</translation>
    </message>
    <message>
        <source>LCD</source>
        <translation>LCD</translation>
    </message>
    <message>
        <source>Retro</source>
        <translation>レトロ</translation>
    </message>
    <message>
        <source>A letter grid that spells the time in words</source>
        <translation>時刻を言葉でつづる文字のグリッド</translation>
    </message>
    <message>
        <source>Word clock</source>
        <translation>ワードクロック</translation>
    </message>
    <message>
        <source>Hours, minutes, and seconds encoded in binary</source>
        <translation>時・分・秒を2進数で表示</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>2進数</translation>
    </message>
    <message>
        <source>Each minute lights a square in the grid</source>
        <translation>1分ごとにグリッドのマスが1つ点灯</translation>
    </message>
    <message>
        <source>Dot matrix</source>
        <translation>ドットマトリクス</translation>
    </message>
    <message>
        <source>Change Complication</source>
        <translation>コンプリケーションを変更</translation>
    </message>
    <message>
        <source>Short Date</source>
        <translation>短い日付</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Live weather and time, side by side</source>
        <translation>ライブの天気と時刻を並べて表示</translation>
    </message>
    <message>
        <source>Live data</source>
        <translation>ライブデータ</translation>
    </message>
    <message>
        <source>Weather Summary</source>
        <translation>天気の概要</translation>
    </message>
    <message>
        <source>Giant stacked numerals that fill the screen</source>
        <translation>画面いっぱいに積み重なる巨大な数字</translation>
    </message>
    <message>
        <source>Oversized</source>
        <translation>特大</translation>
    </message>
    <message>
        <source>A sweep hand circling a ring each minute</source>
        <translation>毎分リングを一周するスイープ針</translation>
    </message>
    <message>
        <source>Sweep</source>
        <translation>スイープ</translation>
    </message>
    <message>
        <source>Concentric arcs that fill as time passes</source>
        <translation>時の経過とともに満ちていく同心円の弧</translation>
    </message>
    <message>
        <source>Arcs</source>
        <translation>円弧</translation>
    </message>
    <message>
        <source>The day as a decimal from 0 to 1,000</source>
        <translation>1日を0から1,000までの10進数で</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>10進数</translation>
    </message>
    <message>
        <source>Real-time moon phase with date and time</source>
        <translation>日付と時刻とともにリアルタイムの月相</translation>
    </message>
    <message>
        <source>Lunar</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Left-aligned digits, station-board style</source>
        <translation>駅の発車標風の左揃えの数字</translation>
    </message>
    <message>
        <source>Monospace</source>
        <translation>等幅</translation>
    </message>
    <message>
        <source>Large industrial-style digits</source>
        <translation>大きなインダストリアル風の数字</translation>
    </message>
    <message>
        <source>Stencil</source>
        <translation>ステンシル</translation>
    </message>
    <message>
        <source>Rotating digits, mechanical counter style</source>
        <translation>機械式カウンターのように回転する数字</translation>
    </message>
    <message>
        <source>Mechanical</source>
        <translation>メカニカル</translation>
    </message>
    <message>
        <source>Time, weather, and battery as a live code block</source>
        <translation>時刻、天気、バッテリーをライブのコードブロックで</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>コード</translation>
    </message>
    <message>
        <source>A color generated from the current time</source>
        <translation>現在時刻から生成される色</translation>
    </message>
    <message>
        <source>Dot columns that fill as the minutes pass</source>
        <translation>分が進むにつれて埋まるドットの列</translation>
    </message>
    <message>
        <source>Dot grid</source>
        <translation>ドットグリッド</translation>
    </message>
    <message>
        <source>A dot-matrix hourglass that drains in real time</source>
        <translation>リアルタイムで落ちるドットの砂時計</translation>
    </message>
    <message>
        <source>Hourglass</source>
        <translation>砂時計</translation>
    </message>
    <message>
        <source>Currently editing</source>
        <translation>編集中</translation>
    </message>
    <message>
        <source>Open Tovira</source>
        <translation>Toviraを開く</translation>
    </message>
    <message>
        <source>Exit edit mode</source>
        <translation>編集モードを終了</translation>
    </message>
    <message>
        <source>Reset Position</source>
        <translation>位置をリセット</translation>
    </message>
    <message>
        <source>Reset Size</source>
        <translation>サイズをリセット</translation>
    </message>
    <message>
        <source>Keyboard shortcut: %1</source>
        <translation>キーボードショートカット: %1</translation>
    </message>
    <message>
        <source>Gradient angle</source>
        <translation>グラデーションの角度</translation>
    </message>
    <message>
        <source>%1 degrees</source>
        <translation>%1度</translation>
    </message>
    <message>
        <source>Uses your current desktop wallpaper directly.</source>
        <translation>現在のデスクトップの壁紙をそのまま使用します。</translation>
    </message>
    <message>
        <source>Matches clock colors to your current desktop wallpaper.</source>
        <translation>時計の色を現在のデスクトップの壁紙に合わせます。</translation>
    </message>
    <message>
        <source>Wallpaper data stays on your computer.</source>
        <translation>壁紙のデータはこのコンピュータの外に出ません。</translation>
    </message>
    <message>
        <source>Will override per-face background color customizations</source>
        <translation>文字盤ごとにカスタマイズした背景色を上書きします</translation>
    </message>
    <message>
        <source>Will override per-face clock color customizations</source>
        <translation>文字盤ごとにカスタマイズした時計の色を上書きします</translation>
    </message>
    <message>
        <source>Clock Color</source>
        <translation>時計の色</translation>
    </message>
    <message>
        <source>Flap Color</source>
        <translation>フラップの色</translation>
    </message>
    <message>
        <source>Complications</source>
        <translation>コンプリケーション</translation>
    </message>
    <message>
        <source>Move &amp; Resize</source>
        <translation>移動とサイズ変更</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Display Seconds</source>
        <translation>秒を表示</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景色</translation>
    </message>
    <message>
        <source>Show desktop wallpaper</source>
        <translation>デスクトップピクチャを表示</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>ダイナミック</translation>
    </message>
    <message>
        <source>Changes with time of day</source>
        <translation>時間帯に合わせて変化</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>グラデーション</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>カラー</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>透明</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>End</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Copy Color</source>
        <translation>カラーをコピー</translation>
    </message>
    <message>
        <source>Copy Start Color</source>
        <translation>開始カラーをコピー</translation>
    </message>
    <message>
        <source>Copy End Color</source>
        <translation>終了カラーをコピー</translation>
    </message>
    <message>
        <source>Background %1</source>
        <translation>背景 %1</translation>
        <source>About</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>What's New</source>
        <translation>新機能</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>チュートリアル</translation>
    </message>
    <message>
        <source>View release notes</source>
        <translation>リリースノートを表示</translation>
    </message>
    <message>
        <source>Relaunch onboarding tutorial</source>
        <translation>導入チュートリアルを再表示</translation>
    </message>
    <message>
        <source>Update (v%1)</source>
        <translation>アップデート (v%1)</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>アップデートがあります</translation>
    </message>
    <message>
        <source>Install update v%1</source>
        <translation>アップデート v%1 をインストール</translation>
    </message>
    <message>
        <source>Search faces…</source>
        <translation>文字盤を検索…</translation>
    </message>
    <message>
        <source>Search clock faces</source>
        <translation>時計の文字盤を検索</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>検索をクリア</translation>
    </message>
    <message>
        <source>Apply to</source>
        <translation>適用先</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>グローバル</translation>
    </message>
    <message>
        <source>Display %1 - %2</source>
        <translation>ディスプレイ %1 - %2</translation>
        <source>Display Tovira on Screen</source>
        <translation>Tovira を画面に表示</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Show in Dock</source>
        <translation>Dock に表示</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>ログイン時に起動</translation>
    </message>
    <message>
        <source>Update available (v%1)</source>
        <translation>アップデートがあります（v%1）</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>Open App</source>
        <translation>アプリを開く</translation>
    </message>
    <message>
        <source>Active Face</source>
        <translation>使用中の文字盤</translation>
    </message>
    <message>
        <source>Edit face</source>
        <translation>文字盤を編集</translation>
    </message>
    <message>
        <source>Previous Face</source>
        <translation>前の文字盤</translation>
    </message>
    <message>
        <source>Next Face</source>
        <translation>次の文字盤</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>検索…</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>%1を編集</translation>
    </message>
    <message>
        <source>CPU usage of Tovira</source>
        <translation>Tovira の CPU 使用率</translation>
    </message>
    <message>
        <source>Memory used by Tovira</source>
        <translation>Tovira が使用しているメモリ</translation>
    </message>
    <message>
        <source>Energy impact based on CPU wakes per second</source>
        <translation>1 秒あたりの CPU ウェイクに基づくエネルギー影響</translation>
    </message>
    <message>
        <source>Quit Tovira</source>
        <translation>Tovira を終了</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Very High</source>
        <translation>非常に高い</translation>
    </message>
    <message>
        <source>Time, units, language &amp; startup</source>
        <translation>時刻、単位、言語、起動</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>カラー</translation>
    </message>
    <message>
        <source>Solid, gradient, dynamic &amp; custom</source>
        <translation>単色、グラデーション、ダイナミック、カスタム</translation>
    </message>
    <message>
        <source>Top bar sync</source>
        <translation>トップバー同期</translation>
    </message>
    <message>
        <source>Match the menu bar with the wallpaper</source>
        <translation>メニューバーを壁紙に合わせる</translation>
    </message>
    <message>
        <source>Location services</source>
        <translation>位置情報サービス</translation>
    </message>
    <message>
        <source>Weather, sky &amp; astronomical data</source>
        <translation>天気、空、天文データ</translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation>スクリーンセーバー</translation>
    </message>
    <message>
        <source>Use Tovira as a screensaver</source>
        <translation>Tovira をスクリーンセーバーとして使う</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>エネルギー</translation>
    </message>
    <message>
        <source>Optimization &amp; display protection</source>
        <translation>最適化とディスプレイ保護</translation>
    </message>
    <message>
        <source>Reset position, size &amp; colors</source>
        <translation>位置、サイズ、カラーをリセット</translation>
    </message>
    <message>
        <source>Leave a Review</source>
        <translation>レビューを書く</translation>
    </message>
    <message>
        <source>Report a Bug</source>
        <translation>バグを報告</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>アップデートを確認</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Clock Language</source>
        <translation>時計の言語</translation>
    </message>
    <message>
        <source>Pause when hidden</source>
        <translation>隠れているときは一時停止</translation>
    </message>
    <message>
        <source>Burn-in protection</source>
        <translation>焼き付き防止</translation>
        <source>Content color %1</source>
        <translation>コンテンツの色 %1</translation>
    </message>
    <message>
        <source>Content color Custom</source>
        <translation>コンテンツの色 カスタム</translation>
    </message>
    <message>
        <source>Custom content color</source>
        <translation>カスタムのコンテンツの色</translation>
    </message>
    <message>
        <source>Adapts to background color</source>
        <translation>背景色に自動で合わせます</translation>
    </message>
    <message>
        <source>Click a complication slot on the clock to edit it.</source>
        <translation>時計のコンプリケーション枠をクリックして編集します。</translation>
        <source>Authorized</source>
        <translation>許可済み</translation>
    </message>
    <message>
        <source>Not Authorized</source>
        <translation>未許可</translation>
    </message>
    <message>
        <source>Location Settings</source>
        <translation>位置情報の設定</translation>
    </message>
    <message>
        <source>Grant Access</source>
        <translation>アクセスを許可</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>インストール済み</translation>
    </message>
    <message>
        <source>Not installed</source>
        <translation>未インストール</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>インストール</translation>
    </message>
    <message>
        <source>Reinstall</source>
        <translation>再インストール</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>設定を開く</translation>
    </message>
    <message>
        <source>Screen Saver Setup</source>
        <translation>スクリーンセーバーの設定</translation>
    </message>
    <message>
        <source>Screen Saver Installed</source>
        <translation>スクリーンセーバーをインストールしました</translation>
    </message>
    <message>
        <source>In XScreenSaver Settings › Display Modes, find Tovira in the list.</source>
        <translation>XScreenSaver の設定 › Display Modes の一覧で Tovira を探してください。</translation>
    </message>
    <message>
        <source>Installing… This may take a moment.</source>
        <translation>インストール中… しばらくお待ちください。</translation>
    </message>
    <message>
        <source>Installed — select Tovira in XScreenSaver Settings to finish.</source>
        <translation>インストール済み — XScreenSaver の設定で Tovira を選択して完了します。</translation>
    </message>
    <message>
        <source>Not installed yet — click the button above to get started.</source>
        <translation>未インストール — 上のボタンをクリックして始めましょう。</translation>
    </message>
    <message>
        <source>Reinstalling Screen Saver…</source>
        <translation>スクリーンセーバーを再インストール中…</translation>
    </message>
    <message>
        <source>Installing Screen Saver…</source>
        <translation>スクリーンセーバーをインストール中…</translation>
    </message>
    <message>
        <source>Reinstall Screen Saver</source>
        <translation>スクリーンセーバーを再インストール</translation>
    </message>
    <message>
        <source>Install Screen Saver</source>
        <translation>スクリーンセーバーをインストール</translation>
    </message>
    <message>
        <source>What's New in version %1</source>
        <translation>バージョン %1 の新機能</translation>
    </message>
    <message>
        <source>Close What's New</source>
        <translation>新機能を閉じる</translation>
    </message>
    <message>
        <source>Dismisses release notes</source>
        <translation>リリースノートを閉じます</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>続ける</translation>
    </message>
    <message>
        <source>About Tovira</source>
        <translation>Tovira について</translation>
    </message>
    <message>
        <source>Close About</source>
        <translation>情報を閉じる</translation>
    </message>
    <message>
        <source>Dismisses the About panel</source>
        <translation>情報パネルを閉じます</translation>
    </message>
    <message>
        <source>Beautiful clock faces, right on your wallpaper.</source>
        <translation>美しい時計を、壁紙の上に。</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>プライバシーポリシー</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>利用規約</translation>
    </message>
    <message>
        <source>Override Per-Face Colors</source>
        <translation>文字盤ごとのカラーを上書き</translation>
    </message>
    <message>
        <source>Some watch faces have custom color settings. Changing the color here will override all per-face color customizations.</source>
        <translation>一部の文字盤には独自のカラー設定があります。ここでカラーを変更すると、文字盤ごとのカラー設定がすべて上書きされます。</translation>
    </message>
    <message>
        <source>Don&apos;t ask again</source>
        <translation>今後確認しない</translation>
    </message>
    <message>
        <source>Override</source>
        <translation>上書き</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Reset All Backgrounds</source>
        <translation>すべての背景をリセット</translation>
    </message>
    <message>
        <source>Reset All Clock Colors</source>
        <translation>すべての時計のカラーをリセット</translation>
    </message>
    <message>
        <source>Reset All Flap Colors</source>
        <translation>すべてのフラップのカラーをリセット</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>すべてリセット</translation>
    </message>
    <message>
        <source>This will reset the clock position, size, background and clock colors to their defaults.</source>
        <translation>時計の位置、サイズ、背景、時計のカラーがデフォルトに戻ります。</translation>
        <source>%lld Clock Faces</source>
        <translation>%lld種類の文字盤</translation>
    </message>
    <message>
        <source>Turn your desktop into a living clock.</source>
        <translation>デスクトップを生きた時計に。</translation>
    </message>
    <message>
        <source>Faces that scale from one display to many</source>
        <translation>1台から複数のディスプレイまで対応する文字盤</translation>
    </message>
    <message>
        <source>Make It Yours</source>
        <translation>自分好みに</translation>
    </message>
    <message>
        <source>Customize every detail</source>
        <translation>細部までカスタマイズ</translation>
    </message>
    <message>
        <source>Menu Bar Match</source>
        <translation>メニューバーに合わせる</translation>
    </message>
    <message>
        <source>Let the clock face extend behind the menu bar</source>
        <translation>文字盤をメニューバーの背後まで広げます</translation>
    </message>
    <message>
        <source>Use Tovira as your screen saver</source>
        <translation>Tovira をスクリーンセーバーとして使う</translation>
    </message>
    <message>
        <source>Designed to Respect</source>
        <translation>あなたを尊重する設計</translation>
    </message>
    <message>
        <source>Your battery and your data</source>
        <translation>バッテリーとデータを守ります</translation>
    </message>
    <message>
        <source>You're All Set</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <source>One last thing before you go</source>
        <translation>最後にもうひとつ</translation>
    </message>
    <message>
        <source>Live wallpaper preview</source>
        <translation>ライブ壁紙のプレビュー</translation>
    </message>
    <message>
        <source>Screen Saver</source>
        <translation>スクリーンセーバー</translation>
    </message>
    <message>
        <source>From minimal analog to word clocks, pixel matrices, and more.</source>
        <translation>ミニマルなアナログから、ワードクロック、ピクセルマトリクスまで。</translation>
    </message>
    <message>
        <source>Fully Customizable</source>
        <translation>自由にカスタマイズ</translation>
    </message>
    <message>
        <source>Gradients, solid colors, and dynamic sky palettes that follow the sun.</source>
        <translation>グラデーション、単色、太陽に合わせて変わるダイナミックな空のパレット。</translation>
    </message>
    <message>
        <source>Live Wallpaper</source>
        <translation>ライブ壁紙</translation>
    </message>
    <message>
        <source>Your desktop becomes a real clock — works on every display.</source>
        <translation>デスクトップが本物の時計に。すべてのディスプレイで動作します。</translation>
    </message>
    <message>
        <source>Numeric &amp; Analog</source>
        <translation>デジタルとアナログ</translation>
    </message>
    <message>
        <source>Classic styles from minimal digits to traditional hands.</source>
        <translation>ミニマルな数字から伝統的な針まで、クラシックなスタイル。</translation>
    </message>
    <message>
        <source>Per-Monitor Faces</source>
        <translation>ディスプレイごとの文字盤</translation>
    </message>
    <message>
        <source>Assign a different clock face to each connected display.</source>
        <translation>接続した各ディスプレイに別々の文字盤を割り当てられます。</translation>
    </message>
    <message>
        <source>Prose &amp; Data</source>
        <translation>言葉とデータ</translation>
    </message>
    <message>
        <source>Readable word-based and information-rich faces.</source>
        <translation>読みやすい言葉の文字盤と情報豊かな文字盤。</translation>
    </message>
    <message>
        <source>Gradients</source>
        <translation>グラデーション</translation>
    </message>
    <message>
        <source>Smooth blends that shift across your screen.</source>
        <translation>画面全体に広がるなめらかなブレンド。</translation>
    </message>
    <message>
        <source>Dynamic Sky</source>
        <translation>ダイナミックな空</translation>
    </message>
    <message>
        <source>Gradients that follow the sun throughout the day.</source>
        <translation>一日を通して太陽に合わせて変わるグラデーション。</translation>
    </message>
    <message>
        <source>Fine-tune your exact solid or gradient palette.</source>
        <translation>単色やグラデーションのパレットを細かく調整できます。</translation>
    </message>
    <message>
        <source>Why?</source>
        <translation>なぜ？</translation>
    </message>
    <message>
        <source>macOS draws a translucent bar over the menu bar. Turning it off lets the clock face show through seamlessly.</source>
        <translation>macOS はメニューバーに半透明のバーを描きます。オフにすると文字盤が途切れなく見えます。</translation>
    </message>
    <message>
        <source>One Setting</source>
        <translation>設定はひとつだけ</translation>
    </message>
    <message>
        <source>Press the button below, then disable </source>
        <translation>下のボタンを押して、次をオフにします：</translation>
    </message>
    <message>
        <source>Show menu bar background</source>
        <translation>メニューバーの背景を表示</translation>
    </message>
    <message>
        <source>Open Menu Bar Settings</source>
        <translation>メニューバー設定を開く</translation>
    </message>
    <message>
        <source>Already configured — you're all set.</source>
        <translation>設定済みです。準備完了です。</translation>
    </message>
    <message>
        <source>One-Click Install</source>
        <translation>ワンクリックでインストール</translation>
    </message>
    <message>
        <source>Installs the screen saver and opens XScreenSaver Settings.</source>
        <translation>スクリーンセーバーをインストールし、XScreenSaver の設定を開きます。</translation>
    </message>
    <message>
        <source>Manual Step Required</source>
        <translation>手動での操作が必要です</translation>
    </message>
    <message>
        <source>Battery Friendly</source>
        <translation>バッテリーにやさしい</translation>
    </message>
    <message>
        <source>Renders only when your wallpaper needs to update.</source>
        <translation>壁紙の更新が必要なときだけ描画します。</translation>
    </message>
    <message>
        <source>Full Privacy</source>
        <translation>完全なプライバシー</translation>
    </message>
    <message>
        <source>No accounts, no tracking, no data collection.</source>
        <translation>アカウント不要、追跡なし、データ収集なし。</translation>
    </message>
    <message>
        <source>Start Tovira automatically when you log in.</source>
        <translation>ログイン時に Tovira を自動的に起動します。</translation>
    </message>
    <message>
        <source>You can change this later in Settings.</source>
        <translation>あとから設定で変更できます。</translation>
    </message>
    <message>
        <source>Skip tutorial</source>
        <translation>チュートリアルをスキップ</translation>
    </message>
    <message>
        <source>Step %lld</source>
        <translation>ステップ %lld</translation>
    </message>
    <message>
        <source>%lld of %lld</source>
        <translation>%lld / %lld</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Start Using Tovira</source>
        <translation>Tovira を使い始める</translation>
    </message>
    <message>
        <source>Tovira onboarding</source>
        <translation>Tovira の紹介</translation>
    </message>
</context>
</TS>
