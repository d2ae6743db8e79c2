<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>AnalysisWindow</name>
    <message>
        <source>Kryptoanalyse – %1</source>
        <translation>Cryptanalysis – %1</translation>
    </message>
    <message>
        <source>Brechen</source>
        <translation>Break</translation>
    </message>
    <message>
        <source>Lesen</source>
        <translation>Read</translation>
    </message>
</context>
<context>
    <name>BreakTab</name>
    <message>
        <source>,</source>
        <comment>decimal separator</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>&amp;Geheimtext, beliebig lang:</source>
        <translation>&amp;Cipher text, any length:</translation>
    </message>
    <message>
        <source>Geheimtext</source>
        <translation>Cipher text</translation>
    </message>
    <message>
        <source>&amp;Wahrscheinliche Wörter:</source>
        <translation>Probable &amp;words:</translation>
    </message>
    <message>
        <source>durch Leerzeichen getrennt, oder keins</source>
        <translation>separated by spaces, or none</translation>
    </message>
    <message>
        <source>Brechen (Strg+Eingabe)</source>
        <translation>Break (Ctrl+Return)</translation>
    </message>
    <message>
        <source>Anhalten (Esc)</source>
        <translation>Stop (Esc)</translation>
    </message>
    <message>
        <source>Die besten Schlüssel bisher:</source>
        <translation>The best keys so far:</translation>
    </message>
    <message>
        <source>Scheibenreihenfolge</source>
        <translation>Disk order</translation>
    </message>
    <message>
        <source>Kode</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Lesbarkeit</source>
        <translation>Readability</translation>
    </message>
    <message>
        <source>Die &amp;Nachricht (. wo keine Scheibe feststeht):</source>
        <translation>The &amp;message (. where no disk is settled):</translation>
    </message>
    <message>
        <source>Nachricht</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;Kopieren</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Der Geheimtext hat keinen Buchstaben A bis Z: es gibt nichts zu brechen.</source>
        <translation>The ciphertext has no letter A to Z: there is nothing to break.</translation>
    </message>
    <message numerus="yes">
        <source>Zu kurz zum Brechen: die Nachricht hat %n Buchstaben; sie bräuchte etwa %1, oder etwa %2 mit einem wahrscheinlichen Wort von sechs Buchstaben oder mehr.</source>
        <translation>
            <numerusform>Too short to break: the message has %n letter; it would need about %1, or about %2 with a probable word of six letters or more.</numerusform>
            <numerusform>Too short to break: the message has %n letters; it would need about %1, or about %2 with a probable word of six letters or more.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Zu kurz zum Brechen: die Nachricht hat %n Buchstaben; mit einem wahrscheinlichen Wort bräuchte sie etwa %1.</source>
        <translation>
            <numerusform>Too short to break: the message has %n letter; with a probable word it would need about %1.</numerusform>
            <numerusform>Too short to break: the message has %n letters; with a probable word it would need about %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Was sie nicht entscheidet, bleibt offen.</source>
        <translation>What it does not decide stays open.</translation>
    </message>
    <message numerus="yes">
        <source>Die Nachricht hat %n Buchstaben.</source>
        <translation>
            <numerusform>The message has %n letter.</numerusform>
            <numerusform>The message has %n letters.</numerusform>
        </translation>
    </message>
    <message>
        <source>Die Suche beginnt …</source>
        <translation>The search begins …</translation>
    </message>
    <message>
        <source>Die Suche hält an …</source>
        <translation>The search is stopping …</translation>
    </message>
    <message>
        <source>Die Wörter werden gesetzt</source>
        <translation>Placing the words</translation>
    </message>
    <message>
        <source>Schnelle Suche unter jedem Kode</source>
        <translation>A quick search under every code</translation>
    </message>
    <message>
        <source>Breite Suche von den besten Anfängen</source>
        <translation>A wide search from the best starts</translation>
    </message>
    <message>
        <source>Scheiben werden getauscht, solange es besser liest</source>
        <translation>Exchanging disks while it reads better</translation>
    </message>
    <message>
        <source>Wie sicher steht jede Stelle?</source>
        <translation>How sure is each place?</translation>
    </message>
    <message>
        <source>%1 … (%2 s)</source>
        <translation>%1 … (%2 s)</translation>
    </message>
    <message>
        <source>Die Suche brach ab: %1</source>
        <translation>The search failed: %1</translation>
    </message>
    <message>
        <source>Angehalten nach %1 s.</source>
        <translation>Stopped after %1 s.</translation>
    </message>
    <message>
        <source>Das Wort %1 steht unter keinem Schlüssel irgendwo in der Nachricht.</source>
        <translation>The word %1 stands nowhere in the message under any key.</translation>
    </message>
    <message>
        <source>Das Wort %1 hat mehr Buchstaben als die Nachricht.</source>
        <translation>The word %1 has more letters than the message.</translation>
    </message>
    <message>
        <source>Jedes Wort steht irgendwo, aber nie alle unter einem Schlüssel.</source>
        <translation>Each word stands somewhere, but never all of them under one key.</translation>
    </message>
    <message>
        <source>Nach %1 s: kein Schlüssel.</source>
        <translation>After %1 s: no key.</translation>
    </message>
    <message>
        <source>Scheibenreihenfolge %1   Verschiebungskode %2</source>
        <translation>Disk order %1   Shift code %2</translation>
    </message>
    <message>
        <source>Gebrochen in %1 s. Das Hauptfenster dekodiert die erste Zeile mit dem Schlüssel; Strg+Z nimmt ihn dort zurück.</source>
        <translation>Broken in %1 s. The main window deciphers the first line with the key; Ctrl+Z there takes it back.</translation>
    </message>
    <message>
        <source>Nach %1 s: nicht jede Stelle steht fest (? im Schlüssel, . in der Nachricht). Das Hauptfenster bleibt, wie es war.</source>
        <translation>After %1 s: not every place is settled (? in the key, . in the message). The main window stays as it was.</translation>
    </message>
    <message>
        <source>Höchstens %1 verschiedene wahrscheinliche Wörter, bitte; hier sind es %2.</source>
        <translation>At most %1 different probable words, please; here there are %2.</translation>
    </message>
    <message>
        <source>Die Suche beginnt</source>
        <translation>The search begins</translation>
    </message>
    <message>
        <source>Suche mit einer eigenen Reihe für jede Zeile</source>
        <translation>Search with a row of its own for every line</translation>
    </message>
    <message>
        <source>Scheibenreihenfolge %1   Reihe jeder Zeile: %2</source>
        <translation>Disk order %1   each line’s row: %2</translation>
    </message>
