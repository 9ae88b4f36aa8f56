<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DemoConversion</name>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Konvertieren</translation>
    </message>
    <message>
        <source>%p%</source>
        <translation>%p %</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Wird konvertiert</translation>
    </message>
    <message>
        <source>No video: this profile makes videos</source>
        <translation>Kein Video: dieses Profil erzeugt Videos</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be written. Choose another one.</source>
        <translation>In den Ausgabeordner „%1“ kann nicht geschrieben werden. Wählen Sie einen anderen.</translation>
    </message>
    <message>
        <source>The file has no profile.</source>
        <translation>Die Datei hat kein Profil.</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Done: %1</source>
        <translation>Fertig: %1</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>probing…</source>
        <translation>wird geprüft…</translation>
    </message>
    <message>
        <source>Output fol&amp;der:</source>
        <translation>Ausgabeordne&amp;r:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>Dur&amp;chsuchen...</translation>
    </message>
    <message>
        <source>Open output folder</source>
        <translation>Ausgabeordner öffnen</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation>&amp;Konvertieren</translation>
    </message>
    <message>
        <source>Cancel A&amp;ll</source>
        <translation>Alle a&amp;bbrechen</translation>
    </message>
    <message>
        <source>%1 converted, %2 failed, %3 cancelled</source>
        <translation>%1 konvertiert, %2 fehlgeschlagen, %3 abgebrochen</translation>
    </message>
    <message>
        <source>%1 converted, %2 failed</source>
        <translation>%1 konvertiert, %2 fehlgeschlagen</translation>
    </message>
    <message>
        <source>Waiting, %1</source>
        <translation>Wartet, %1</translation>
    </message>
    <message>
        <source>Converting: %1x, %2 left</source>
        <translation>Wird umgewandelt: %1x, noch %2</translation>
    </message>
    <message>
        <source>%1%, %2 left</source>
        <translation>%1 %, noch %2</translation>
    </message>
    <message>
        <source>it is being converted with the settings it had</source>
        <translation>sie wird gerade mit ihren bisherigen Einstellungen konvertiert</translation>
    </message>
</context>
<context>
    <name>DemoFileSync</name>
    <message>
        <source>Save Profiles</source>
        <translation>Profile speichern</translation>
    </message>
    <message>
        <source>Your profiles could not be saved to &quot;%1&quot;: the disk may be full, the folder read-only, or another program may be saving the file right now.

Your changes are kept while the program runs, and the next change tries again.</source>
        <translation>Ihre Profile konnten nicht in &quot;%1&quot; gespeichert werden: Der Datenträger ist vielleicht voll, der Ordner schreibgeschützt, oder ein anderes Programm speichert die Datei gerade.

Ihre Änderungen bleiben erhalten, solange das Programm läuft, und die nächste Änderung versucht es erneut.</translation>
    </message>
</context>
<context>
    <name>DemoMain</name>
    <message>
        <source>tzprofile-demo: no translation for &quot;%1&quot;, showing English.</source>
        <translation>tzprofile-demo: keine Übersetzung für „%1“, die Oberfläche bleibt englisch.</translation>
    </message>
    <message>
        <source>A small converter front end to the TzProfile library.</source>
        <translation>Eine kleine Konverter-Oberfläche für die Bibliothek TzProfile.</translation>
    </message>
    <message>
        <source>Catalogue database to load (default: the sample catalogue).</source>
        <translation>Zu ladende Katalogdatenbank (Vorgabe: der Beispielkatalog).</translation>
    </message>
    <message>
        <source>DB</source>
        <translation>DB</translation>
    </message>
    <message>
        <source>Profile set to load.</source>
        <translation>Zu ladender Profilsatz.</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Input set of the file dialog (default: the profile set).</source>
        <translation>Eingabesatz des Dateidialogs (Vorgabe: der Profilsatz).</translation>
    </message>
    <message>
        <source>Folder of the profile icons.</source>
        <translation>Ordner der Profilsymbole.</translation>
    </message>
    <message>
        <source>DIR</source>
        <translation>ORDNER</translation>
    </message>
    <message>
        <source>Language of the user interface, such as &quot;de&quot;.</source>
        <translation>Sprache der Oberfläche, etwa „de“.</translation>
    </message>
    <message>
        <source>CODE</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>Display zoom factor, such as 1.5.</source>
        <translation>Zoomfaktor der Anzeige, etwa 1.5.</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Show the 3D settings.</source>
        <translation>Die 3D-Einstellungen anzeigen.</translation>
    </message>
    <message>
        <source>Render the main window, the picker and the settings dialog to PNG files in DIR, then exit.</source>
        <translation>Hauptfenster, Profilauswahl und Einstellungsdialog als PNG-Dateien in ORDNER speichern, dann beenden.</translation>
    </message>
    <message>
        <source>tzprofile-demo: --set needs a whole number, not &quot;%1&quot;.</source>
        <translation>tzprofile-demo: --set erwartet eine ganze Zahl, nicht „%1“.</translation>
    </message>
    <message>
        <source>tzprofile-demo: --input-set needs a whole number, not &quot;%1&quot;.</source>
        <translation>tzprofile-demo: --input-set erwartet eine ganze Zahl, nicht „%1“.</translation>
    </message>
    <message>
        <source>tzprofile-demo: --zoom needs a factor above 0 and up to 8, not &quot;%1&quot;.</source>
        <translation>tzprofile-demo: --zoom erwartet einen Faktor über 0 und bis 8, nicht „%1“.</translation>
    </message>
    <message>
        <source>tzprofile-demo: cannot open the catalogue %1.</source>
        <translation>tzprofile-demo: der Katalog %1 lässt sich nicht öffnen.</translation>
    </message>
    <message>
        <source>Use a dark colour theme.</source>
        <translation>Ein dunkles Farbschema verwenden.</translation>
    </message>
