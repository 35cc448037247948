<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Disks</name>
    <message>
        <source>  (removable)</source>
        <translation>  (wechselbar)</translation>
    </message>
</context>
<context>
    <name>FieldDetail</name>
    <message>
        <source>byte 0: %1</source>
        <translation>Byte 0: %1</translation>
    </message>
    <message>
        <source>byte 1: %1</source>
        <translation>Byte 1: %1</translation>
    </message>
    <message>
        <source>byte 2: %1</source>
        <translation>Byte 2: %1</translation>
    </message>
    <message>
        <source>head</source>
        <translation>Kopf</translation>
    </message>
    <message>
        <source>cylinder bits 9-8</source>
        <translation>Zylinder, Bits 9–8</translation>
    </message>
    <message>
        <source>sector</source>
        <translation>Sektor</translation>
    </message>
    <message>
        <source>cylinder bits 7-0</source>
        <translation>Zylinder, Bits 7–0</translation>
    </message>
    <message>
        <source>Decoded: cylinder %1 &amp;times; 256 + %2 = &lt;b&gt;%3&lt;/b&gt;, head &lt;b&gt;%4&lt;/b&gt;, sector &lt;b&gt;%5&lt;/b&gt;: stored tuple &lt;b&gt;%6&lt;/b&gt;.</source>
        <translation>Entschlüsselt: Zylinder %1 &amp;times; 256 + %2 = &lt;b&gt;%3&lt;/b&gt;, Kopf &lt;b&gt;%4&lt;/b&gt;, Sektor &lt;b&gt;%5&lt;/b&gt;: gespeichertes Tupel &lt;b&gt;%6&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Match: the stored tuple is the sector the LBA names.</source>
        <translation>Match: Das gespeicherte Tupel ist der Sektor, den die LBA nennt.</translation>
    </message>
    <message>
        <source>Marker: the sector lies past cylinder 1023, which a tuple cannot hold, and the stored tuple has cylinder 1023, as it should.</source>
        <translation>Marker: Der Sektor liegt hinter Zylinder 1023, den kein Tupel fassen kann, und das gespeicherte Tupel hat, wie es soll, Zylinder 1023.</translation>
    </message>
    <message>
        <source>Mismatch: the stored tuple names another sector than the LBA.</source>
        <translation>Mismatch: Das gespeicherte Tupel nennt einen anderen Sektor als die LBA.</translation>
    </message>
    <message>
        <source>Invalid: the stored tuple names no sector of this geometry.</source>
        <translation>Invalid: Das gespeicherte Tupel nennt keinen Sektor dieser Geometrie.</translation>
    </message>
    <message>
        <source>Not used: a GPT&apos;s protective entry, whose CHS nothing reads.</source>
        <translation>Not used: der Schutzeintrag einer GPT, dessen CHS niemand liest.</translation>
    </message>
    <message>
        <source>&lt;h3&gt;%1, last sector&lt;/h3&gt;</source>
        <translation>&lt;h3&gt;%1, letzter Sektor&lt;/h3&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;%1, first sector&lt;/h3&gt;</source>
        <translation>&lt;h3&gt;%1, erster Sektor&lt;/h3&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;The LBA %1 gives &lt;b&gt;%2&lt;/b&gt; (bytes &lt;tt&gt;%3&lt;/tt&gt;) under %4 heads/sectors.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die LBA %1 ergibt &lt;b&gt;%2&lt;/b&gt; (Bytes &lt;tt&gt;%3&lt;/tt&gt;) bei %4 Köpfen/Sektoren.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;The stored tuple %1 is LBA &lt;b&gt;%2&lt;/b&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Das gespeicherte Tupel %1 ist LBA &lt;b&gt;%2&lt;/b&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;The stored tuple %1 names no LBA: %2.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Das gespeicherte Tupel %1 nennt keine LBA: %2.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>it is the marker of a sector past cylinder 1023</source>
        <translation>es ist die Markierung eines Sektors hinter Zylinder 1023</translation>
    </message>
    <message>
        <source>it is no sector of this geometry</source>
        <translation>es ist kein Sektor dieser Geometrie</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Its LBA fields are trusted (Ctrl+L): a repair follows them.&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Seinen LBA-Feldern wird vertraut (Strg+L): Eine Reparatur folgt ihnen.&lt;/b&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Select a cell of the table to see its field here.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Wählen Sie eine Zelle der Tabelle, um hier ihr Feld zu sehen.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>HeaderPane</name>
    <message>
        <source>none; the table stores no CHS tuple to infer from</source>
        <translation>keine; die Tabelle speichert kein CHS-Tupel, aus dem sie sich ableiten ließe</translation>
    </message>
    <message>
        <source>none; no geometry fits more than half of the %1 stored tuples</source>
        <translation>keine; keine Geometrie passt zu mehr als der Hälfte der %1 gespeicherten Tupel</translation>
    </message>
    <message>
        <source>%1 (fitting %2 of the %3 stored tuples)</source>
        <translation>%1 (passt zu %2 der %3 gespeicherten Tupel)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>Reported</name>
    <message>
        <source>an unexpected failure</source>
        <translation>ein unerwarteter Fehler</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>vexmar::inspector::DiskDialog</name>
    <message>
        <source>Open Disk</source>
        <translation>Datenträger öffnen</translation>
    </message>
    <message>
        <source>The kernel lists no disks.</source>
        <translation>Der Kernel führt keine Datenträger auf.</translation>
    </message>
    <message>
        <source>&amp;Disks of this machine:</source>
        <translation>&amp;Datenträger dieses Rechners:</translation>
    </message>
    <message>
        <source>Disks</source>
        <translation>Datenträger</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>vexmar::inspector::HeaderPane</name>
    <message>
        <source>Disk</source>
        <translation>Datenträger</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Geometry used</source>
        <translation>Verwendete Geometrie</translation>
    </message>
    <message>
        <source>Candidate geometries</source>
        <translation>Mögliche Geometrien</translation>
    </message>
    <message>
        <source>Heads</source>
        <translation>Köpfe</translation>
    </message>
    <message>
        <source>Sectors per track</source>
        <translation>Sektoren je Spur</translation>
    </message>
    <message>
        <source>&amp;Table&apos;s geometry</source>
        <translation>Geometrie der &amp;Tabelle</translation>
    </message>
    <message>
        <source>Use the table&apos;s own geometry</source>
        <translation>Die eigene Geometrie der Tabelle verwenden</translation>
    </message>
    <message>
        <source>Disk:</source>
        <translation>Datenträger:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Geometry:</source>
        <translation>Geometrie:</translation>
    </message>
    <message>
        <source>Candidates:</source>
        <translation>Möglich:</translation>
    </message>
    <message>
        <source>&amp;Heads:</source>
        <translation>&amp;Köpfe:</translation>
    </message>
    <message>
        <source>S&amp;ectors per track:</source>
        <translation>&amp;Sektoren je Spur:</translation>
    </message>
    <message>
        <source>Check against:</source>
        <translation>Prüfen gegen:</translation>
    </message>
    <message>
        <source>none open; Ctrl+O opens an image, Ctrl+D a disk</source>
        <translation>keiner geöffnet; Strg+O öffnet ein Abbild, Strg+D einen Datenträger</translation>
    </message>
    <message>
        <source>%1 (label %2, identifier %3)</source>
        <translation>%1 (Tabellentyp %2, Kennung %3)</translation>
    </message>
    <message>
        <source>%1 in %2 sectors of %3 bytes</source>
        <translation>%1 in %2 Sektoren zu %3 Bytes</translation>
    </message>
    <message>
        <source>%1 heads, %2 sectors per track (%3)</source>
        <translation>%1 Köpfe, %2 Sektoren je Spur (%3)</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Abbild</translation>
    </message>
    <message>
        <source>Image:</source>
        <translation>Abbild:</translation>
    </message>
    <message>
        <source>%1; it stores %2</source>
        <translation>%1; es speichert %2</translation>
    </message>
