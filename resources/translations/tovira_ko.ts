<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>Tovira</name>
    <message>
        <source>Tovira Screen Saver</source>
        <translation>Tovira 화면 보호기</translation>
    </message>
    <message>
        <source>Clock Face</source>
        <translation>시계 페이스</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>시간 형식</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>자동</translation>
    </message>
    <message>
        <source>Hide Seconds</source>
        <translation>초 숨기기</translation>
    </message>
    <message>
        <source>Power saving mode</source>
        <translation>절전 모드</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>배경</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>팔레트</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>단색</translation>
    </message>
    <message>
        <source>Animated Gradient</source>
        <translation>애니메이션 그라데이션</translation>
    </message>
    <message>
        <source>Fluid Gradient</source>
        <translation>유동 그라데이션</translation>
    </message>
    <message>
        <source>Sky Dynamic</source>
        <translation>다이내믹 하늘</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>미리 보기</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>Time in classic typography with a daily quote</source>
        <translation>클래식한 서체의 시간과 오늘의 명언</translation>
    </message>
    <message>
        <source>Serif</source>
        <translation>세리프</translation>
    </message>
    <message>
        <source>Quote</source>
        <translation>명언</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>재설정</translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation>숫자</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>아날로그</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>데이터</translation>
    </message>
    <message>
        <source>Abstract</source>
        <translation>추상</translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation>매트릭스</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>스펙트럼</translation>
    </message>
    <message>
        <source>Digit-driven layouts</source>
        <translation>숫자 중심 레이아웃</translation>
    </message>
    <message>
        <source>Classic hands</source>
        <translation>클래식 바늘</translation>
    </message>
    <message>
        <source>Information-rich faces</source>
        <translation>정보가 풍부한 페이스</translation>
    </message>
    <message>
        <source>Shapes &amp; motion</source>
        <translation>모양과 움직임</translation>
    </message>
    <message>
        <source>Grid &amp; pixel displays</source>
        <translation>그리드와 픽셀</translation>
    </message>
    <message>
        <source>Time-mapped color</source>
        <translation>시간에 따라 변하는 색</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>기온</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>바람</translation>
    </message>
    <message>
        <source>Conditions</source>
        <translation>날씨 상태</translation>
    </message>
    <message>
        <source>Cond. Icon</source>
        <translation>날씨 아이콘</translation>
    </message>
    <message>
        <source>Condition Icon</source>
        <translation>날씨 아이콘</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>요약</translation>
    </message>
    <message>
        <source>Temp + Wind</source>
        <translation>기온 + 바람</translation>
    </message>
    <message>
        <source>Temp + Cond.</source>
        <translation>기온 + 날씨</translation>
    </message>
    <message>
        <source>Temp + Conditions</source>
        <translation>기온 + 날씨 상태</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>날짜</translation>
    </message>
    <message>
        <source>Full Date</source>
        <translation>전체 날짜</translation>
    </message>
    <message>
        <source>Date (Full)</source>
        <translation>날짜 (전체)</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>요일</translation>
    </message>
    <message>
        <source>Compact Date</source>
        <translation>간단한 날짜</translation>
    </message>
    <message>
        <source>Date Compact</source>
        <translation>날짜 (간단히)</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>주</translation>
    </message>
    <message>
        <source>Week Number</source>
        <translation>주 번호</translation>
    </message>
    <message>
        <source>Fri 26</source>
        <translation>26일 (금)</translation>
    </message>
    <message>
        <source>Weekday + Day</source>
        <translation>요일 + 일</translation>
    </message>
    <message>
        <source>Fr 26</source>
        <translation>금 26</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>일</translation>
    </message>
    <message>
        <source>Numeric Date</source>
        <translation>숫자 날짜</translation>
    </message>
    <message>
        <source>Numeric Date (Full)</source>
        <translation>숫자 날짜 (전체)</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>배터리</translation>
    </message>
    <message>
        <source>Charging / Batt.</source>
        <translation>충전 중 / 배터리</translation>
    </message>
    <message>
        <source>Status + Battery</source>
        <translation>상태 + 배터리</translation>
    </message>
    <message>
        <source>Playing Now</source>
        <translation>지금 재생 중</translation>
    </message>
    <message>
        <source>Not Playing</source>
        <translation>재생 중이 아님</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>라이브</translation>
    </message>
    <message>
        <source>Moon</source>
        <translation>달</translation>
    </message>
    <message>
        <source>Lunar Phase</source>
        <translation>달의 위상</translation>
    </message>
    <message>
        <source>Rise + Set</source>
        <translation>일출 + 일몰</translation>
    </message>
    <message>
        <source>Sunrise + Sunset</source>
        <translation>일출 + 일몰</translation>
    </message>
    <message>
        <source>Sunrise</source>
        <translation>일출</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>일몰</translation>
    </message>
    <message>
        <source>None</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>날씨</translation>
    </message>
    <message>
        <source>Date &amp; Calendar</source>
        <translation>날짜 및 캘린더</translation>
    </message>
    <message>
        <source>System</source>
        <translation>시스템</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>미디어</translation>
    </message>
    <message>
        <source>Astronomy</source>
        <translation>천문</translation>
    </message>
    <message>
        <source>New Moon</source>
        <translation>삭</translation>
    </message>
    <message>
        <source>Waxing Crescent</source>
        <translation>초승달</translation>
    </message>
    <message>
        <source>First Quarter</source>
        <translation>상현달</translation>
    </message>
    <message>
        <source>Waxing Gibbous</source>
        <translation>차오르는 달</translation>
    </message>
    <message>
        <source>Full Moon</source>
        <translation>보름달</translation>
    </message>
    <message>
        <source>Waning Gibbous</source>
        <translation>기우는 달</translation>
    </message>
    <message>
        <source>Last Quarter</source>
        <translation>하현달</translation>
    </message>
    <message>
        <source>Waning Crescent</source>
        <translation>그믐달</translation>
    </message>
    <message>
        <source>Conditions unavailable</source>
        <translation>날씨 정보 없음</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>맑음</translation>
    </message>
    <message>
        <source>Partly cloudy</source>
        <translation>구름 조금</translation>
    </message>
    <message>
        <source>Overcast</source>
        <translation>흐림</translation>
    </message>
    <message>
        <source>Fog</source>
        <translation>안개</translation>
    </message>
    <message>
        <source>Drizzle</source>
        <translation>이슬비</translation>
    </message>
    <message>
        <source>Freezing drizzle</source>
        <translation>어는 이슬비</translation>
    </message>
    <message>
        <source>Rain</source>
        <translation>비</translation>
    </message>
    <message>
        <source>Freezing rain</source>
        <translation>어는 비</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>눈</translation>
    </message>
    <message>
        <source>Showers</source>
        <translation>소나기</translation>
    </message>
    <message>
        <source>Snow showers</source>
        <translation>소낙눈</translation>
    </message>
    <message>
        <source>Thunderstorm</source>
        <translation>뇌우</translation>
    </message>
    <message>
        <source>Storm</source>
        <translation>폭풍</translation>
    </message>
    <message>
        <source>Charging</source>
        <translation>충전 중</translation>
    </message>
    <message>
        <source>Analog dial with animated graduations</source>
        <translation>눈금이 움직이는 아날로그 다이얼</translation>
    </message>
    <message>
        <source>Animated</source>
        <translation>애니메이션</translation>
    </message>
    <message>
        <source>Three hands, no dial, pure simplicity</source>
        <translation>세 개의 바늘, 다이얼 없이, 순수한 단순함</translation>
    </message>
    <message>
        <source>Retro 5×7 pixel digits</source>
        <translation>레트로 5×7 픽셀 숫자</translation>
    </message>
    <message>
        <source>Pixel art</source>
        <translation>픽셀 아트</translation>
    </message>
    <message>
        <source>Retro seven-segment LCD display</source>
        <translation>레트로 7세그먼트 LCD 디스플레이</translation>
    </message>
    <message>
        <source>LCD</source>
        <translation>LCD</translation>
    </message>
    <message>
        <source>Retro</source>
        <translation>레트로</translation>
    </message>
    <message>
        <source>A letter grid that spells the time in words</source>
        <translation>시간을 단어로 적어 주는 글자 격자</translation>
    </message>
    <message>
        <source>Word clock</source>
        <translation>단어 시계</translation>
    </message>
    <message>
        <source>Hours, minutes, and seconds encoded in binary</source>
        <translation>시, 분, 초를 2진수로 표시</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>2진수</translation>
    </message>
    <message>
        <source>Each minute lights a square in the grid</source>
        <translation>1분마다 격자의 칸이 하나씩 켜집니다</translation>
    </message>
    <message>
        <source>Dot matrix</source>
        <translation>도트 매트릭스</translation>
    </message>
    <message>
        <source>Change Complication</source>
        <translation>컴플리케이션 변경</translation>
    </message>
    <message>
        <source>Short Date</source>
        <translation>짧은 날짜</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Live weather and time, side by side</source>
        <translation>실시간 날씨와 시간을 나란히</translation>
    </message>
    <message>
        <source>Live data</source>
        <translation>실시간 데이터</translation>
    </message>
    <message>
        <source>Weather Summary</source>
        <translation>날씨 요약</translation>
    </message>
    <message>
        <source>Giant stacked numerals that fill the screen</source>
        <translation>화면을 가득 채우는 거대한 숫자</translation>
    </message>
    <message>
        <source>Oversized</source>
        <translation>초대형</translation>
    </message>
    <message>
        <source>A sweep hand circling a ring each minute</source>
        <translation>매분 링을 한 바퀴 도는 스윕 바늘</translation>
    </message>
    <message>
        <source>Sweep</source>
        <translation>스윕</translation>
    </message>
    <message>
        <source>Concentric arcs that fill as time passes</source>
        <translation>시간이 흐르며 채워지는 동심원 호</translation>
    </message>
    <message>
        <source>Arcs</source>
        <translation>호</translation>
    </message>
    <message>
        <source>The day as a decimal from 0 to 1,000</source>
        <translation>하루를 0부터 1,000까지의 십진수로</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>십진수</translation>
    </message>
    <message>
        <source>Real-time moon phase with date and time</source>
        <translation>날짜와 시간이 함께 표시되는 실시간 달의 위상</translation>
    </message>
    <message>
        <source>Lunar</source>
        <translation>달</translation>
    </message>
    <message>
        <source>Left-aligned digits, station-board style</source>
        <translation>역 안내판 스타일의 왼쪽 정렬 숫자</translation>
    </message>
    <message>
        <source>Monospace</source>
        <translation>고정폭</translation>
    </message>
    <message>
        <source>Large industrial-style digits</source>
        <translation>산업 스타일의 큰 숫자</translation>
    </message>
    <message>
        <source>Stencil</source>
        <translation>스텐실</translation>
    </message>
    <message>
        <source>Rotating digits, mechanical counter style</source>
        <translation>기계식 카운터처럼 회전하는 숫자</translation>
    </message>
    <message>
        <source>Mechanical</source>
        <translation>기계식</translation>
    </message>
    <message>
        <source>Time, weather, and battery as a live code block</source>
        <translation>시간, 날씨, 배터리를 실시간 코드 블록으로</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>코드</translation>
    </message>
    <message>
        <source>A color generated from the current time</source>
        <translation>현재 시각으로 만든 색</translation>
    </message>
    <message>
        <source>Dot columns that fill as the minutes pass</source>
        <translation>분이 지날수록 채워지는 점 기둥</translation>
    </message>
    <message>
        <source>Dot grid</source>
        <translation>점 격자</translation>
    </message>
    <message>
        <source>A dot-matrix hourglass that drains in real time</source>
        <translation>실시간으로 흘러내리는 점 모래시계</translation>
    </message>
    <message>
        <source>Hourglass</source>
        <translation>모래시계</translation>
    </message>
    <message>
        <source>Currently editing</source>
        <translation>편집 중</translation>
    </message>
    <message>
        <source>Open Tovira</source>
        <translation>Tovira 열기</translation>
    </message>
    <message>
        <source>Exit edit mode</source>
        <translation>편집 모드 종료</translation>
    </message>
    <message>
        <source>Reset Position</source>
        <translation>위치 재설정</translation>
    </message>
    <message>
        <source>Reset Size</source>
        <translation>크기 재설정</translation>
    </message>
    <message>
        <source>Keyboard shortcut: %1</source>
        <translation>키보드 단축키: %1</translation>
    </message>
    <message>
        <source>Gradient angle</source>
        <translation>그라데이션 각도</translation>
    </message>
    <message>
        <source>%1 degrees</source>
        <translation>%1도</translation>
    </message>
    <message>
        <source>Uses your current desktop wallpaper directly.</source>
        <translation>현재 데스크톱 배경화면을 그대로 사용합니다.</translation>
    </message>
    <message>
        <source>Matches clock colors to your current desktop wallpaper.</source>
        <translation>시계 색상을 현재 데스크톱 배경화면에 맞춥니다.</translation>
    </message>
    <message>
        <source>Wallpaper data stays on your computer.</source>
        <translation>배경화면 데이터는 이 컴퓨터 밖으로 나가지 않습니다.</translation>
    </message>
    <message>
        <source>Will override per-face background color customizations</source>
        <translation>시계 페이스별로 사용자화한 배경 색상을 덮어씁니다</translation>
    </message>
    <message>
        <source>Will override per-face clock color customizations</source>
        <translation>시계 페이스별로 사용자화한 시계 색상을 덮어씁니다</translation>
    </message>
    <message>
        <source>Clock Color</source>
        <translation>시계 색상</translation>
    </message>
    <message>
        <source>Flap Color</source>
        <translation>플랩 색상</translation>
    </message>
    <message>
        <source>Complications</source>
        <translation>컴플리케이션</translation>
    </message>
    <message>
        <source>Move &amp; Resize</source>
        <translation>이동 및 크기 조절</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>On</source>
        <translation>켬</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>끔</translation>
    </message>
    <message>
        <source>Display Seconds</source>
        <translation>초 표시</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>속도</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>배경 색상</translation>
    </message>
    <message>
        <source>Show desktop wallpaper</source>
        <translation>데스크탑 배경화면 보기</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>다이내믹</translation>
    </message>
    <message>
        <source>Changes with time of day</source>
        <translation>시간대에 따라 변경</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>그라디언트</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>사용자화</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>색상</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>투명</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>End</source>
        <translation>끝</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>각도</translation>
    </message>
    <message>
        <source>Copy Color</source>
        <translation>색상 복사</translation>
    </message>
    <message>
        <source>Copy Start Color</source>
        <translation>시작 색상 복사</translation>
    </message>
    <message>
        <source>Copy End Color</source>
        <translation>끝 색상 복사</translation>
    </message>
    <message>
        <source>Background %1</source>
        <translation>배경 %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>What's New</source>
        <translation>새로운 기능</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>튜토리얼</translation>
    </message>
    <message>
        <source>View release notes</source>
        <translation>릴리스 노트 보기</translation>
    </message>
    <message>
        <source>Relaunch onboarding tutorial</source>
        <translation>시작 튜토리얼 다시 보기</translation>
    </message>
    <message>
        <source>Update (v%1)</source>
        <translation>업데이트 (v%1)</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>업데이트 가능</translation>
    </message>
    <message>
        <source>Install update v%1</source>
        <translation>업데이트 v%1 설치</translation>
    </message>
    <message>
        <source>Search faces…</source>
        <translation>시계 화면 검색…</translation>
    </message>
    <message>
        <source>Search clock faces</source>
        <translation>시계 화면 검색</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>검색 지우기</translation>
    </message>
    <message>
        <source>Apply to</source>
        <translation>적용 대상</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>Display %1 - %2</source>
        <translation>디스플레이 %1 - %2</translation>
    </message>
    <message>
        <source>Display Tovira on Screen</source>
        <translation>화면에 Tovira 표시</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>시간</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>로그인 시 실행</translation>
    </message>
    <message>
        <source>Update available (v%1)</source>
        <translation>업데이트 가능 (v%1)</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>Open App</source>
        <translation>앱 열기</translation>
    </message>
    <message>
        <source>Active Face</source>
        <translation>사용 중인 페이스</translation>
    </message>
    <message>
        <source>Edit face</source>
        <translation>페이스 편집</translation>
    </message>
    <message>
        <source>Previous Face</source>
        <translation>이전 페이스</translation>
    </message>
    <message>
        <source>Next Face</source>
        <translation>다음 페이스</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>찾기…</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>%1 편집</translation>
    </message>
    <message>
        <source>CPU usage of Tovira</source>
        <translation>Tovira의 CPU 사용량</translation>
    </message>
    <message>
        <source>Memory used by Tovira</source>
        <translation>Tovira가 사용하는 메모리</translation>
    </message>
    <message>
        <source>Energy impact based on CPU wakes per second</source>
        <translation>초당 CPU 깨우기 횟수에 따른 에너지 영향</translation>
    </message>
    <message>
        <source>Quit Tovira</source>
        <translation>Tovira 종료</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>낮음</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>보통</translation>
    </message>
    <message>
        <source>High</source>
        <translation>높음</translation>
    </message>
    <message>
        <source>Very High</source>
        <translation>매우 높음</translation>
    </message>
    <message>
        <source>Time, units, language &amp; startup</source>
        <translation>시간, 단위, 언어 및 시작</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>색상</translation>
    </message>
    <message>
        <source>Solid, gradient, dynamic &amp; custom</source>
        <translation>단색, 그라데이션, 다이내믹 및 사용자 지정</translation>
    </message>
    <message>
        <source>Top bar sync</source>
        <translation>상단 막대 동기화</translation>
    </message>
    <message>
        <source>Location services</source>
        <translation>위치 서비스</translation>
    </message>
    <message>
        <source>Weather, sky &amp; astronomical data</source>
        <translation>날씨, 하늘 및 천문 데이터</translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation>화면 보호기</translation>
    </message>
    <message>
        <source>Use Tovira as a screensaver</source>
        <translation>Tovira를 화면 보호기로 사용</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>에너지</translation>
    </message>
    <message>
        <source>Optimization &amp; display protection</source>
        <translation>최적화 및 디스플레이 보호</translation>
    </message>
    <message>
        <source>Reset position, size &amp; colors</source>
        <translation>위치, 크기 및 색상 재설정</translation>
    </message>
    <message>
        <source>Leave a Review</source>
        <translation>리뷰 남기기</translation>
    </message>
    <message>
        <source>Report a Bug</source>
        <translation>버그 신고</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>업데이트 확인</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Clock Language</source>
        <translation>시계 언어</translation>
    </message>
    <message>
        <source>Pause when hidden</source>
        <translation>가려지면 일시 정지</translation>
    </message>
    <message>
        <source>Burn-in protection</source>
        <translation>번인 방지</translation>
    </message>
    <message>
        <source>Content color %1</source>
        <translation>콘텐츠 색상 %1</translation>
    </message>
    <message>
        <source>Content color Custom</source>
        <translation>콘텐츠 색상 사용자 지정</translation>
    </message>
    <message>
        <source>Custom content color</source>
        <translation>사용자 지정 콘텐츠 색상</translation>
    </message>
    <message>
        <source>Adapts to background color</source>
        <translation>배경 색상에 자동으로 맞춥니다</translation>
    </message>
    <message>
        <source>Click a complication slot on the clock to edit it.</source>
        <translation>시계의 컴플리케이션 슬롯을 클릭하여 편집하세요.</translation>
    </message>
    <message>
        <source>Authorized</source>
        <translation>허용됨</translation>
    </message>
    <message>
        <source>Not Authorized</source>
        <translation>허용되지 않음</translation>
    </message>
    <message>
        <source>Location Settings</source>
        <translation>위치 설정</translation>
    </message>
    <message>
        <source>Grant Access</source>
        <translation>접근 허용</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>설치됨</translation>
    </message>
    <message>
        <source>Not installed</source>
        <translation>설치되지 않음</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>설치</translation>
    </message>
    <message>
        <source>Reinstall</source>
        <translation>다시 설치</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>설정 열기</translation>
    </message>
    <message>
        <source>Screen Saver Setup</source>
        <translation>화면 보호기 설정</translation>
    </message>
    <message>
        <source>Screen Saver Installed</source>
        <translation>화면 보호기 설치됨</translation>
    </message>
    <message>
        <source>In XScreenSaver Settings › Display Modes, find Tovira in the list.</source>
        <translation>XScreenSaver 설정 › Display Modes 목록에서 Tovira를 찾으세요.</translation>
    </message>
    <message>
        <source>Installing… This may take a moment.</source>
        <translation>설치 중… 잠시 기다려 주세요.</translation>
    </message>
    <message>
        <source>Installed — select Tovira in XScreenSaver Settings to finish.</source>
        <translation>설치됨 — XScreenSaver 설정에서 Tovira를 선택하여 마무리하세요.</translation>
    </message>
    <message>
        <source>Not installed yet — click the button above to get started.</source>
        <translation>아직 설치되지 않음 — 위의 버튼을 클릭하여 시작하세요.</translation>
    </message>
    <message>
        <source>Reinstalling Screen Saver…</source>
        <translation>화면 보호기 재설치 중…</translation>
    </message>
    <message>
        <source>Installing Screen Saver…</source>
        <translation>화면 보호기 설치 중…</translation>
    </message>
    <message>
        <source>Reinstall Screen Saver</source>
        <translation>화면 보호기 재설치</translation>
    </message>
    <message>
        <source>Install Screen Saver</source>
        <translation>화면 보호기 설치</translation>
    </message>
    <message>
        <source>What's New in version %1</source>
        <translation>버전 %1의 새로운 기능</translation>
    </message>
    <message>
        <source>Close What's New</source>
        <translation>새로운 기능 닫기</translation>
    </message>
    <message>
        <source>Dismisses release notes</source>
        <translation>릴리스 노트를 닫습니다</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>버전 %1</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>계속</translation>
    </message>
    <message>
        <source>About Tovira</source>
        <translation>Tovira 정보</translation>
    </message>
    <message>
        <source>Close About</source>
        <translation>정보 닫기</translation>
    </message>
    <message>
        <source>Dismisses the About panel</source>
        <translation>정보 패널을 닫습니다</translation>
    </message>
    <message>
        <source>Beautiful clock faces, right on your wallpaper.</source>
        <translation>배경화면 위에 펼쳐지는 아름다운 시계.</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>개인정보 처리방침</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>서비스 약관</translation>
    </message>
    <message>
        <source>Override Per-Face Colors</source>
        <translation>페이스별 색상 덮어쓰기</translation>
    </message>
    <message>
        <source>Some watch faces have custom color settings. Changing the color here will override all per-face color customizations.</source>
        <translation>일부 시계 페이스에는 자체 색상 설정이 있습니다. 여기서 색상을 변경하면 페이스별 색상 설정이 모두 덮어써집니다.</translation>
    </message>
    <message>
        <source>Don&apos;t ask again</source>
        <translation>다시 묻지 않기</translation>
    </message>
    <message>
        <source>Override</source>
        <translation>덮어쓰기</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Reset All Backgrounds</source>
        <translation>모든 배경 재설정</translation>
    </message>
    <message>
        <source>Reset All Clock Colors</source>
        <translation>모든 시계 색상 재설정</translation>
    </message>
    <message>
        <source>Reset All Flap Colors</source>
        <translation>모든 플랩 색상 재설정</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>모두 재설정</translation>
    </message>
    <message>
        <source>This will reset the clock position, size, background and clock colors to their defaults.</source>
        <translation>시계의 위치, 크기, 배경 및 시계 색상이 기본값으로 재설정됩니다.</translation>
    </message>
    <message>
        <source>%lld Clock Faces</source>
        <translation>%lld개의 시계 페이스</translation>
    </message>
    <message>
        <source>Turn your desktop into a living clock.</source>
        <translation>데스크탑을 살아 있는 시계로 바꾸세요.</translation>
    </message>
    <message>
        <source>Faces that scale from one display to many</source>
        <translation>하나부터 여러 디스플레이까지 어울리는 페이스</translation>
    </message>
    <message>
        <source>Make It Yours</source>
        <translation>나만의 스타일로</translation>
    </message>
    <message>
        <source>Customize every detail</source>
        <translation>모든 세부 사항을 사용자화하세요</translation>
    </message>
    <message>
        <source>Use Tovira as your screen saver</source>
        <translation>Tovira를 화면 보호기로 사용하세요</translation>
    </message>
    <message>
        <source>Designed to Respect</source>
        <translation>존중을 위한 설계</translation>
    </message>
    <message>
        <source>Your battery and your data</source>
        <translation>배터리와 데이터를 지킵니다</translation>
    </message>
    <message>
        <source>You're All Set</source>
        <translation>모든 준비 완료</translation>
    </message>
    <message>
        <source>One last thing before you go</source>
        <translation>시작하기 전 마지막 한 가지</translation>
    </message>
    <message>
        <source>Live wallpaper preview</source>
        <translation>라이브 배경화면 미리보기</translation>
    </message>
    <message>
        <source>Screen Saver</source>
        <translation>화면 보호기</translation>
    </message>
    <message>
        <source>From minimal analog to word clocks, pixel matrices, and more.</source>
        <translation>미니멀 아날로그부터 단어 시계, 픽셀 매트릭스까지.</translation>
    </message>
    <message>
        <source>Fully Customizable</source>
        <translation>자유로운 사용자화</translation>
    </message>
    <message>
        <source>Gradients, solid colors, and dynamic sky palettes that follow the sun.</source>
        <translation>그라데이션, 단색, 태양을 따라 변하는 동적 하늘 팔레트.</translation>
    </message>
    <message>
        <source>Live Wallpaper</source>
        <translation>라이브 배경화면</translation>
    </message>
    <message>
        <source>Your desktop becomes a real clock — works on every display.</source>
        <translation>데스크탑이 진짜 시계가 됩니다 — 모든 디스플레이에서.</translation>
    </message>
    <message>
        <source>Numeric &amp; Analog</source>
        <translation>디지털 및 아날로그</translation>
    </message>
    <message>
        <source>Classic styles from minimal digits to traditional hands.</source>
        <translation>미니멀한 숫자부터 전통적인 바늘까지 클래식한 스타일.</translation>
    </message>
    <message>
        <source>Per-Monitor Faces</source>
        <translation>디스플레이별 페이스</translation>
    </message>
    <message>
        <source>Assign a different clock face to each connected display.</source>
        <translation>연결된 각 디스플레이에 다른 시계 페이스를 지정하세요.</translation>
    </message>
    <message>
        <source>Prose &amp; Data</source>
        <translation>텍스트 및 데이터</translation>
    </message>
    <message>
        <source>Readable word-based and information-rich faces.</source>
        <translation>읽기 쉬운 단어 기반 페이스와 정보가 풍부한 페이스.</translation>
    </message>
    <message>
        <source>Gradients</source>
        <translation>그라데이션</translation>
    </message>
    <message>
        <source>Smooth blends that shift across your screen.</source>
        <translation>화면을 가로지르는 부드러운 블렌드.</translation>
    </message>
    <message>
        <source>Dynamic Sky</source>
        <translation>동적 하늘</translation>
    </message>
    <message>
        <source>Gradients that follow the sun throughout the day.</source>
        <translation>하루 종일 태양을 따라 변하는 그라데이션.</translation>
    </message>
    <message>
        <source>Fine-tune your exact solid or gradient palette.</source>
        <translation>단색 또는 그라데이션 팔레트를 세밀하게 조정하세요.</translation>
    </message>
    <message>
        <source>Why?</source>
        <translation>왜 필요한가요?</translation>
    </message>
    <message>
        <source>One Setting</source>
        <translation>설정 하나</translation>
    </message>
    <message>
        <source>Open Menu Bar Settings</source>
        <translation>메뉴 막대 설정 열기</translation>
    </message>
    <message>
        <source>Already configured — you're all set.</source>
        <translation>이미 설정되었습니다 — 모든 준비 완료.</translation>
    </message>
    <message>
        <source>One-Click Install</source>
        <translation>원클릭 설치</translation>
    </message>
    <message>
        <source>Installs the screen saver and opens XScreenSaver Settings.</source>
        <translation>화면 보호기를 설치하고 XScreenSaver 설정을 엽니다.</translation>
    </message>
    <message>
        <source>Manual Step Required</source>
        <translation>수동 단계 필요</translation>
    </message>
    <message>
        <source>Battery Friendly</source>
        <translation>배터리 친화적</translation>
    </message>
    <message>
        <source>Renders only when your wallpaper needs to update.</source>
        <translation>배경화면을 업데이트해야 할 때만 그립니다.</translation>
    </message>
    <message>
        <source>Full Privacy</source>
        <translation>완전한 개인정보 보호</translation>
    </message>
    <message>
        <source>No accounts, no tracking, no data collection.</source>
        <translation>계정 없음, 추적 없음, 데이터 수집 없음.</translation>
    </message>
    <message>
        <source>Start Tovira automatically when you log in.</source>
        <translation>로그인할 때 Tovira를 자동으로 실행합니다.</translation>
    </message>
    <message>
        <source>You can change this later in Settings.</source>
        <translation>나중에 설정에서 변경할 수 있습니다.</translation>
    </message>
    <message>
        <source>Skip tutorial</source>
        <translation>튜토리얼 건너뛰기</translation>
    </message>
    <message>
        <source>Step %lld</source>
        <translation>%lld단계</translation>
    </message>
    <message>
        <source>%lld of %lld</source>
        <translation>%lld / %lld</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Start Using Tovira</source>
        <translation>Tovira 사용 시작하기</translation>
    </message>
    <message>
        <source>Tovira onboarding</source>
        <translation>Tovira 소개</translation>
    </message>
    <message>
        <source> in your desktop&apos;s panel settings to sync colors.</source>
        <translation>을 끄면 색상이 동기화됩니다.</translation>
    </message>
    <message>
        <source> is off — colors are synced with the wallpaper.</source>
        <translation>이 꺼져 있습니다 — 색상이 배경화면과 동기화됩니다.</translation>
    </message>
    <message>
        <source>Turn off </source>
        <translation>데스크톱 패널 설정에서 </translation>
    </message>
    <message>
        <source>Top bar background</source>
        <translation>상단 막대 배경</translation>
    </message>
    <message>
        <source> to find </source>
        <translation> 목록에서 찾기: </translation>
    </message>
    <message>
        <source>Go to </source>
        <translation>위치: </translation>
    </message>
    <message>
        <source>XScreenSaver Settings</source>
        <translation>XScreenSaver 설정</translation>
    </message>
    <message>
        <source>Display Modes</source>
        <translation>Display Modes</translation>
    </message>
    <message>
        <source>%1 category</source>
        <translation>%1 카테고리</translation>
    </message>
    <message>
        <source>%1 clock face</source>
        <translation>%1 시계 페이스</translation>
    </message>
    <message>
        <source>%1 faces</source>
        <translation>시계 페이스 %1개</translation>
    </message>
    <message>
        <source>22 Clock Faces</source>
        <translation>22가지 시계 페이스</translation>
    </message>
    <message>
        <source>A new complication that shows the currently playing song on your clock face.</source>
        <translation>지금 재생 중인 곡을 시계 페이스에 보여 주는 새 컴플리케이션.</translation>
    </message>
    <message>
        <source>A redesigned face editor with background, color, complications, and layout tabs.</source>
        <translation>배경, 색상, 컴플리케이션, 레이아웃 탭을 갖춘 새로워진 페이스 편집기.</translation>
    </message>
    <message>
        <source>A single shadow system brings consistent depth across every clock face.</source>
        <translation>하나의 그림자 시스템으로 모든 시계 페이스에 일관된 깊이감을 줍니다.</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>사용 중</translation>
    </message>
    <message>
        <source>Add %1 to favorites</source>
        <translation>%1을(를) 즐겨찾기에 추가</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>즐겨찾기에 추가</translation>
    </message>
    <message>
        <source>Add weather, date, battery, and astronomy info to your clock faces.</source>
        <translation>시계 페이스에 날씨, 날짜, 배터리, 천문 정보를 추가하세요.</translation>
    </message>
    <message>
        <source>Airport-style flip clock with rolling date</source>
        <translation>날짜가 넘어가는 공항 스타일 플립 시계</translation>
    </message>
    <message>
        <source>All</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>적용</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>아쿠아</translation>
    </message>
    <message>
        <source>Berry</source>
        <translation>베리</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>블랙</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>블루</translation>
    </message>
    <message>
        <source>Brighter hour dots and crisper labels across the dot matrix.</source>
        <translation>도트 매트릭스 전체에서 더 밝은 시간 점과 더 선명한 레이블.</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>브라운</translation>
    </message>
    <message>
        <source>Built with [Qt](https://www.qt.io). Segment displays by [DSEG](https://www.keshikan.net/fonts-e.html). Icons by [Lucide](https://lucide.dev). Weather data from [Open-Meteo](https://open-meteo.com). Now Playing via [MPRIS](https://specifications.freedesktop.org/mpris-spec/latest/). Inspired by clocks worth hanging on a wall.</source>
        <translation>[Qt](https://www.qt.io)로 제작. 세그먼트 디스플레이는 [DSEG](https://www.keshikan.net/fonts-e.html), 아이콘은 [Lucide](https://lucide.dev), 날씨 데이터는 [Open-Meteo](https://open-meteo.com), 지금 재생 중 정보는 [MPRIS](https://specifications.freedesktop.org/mpris-spec/latest/)를 통해 제공됩니다. 벽에 걸어 둘 만한 시계에서 영감을 받았습니다.</translation>
    </message>
    <message>
        <source>Candy</source>
        <translation>캔디</translation>
    </message>
    <message>
        <source>Charcoal</source>
        <translation>차콜</translation>
    </message>
    <message>
        <source>Clear Search</source>
        <translation>검색 지우기</translation>
    </message>
    <message>
        <source>Click the heart on any face to save it here</source>
        <translation>시계 페이스의 하트를 클릭하면 여기에 저장됩니다</translation>
    </message>
    <message>
        <source>Click to continue editing here.</source>
        <translation>클릭하면 여기에서 계속 편집합니다.</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>창 닫기</translation>
    </message>
    <message>
        <source>Collapsible sidebar, face filtering, and a refreshed browsing experience.</source>
        <translation>접을 수 있는 사이드바, 페이스 필터링, 새로워진 둘러보기 경험.</translation>
    </message>
    <message>
        <source>Complication slots follow the face on resize, alignments tighten, hover labels stop flickering.</source>
        <translation>크기를 조절해도 컴플리케이션 슬롯이 페이스를 따라가고, 정렬이 정교해졌으며, 호버 레이블이 더 이상 깜박이지 않습니다.</translation>
    </message>
    <message>
        <source>Contrast on Every Wallpaper</source>
        <translation>어떤 배경화면에서도 선명하게</translation>
    </message>
    <message>
        <source>Coral</source>
        <translation>코랄</translation>
    </message>
    <message>
        <source>Ctrl+O opens the app and Ctrl+E edits on the desktop; Ctrl+Alt+Right and Ctrl+Alt+Left change the face from anywhere.</source>
        <translation>Ctrl+O로 앱을 열고 Ctrl+E로 데스크톱에서 편집합니다. Ctrl+Alt+→와 Ctrl+Alt+←는 어디서나 페이스를 바꿉니다.</translation>
    </message>
    <message>
        <source>Custom Colors</source>
        <translation>사용자화 색상</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>시안</translation>
    </message>
    <message>
        <source>Departure Flap Colors</source>
        <translation>Departure 플랩 색상</translation>
    </message>
    <message>
        <source>Desktop Edit Mode</source>
        <translation>데스크톱 편집 모드</translation>
    </message>
    <message>
        <source>Display your clock in English, French, German, Spanish, Japanese, or Korean.</source>
        <translation>시계를 영어, 프랑스어, 독일어, 스페인어, 일본어, 한국어로 표시할 수 있습니다.</translation>
    </message>
    <message>
        <source>Double-click to apply</source>
        <translation>두 번 클릭하여 적용</translation>
    </message>
    <message>
        <source>Dynamic Sky Backgrounds</source>
        <translation>동적 하늘 배경</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>Edit on Desktop</source>
        <translation>데스크톱에서 편집</translation>
    </message>
    <message>
        <source>Edit your clock directly on the desktop — move, resize, change backgrounds, and adjust colors live on your wallpaper.</source>
        <translation>데스크톱에서 바로 시계를 편집하세요. 이동, 크기 조절, 배경 변경, 색상 조정을 배경화면 위에서 실시간으로 할 수 있습니다.</translation>
    </message>
    <message>
        <source>Editor Polish</source>
        <translation>편집기 다듬기</translation>
    </message>
    <message>
        <source>Esc to dismiss, Ctrl+F to search, and context menus on face cards.</source>
        <translation>Esc로 닫기, Ctrl+F로 검색, 페이스 카드의 컨텍스트 메뉴.</translation>
    </message>
    <message>
        <source>Faces stay legible on photos, gradients, moving wallpapers, and screen savers.</source>
        <translation>사진, 그라데이션, 움직이는 배경화면, 화면 보호기 위에서도 페이스가 잘 보입니다.</translation>
    </message>
    <message>
        <source>Failed to install screensaver: %1</source>
        <translation>화면 보호기를 설치하지 못했습니다: %1</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>즐겨찾기</translation>
    </message>
    <message>
        <source>Filters clock faces by category</source>
        <translation>카테고리별로 시계 페이스를 필터링합니다</translation>
    </message>
    <message>
        <source>Flip clock</source>
        <translation>플립 시계</translation>
    </message>
    <message>
        <source>Forest</source>
        <translation>포레스트</translation>
    </message>
    <message>
        <source>Full Korean language support across the entire app.</source>
        <translation>앱 전체에서 한국어를 완벽하게 지원합니다.</translation>
    </message>
    <message>
        <source>Full Portuguese support across the app in two variants: Portuguese (Portugal) and Portuguese (Brazil).</source>
        <translation>앱 전체에서 포르투갈어를 완벽하게 지원합니다. 포르투갈어(포르투갈)와 포르투갈어(브라질) 두 가지입니다.</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>갤러리</translation>
    </message>
    <message>
        <source>Gallery Redesign</source>
        <translation>갤러리 새 디자인</translation>
    </message>
    <message>
        <source>Global Shortcuts</source>
        <translation>전역 단축키</translation>
    </message>
    <message>
        <source>Grant location access to enable weather complications, the dynamic sky wallpaper, and astronomical data.</source>
        <translation>위치 접근을 허용하면 날씨 컴플리케이션, 동적 하늘 배경화면, 천문 데이터를 사용할 수 있습니다.</translation>
    </message>
    <message>
        <source>Graphite</source>
        <translation>그래파이트</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>그린</translation>
    </message>
    <message>
        <source>Halftone Refresh</source>
        <translation>Halftone 새 단장</translation>
    </message>
    <message>
        <source>Hide from Taskbar</source>
        <translation>작업 표시줄에서 숨기기</translation>
    </message>
    <message>
        <source>If the screen saver options are not responsive, quit XScreenSaver Settings and relaunch it.</source>
        <translation>화면 보호기 옵션이 반응하지 않으면 XScreenSaver 설정을 종료한 뒤 다시 실행하세요.</translation>
    </message>
    <message>
        <source>If your top bar draws a background, make it transparent in your desktop&apos;s panel settings.</source>
        <translation>상단 막대에 배경이 있다면 데스크톱의 패널 설정에서 투명하게 만드세요.</translation>
    </message>
    <message>
        <source>panel settings</source>
        <translation>패널 설정</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>인디고</translation>
    </message>
    <message>
        <source>Instant Across Workspaces</source>
        <translation>모든 작업 공간에서 즉시</translation>
    </message>
    <message>
        <source>Iris</source>
        <translation>아이리스</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>키보드 단축키</translation>
    </message>
    <message>
        <source>Korean Localization</source>
        <translation>한국어 현지화</translation>
    </message>
    <message>
        <source>Let the clock face extend behind the top bar</source>
        <translation>시계 페이스를 상단 막대 뒤까지 확장</translation>
    </message>
    <message>
        <source>Lighter on Your Computer</source>
        <translation>컴퓨터 부담을 더 가볍게</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>라임</translation>
    </message>
    <message>
        <source>Location information</source>
        <translation>위치 정보</translation>
    </message>
    <message>
        <source>Location is used for complications, the dynamic sky wallpaper, and weather data.</source>
        <translation>위치는 컴플리케이션, 동적 하늘 배경화면, 날씨 데이터에 사용됩니다.</translation>
    </message>
    <message>
        <source>Made with</source>
        <translation>정성을 담아</translation>
    </message>
    <message>
        <source>by</source>
        <translation>제작:</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>마젠타</translation>
    </message>
    <message>
        <source>Match the top bar with the wallpaper</source>
        <translation>상단 막대를 배경화면에 맞추기</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>미드나이트</translation>
    </message>
    <message>
        <source>Mint</source>
        <translation>민트</translation>
    </message>
    <message>
        <source>Mist</source>
        <translation>미스트</translation>
    </message>
    <message>
        <source>Multi-Display Dimming</source>
        <translation>멀티 디스플레이 어둡게 하기</translation>
    </message>
    <message>
        <source>New</source>
        <translation>신규</translation>
    </message>
    <message>
        <source>new</source>
        <translation>신규</translation>
    </message>
    <message>
        <source>New Editor</source>
        <translation>새 편집기</translation>
    </message>
    <message>
        <source>Night</source>
        <translation>나이트</translation>
    </message>
    <message>
        <source>No faces match &quot;%1&quot;</source>
        <translation>‘%1’과(와) 일치하는 시계 페이스가 없습니다</translation>
    </message>
    <message>
        <source>No favorites yet</source>
        <translation>아직 즐겨찾기가 없습니다</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>결과 없음</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>선택 안 됨</translation>
    </message>
    <message>
        <source>Not synced</source>
        <translation>동기화 안 됨</translation>
    </message>
    <message>
        <source>Now Playing</source>
        <translation>지금 재생 중</translation>
    </message>
    <message>
        <source>Numeric, analog, abstract, data-driven, spectrum, and matrix styles.</source>
        <translation>숫자, 아날로그, 추상, 데이터, 스펙트럼, 매트릭스 스타일.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Ocean</source>
        <translation>오션</translation>
    </message>
    <message>
        <source>On Clock, Phase, and Clima, only the digit that actually changes rolls.</source>
        <translation>Clock, Phase, Clima에서는 실제로 바뀌는 숫자만 굴러갑니다.</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>오렌지</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>페이퍼</translation>
    </message>
    <message>
        <source>Pearl</source>
        <translation>펄</translation>
    </message>
    <message>
        <source>Per-Face Colors</source>
        <translation>페이스별 색상</translation>
    </message>
    <message>
        <source>Pick any solid color or gradient for your background and content.</source>
        <translation>배경과 콘텐츠에 원하는 단색이나 그라데이션을 고르세요.</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>핑크</translation>
    </message>
    <message>
        <source>Portuguese &amp; Brazilian Portuguese</source>
        <translation>포르투갈어 및 브라질 포르투갈어</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>퍼플</translation>
    </message>
    <message>
        <source>Quick settings, color palettes, and system info right from the tray icon.</source>
        <translation>빠른 설정, 색상 팔레트, 시스템 정보를 트레이 아이콘에서 바로.</translation>
    </message>
    <message>
        <source>Quick-reset buttons in every editor tab to restore default settings instantly.</source>
        <translation>편집기의 모든 탭에 빠른 재설정 버튼이 있어 기본 설정을 즉시 복원합니다.</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>레드</translation>
    </message>
    <message>
        <source>Redesigned Menu</source>
        <translation>새 디자인의 메뉴</translation>
    </message>
    <message>
        <source>Refinements across the gallery, tray panel, and editor for a smoother experience.</source>
        <translation>갤러리, 트레이 패널, 편집기를 다듬어 더 매끄러운 경험을 제공합니다.</translation>
    </message>
    <message>
        <source>Remove %1 from favorites</source>
        <translation>%1을(를) 즐겨찾기에서 제거</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>즐겨찾기에서 제거</translation>
    </message>
    <message>
        <source>Reposition and scale your clock anywhere on screen.</source>
        <translation>시계를 화면 어디로든 옮기고 크기를 조절하세요.</translation>
    </message>
    <message>
        <source>Reset to Defaults</source>
        <translation>기본값으로 재설정</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>로즈</translation>
    </message>
    <message>
        <source>Run Tovira from its tray icon alone by keeping the main window out of the taskbar.</source>
        <translation>메인 창을 작업 표시줄에 표시하지 않고 트레이 아이콘만으로 Tovira를 사용할 수 있습니다.</translation>
    </message>
    <message>
        <source>Run a different clock face on each connected display.</source>
        <translation>연결된 디스플레이마다 다른 시계 페이스를 표시하세요.</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>선택됨</translation>
    </message>
    <message>
        <source>Set a unique background and clock color for each face.</source>
        <translation>페이스마다 고유한 배경과 시계 색상을 설정하세요.</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>설정…</translation>
    </message>
    <message>
        <source>Show in Taskbar</source>
        <translation>작업 표시줄에 표시</translation>
    </message>
    <message>
        <source>Shows what location is used for</source>
        <translation>위치가 사용되는 곳을 보여 줍니다</translation>
    </message>
    <message>
        <source>Shows why top bar sync may be limited</source>
        <translation>상단 막대 동기화가 제한될 수 있는 이유를 보여 줍니다</translation>
    </message>
    <message>
        <source>Sky</source>
        <translation>하늘</translation>
    </message>
    <message>
        <source>Slate</source>
        <translation>슬레이트</translation>
    </message>
    <message>
        <source>Smoother Rolling Digits</source>
        <translation>더 부드럽게 굴러가는 숫자</translation>
    </message>
    <message>
        <source>Surrounding displays dim while you edit so you can focus on the active screen.</source>
        <translation>편집하는 동안 주변 디스플레이가 어두워져 활성 화면에 집중할 수 있습니다.</translation>
    </message>
    <message>
        <source>Switch desktops, change wallpaper, or enter dark mode — each face catches up at once.</source>
        <translation>데스크톱을 바꾸거나, 배경화면을 변경하거나, 다크 모드로 전환해도 각 페이스가 즉시 따라옵니다.</translation>
    </message>
    <message>
        <source>Switch editing to this display</source>
        <translation>이 디스플레이에서 편집하기</translation>
    </message>
    <message>
        <source>Sync information</source>
        <translation>동기화 정보</translation>
    </message>
    <message>
        <source>Synced</source>
        <translation>동기화됨</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>틸</translation>
    </message>
    <message>
        <source>The Departure clock&apos;s split-flap colors are now customizable.</source>
        <translation>이제 Departure 시계의 플립 색상을 사용자화할 수 있습니다.</translation>
    </message>
    <message>
        <source>The Tovira screensaver module could not be found.</source>
        <translation>Tovira 화면 보호기 모듈을 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>To select Tovira:

1. Open XScreenSaver Settings
2. Choose Display Modes
3. Choose Tovira</source>
        <translation>Tovira를 선택하려면:

1. XScreenSaver 설정을 엽니다
2. Display Modes를 선택합니다
3. Tovira를 선택합니다</translation>
    </message>
    <message>
        <source>Top Bar Match</source>
        <translation>상단 막대 맞춤</translation>
    </message>
    <message>
        <source>Tovira Support</source>
        <translation>Tovira 지원</translation>
    </message>
    <message>
        <source>Tovira cannot change your desktop&apos;s top bar. Whether it draws a background is set in the desktop&apos;s own panel settings.</source>
        <translation>Tovira는 데스크톱의 상단 막대를 변경할 수 없습니다. 배경을 그릴지는 데스크톱 자체의 패널 설정에서 정합니다.</translation>
    </message>
    <message>
        <source>Tovira checks the wallpaper only when it actually changes — calmer background work.</source>
        <translation>Tovira는 배경화면이 실제로 바뀔 때만 확인해 백그라운드 작업이 줄었습니다.</translation>
    </message>
    <message>
        <source>Tovira is installed and selected as your screen saver.</source>
        <translation>Tovira가 설치되었고 화면 보호기로 선택되었습니다.</translation>
    </message>
    <message>
        <source>Tovira is installed but XScreenSaver Settings could not be opened. Start XScreenSaver Settings, then choose Tovira in the list of screen savers.</source>
        <translation>Tovira가 설치되었지만 XScreenSaver 설정을 열 수 없었습니다. XScreenSaver 설정을 실행한 뒤 화면 보호기 목록에서 Tovira를 선택하세요.</translation>
    </message>
    <message>
        <source>Tovira is installed but could not be auto-selected. Open XScreenSaver Settings, then choose Tovira in the list of screen savers.</source>
        <translation>Tovira가 설치되었지만 자동으로 선택하지 못했습니다. XScreenSaver 설정을 열고 화면 보호기 목록에서 Tovira를 선택하세요.</translation>
    </message>
    <message>
        <source>Tovira is installed, but it could not be selected as your screen saver.</source>
        <translation>Tovira가 설치되었지만 화면 보호기로 선택하지 못했습니다.</translation>
    </message>
    <message>
        <source>Tovira turns your desktop into something worth looking at. Pick a face, choose a color, and let time take over. No widgets, no clutter — just your wallpaper, quietly keeping time.</source>
        <translation>Tovira는 데스크톱을 바라볼 만한 공간으로 바꿉니다. 페이스와 색상을 고르고 나머지는 시간에 맡기세요. 위젯도 어수선함도 없이, 배경화면이 조용히 시간을 알려 줍니다.</translation>
    </message>
    <message>
        <source>Tovira uses your location for weather and astronomical data in complications, the dynamic sky wallpaper, and weather-enabled clock faces.</source>
        <translation>Tovira는 위치를 컴플리케이션의 날씨 및 천문 데이터, 동적 하늘 배경화면, 날씨를 표시하는 시계 페이스에 사용합니다.</translation>
    </message>
    <message>
        <source>Turn off the seconds display on any clock face for a cleaner look.</source>
        <translation>어떤 시계 페이스에서든 초 표시를 끄고 더 깔끔하게 보세요.</translation>
    </message>
    <message>
        <source>UI Polish</source>
        <translation>UI 다듬기</translation>
    </message>
    <message>
        <source>Unified Depth</source>
        <translation>통일된 깊이감</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>웹사이트 방문</translation>
    </message>
    <message>
        <source>XScreenSaver Settings didn&apos;t open. Start it to preview Tovira under Display Modes.</source>
        <translation>XScreenSaver 설정이 열리지 않았습니다. 설정을 실행하면 Display Modes에서 Tovira를 미리 볼 수 있습니다.</translation>
    </message>
    <message>
        <source>XScreenSaver Settings is open, with Tovira chosen under Display Modes.</source>
        <translation>XScreenSaver 설정이 열려 있으며 Display Modes에서 Tovira가 선택되어 있습니다.</translation>
    </message>
    <message>
        <source>XScreenSaver Settings is open. To select Tovira there:

1. Choose Display Modes
2. Choose Tovira</source>
        <translation>XScreenSaver 설정이 열려 있습니다. 여기에서 Tovira를 선택하려면:

1. Display Modes를 선택합니다
2. Tovira를 선택합니다</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>옐로</translation>
    </message>
    <message>
        <source>Your desktop&apos;s top bar can draw a background of its own over the clock. Where the bar is transparent, the clock face shows through seamlessly.</source>
        <translation>데스크톱의 상단 막대는 시계 위에 자체 배경을 그릴 수 있습니다. 막대가 투명한 곳에서는 시계 페이스가 자연스럽게 비쳐 보입니다.</translation>
    </message>
    <message>
        <source>Your saved clock faces</source>
        <translation>저장한 시계 페이스</translation>
    </message>
    <message>
        <source>currently selected</source>
        <translation>현재 선택됨</translation>
    </message>
    <message>
        <source>favorited</source>
        <translation>즐겨찾기됨</translation>
    </message>
    <message>
        <source>The Tovira authors</source>
        <translation>Tovira 제작자</translation>
    </message>
    <message>
        <source>Source Code</source>
        <translation>소스 코드</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>연락처</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 could not be read as a settings file (it is no regular file of yours, or it is larger than 1 MiB), so it was not updated. Move it aside, then set up the screen saver again.</source>
        <translation>Tovira를 복사했지만 아직 XScreenSaver 목록에 없습니다. %1을(를) 설정 파일로 읽을 수 없어(사용자의 일반 파일이 아니거나 1MiB보다 큼) 변경하지 않았습니다. 파일을 다른 곳으로 옮긴 다음 화면 보호기를 다시 설정하세요.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 could not be saved. Check the free space and the permissions of its folder, then set up the screen saver again.</source>
        <translation>Tovira를 복사했지만 아직 XScreenSaver 목록에 없습니다. %1을(를) 저장할 수 없었습니다. 여유 공간과 폴더 권한을 확인한 다음 화면 보호기를 다시 설정하세요.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 is not an XScreenSaver settings file, so it was not updated. Move that file aside (XScreenSaver starts a new one), then set up the screen saver again.</source>
        <translation>Tovira를 복사했지만 아직 XScreenSaver 목록에 없습니다. %1은(는) XScreenSaver 설정 파일이 아니어서 변경하지 않았습니다. 해당 파일을 다른 곳으로 옮긴 다음(XScreenSaver가 새 파일을 만듭니다) 화면 보호기를 다시 설정하세요.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: %1 is read-only, so it was not updated. Allow writing to it (chmod u+w), then set up the screen saver again.</source>
        <translation>Tovira를 복사했지만 아직 XScreenSaver 목록에 없습니다. %1은(는) 읽기 전용이어서 변경하지 않았습니다. 쓰기를 허용한 다음(chmod u+w) 화면 보호기를 다시 설정하세요.</translation>
    </message>
    <message>
        <source>Tovira was copied, but XScreenSaver does not list it yet: the folder it was copied to holds a line break or another control character, which %1 cannot hold, so the file was not updated. Set XDG_DATA_HOME to a folder without one, then set up the screen saver again.</source>
        <translation>Tovira를 복사했지만 아직 XScreenSaver 목록에 없습니다. 복사한 폴더에 %1에 쓸 수 없는 줄 바꿈 등의 제어 문자가 있어 파일을 변경하지 않았습니다. XDG_DATA_HOME을 그런 문자가 없는 폴더로 설정한 다음 화면 보호기를 다시 설정하세요.</translation>
    </message>
    <message>
        <source>Tovira Editor Top Bar</source>
        <translation>Tovira 편집기 상단 막대</translation>
    </message>
    <message>
        <source>Tovira Editor Bottom Panel</source>
        <translation>Tovira 편집기 하단 패널</translation>
    </message>
    <message>
        <source>Tovira Editor Overlay</source>
        <translation>Tovira 편집기 오버레이</translation>
    </message>
    <message>
        <source>Tovira Editor Dimming</source>
        <translation>Tovira 편집기 어둡게</translation>
    </message>
</context>
</TS>
