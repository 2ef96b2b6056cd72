<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Tovira</name>
    <message>
        <source>Monday</source>
        <translation>lundi</translation>
    </message>
    <message>
        <source>Monday</source>
        <comment>weekday</comment>
        <translation>Lundi</translation>
    </message>
    <message numerus="yes">
        <source>%1 min</source>
        <translation>
            <numerusform>%1 minute</numerusform>
            <numerusform>%1 minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished">Réglages</translation>
    </message>
    <message>
        <location filename="x.cpp" line="3"/>
        <source>Old</source>
        <translation type="vanished">Ancien</translation>
    </message>
</context>
<context>
    <name>Other</name>
    <message>
        <source>Monday</source>
        <translation>&lt;lundi&gt; &amp; &#x1F600;</translation>
    </message>
</context>
</TS>
