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
    </message>
    <message>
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
    </message>
    <message>
        <source>Display Tovira on Screen</source>
        <translation>Tovira を画面に表示</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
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
    </message>
    <message>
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
    </message>
    <message>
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
    </message>
    <message>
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
        <source>One Setting</source>
        <translation>設定はひとつだけ</translation>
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
    <message>
        <source> in your desktop&apos;s panel settings to sync colors.</source>
        <translation>をオフにすると、カラーが同期されます。</translation>
    </message>
    <message>
        <source> is off — colors are synced with the wallpaper.</source>
        <translation>はオフです — カラーは壁紙と同期しています。</translation>
    </message>
    <message>
        <source>Turn off </source>
        <translation>デスクトップのパネル設定で</translation>
    </message>
    <message>
        <source>Top bar background</source>
        <translation>トップバーの背景</translation>
    </message>
    <message>
        <source> to find </source>
        <translation> の一覧に </translation>
    </message>
    <message>
        <source>Go to </source>
        <translation>場所: </translation>
    </message>
    <message>
        <source>XScreenSaver Settings</source>
        <translation>XScreenSaver の設定</translation>
    </message>
    <message>
        <source>Display Modes</source>
        <translation>Display Modes</translation>
    </message>
    <message>
        <source>%1 category</source>
        <translation>%1 カテゴリ</translation>
    </message>
    <message>
        <source>%1 clock face</source>
        <translation>%1 文字盤</translation>
    </message>
    <message>
        <source>%1 faces</source>
        <translation>%1 個の文字盤</translation>
    </message>
    <message>
        <source>22 Clock Faces</source>
        <translation>22 種類の文字盤</translation>
    </message>
    <message>
        <source>A new complication that shows the currently playing song on your clock face.</source>
        <translation>再生中の曲を文字盤に表示する新しいコンプリケーション。</translation>
    </message>
    <message>
        <source>A redesigned face editor with background, color, complications, and layout tabs.</source>
        <translation>背景、カラー、コンプリケーション、レイアウトのタブを備えた、新しくなった文字盤エディタ。</translation>
    </message>
    <message>
        <source>A single shadow system brings consistent depth across every clock face.</source>
        <translation>ひとつのシャドウシステムで、すべての文字盤に統一された奥行きを。</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>使用中</translation>
    </message>
    <message>
        <source>Add %1 to favorites</source>
        <translation>%1 をお気に入りに追加</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>お気に入りに追加</translation>
    </message>
    <message>
        <source>Add weather, date, battery, and astronomy info to your clock faces.</source>
        <translation>天気、日付、バッテリー、天文情報を文字盤に追加できます。</translation>
    </message>
    <message>
        <source>Airport-style flip clock with rolling date</source>
        <translation>日付がめくれる空港風のフリップ時計</translation>
    </message>
    <message>
        <source>All</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>アクア</translation>
    </message>
    <message>
        <source>Berry</source>
        <translation>ベリー</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>ブラック</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>ブルー</translation>
    </message>
    <message>
        <source>Brighter hour dots and crisper labels across the dot matrix.</source>
        <translation>ドットマトリクス全体で、時のドットがより明るく、ラベルがより鮮明に。</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>ブラウン</translation>
    </message>
    <message>
        <source>Built with [Qt](https://www.qt.io). Segment displays by [DSEG](https://www.keshikan.net/fonts-e.html). Icons by [Lucide](https://lucide.dev). Weather data from [Open-Meteo](https://open-meteo.com). Now Playing via [MPRIS](https://specifications.freedesktop.org/mpris-spec/latest/). Inspired by clocks worth hanging on a wall.</source>
        <translation>[Qt](https://www.qt.io) で開発。セグメント表示は [DSEG](https://www.keshikan.net/fonts-e.html)、アイコンは [Lucide](https://lucide.dev)、天気データは [Open-Meteo](https://open-meteo.com)、再生中の情報は [MPRIS](https://specifications.freedesktop.org/mpris-spec/latest/) を利用しています。壁に掛けたくなる時計に着想を得ました。</translation>
    </message>
    <message>
        <source>Candy</source>
        <translation>キャンディ</translation>
    </message>
    <message>
        <source>Charcoal</source>
        <translation>チャコール</translation>
    </message>
    <message>
        <source>Clear Search</source>
        <translation>検索をクリア</translation>
    </message>
    <message>
        <source>Click the heart on any face to save it here</source>
        <translation>文字盤のハートをクリックすると、ここに保存されます</translation>
    </message>
    <message>
        <source>Click to continue editing here.</source>
        <translation>クリックすると、ここで編集を続けます。</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>ウインドウを閉じる</translation>
    </message>
    <message>
        <source>Collapsible sidebar, face filtering, and a refreshed browsing experience.</source>
        <translation>折りたためるサイドバー、文字盤の絞り込み、一新されたブラウズ体験。</translation>
    </message>
    <message>
        <source>Complication slots follow the face on resize, alignments tighten, hover labels stop flickering.</source>
        <translation>サイズ変更時もコンプリケーションの枠が文字盤に追従し、配置が整い、ホバー時のラベルのちらつきがなくなりました。</translation>
    </message>
    <message>
        <source>Contrast on Every Wallpaper</source>
        <translation>どんな壁紙でもくっきり</translation>
    </message>
    <message>
        <source>Coral</source>
        <translation>コーラル</translation>
    </message>
    <message>
        <source>Ctrl+O opens the app and Ctrl+E edits on the desktop; Ctrl+Alt+Right and Ctrl+Alt+Left change the face from anywhere.</source>
        <translation>Ctrl+O でアプリを開き、Ctrl+E でデスクトップ上で編集。Ctrl+Alt+→ と Ctrl+Alt+← はどこからでも文字盤を切り替えます。</translation>
    </message>
    <message>
        <source>Custom Colors</source>
        <translation>カスタムカラー</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>シアン</translation>
    </message>
    <message>
        <source>Departure Flap Colors</source>
        <translation>Departure のフラップカラー</translation>
    </message>
    <message>
        <source>Desktop Edit Mode</source>
        <translation>デスクトップ編集モード</translation>
    </message>
    <message>
        <source>Display your clock in English, French, German, Spanish, Japanese, or Korean.</source>
        <translation>時計を英語、フランス語、ドイツ語、スペイン語、日本語、韓国語で表示できます。</translation>
    </message>
    <message>
        <source>Double-click to apply</source>
        <translation>ダブルクリックで適用</translation>
    </message>
    <message>
        <source>Dynamic Sky Backgrounds</source>
        <translation>ダイナミックな空の背景</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Edit on Desktop</source>
        <translation>デスクトップで編集</translation>
    </message>
    <message>
        <source>Edit your clock directly on the desktop — move, resize, change backgrounds, and adjust colors live on your wallpaper.</source>
        <translation>デスクトップ上で時計を直接編集。移動、サイズ変更、背景の変更、カラー調整を壁紙の上でそのまま行えます。</translation>
    </message>
    <message>
        <source>Editor Polish</source>
        <translation>エディタの改良</translation>
    </message>
    <message>
        <source>Esc to dismiss, Ctrl+F to search, and context menus on face cards.</source>
        <translation>Esc で閉じる、Ctrl+F で検索、文字盤カードのコンテキストメニュー。</translation>
    </message>
    <message>
        <source>Faces stay legible on photos, gradients, moving wallpapers, and screen savers.</source>
        <translation>写真、グラデーション、動く壁紙、スクリーンセーバーの上でも文字盤が読みやすく。</translation>
    </message>
    <message>
        <source>Failed to install screensaver: %1</source>
        <translation>スクリーンセーバーをインストールできませんでした: %1</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>お気に入り</translation>
    </message>
    <message>
        <source>Filters clock faces by category</source>
        <translation>カテゴリで文字盤を絞り込みます</translation>
    </message>
    <message>
        <source>Flip clock</source>
        <translation>フリップ時計</translation>
    </message>
    <message>
        <source>Forest</source>
        <translation>フォレスト</translation>
    </message>
    <message>
        <source>Full Korean language support across the entire app.</source>
        <translation>アプリ全体で韓国語に完全対応。</translation>
    </message>
    <message>
        <source>Full Portuguese support across the app in two variants: Portuguese (Portugal) and Portuguese (Brazil).</source>
        <translation>アプリ全体でポルトガル語に完全対応。ポルトガル語（ポルトガル）とポルトガル語（ブラジル）の 2 種類。</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>ギャラリー</translation>
    </message>
    <message>
        <source>Gallery Redesign</source>
        <translation>ギャラリーを刷新</translation>
    </message>
    <message>
        <source>Global Shortcuts</source>
        <translation>グローバルショートカット</translation>
    </message>
    <message>
        <source>Grant location access to enable weather complications, the dynamic sky wallpaper, and astronomical data.</source>
        <translation>位置情報へのアクセスを許可すると、天気のコンプリケーション、ダイナミックな空の壁紙、天文データが使えるようになります。</translation>
    </message>
    <message>
        <source>Graphite</source>
        <translation>グラファイト</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>グリーン</translation>
    </message>
    <message>
        <source>Halftone Refresh</source>
        <translation>Halftone をリフレッシュ</translation>
    </message>
    <message>
        <source>Hide from Taskbar</source>
        <translation>タスクバーから隠す</translation>
    </message>
    <message>
        <source>If the screen saver options are not responsive, quit XScreenSaver Settings and relaunch it.</source>
        <translation>スクリーンセーバーのオプションが反応しない場合は、XScreenSaver の設定を終了してから再度開いてください。</translation>
    </message>
    <message>
        <source>If your top bar draws a background, make it transparent in your desktop&apos;s panel settings.</source>
        <translation>トップバーに背景がある場合は、デスクトップのパネル設定で透明にしてください。</translation>
    </message>
    <message>
        <source>panel settings</source>
        <translation>パネル設定</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>インディゴ</translation>
    </message>
    <message>
        <source>Instant Across Workspaces</source>
        <translation>すべてのワークスペースで即座に</translation>
    </message>
    <message>
        <source>Iris</source>
        <translation>アイリス</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>キーボードショートカット</translation>
    </message>
    <message>
        <source>Korean Localization</source>
        <translation>韓国語へのローカライズ</translation>
    </message>
    <message>
        <source>Let the clock face extend behind the top bar</source>
        <translation>文字盤をトップバーの背後まで広げる</translation>
    </message>
    <message>
        <source>Lighter on Your Computer</source>
        <translation>コンピュータへの負荷を軽く</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>ライム</translation>
    </message>
    <message>
        <source>Location information</source>
        <translation>位置情報について</translation>
    </message>
    <message>
        <source>Location is used for complications, the dynamic sky wallpaper, and weather data.</source>
        <translation>位置情報は、コンプリケーション、ダイナミックな空の壁紙、天気データに使われます。</translation>
    </message>
    <message>
        <source>Made with</source>
        <translation>心を込めて</translation>
    </message>
    <message>
        <source>by</source>
        <translation>制作:</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>マゼンタ</translation>
    </message>
    <message>
        <source>Match the top bar with the wallpaper</source>
        <translation>トップバーを壁紙に合わせる</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>ミッドナイト</translation>
    </message>
    <message>
        <source>Mint</source>
        <translation>ミント</translation>
    </message>
    <message>
        <source>Mist</source>
        <translation>ミスト</translation>
    </message>
    <message>
        <source>Multi-Display Dimming</source>
        <translation>マルチディスプレイの減光</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新規</translation>
    </message>
    <message>
        <source>new</source>
        <translation>新規</translation>
    </message>
    <message>
        <source>New Editor</source>
        <translation>新しいエディタ</translation>
    </message>
    <message>
        <source>Night</source>
        <translation>ナイト</translation>
    </message>
    <message>
        <source>No faces match &quot;%1&quot;</source>
        <translation>「%1」に一致する文字盤はありません</translation>
    </message>
    <message>
        <source>No favorites yet</source>
        <translation>お気に入りはまだありません</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>結果なし</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>未選択</translation>
    </message>
    <message>
        <source>Not synced</source>
        <translation>未同期</translation>
    </message>
    <message>
        <source>Now Playing</source>
        <translation>再生中</translation>
    </message>
    <message>
        <source>Numeric, analog, abstract, data-driven, spectrum, and matrix styles.</source>
        <translation>デジタル、アナログ、抽象、データ、スペクトル、マトリクスのスタイル。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ocean</source>
        <translation>オーシャン</translation>
    </message>
    <message>
        <source>On Clock, Phase, and Clima, only the digit that actually changes rolls.</source>
        <translation>Clock、Phase、Clima では、実際に変わる数字だけが回転します。</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>オレンジ</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>ペーパー</translation>
    </message>
    <message>
        <source>Pearl</source>
        <translation>パール</translation>
    </message>
    <message>
        <source>Per-Face Colors</source>
        <translation>文字盤ごとのカラー</translation>
    </message>
    <message>
        <source>Pick any solid color or gradient for your background and content.</source>
        <translation>背景とコンテンツに、好きな単色やグラデーションを選べます。</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>ピンク</translation>
    </message>
    <message>
        <source>Portuguese &amp; Brazilian Portuguese</source>
        <translation>ポルトガル語とブラジルポルトガル語</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>パープル</translation>
    </message>
    <message>
        <source>Quick settings, color palettes, and system info right from the tray icon.</source>
        <translation>クイック設定、カラーパレット、システム情報をトレイアイコンからすぐに。</translation>
    </message>
    <message>
        <source>Quick-reset buttons in every editor tab to restore default settings instantly.</source>
        <translation>エディタの各タブにクイックリセットボタンを追加し、すぐにデフォルト設定に戻せます。</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>レッド</translation>
    </message>
    <message>
        <source>Redesigned Menu</source>
        <translation>メニューを刷新</translation>
    </message>
    <message>
        <source>Refinements across the gallery, tray panel, and editor for a smoother experience.</source>
        <translation>ギャラリー、トレイパネル、エディタを磨き上げ、より快適な操作に。</translation>
    </message>
    <message>
        <source>Remove %1 from favorites</source>
        <translation>%1 をお気に入りから削除</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>お気に入りから削除</translation>
    </message>
    <message>
        <source>Reposition and scale your clock anywhere on screen.</source>
        <translation>時計を画面上の好きな場所に移動・拡大縮小できます。</translation>
    </message>
    <message>
        <source>Reset to Defaults</source>
        <translation>デフォルトにリセット</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>ローズ</translation>
    </message>
    <message>
        <source>Run Tovira from its tray icon alone by keeping the main window out of the taskbar.</source>
        <translation>メインウインドウをタスクバーに表示せず、トレイアイコンだけで Tovira を使えます。</translation>
    </message>
    <message>
        <source>Run a different clock face on each connected display.</source>
        <translation>接続したディスプレイごとに別の文字盤を表示できます。</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>選択中</translation>
    </message>
    <message>
        <source>Set a unique background and clock color for each face.</source>
        <translation>文字盤ごとに背景と時計の色を個別に設定できます。</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>設定…</translation>
    </message>
    <message>
        <source>Show in Taskbar</source>
        <translation>タスクバーに表示</translation>
    </message>
    <message>
        <source>Shows what location is used for</source>
        <translation>位置情報の用途を表示します</translation>
    </message>
    <message>
        <source>Shows why top bar sync may be limited</source>
        <translation>トップバー同期が制限される理由を表示します</translation>
    </message>
    <message>
        <source>Sky</source>
        <translation>空</translation>
    </message>
    <message>
        <source>Slate</source>
        <translation>スレート</translation>
    </message>
    <message>
        <source>Smoother Rolling Digits</source>
        <translation>なめらかに回転する数字</translation>
    </message>
    <message>
        <source>Surrounding displays dim while you edit so you can focus on the active screen.</source>
        <translation>編集中は周りのディスプレイが暗くなり、作業中の画面に集中できます。</translation>
    </message>
    <message>
        <source>Switch desktops, change wallpaper, or enter dark mode — each face catches up at once.</source>
        <translation>デスクトップの切り替え、壁紙の変更、ダークモードへの切り替えにも、文字盤がすぐに追従します。</translation>
    </message>
    <message>
        <source>Switch editing to this display</source>
        <translation>このディスプレイで編集する</translation>
    </message>
    <message>
        <source>Sync information</source>
        <translation>同期について</translation>
    </message>
    <message>
        <source>Synced</source>
        <translation>同期済み</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>ティール</translation>
    </message>
    <message>
        <source>The Departure clock&apos;s split-flap colors are now customizable.</source>
        <translation>Departure のフラップ表示の色をカスタマイズできるようになりました。</translation>
    </message>
    <message>
        <source>The Tovira screensaver module could not be found.</source>
        <translation>Tovira のスクリーンセーバーモジュールが見つかりませんでした。</translation>
    </message>
    <message>
        <source>To select Tovira:

1. Open XScreenSaver Settings
2. Choose Display Modes
3. Choose Tovira</source>
        <translation>Tovira を選択するには:

1. XScreenSaver の設定を開く
2. Display Modes を選ぶ
3. Tovira を選ぶ</translation>
    </message>
    <message>
        <source>Top Bar Match</source>
        <translation>トップバーに合わせる</translation>
    </message>
    <message>
        <source>Tovira Support</source>
        <translation>Tovira サポート</translation>
    </message>
    <message>
        <source>Tovira cannot change your desktop&apos;s top bar. Whether it draws a background is set in the desktop&apos;s own panel settings.</source>
        <translation>Tovira はデスクトップのトップバーを変更できません。背景を描くかどうかは、デスクトップ自体のパネル設定で決まります。</translation>
    </message>
    <message>
        <source>Tovira checks the wallpaper only when it actually changes — calmer background work.</source>
        <translation>Tovira は壁紙が実際に変わったときだけ確認するため、バックグラウンドの処理が穏やかになりました。</translation>
    </message>
    <message>
        <source>Tovira is installed and selected as your screen saver.</source>
        <translation>Tovira をインストールし、スクリーンセーバーとして選択しました。</translation>
    </message>
    <message>
        <source>Tovira is installed but XScreenSaver Settings could not be opened. Start XScreenSaver Settings, then choose Tovira in the list of screen savers.</source>
        <translation>Tovira はインストールされましたが、XScreenSaver の設定を開けませんでした。XScreenSaver の設定を起動し、スクリーンセーバーの一覧から Tovira を選んでください。</translation>
    </message>
    <message>
        <source>Tovira is installed but could not be auto-selected. Open XScreenSaver Settings, then choose Tovira in the list of screen savers.</source>
        <translation>Tovira はインストールされましたが、自動で選択できませんでした。XScreenSaver の設定を開き、スクリーンセーバーの一覧から Tovira を選んでください。</translation>
    </message>
    <message>
        <source>Tovira is installed, but it could not be selected as your screen saver.</source>
        <translation>Tovira はインストールされましたが、スクリーンセーバーとして選択できませんでした。</translation>
    </message>
    <message>
        <source>Tovira turns your desktop into something worth looking at. Pick a face, choose a color, and let time take over. No widgets, no clutter — just your wallpaper, quietly keeping time.</source>
        <translation>Tovira は、デスクトップを眺めたくなる場所に変えます。文字盤と色を選んだら、あとは時間におまかせ。ウィジェットも散らかりもなく、壁紙が静かに時を刻みます。</translation>
    </message>
    <message>
        <source>Tovira uses your location for weather and astronomical data in complications, the dynamic sky wallpaper, and weather-enabled clock faces.</source>
        <translation>Tovira は位置情報を、コンプリケーションの天気・天文データ、ダイナミックな空の壁紙、天気を表示する文字盤に使います。</translation>
    </message>
    <message>
        <source>Turn off the seconds display on any clock face for a cleaner look.</source>
        <translation>どの文字盤でも秒表示をオフにして、すっきりした見た目に。</translation>
    </message>
    <message>
        <source>UI Polish</source>
        <translation>UI の改良</translation>
    </message>
    <message>
        <source>Unified Depth</source>
        <translation>統一された奥行き</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Web サイトを見る</translation>
    </message>
    <message>
        <source>XScreenSaver Settings didn&apos;t open. Start it to preview Tovira under Display Modes.</source>
        <translation>XScreenSaver の設定は開きませんでした。起動すると、Display Modes で Tovira をプレビューできます。</translation>
    </message>
    <message>
        <source>XScreenSaver Settings is open, with Tovira chosen under Display Modes.</source>
        <translation>XScreenSaver の設定が開いており、Display Modes で Tovira が選ばれています。</translation>
    </message>
    <message>
        <source>XScreenSaver Settings is open. To select Tovira there:

1. Choose Display Modes
2. Choose Tovira</source>
        <translation>XScreenSaver の設定が開いています。そこで Tovira を選択するには:

1. Display Modes を選ぶ
2. Tovira を選ぶ</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>イエロー</translation>
    </message>
    <message>
        <source>Your desktop&apos;s top bar can draw a background of its own over the clock. Where the bar is transparent, the clock face shows through seamlessly.</source>
        <translation>デスクトップのトップバーは、時計の上に独自の背景を描くことがあります。バーが透明な部分では、文字盤が途切れなく透けて見えます。</translation>
    </message>
    <message>
        <source>Your saved clock faces</source>
        <translation>保存した文字盤</translation>
    </message>
    <message>
        <source>currently selected</source>
        <translation>現在選択中</translation>
    </message>
    <message>
        <source>favorited</source>
        <translation>お気に入り登録済み</translation>
    </message>
    <message>
        <source>The Tovira authors</source>
        <translation>Tovira の作者</translation>
    </message>
    <message>
        <source>Source Code</source>
        <translation>ソースコード</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>お問い合わせ</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 could not be read as a settings file (it is no regular file of yours, or it is larger than 1 MiB), so it was not updated. Move it aside, then set up the screen saver again.</source>
        <translation>Tovira はコピーされましたが、まだ XScreenSaver の一覧にありません。%1 を設定ファイルとして読み込めなかったため（自分のファイルでない、通常のファイルでない、または 1 MiB を超えている）、変更していません。ファイルを移動してから、スクリーンセーバーをもう一度設定してください。</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 could not be saved. Check the free space and the permissions of its folder, then set up the screen saver again.</source>
        <translation>Tovira はコピーされましたが、まだ XScreenSaver の一覧にありません。%1 を保存できませんでした。空き容量とフォルダのアクセス権を確認してから、スクリーンセーバーをもう一度設定してください。</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 is not an XScreenSaver settings file, so it was not updated. Move that file aside (XScreenSaver starts a new one), then set up the screen saver again.</source>
        <translation>Tovira はコピーされましたが、まだ XScreenSaver の一覧にありません。%1 は XScreenSaver の設定ファイルではないため、変更していません。そのファイルを移動してから（XScreenSaver が新しく作成します）、スクリーンセーバーをもう一度設定してください。</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 is read-only, so it was not updated. Allow writing to it (chmod u+w), then set up the screen saver again.</source>
        <translation>Tovira はコピーされましたが、まだ XScreenSaver の一覧にありません。%1 は読み取り専用のため、変更していません。書き込みを許可してから（chmod u+w）、スクリーンセーバーをもう一度設定してください。</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: the folder it was copied to holds a line break or another control character, which %1 cannot hold, so the file was not updated. Set XDG_DATA_HOME to a folder without one, then set up the screen saver again.</source>
        <translation>Tovira はコピーされましたが、まだ XScreenSaver の一覧にありません。コピー先のフォルダに、%1 に書けない改行などの制御文字が含まれているため、ファイルを変更していません。XDG_DATA_HOME をそうした文字のないフォルダにしてから、スクリーンセーバーをもう一度設定してください。</translation>
    </message>
    <message>
        <source>Tovira Editor Top Bar</source>
        <translation>Tovira エディタ上部バー</translation>
    </message>
    <message>
        <source>Tovira Editor Bottom Panel</source>
        <translation>Tovira エディタ下部パネル</translation>
    </message>
    <message>
        <source>Tovira Editor Overlay</source>
        <translation>Tovira エディタオーバーレイ</translation>
    </message>
    <message>
        <source>Tovira Editor Dimming</source>
        <translation>Tovira エディタ減光</translation>
    </message>
</context>
</TS>
