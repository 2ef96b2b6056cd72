<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Test-only translations for tests/kit/localization_test.cpp; not shipped. -->
<TS version="2.1" language="pt">
<context>
    <name>Tovira</name>
    <message>
        <source>Test: Hello</source>
        <translation>Olá</translation>
    </message>
    <message>
        <source>Test: Screen</source>
        <translation>Ecrã</translation>
    </message>
</context>
</TS>