</context>
<context>
    <name>DemoProfilesMenu</name>
    <message>
        <source>Profile files (*.xml)</source>
        <translation>Profildateien (*.xml)</translation>
    </message>
    <message>
        <source>&amp;Profiles</source>
        <translation>&amp;Profile</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importieren...</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Umbenennen...</translation>
    </message>
    <message>
        <source>Set as &amp;Default</source>
        <translation>Als &amp;Standard festlegen</translation>
    </message>
    <message>
        <source>Export Profiles</source>
        <translation>Profile exportieren</translation>
    </message>
    <message>
        <source>The profiles could not be written to %1.</source>
        <translation>Die Profile konnten nicht in %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>Import Profiles</source>
        <translation>Profile importieren</translation>
    </message>
    <message>
        <source>Rename Profile</source>
        <translation>Profil umbenennen</translation>
    </message>
    <message>
        <source>New name of the profile:</source>
        <translation>Neuer Name des Profils:</translation>
    </message>
    <message>
        <source>A profile needs a name.</source>
        <translation>Ein Profil braucht einen Namen.</translation>
    </message>
    <message>
        <source>Another profile is already called &quot;%1&quot;.</source>
        <translation>Ein anderes Profil heißt bereits „%1“.</translation>
    </message>
    <message>
        <source>Duplicate Profile</source>
        <translation>Profil duplizieren</translation>
    </message>
    <message>
        <source>The profile could not be duplicated: there is no room for another user defined profile.</source>
        <translation>Das Profil konnte nicht dupliziert werden: Für ein weiteres benutzerdefiniertes Profil ist kein Platz mehr.</translation>
    </message>
    <message>
        <source>No profiles were imported from %1: the file cannot be read.</source>
        <translation>Aus %1 wurden keine Profile importiert: Die Datei lässt sich nicht lesen.</translation>
    </message>
    <message>
        <source>No profiles were imported from %1: it is not well-formed XML at line %2, column %3 (%4).</source>
        <translation>Aus %1 wurden keine Profile importiert: Die Datei ist in Zeile %2, Spalte %3 kein wohlgeformtes XML (%4).</translation>
    </message>
    <message>
        <source>No profiles were imported from %1: it holds no user defined profiles.</source>
        <translation>Aus %1 wurden keine Profile importiert: Sie enthält keine benutzerdefinierten Profile.</translation>
    </message>
    <message numerus="yes">
        <source>No profiles were imported from %1: none of its %n profile(s) could be read, or there is no room for more user defined profiles.</source>
        <translation>
            <numerusform>Aus %1 wurden keine Profile importiert: Ihr %n Profil ließ sich nicht lesen, oder für weitere benutzerdefinierte Profile ist kein Platz.</numerusform>
            <numerusform>Aus %1 wurden keine Profile importiert: Keines ihrer %n Profile ließ sich lesen, oder für weitere benutzerdefinierte Profile ist kein Platz.</numerusform>
        </translation>
    </message>
    <message>
        <source>D&amp;uplicate</source>
        <translation>Dupli&amp;zieren</translation>
    </message>
    <message numerus="yes">
        <source>%n profile(s) imported; &quot;%1&quot; is selected.</source>
        <translation>
            <numerusform>%n Profil importiert; „%1“ ist ausgewählt.</numerusform>
            <numerusform>%n Profile importiert; „%1“ ist ausgewählt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Duplicated as &quot;%1&quot;, which is selected.</source>
        <translation>Als „%1“ dupliziert und ausgewählt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is now the default profile: new files and the next start use it.</source>
        <translation>„%1“ ist jetzt das Standardprofil: Neue Dateien und der nächste Start verwenden es.</translation>
    </message>
    <message>
        <source>Use De&amp;fault: %1</source>
        <translation>Standard ver&amp;wenden: %1</translation>
    </message>
    <message>
        <source>Default profile: %1</source>
        <translation>Standardprofil: %1</translation>
    </message>
