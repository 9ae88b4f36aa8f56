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
        <source>Output folder:</source>
        <translation>Ausgabeordner:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Konvertieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
        <source>The file has no video; choose an audio profile for it.</source>
        <translation>Die Datei enthält kein Video; wählen Sie ein Audioprofil für sie.</translation>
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
        <source>&amp;Duplicate</source>
        <translation>&amp;Duplizieren</translation>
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
        <source>No profiles were imported from %1: it holds no user defined profiles that can be read, or there is no room for them.</source>
        <translation>Aus %1 wurden keine Profile importiert: Die Datei enthält keine lesbaren benutzerdefinierten Profile, oder für sie ist kein Platz mehr.</translation>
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
        <source>Output profile:</source>
        <translation>Ausgabeprofil:</translation>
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
        <source>Add files...</source>
        <translation>Dateien hinzufügen...</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Einstellungen...</translation>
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
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Settings...</source>
        <translation>Einstellungen...</translation>
    </message>
</context>
</TS>