</context>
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
<context>
    <name>ReadTab</name>
    <message>
        <source>leer: die Geheimnachricht des Hauptfensters</source>
        <translation>empty: the main window&apos;s ciphertext</translation>
    </message>
    <message>
        <source>&amp;Neu lesen</source>
        <translation>&amp;Read again</translation>
    </message>
    <message>
        <source>Kode</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Zeile</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Lesbarkeit</source>
        <translation>Readability</translation>
    </message>
    <message>
        <source>Im Hauptfenster &amp;dekodieren</source>
        <translation>&amp;Decipher in the main window</translation>
    </message>
    <message>
        <source>&amp;Geheimtext:</source>
        <translation>&amp;Cipher text:</translation>
    </message>
    <message>
        <source>Klartext</source>
        <translation>Plain text</translation>
    </message>
    <message>
        <source>Reihe</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>Der Text hat keinen Buchstaben A bis Z.</source>
        <translation>The text has no letter A to Z.</translation>
    </message>
    <message>
        <source>Die Geheimnachricht des Hauptfensters ist leer: tippe einen Geheimtext ein.</source>
        <translation>The main window’s ciphertext is empty: type a cipher text.</translation>
    </message>
    <message>
        <source>Vom längeren Text liest das Fenster die ersten %1 Zeilen; zidiriraz-text liest ihn ganz.</source>
        <translation>Of a longer text the window reads the first %1 lines; zidiriraz-text reads it whole.</translation>
    </message>
    <message numerus="yes">
        <source>Zeilen: %n, unter der Scheibenreihenfolge %1 jede mit der Reihe, die mit den Zeilen um sie am besten liest. Darunter die %2 Reihen der gewählten Zeile, die lesbarste zuerst; die gewählte Reihe dekodiert das Hauptfenster.</source>
        <translation>
            <numerusform>%n line under the disk order %1, read off the row that reads best with the lines around it. Below, the %2 rows of the line chosen, the most readable first; the row chosen is decoded in the main window.</numerusform>
            <numerusform>%n lines under the disk order %1, each read off the row that reads best with the lines around it. Below, the %2 rows of the line chosen, the most readable first; the row chosen is decoded in the main window.</numerusform>
        </translation>
    </message>
</context>
</TS>
