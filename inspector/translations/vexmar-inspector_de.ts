<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Disks</name>
    <message>
        <source>  (removable)</source>
        <translation>  (wechselbar)</translation>
    </message>
    <message>
        <source>You may not read %1.

To read a disk, be a member of the group &quot;disk&quot; (for instance sudo adduser $USER disk, then log out and in again), or start vexmar-inspector with the privileges to read it. For an image, ask its owner for read access, or work on a copy of it.</source>
        <translation>Sie dürfen %1 nicht lesen.

Um einen Datenträger zu lesen, werden Sie Mitglied der Gruppe „disk“ (etwa mit sudo adduser $USER disk, danach ab- und wieder anmelden), oder starten Sie vexmar-inspector mit den Rechten, ihn zu lesen. Für ein Abbild bitten Sie seinen Eigentümer um Lesezugriff, oder arbeiten Sie mit einer Kopie davon.</translation>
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
    <name>HelpDialogs</name>
    <message>
        <source>Vexmar Inspector Manual</source>
        <translation>Handbuch zu Vexmar Inspector</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Handbuch</translation>
    </message>
    <message>
        <source>:/help/manual.html</source>
        <translation>:/help/manual_de.html</translation>
    </message>
    <message>
        <source>About Vexmar Inspector</source>
        <translation>Über Vexmar Inspector</translation>
    </message>
    <message>
        <source>vexmar-inspector %1

Checks the CHS fields of a DOS partition table against its LBA fields, and repairs them with a backup that undoes the repair.

Free software under the MIT licence:</source>
        <translation>vexmar-inspector %1

Prüft die CHS-Felder einer DOS-Partitionstabelle gegen ihre LBA-Felder und repariert sie mit einer Sicherung, die die Reparatur rückgängig macht.

Freie Software unter der MIT-Lizenz:</translation>
    </message>
</context>
<context>
    <name>RepairFlow</name>
    <message>
        <source>1 sector</source>
        <translation>1 Sektor</translation>
    </message>
    <message>
        <source>%1 sectors</source>
        <translation>%1 Sektoren</translation>
    </message>
    <message>
        <source>File Changed</source>
        <translation>Datei geändert</translation>
    </message>
    <message>
        <source>%1 has changed since the window read it: another program has written to it. Nothing has been written; read it again to see what it holds now, then repair.</source>
        <translation>%1 wurde geändert, seit das Fenster es gelesen hat: Ein anderes Programm hat darauf geschrieben. Es wurde nichts geschrieben; lesen Sie es erneut ein, um zu sehen, was es jetzt enthält, und reparieren Sie dann.</translation>
    </message>
    <message>
        <source>Read &amp;Again</source>
        <translation>&amp;Erneut einlesen</translation>
    </message>
    <message>
        <source>Nothing needs a repair under this geometry.</source>
        <translation>Unter dieser Geometrie muss nichts repariert werden.</translation>
    </message>
    <message>
        <source>Nothing to Repair</source>
        <translation>Nichts zu reparieren</translation>
    </message>
    <message>
        <source>Geometry Not Certain</source>
        <translation>Geometrie nicht sicher</translation>
    </message>
    <message>
        <source>The table&apos;s own tuples do not settle the geometry %1/%2 well enough to write on. Choose the disk&apos;s heads and sectors per track under &quot;Check against&quot;, then repair.</source>
        <translation>Die eigenen Tupel der Tabelle legen die Geometrie %1/%2 nicht sicher genug fest, um darauf zu schreiben. Wählen Sie unter „Prüfen gegen“ die Köpfe und Sektoren je Spur des Datenträgers, und reparieren Sie dann.</translation>
    </message>
    <message>
        <source>Write these changes to %1? The geometry is %2/%3 (%4).</source>
        <translation>Diese Änderungen auf %1 schreiben? Die Geometrie ist %2/%3 (%4).</translation>
    </message>
    <message>
        <source>Repaired</source>
        <translation>Repariert</translation>
    </message>
    <message>
        <source>Wrote, synced and read back %1 of %2.

