<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>MainWindow</name>
    <message>
        <source>Walze</source>
        <translation>Cylinder</translation>
    </message>
    <message>
        <source>Scheibenreihenfolge </source>
        <translation>Disk order </translation>
    </message>
    <message>
        <source>Verschiebungskode</source>
        <translation>Shift code</translation>
    </message>
    <message>
        <source>Originalnachricht </source>
        <translation>Plaintext </translation>
    </message>
    <message>
        <source>Geheimnachricht</source>
        <translation>Ciphertext</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Scheiben ...</source>
        <translation>Disks ...</translation>
    </message>
    <message>
        <source>Scheibenreihenfolge</source>
        <translation>Disk order</translation>
    </message>
    <message>
        <source>Vertauschen</source>
        <translation>Shuffle</translation>
    </message>
    <message>
        <source>Originalnachricht</source>
        <translation>Plaintext</translation>
    </message>
    <message>
        <source>Nachricht kodieren</source>
        <translation>Encipher message</translation>
    </message>
    <message>
        <source>Nachricht dekodieren</source>
        <translation>Decipher message</translation>
    </message>
    <message>
        <source>Walze vorwärts</source>
        <translation>Cylinder forward</translation>
    </message>
    <message>
        <source>Walze rückwärts</source>
        <translation>Cylinder back</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Eingang</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Ausgang</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Eingang %1, Ausgang %2</source>
        <translation>Input %1, output %2</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Streifen</source>
        <translation>Strips</translation>
    </message>
    <message>
        <source>Streifen drucken</source>
        <translation>Print strips</translation>
    </message>
</context>
</TS>
