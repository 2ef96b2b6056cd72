<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Test-only translations for tests/kit/localization_test.cpp; not shipped. -->
<TS version="2.1" language="fr_FR">
<context>
    <name>Tovira</name>
    <message>
        <source>Test: Hello</source>
        <translation>Bonjour</translation>
    </message>
    <message>
        <source>Test: Salt &amp; pepper &lt;3</source>
        <translation>Sel &amp; poivre &lt;3</translation>
    </message>
    <message>
        <source>Test: Unfinished</source>
        <translation type="unfinished">Pas fini</translation>
    </message>
    <message>
        <source>Test: Vanished</source>
        <translation type="vanished">Disparu</translation>
    </message>
    <message>
        <source>Test: Empty</source>
        <translation></translation>
    </message>
    <message numerus="yes">
        <source>Test: %n faces</source>
        <translation>
            <numerusform>%n cadran</numerusform>
            <numerusform>%n cadrans</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Elsewhere</name>
    <message>
        <source>Test: Other context</source>
        <translation>Autre contexte</translation>
    </message>
</context>
</TS>