Their old bytes are saved in %3; &quot;Undo Repair&quot; puts them back.</source>
        <translation>%1 von %2 geschrieben, synchronisiert und zurückgelesen.

Ihre alten Bytes sind in %3 gesichert; „Reparatur rückgängig machen“ stellt sie wieder her.</translation>
    </message>
    <message>
        <source>Put back the old bytes of %1 in %2, as the backup %3 holds them?</source>
        <translation>Die alten Bytes von %1 in %2 so wiederherstellen, wie die Sicherung %3 sie enthält?</translation>
    </message>
    <message>
        <source>A sector that another program has changed since the repair is refused before anything is written.</source>
        <translation>Ein Sektor, den seit der Reparatur ein anderes Programm geändert hat, wird abgelehnt, bevor irgendetwas geschrieben wird.</translation>
    </message>
    <message>
        <source>Undo Repair</source>
        <translation>Reparatur rückgängig machen</translation>
    </message>
    <message>
        <source>&amp;Undo Repair</source>
        <translation>Reparatur rück&amp;gängig machen</translation>
    </message>
    <message>
        <source>Repair Undone</source>
        <translation>Reparatur rückgängig gemacht</translation>
    </message>
    <message>
        <source>Restored %1 of %2 from %3.</source>
        <translation>%1 von %2 aus %3 wiederhergestellt.</translation>
    </message>
    <message>
        <source>Choose a Backup</source>
        <translation>Sicherung wählen</translation>
    </message>
    <message>
        <source>Backups (*.backup);;All files (*)</source>
        <translation>Sicherungen (*.backup);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Restore from Backup</source>
        <translation>Aus Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Restored</source>
        <translation>Wiederhergestellt</translation>
    </message>
    <message>
        <source>Nothing to Trust</source>
        <translation>Nichts zu vertrauen</translation>
    </message>
    <message>
        <source>Select an entry whose LBA fields are suspect. A repair leaves such an entry&apos;s CHS fields as they are, unless its LBA fields are trusted.</source>
        <translation>Wählen Sie einen Eintrag, dessen LBA-Felder verdächtig sind. Eine Reparatur lässt die CHS-Felder eines solchen Eintrags, wie sie sind, es sei denn, seinen LBA-Feldern wird vertraut.</translation>
    </message>
    <message>
        <source>The LBA fields of %1 are trusted: a repair follows them.</source>
        <translation>Den LBA-Feldern von %1 wird vertraut: Eine Reparatur folgt ihnen.</translation>
    </message>
    <message>
        <source>The LBA fields of %1 are no longer trusted.</source>
        <translation>Den LBA-Feldern von %1 wird nicht mehr vertraut.</translation>
    </message>
    <message>
        <source>Write access</source>
        <translation>Schreibzugriff</translation>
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
    <name>TableAccess</name>
    <message>
        <source>; nothing written</source>
        <translation>; nichts geschrieben</translation>
    </message>
    <message>
        <source>has changed since it was read; open it again and repeat</source>
        <translation>wurde geändert, seit es gelesen wurde; öffnen Sie es erneut und wiederholen Sie den Vorgang</translation>
    </message>
    <message>
        <source>the geometry %1 is not certain enough to write on; choose the disk&apos;s heads and sectors per track under &quot;Check against&quot;</source>
        <translation>die Geometrie %1 ist nicht sicher genug, um darauf zu schreiben; wählen Sie unter „Prüfen gegen“ die Köpfe und Sektoren je Spur des Datenträgers</translation>
    </message>
    <message>
        <source>the CHS fields of a GPT&apos;s %1 MBR are never repaired; the GPT&apos;s own tools keep them</source>
        <translation>die CHS-Felder des %1-MBR einer GPT werden nie repariert; die Werkzeuge der GPT pflegen sie selbst</translation>
    </message>
    <message>
        <source>%1: cannot be created: this folder may not be written; choose another place for the backup; nothing written</source>
        <translation>%1: kann nicht angelegt werden: In diesen Ordner darf nicht geschrieben werden; wählen Sie einen anderen Ort für die Sicherung; nichts geschrieben</translation>
    </message>
    <message>
        <source>%1: %2; nothing written</source>
        <translation>%1: %2; nichts geschrieben</translation>
    </message>
    <message>
        <source>%1: %2; &quot;Undo Repair&quot; with %3 puts back what was there</source>
        <translation>%1: %2; „Reparatur rückgängig machen“ mit %3 stellt wieder her, was dort stand</translation>
    </message>