</context>
<context>
    <name>vexmar::inspector::InspectionModel</name>
    <message>
        <source>  %1 link</source>
        <translation>  %1 Verweis</translation>
    </message>
    <message>
        <source>wrong</source>
        <translation>falsch</translation>
    </message>
    <message>
        <source>consistent</source>
        <translation>stimmig</translation>
    </message>
    <message>
        <source>, wrong</source>
        <translation>, falsch</translation>
    </message>
    <message>
        <source>#</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Sectors</source>
        <translation>Sektoren</translation>
    </message>
    <message>
        <source>First bytes</source>
        <translation>Erste: Bytes</translation>
    </message>
    <message>
        <source>First stored</source>
        <translation>Erste: gespeichert</translation>
    </message>
    <message>
        <source>First from LBA</source>
        <translation>Erste: aus LBA</translation>
    </message>
    <message>
        <source>First verdict</source>
        <translation>Erste: Befund</translation>
    </message>
    <message>
        <source>Last bytes</source>
        <translation>Letzte: Bytes</translation>
    </message>
    <message>
        <source>Last stored</source>
        <translation>Letzte: gespeichert</translation>
    </message>
    <message>
        <source>Last from LBA</source>
        <translation>Letzte: aus LBA</translation>
    </message>
    <message>
        <source>Last verdict</source>
        <translation>Letzte: Befund</translation>
    </message>
    <message>
        <source>Boot record</source>
        <translation>Bootsektor</translation>
    </message>