</context>
<context>
    <name>DemoScreenshots</name>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>Der Ordner %1 lässt sich nicht anlegen.</translation>
    </message>
    <message>
        <source>The picker has no search field.</source>
        <translation>Die Profilauswahl hat kein Suchfeld.</translation>
    </message>
    <message>
        <source>There is no file to open the settings dialog for.</source>
        <translation>Es gibt keine Datei, für die der Einstellungsdialog geöffnet werden könnte.</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>%1 lässt sich nicht schreiben.</translation>
    </message>
    <message>
        <source>The files could not be converted.</source>
        <translation>Die Dateien konnten nicht konvertiert werden.</translation>
    </message>
</context>
<context>
    <name>DemoTask</name>
    <message>
        <source>Full</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Letterbox</source>
        <translation>Letterbox</translation>
    </message>
    <message>
        <source>Pan &amp; Scan</source>
        <translation>Pan &amp; Scan</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Keep Original</source>
        <translation>Original beibehalten</translation>
    </message>
</context>
<context>
    <name>DemoWindow</name>
    <message>
        <source>TzProfile Demo Converter</source>
        <translation>TzProfile-Demokonverter</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>(no profile)</source>
        <translation>(kein Profil)</translation>
    </message>
    <message>
        <source>Add the files you want to convert, then choose their output profile.</source>
        <translation>Fügen Sie die Dateien hinzu, die Sie umwandeln möchten, und wählen Sie dann ihr Ausgabeprofil.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) to convert. Double-click a file to adjust its settings.</source>
        <translation>
            <numerusform>%n Datei zum Umwandeln. Doppelklicken Sie auf eine Datei, um ihre Einstellungen anzupassen.</numerusform>
            <numerusform>%n Dateien zum Umwandeln. Doppelklicken Sie auf eine Datei, um ihre Einstellungen anzupassen.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: its type cannot be converted</source>
        <translation>%1: dieser Dateityp kann nicht konvertiert werden</translation>
    </message>
    <message>
        <source>These files were not added:

%1</source>
        <translation>Diese Dateien wurden nicht hinzugefügt:

%1</translation>
    </message>
    <message>
        <source>&amp;Add Files...</source>
        <translation>Dateien &amp;hinzufügen...</translation>
    </message>
    <message>
        <source>Add F&amp;older...</source>
        <translation>&amp;Ordner hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>Ent&amp;fernen</translation>
    </message>
    <message>
        <source>Remove the selected files from the list</source>
        <translation>Die ausgewählten Dateien aus der Liste entfernen</translation>
    </message>
    <message>
        <source>Clear F&amp;inished</source>
        <translation>Fertige &amp;leeren</translation>
    </message>
    <message>
        <source>Remove the files converted from the list</source>
        <translation>Die konvertierten Dateien aus der Liste entfernen</translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <translation>Ab&amp;brechen</translation>
    </message>
    <message>
        <source>Re&amp;try</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Show file</source>
        <translation>Datei anzeigen</translation>
    </message>
    <message>
        <source>Open output folder</source>
        <translation>Ausgabeordner öffnen</translation>
    </message>
    <message>
        <source>&amp;Settings...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>Output p&amp;rofile:</source>
        <translation>A&amp;usgabeprofil:</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Queue</source>
        <translation>&amp;Warteschlange</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>No program could show %1.</source>
        <translation>Kein Programm konnte %1 anzeigen.</translation>
    </message>
    <message>
        <source>The output folder %1 does not exist yet.</source>
        <translation>Der Ausgabeordner %1 existiert noch nicht.</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Konvertierung abgeschlossen</translation>
    </message>
    <message>
        <source>Conversion finished: %1</source>
        <translation>Konvertierung abgeschlossen: %1</translation>
    </message>
    <message numerus="yes">
        <source>Converting %n file(s)...</source>
        <translation>
            <numerusform>%n Datei wird konvertiert...</numerusform>
            <numerusform>%n Dateien werden konvertiert...</numerusform>
        </translation>
    </message>
    <message>
        <source>new files get the default profile</source>
        <translation>neue Dateien erhalten das Standardprofil</translation>
    </message>
    <message numerus="yes">
        <source>for the %n selected file(s)</source>
        <translation>
            <numerusform>für die %n ausgewählte Datei</numerusform>
            <numerusform>für die %n ausgewählten Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>for all %n file(s)</source>
        <translation>
            <numerusform>für die %n Datei</numerusform>
            <numerusform>für alle %n Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Files are still being converted. Stop them and quit?</source>
        <translation>Es werden noch Dateien konvertiert. Abbrechen und beenden?</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Target Si&amp;ze...</source>
        <translation>&amp;Zielgröße...</translation>
    </message>
    <message>
        <source>Set the video bitrate of the selected files for the size they are to have</source>
        <translation>Die Video-Bitrate der ausgewählten Dateien für die gewünschte Größe einstellen</translation>
    </message>
    <message>
        <source>Target Size</source>
        <translation>Zielgröße</translation>
    </message>
    <message>
        <source>Size of each converted file, in MB:</source>
        <translation>Größe jeder konvertierten Datei in MB:</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no size in MB.</source>
        <translation>„%1“ ist keine Größe in MB.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Settings...</source>
        <translation>Einstellungen...</translation>
    </message>
</context>
</TS>