</context>
<context>
    <name>WriteAccess</name>
    <message>
        <source>The file is read-only, so it can be inspected but not repaired.</source>
        <translation>Die Datei ist schreibgeschützt; sie kann geprüft, aber nicht repariert werden.</translation>
    </message>
    <message>
        <source>The file is on a read-only file system, so it can be inspected but not repaired.</source>
        <translation>Die Datei liegt auf einem schreibgeschützten Dateisystem; sie kann geprüft, aber nicht repariert werden.</translation>
    </message>
    <message>
        <source>The device is read-only (write-protected, or attached read-only), so it can be inspected but not repaired.</source>
        <translation>Das Gerät ist schreibgeschützt (mit Schreibschutz versehen oder nur lesend angeschlossen); es kann geprüft, aber nicht repariert werden.</translation>
    </message>
    <message>
        <source>You may read this file but not write it, so it can be inspected but not repaired. Open a copy you own to repair that.</source>
        <translation>Sie dürfen diese Datei lesen, aber nicht schreiben; sie kann geprüft, aber nicht repariert werden. Öffnen Sie eine Kopie, die Ihnen gehört, um sie zu reparieren.</translation>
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
    <name>vexmar::inspector::Document</name>
    <message>
        <source> Nothing written.</source>
        <translation> Nichts geschrieben.</translation>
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
    <message>
        <source>He&amp;ads:</source>
        <translation>&amp;Köpfe:</translation>
    </message>
    <message>
        <source>&amp;Sectors per track:</source>
        <translation>&amp;Sektoren je Spur:</translation>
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
        <translation>E&amp;igene Geometrie der Tabelle</translation>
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
    <message>
        <source>Cance&amp;l Reading</source>
        <translation>Einlesen abbre&amp;chen</translation>
    </message>
</context>
<context>
    <name>vexmar::inspector::PlanDialog</name>
    <message>
        <source>Where</source>
        <translation>Wo</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Planned changes</source>
        <translation>Geplante Änderungen</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Reparieren</translation>
    </message>
    <message>
        <source>Left alone</source>
        <translation>Bleibt unverändert</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>Change &amp;Backup...</source>
        <translation>&amp;Sicherung ändern...</translation>
    </message>
    <message>
        <source>&amp;Repair</source>
        <translation>&amp;Reparieren</translation>
    </message>
    <message>
        <source>Save the Backup As</source>
        <translation>Sicherung speichern unter</translation>
    </message>
    <message>
        <source>Backups (*.backup);;All files (*)</source>
        <translation>Sicherungen (*.backup);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Folder Not Writable</source>
        <translation>Ordner nicht beschreibbar</translation>
    </message>
    <message>
        <source>The backup cannot be saved in %1: you may not write there. Choose another folder.</source>
        <translation>Die Sicherung kann nicht in %1 gespeichert werden: Sie dürfen dort nicht schreiben. Wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>A backup of the old bytes is saved first, as %1. &quot;Undo Repair&quot; or &quot;Restore from Backup...&quot; puts them back.</source>
        <translation>Zuerst wird eine Sicherung der alten Bytes gespeichert, als %1. „Reparatur rückgängig machen“ oder „Aus Sicherung wiederherstellen...“ stellt sie wieder her.</translation>
    </message>
</context>
</TS>