</context>
<context>
    <name>vexmar::inspector::MainWindow</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Partition entries</source>
        <translation>Partitionseinträge</translation>
    </message>
    <message>
        <source>Field details</source>
        <translation>Einzelheiten des Felds</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Einlesen</translation>
    </message>
    <message>
        <source>Reading progress</source>
        <translation>Fortschritt des Einlesens</translation>
    </message>
    <message>
        <source>Cancel reading</source>
        <translation>Einlesen abbrechen</translation>
    </message>
    <message>
        <source>Problems found</source>
        <translation>Gefundene Probleme</translation>
    </message>
    <message>
        <source>Reading %1: %2 sectors read</source>
        <translation>%1 wird eingelesen: %2 Sektoren gelesen</translation>
    </message>
    <message>
        <source>Reading cancelled</source>
        <translation>Einlesen abgebrochen</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Abbild öffnen</translation>
    </message>
    <message>
        <source>%1 no longer exists; it is taken off the recent files.</source>
        <translation>%1 gibt es nicht mehr; es wird aus den zuletzt geöffneten Dateien entfernt.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2.</source>
        <translation>%1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>No Access</source>
        <translation>Kein Zugriff</translation>
    </message>
    <message>
        <source>Cannot Open</source>
        <translation>Öffnen nicht möglich</translation>
    </message>
    <message>
        <source>The report is on the clipboard.</source>
        <translation>Der Bericht liegt in der Zwischenablage.</translation>
    </message>
    <message>
        <source>Save Report as JSON</source>
        <translation>Bericht als JSON speichern</translation>
    </message>
    <message>
        <source>JSON (*.json);;All files (*)</source>
        <translation>JSON (*.json);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Saved the report in %1.</source>
        <translation>Der Bericht ist in %1 gespeichert.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open Image...</source>
        <translation>&amp;Abbild öffnen...</translation>
    </message>
    <message>
        <source>Open &amp;Disk...</source>
        <translation>&amp;Datenträger öffnen...</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Read A&amp;gain</source>
        <translation>&amp;Erneut einlesen</translation>
    </message>
    <message>
        <source>&amp;Cancel Reading</source>
        <translation>Einlesen abbre&amp;chen</translation>
    </message>
    <message>
        <source>&amp;Copy Report as Text</source>
        <translation>Bericht als &amp;Text kopieren</translation>
    </message>
    <message>
        <source>&amp;Save Report as JSON...</source>
        <translation>Bericht als &amp;JSON speichern...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Repair</source>
        <translation>&amp;Reparieren</translation>
    </message>
    <message>
        <source>&amp;Repair...</source>
        <translation>&amp;Reparieren...</translation>
    </message>
    <message>
        <source>&amp;Undo Repair</source>
        <translation>Reparatur rück&amp;gängig machen</translation>
    </message>
    <message>
        <source>&amp;Trust the Entry&apos;s LBA Fields</source>
        <translation>Den LBA-Feldern des Eintrags &amp;vertrauen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Geometry</source>
        <translation>&amp;Geometrie</translation>
    </message>
    <message>
        <source>&amp;Table</source>
        <translation>&amp;Tabelle</translation>
    </message>
    <message>
        <source>&amp;Details</source>
        <translation>&amp;Einzelheiten</translation>
    </message>
    <message>
        <source>&amp;Next Problem</source>
        <translation>&amp;Nächstes Problem</translation>
    </message>
    <message>
        <source>&amp;Previous Problem</source>
        <translation>&amp;Vorheriges Problem</translation>
    </message>
    <message>
        <source>Problems &amp;Only</source>
        <translation>Nur &amp;Probleme</translation>
    </message>
    <message>
        <source>Table&apos;s Own Geometr&amp;y</source>
        <translation>&amp;Eigene Geometrie der Tabelle</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Main Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>%1, %2 in %3</source>
        <translation>%1, %2 in %3</translation>
    </message>
    <message>
        <source>wrong CHS field</source>
        <translation>falsches CHS-Feld</translation>
    </message>
    <message>
        <source>wrong CHS fields</source>
        <translation>falsche CHS-Felder</translation>
    </message>
    <message>
        <source>boot record problem</source>
        <translation>Problem eines Bootsektors</translation>
    </message>
    <message>
        <source>boot record problems</source>
        <translation>Probleme von Bootsektoren</translation>
    </message>
    <message>
        <source>row</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>rows</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>; %1</source>
        <translation>; %1</translation>
    </message>
    <message>
        <source>entry with another problem</source>
        <translation>Eintrag mit einem anderen Problem</translation>
    </message>
    <message>
        <source>entries with other problems</source>
        <translation>Einträge mit anderen Problemen</translation>
    </message>
    <message>
        <source>; the problems only: %1 shown</source>
        <translation>; nur die Probleme: %1 gezeigt</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>Restore from &amp;Backup...</source>
        <translation>Aus &amp;Sicherung wiederherstellen...</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Handbuch</translation>
    </message>
    <message>
        <source>&amp;About Vexmar Inspector</source>
        <translation>Ü&amp;ber Vexmar Inspector</translation>
    </message>
    <message>
        <source>Disk images (*.img *.raw *.bin *.vhd *.vmdk *.vdi);;Raw disks (*.img *.raw *.bin);;VHD images (*.vhd);;VMDK images (*.vmdk);;VDI images (*.vdi);;All files (*)</source>
        <translation>Datenträgerabbilder (*.img *.raw *.bin *.vhd *.vmdk *.vdi);;Rohe Abbilder (*.img *.raw *.bin);;VHD-Abbilder (*.vhd);;VMDK-Abbilder (*.vmdk);;VDI-Abbilder (*.vdi);;Alle Dateien (*)</translation>
    </message>
</context>
</TS>
