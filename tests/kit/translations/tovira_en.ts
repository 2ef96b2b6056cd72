<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Tovira</name>
    <message>
        <source>Test: Key with an English text</source>
        <translation>The English text of the key</translation>
    </message>
</context>
</TS>
