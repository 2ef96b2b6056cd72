<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Test-only translations for tests/kit/localization_test.cpp; not shipped. -->
<TS version="2.1" language="pt_BR">
<context>
    <name>Tovira</name>
    <message>
        <source>Test: Screen</source>
        <translation>Tela</translation>
    </message>
</context>
</TS>
