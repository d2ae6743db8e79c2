<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Canvas</name>
    <message>
        <source>Walze, ein Lauf läuft</source>
        <translation>Cylinder, a run is going</translation>
    </message>
    <message>
        <source>Walze</source>
        <translation>Cylinder</translation>
    </message>
    <message>
        <source>Scheibe %1 von %2 gewählt, Scheibe %3: Lesezeile %4, Ausgangszeile %5. Eingang %6, Ausgang %7</source>
        <translation>Disk %1 of %2 chosen, disk %3: reading row %4, exit row %5. Input %6, output %7</translation>
    </message>
</context>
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
