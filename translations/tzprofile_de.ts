<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TzConversionQueue</name>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>ffmpeg was not found; install ffmpeg or put it on the PATH</source>
        <translation>ffmpeg wurde nicht gefunden; installieren Sie ffmpeg oder nehmen Sie es in den PATH auf</translation>
    </message>
    <message>
        <source>ffmpeg could not be started: %1</source>
        <translation>ffmpeg konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>ffmpeg stopped with exit code %1</source>
        <translation>ffmpeg endete mit dem Exit-Code %1</translation>
    </message>
    <message>
        <source>%1 exists already</source>
        <translation>%1 existiert bereits</translation>
    </message>
    <message numerus="yes">
        <source>ffmpeg made no progress for %n second(s) and was stopped</source>
        <translation>
            <numerusform>ffmpeg kam %n Sekunde lang nicht voran und wurde beendet</numerusform>
            <numerusform>ffmpeg kam %n Sekunden lang nicht voran und wurde beendet</numerusform>
        </translation>
    </message>
    <message>
        <source>the name of %1 is not valid in the system&apos;s encoding; rename the file</source>
        <translation>der Name von %1 ist in der Zeichenkodierung des Systems ungültig; benennen Sie die Datei um</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>cannot open the folder %1: %2</source>
        <translation>der Ordner %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>cannot write into %1: %2</source>
        <translation>in %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file extension (1 to 16 letters and digits)</source>
        <translation>„%1“ ist keine Dateiendung (1 bis 16 Buchstaben und Ziffern)</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>%1 of %2 done</source>
        <translation>%1 von %2 fertig</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>noch %1</translation>
    </message>
    <message numerus="yes">
        <source>%n done</source>
        <translation>
            <numerusform>%n fertig</numerusform>
            <numerusform>%n fertig</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n fehlgeschlagen</numerusform>
            <numerusform>%n fehlgeschlagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cancelled</source>
        <translation>
            <numerusform>%n abgebrochen</numerusform>
            <numerusform>%n abgebrochen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is in use by another queue</source>
        <translation>%1 wird von einer anderen Warteschlange verwendet</translation>
    </message>
    <message>
        <source>%1 is no queue file and could not be moved aside</source>
        <translation>%1 ist keine Warteschlangendatei und konnte nicht beiseitegelegt werden</translation>
    </message>
    <message>
        <source>%1 is no queue file; it was kept as %2</source>
        <translation>%1 ist keine Warteschlangendatei; sie wurde als %2 aufbewahrt</translation>
    </message>
    <message>
        <source>cannot write next to %1</source>
        <translation>neben %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>The queue could not be saved in %1</source>
        <translation>Die Warteschlange konnte nicht in %1 gespeichert werden</translation>
    </message>
    <message>
        <source>the length of %1 is not known yet</source>
        <translation>die Länge von %1 ist noch nicht bekannt</translation>
    </message>
    <message>
        <source>the profile&apos;s video encoder takes no bitrate</source>
        <translation>der Video-Encoder des Profils nimmt keine Bitrate an</translation>
    </message>
    <message>
        <source>%1 leaves no room for the picture</source>
        <translation>%1 lässt keinen Platz für das Bild</translation>
    </message>
    <message>
        <source>%1 is more than the encoder takes</source>
        <translation>%1 ist mehr, als der Encoder annimmt</translation>
    </message>
</context>
<context>
    <name>TzEngineCapabilities</name>
    <message>
        <source>ffmpeg was not found; install ffmpeg or put it on the PATH.</source>
        <translation>ffmpeg wurde nicht gefunden; installieren Sie ffmpeg oder nehmen Sie es in den PATH auf.</translation>
    </message>
    <message>
        <source>These settings cannot be converted: %1.</source>
        <translation>Mit diesen Einstellungen kann nicht konvertiert werden: %1.</translation>
    </message>
    <message>
        <source>The video encoder &quot;%1&quot; is not available in this ffmpeg.</source>
        <translation>Der Video-Encoder „%1“ ist in diesem ffmpeg nicht verfügbar.</translation>
    </message>
    <message>
        <source>The video encoder &quot;%1&quot; does not take the pixel format %2.</source>
        <translation>Der Video-Encoder „%1“ unterstützt das Pixelformat %2 nicht.</translation>
    </message>
    <message>
        <source>The audio encoder &quot;%1&quot; is not available in this ffmpeg.</source>
        <translation>Der Audio-Encoder „%1“ ist in diesem ffmpeg nicht verfügbar.</translation>
    </message>
    <message>
        <source>The audio encoder &quot;%1&quot; does not take a sample rate of %2 Hz; it takes %3 Hz.</source>
        <translation>Der Audio-Encoder „%1“ unterstützt keine Abtastrate von %2 Hz, nur %3 Hz.</translation>
    </message>
    <message>
        <source>The audio encoder &quot;%1&quot; does not write %2 channels.</source>
        <translation>Der Audio-Encoder „%1“ schreibt keine %2 Kanäle.</translation>
    </message>
    <message>
        <source>The container &quot;%1&quot; does not take audio at %2 Hz.</source>
        <translation>Das Containerformat „%1“ nimmt kein Audio mit %2 Hz auf.</translation>
    </message>
    <message>
        <source>The container &quot;%1&quot; does not take %2 audio channels.</source>
        <translation>Das Containerformat „%1“ nimmt keine %2 Audiokanäle auf.</translation>
    </message>
    <message>
        <source>The video encoder &quot;%1&quot; does not take a frame rate of %2 fps; it takes %3.</source>
        <translation>Der Video-Encoder „%1“ nimmt keine Bildrate von %2 fps an; er nimmt %3.</translation>
    </message>
</context>
<context>
    <name>TzEngineCommand</name>
    <message>
        <source>3D output mode %1 has no conversion</source>
        <translation>für den 3D-Ausgabemodus %1 gibt es keine Umwandlung</translation>
    </message>
    <message>
        <source>no input or output file given</source>
        <translation>keine Eingabe- oder Ausgabedatei angegeben</translation>
    </message>
    <message>
        <source>the profile names no container format</source>
        <translation>das Profil nennt kein Containerformat</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a container format that writes one file</source>
        <translation>„%1“ ist kein Containerformat, das eine einzelne Datei schreibt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an encoder name</source>
        <translation>„%1“ ist kein Encoder-Name</translation>
    </message>
    <message>
        <source>the profile names no video encoder</source>
        <translation>das Profil nennt keinen Video-Encoder</translation>
    </message>
    <message>
        <source>the profile names no audio encoder</source>
        <translation>das Profil nennt keinen Audio-Encoder</translation>
    </message>
    <message>
        <source>&quot;-i&quot; would read another input file</source>
        <translation>„-i“ würde eine weitere Eingabedatei lesen</translation>
    </message>
    <message>
        <source>&quot;-f&quot; would choose another container or a device</source>
        <translation>„-f“ würde ein anderes Containerformat oder ein Gerät wählen</translation>
    </message>
    <message>
        <source>&quot;-%1&quot; would read filters or scripts from another file</source>
        <translation>„-%1“ würde Filter oder Skripte aus einer anderen Datei lesen</translation>
    </message>
    <message>
        <source>&quot;-attach&quot; would add another file to the output</source>
        <translation>„-attach“ würde der Ausgabe eine weitere Datei hinzufügen</translation>
    </message>
    <message>
        <source>&quot;-dump_attachment&quot; would write other files</source>
        <translation>„-dump_attachment“ würde weitere Dateien schreiben</translation>
    </message>
    <message>
        <source>&quot;-%1&quot; would decide about overwriting files other than the output</source>
        <translation>„-%1“ würde über das Überschreiben anderer Dateien als der Ausgabe entscheiden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not one of the encoder options a profile may set</source>
        <translation>„%1“ gehört nicht zu den Encoder-Optionen, die ein Profil setzen darf</translation>
    </message>
    <message>
        <source>cannot read the extra parameter &quot;%1&quot;</source>
        <translation>der Zusatzparameter „%1“ ist nicht lesbar</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not take the value &quot;%2&quot;</source>
        <translation>„%1“ nimmt den Wert „%2“ nicht an</translation>
    </message>
    <message>
        <source>width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>frame rate</source>
        <translation>Bildrate</translation>
    </message>
    <message>
        <source>video bitrate</source>
        <translation>Videobitrate</translation>
    </message>
    <message>
        <source>display aspect width</source>
        <translation>Breite des Seitenverhältnisses</translation>
    </message>
    <message>
        <source>display aspect height</source>
        <translation>Höhe des Seitenverhältnisses</translation>
    </message>
    <message>
        <source>sample rate</source>
        <translation>Abtastrate</translation>
    </message>
    <message>
        <source>channel count</source>
        <translation>Kanalzahl</translation>
    </message>
    <message>
        <source>audio bitrate</source>
        <translation>Audiobitrate</translation>
    </message>
    <message>
        <source>the %1 %2 is outside 0 to %3</source>
        <translation>%1 %2 liegt außerhalb von 0 bis %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file extension (1 to 16 letters and digits)</source>
        <translation>„%1“ ist keine Dateiendung (1 bis 16 Buchstaben und Ziffern)</translation>
    </message>
    <message>
        <source>zoom mode %1 has no conversion</source>
        <translation>Zoom-Modus %1 hat keine Umwandlung</translation>
    </message>
    <message>
        <source>a %1 disc takes video of at most %2 kbps, not %3 kbps</source>
        <translation>eine %1-Disc nimmt Video mit höchstens %2 kbps, nicht %3 kbps</translation>
    </message>
    <message>
        <source>AMV takes only frame rates that divide its sample rate of %1 Hz evenly, not %2 fps</source>
        <translation>AMV nimmt nur Bildraten, die seine Abtastrate von %1 Hz ohne Rest teilen, nicht %2 fps</translation>
    </message>
</context>
<context>
    <name>TzFileInputFilter</name>
    <message>
        <source>All Supported Files</source>
        <translation>Alle unterstützten Dateien</translation>
    </message>
    <message>
        <source>Supported Audio Files</source>
        <translation>Unterstützte Audiodateien</translation>
    </message>
    <message>
        <source>Supported Video Files</source>
        <translation>Unterstützte Videodateien</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
</context>
<context>
    <name>TzMediaProbe</name>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 existiert nicht</translation>
    </message>
    <message>
        <source>ffprobe was not found; install ffmpeg or put it on the PATH</source>
        <translation>ffprobe wurde nicht gefunden; installieren Sie ffmpeg oder nehmen Sie es in den PATH auf</translation>
    </message>
    <message>
        <source>ffprobe could not read %1</source>
        <translation>ffprobe konnte %1 nicht lesen</translation>
    </message>
    <message>
        <source>%1 is no media file ffmpeg reads: %2</source>
        <translation>%1 ist keine Mediendatei, die ffmpeg lesen kann: %2</translation>
    </message>
    <message>
        <source>%1 holds no audio or video stream</source>
        <translation>%1 enthält keinen Audio- oder Videostrom</translation>
    </message>
    <message>
        <source>ffprobe gave no answer</source>
        <translation>ffprobe gab keine Antwort</translation>
    </message>
    <message>
        <source>ffprobe could not be started: %1</source>
        <translation>ffprobe konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>ffprobe took too long to read %1</source>
        <translation>ffprobe brauchte zu lange, um %1 zu lesen</translation>
    </message>
</context>
<context>
    <name>TzOutputCheck</name>
    <message>
        <source>ffprobe was not found</source>
        <translation>ffprobe wurde nicht gefunden</translation>
    </message>
    <message>
        <source>ffprobe cannot read the output</source>
        <translation>ffprobe kann die Ausgabe nicht lesen</translation>
    </message>
    <message>
        <source>the output is no media file ffprobe reads</source>
        <translation>die Ausgabe ist keine Mediendatei, die ffprobe liest</translation>
    </message>
    <message>
        <source>the output holds no video</source>
        <translation>die Ausgabe enthält kein Video</translation>
    </message>
    <message>
        <source>the output holds no audio</source>
        <translation>die Ausgabe enthält keinen Ton</translation>
    </message>
    <message>
        <source>the output holds %1 s of the input&apos;s %2 s</source>
        <translation>die Ausgabe enthält %1 s der %2 s der Eingabe</translation>
    </message>
    <message>
        <source>ffprobe could not be started: %1</source>
        <translation>ffprobe konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>ffprobe took too long to read the output</source>
        <translation>ffprobe brauchte zu lange, um die Ausgabe zu lesen</translation>
    </message>
</context>
<context>
    <name>TzProfileGroup</name>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
</context>
<context>
    <name>TzProfileItem</name>
    <message>
        <source>GPU (CUDA)</source>
        <translation>GPU (CUDA)</translation>
    </message>
    <message>
        <source>GPU (ATI)</source>
        <translation>GPU (ATI)</translation>
    </message>
</context>
<context>
    <name>TzProfileModel</name>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>%1 (copy)</source>
        <translation>%1 (Kopie)</translation>
    </message>
</context>
<context>
    <name>TzProfileSettingDlg</name>
    <message>
        <source>Profile Settings</source>
        <translation>Profileinstellungen</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>Save current profile settings as user defined.</source>
        <translation>Die aktuellen Profileinstellungen als benutzerdefiniertes Profil speichern.</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Delete user defined profile.</source>
        <translation>Benutzerdefiniertes Profil löschen.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>Videoeinstellungen</translation>
    </message>
    <message>
        <source>Encoder:</source>
        <translation>Encoder:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>Bildformat:</translation>
    </message>
    <message>
        <source>Video Bitrate:</source>
        <translation>Video-Bitrate:</translation>
    </message>
    <message>
        <source>Zoom Mode:</source>
        <translation>Zoom-Modus:</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>Audioeinstellungen</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Abtastrate:</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>Audio-Bitrate:</translation>
    </message>
    <message>
        <source>3D Settings</source>
        <translation>3D-Einstellungen</translation>
    </message>
    <message>
        <source>Enable 3D Settings</source>
        <translation>3D-Einstellungen aktivieren</translation>
    </message>
    <message>
        <source>Anaglyph</source>
        <translation>Anaglyphe</translation>
    </message>
    <message>
        <source>Split Screen</source>
        <translation>Geteilter Bildschirm</translation>
    </message>
    <message>
        <source>Side by Side(Half-Width)</source>
        <translation>Nebeneinander (halbe Breite)</translation>
    </message>
    <message>
        <source>Side by Side(Full)</source>
        <translation>Nebeneinander (voll)</translation>
    </message>
    <message>
        <source>Top and Bottom(Half-Height)</source>
        <translation>Übereinander (halbe Höhe)</translation>
    </message>
    <message>
        <source>Top and Bottom(Full)</source>
        <translation>Übereinander (voll)</translation>
    </message>
    <message>
        <source>Depth:</source>
        <translation>Tiefe:</translation>
    </message>
    <message>
        <source>Switch Left Right</source>
        <translation>Links und rechts tauschen</translation>
    </message>
    <message>
        <source>3D Preview</source>
        <translation>3D-Vorschau</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Letterbox</source>
        <translation>Letterbox</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Pan &amp; Scan</source>
        <translation>Pan &amp; Scan</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, monochrome</source>
        <translation>Anaglyphe Rot/Cyan, einfarbig</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, half color</source>
        <translation>Anaglyphe Rot/Cyan, halbe Farbe</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, full color</source>
        <translation>Anaglyphe Rot/Cyan, volle Farbe</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, high quality Dubois</source>
        <translation>Anaglyphe Rot/Cyan, hohe Qualität (Dubois)</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, monochrome</source>
        <translation>Anaglyphe Grün/Magenta, einfarbig</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, half color</source>
        <translation>Anaglyphe Grün/Magenta, halbe Farbe</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, full color</source>
        <translation>Anaglyphe Grün/Magenta, volle Farbe</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, monochrome</source>
        <translation>Anaglyphe Bernstein/Blau, einfarbig</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, half color</source>
        <translation>Anaglyphe Bernstein/Blau, halbe Farbe</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, full color</source>
        <translation>Anaglyphe Bernstein/Blau, volle Farbe</translation>
    </message>
    <message>
        <source>Learn more about 3D format</source>
        <translation>Mehr über 3D-Formate erfahren</translation>
    </message>
    <message>
        <source>The &quot;Encoder&quot; stands for Video Codec, convert media files to the selected format.</source>
        <translation>Der „Encoder“ ist der Video-Codec, mit dem die Mediendateien in das gewählte Format umgewandelt werden.</translation>
    </message>
    <message>
        <source>The &quot;Resolution&quot; means the video size in Width(pixels)*Height(pixels).  You can choose a similar size for your playback device screen resolution.</source>
        <translation>Die „Auflösung“ ist die Bildgröße in Breite (Pixel)*Höhe (Pixel). Wählen Sie eine Größe nahe der Bildschirmauflösung Ihres Wiedergabegeräts.</translation>
    </message>
    <message>
        <source>The &quot;Aspect Ratio&quot; means width to height ratio according to the screen aspect of the playback device. The supported input formats like 4:3, 16:9 or 1.33:1, 1.77:1.Note: For the characteristic of certain encoder itself, the setting may not be applied.</source>
        <translation>Das „Bildformat“ ist das Verhältnis von Breite zu Höhe passend zum Bildschirm des Wiedergabegeräts. Eingaben wie 4:3, 16:9 oder 1.33:1, 1.77:1 sind möglich. Hinweis: Manche Encoder übernehmen diese Einstellung bauartbedingt nicht.</translation>
    </message>
    <message>
        <source>Set how many frames should be displayed per second (FPS). Higher frame rate increases the smoothness when played back, and usually 25--30 frame per second can provide you with a very good viewing experience.</source>
        <translation>Legt fest, wie viele Bilder pro Sekunde (FPS) angezeigt werden. Eine höhere Bildrate macht die Wiedergabe flüssiger; 25 bis 30 Bilder pro Sekunde ergeben meist ein sehr gutes Bild.</translation>
    </message>
    <message>
        <source>The &quot;Video Bitrate&quot; refers to either a constant number of bits used to Encode each second of video, or the average number per second (in kbit/s). The Video Bitrate is bigger, the image quality is better.</source>
        <translation>Die „Video-Bitrate“ ist die feste oder durchschnittliche Anzahl Bits, mit der jede Sekunde Video kodiert wird (in kbit/s). Je höher die Video-Bitrate, desto besser die Bildqualität.</translation>
    </message>
    <message>
        <source>The &quot;Zoom Mode&quot; can deal with the blank edge when the aspect ratio of the original and the output is different.</source>
        <translation>Der „Zoom-Modus“ bestimmt, wie mit leeren Rändern verfahren wird, wenn sich die Seitenverhältnisse von Original und Ausgabe unterscheiden.</translation>
    </message>
    <message>
        <source>The &quot;Encoder&quot; stands for Audio Codec, convert media files to the selected format.</source>
        <translation>Der „Encoder“ ist der Audio-Codec, mit dem die Mediendateien in das gewählte Format umgewandelt werden.</translation>
    </message>
    <message>
        <source>The &quot;Sample Rate&quot; refers to the sampling Frequency of an analog to digital conversion (or analog capture). Sample Rate is measured in samples per second, where 1 Sample per second is equivalent to a sampling frequency of 1Hz. The higher Sample Rate, the better aural effect.</source>
        <translation>Die „Abtastrate“ ist die Frequenz, mit der ein analoges Signal digitalisiert (oder aufgenommen) wird. Sie wird in Abtastwerten pro Sekunde gemessen; 1 Abtastwert pro Sekunde entspricht 1 Hz. Je höher die Abtastrate, desto besser der Klang.</translation>
    </message>
    <message>
        <source>In this setting, you can select the number of channals including 1(Mono), 2(Stereo) and 5.1.Note: Your selected audio track input has the same channels when using 5.1 channels or higher audio output.</source>
        <translation>Hier wählen Sie die Anzahl der Kanäle: 1 (Mono), 2 (Stereo) oder 5.1. Hinweis: Für eine Ausgabe mit 5.1 oder mehr Kanälen muss die gewählte Tonspur der Eingabe ebenso viele Kanäle haben.</translation>
    </message>
    <message>
        <source>The &quot;Audio Bitrate&quot; refers to either a constant number of bits used to Encode each second of audio, or the average number per second (in kbit/s). The Audio Bitrate is bigger, the sound quality is better.</source>
        <translation>Die „Audio-Bitrate“ ist die feste oder durchschnittliche Anzahl Bits, mit der jede Sekunde Ton kodiert wird (in kbit/s). Je höher die Audio-Bitrate, desto besser die Klangqualität.</translation>
    </message>
    <message>
        <source>Select the output format from the &quot;Profile&quot; list.</source>
        <translation>Wählen Sie das Ausgabeformat aus der Liste „Profil“.</translation>
    </message>
    <message>
        <source>Check this option to turn on 3D settings. Uncheck to turn off 3D settings.</source>
        <translation>Aktivieren Sie diese Option, um die 3D-Einstellungen einzuschalten; deaktivieren Sie sie, um sie auszuschalten.</translation>
    </message>
    <message>
        <source>Anaglyph images are used to provide a stereoscopic 3D effect, when viewed with glasses where the two lenses are different (usually chromatically opposite) colors, such as red and cyan. Images are made up of two color layers, superimposed, but offset with respect to each other to produce a depth effect. To view Anaglyph 3D video, all you need is a pair of archetypical 3D glasses. No special hardware or software needed.</source>
        <translation>Anaglyphenbilder erzeugen einen stereoskopischen 3D-Effekt, wenn sie durch eine Brille mit zwei verschiedenfarbigen (meist komplementären) Gläsern betrachtet werden, etwa Rot und Cyan. Die Bilder bestehen aus zwei übereinandergelegten, gegeneinander versetzten Farbebenen, die den Tiefeneindruck erzeugen. Zum Ansehen genügt eine einfache 3D-Brille; besondere Hardware oder Software ist nicht nötig.</translation>
    </message>
    <message>
        <source>Side-by-Side(Half-Width) 3D video consists of two halves on the left and right, with the entire frame for the left eye scaled down horizontally to fit the left-half of the frame, and the entire frame for the right eye scaled down horizontally to fit the right side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.</source>
        <translation>Ein 3D-Video „Nebeneinander (halbe Breite)“ besteht aus einer linken und einer rechten Hälfte: Das ganze Bild für das linke Auge ist waagerecht auf die linke Bildhälfte verkleinert, das ganze Bild für das rechte Auge auf die rechte. Zum Abspielen solcher Videos ist besondere Hardware nötig, etwa ein 3D-PC oder 3D-Fernseher und eine passende Brille.</translation>
    </message>
    <message>
        <source>Side-by-Side 3D video consists of the entire frame on the left and right, with the left eye horizontally to fit the left side of the frame, and the right eye horizontally to fit the right side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.</source>
        <translation>Ein 3D-Video „Nebeneinander“ zeigt das ganze Bild links und rechts: das Bild für das linke Auge auf der linken Seite, das für das rechte Auge auf der rechten Seite. Zum Abspielen solcher Videos ist besondere Hardware nötig, etwa ein 3D-PC oder 3D-Fernseher und eine passende Brille.</translation>
    </message>
    <message>
        <source>Top and Bottom(Half-Height) 3D video consists of two halves on the top and bottom, with the entire frame for the left eye scaled down vertically to fit the top-half of the frame, and the entire frame for the right eye scaled down vertically to fit the bottom side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.</source>
        <translation>Ein 3D-Video „Übereinander (halbe Höhe)“ besteht aus einer oberen und einer unteren Hälfte: Das ganze Bild für das linke Auge ist senkrecht auf die obere Bildhälfte verkleinert, das ganze Bild für das rechte Auge auf die untere. Zum Abspielen solcher Videos ist besondere Hardware nötig, etwa ein 3D-PC oder 3D-Fernseher und eine passende Brille.</translation>
    </message>
    <message>
        <source>Top and Bottom 3D video consists of the entire frame on the top and bottom, with the left eye vertically to fit the top side of the frame, and the right eye vertically to fit the bottom side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.</source>
        <translation>Ein 3D-Video „Übereinander“ zeigt das ganze Bild oben und unten: das Bild für das linke Auge oben, das für das rechte Auge unten. Zum Abspielen solcher Videos ist besondere Hardware nötig, etwa ein 3D-PC oder 3D-Fernseher und eine passende Brille.</translation>
    </message>
    <message>
        <source>Adjust 3D Depth to achieve the perfect visual effect and comfort level. The more 3D Depth, the stronger space sense but the lower comfort level.</source>
        <translation>Stellen Sie die 3D-Tiefe so ein, dass Bildwirkung und Sehkomfort stimmen. Je größer die 3D-Tiefe, desto stärker der Raumeindruck, aber desto geringer der Komfort.</translation>
    </message>
    <message>
        <source>Change the viewed frame of left and right eyes to adjust the output effect. Checking this option and unchecking, you can get the opposite space sense.</source>
        <translation>Vertauscht die Bilder für das linke und das rechte Auge. Durch Ein- und Ausschalten dieser Option erhalten Sie den umgekehrten Raumeindruck.</translation>
    </message>
    <message>
        <source>You have changed some settings. Do you want to save?</source>
        <translation>Sie haben Einstellungen geändert. Möchten Sie sie speichern?</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Keep Original</source>
        <translation>Original beibehalten</translation>
    </message>
    <message>
        <source>1 Channel Mono</source>
        <translation>1 Kanal Mono</translation>
    </message>
    <message>
        <source>2 Channels Stereo</source>
        <translation>2 Kanäle Stereo</translation>
    </message>
    <message>
        <source>5.1 Channels</source>
        <translation>5.1-Kanäle</translation>
    </message>
    <message>
        <source>Audio Bitrate is larger than %1 kbps.</source>
        <translation>Die Audio-Bitrate ist größer als %1 kbit/s.</translation>
    </message>
    <message>
        <source>Audio Bitrate is smaller than %1 kbps.</source>
        <translation>Die Audio-Bitrate ist kleiner als %1 kbit/s.</translation>
    </message>
    <message>
        <source>Audio Bitrate must be multiples of 16.</source>
        <translation>Die Audio-Bitrate muss ein Vielfaches von 16 sein.</translation>
    </message>
    <message>
        <source>The Channels you selected does not support the Audio Encoder.</source>
        <translation>Der gewählte Audio-Encoder unterstützt diese Kanalanzahl nicht.</translation>
    </message>
    <message>
        <source>Please input valid resolution. Both width and height must be multiples of 2, and range from 64*64 to 4096*2160.</source>
        <translation>Bitte geben Sie eine gültige Auflösung ein. Breite und Höhe müssen Vielfache von 2 sein und zwischen 64*64 und 4096*2160 liegen.</translation>
    </message>
    <message>
        <source>Please input valid output aspect ratio. Valid input like &quot;16:9&quot;, &quot;1.77:1&quot; or &quot;1.77&quot;.</source>
        <translation>Bitte geben Sie ein gültiges Bildformat ein, etwa „16:9“, „1.77:1“ oder „1.77“.</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Please input the new profile&apos;s name:</source>
        <translation>Bitte geben Sie den Namen des neuen Profils ein:</translation>
    </message>
    <message>
        <source>The name you specified already exists, please input another one.</source>
        <translation>Der angegebene Name ist bereits vergeben. Bitte geben Sie einen anderen ein.</translation>
    </message>
    <message>
        <source>Delete user defined profile &quot;%1&quot;, are you sure?</source>
        <translation>Möchten Sie das benutzerdefinierte Profil „%1“ wirklich löschen?</translation>
    </message>
    <message>
        <source>There is no room for another user defined profile.</source>
        <translation>Für ein weiteres benutzerdefiniertes Profil ist kein Platz mehr.</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Standardwerte wiederherstellen</translation>
    </message>
    <message>
        <source>Based on &quot;%1&quot;</source>
        <translation>Auf Grundlage von „%1“</translation>
    </message>
</context>
<context>
    <name>TzProfileView</name>
    <message>
        <source>Input the profile&apos;s name you want to search</source>
        <translation>Geben Sie den Namen des gesuchten Profils ein</translation>
    </message>
    <message>
        <source>Learn more about 3D format</source>
        <translation>Mehr über 3D-Formate erfahren</translation>
    </message>
    <message>
        <source>Clear search box</source>
        <translation>Suchfeld leeren</translation>
    </message>
    <message>
        <source>&lt;span style=&quot; color:%1;&quot;&gt;Search Profile...&lt;/span&gt;</source>
        <translation>&lt;span style=&quot; color:%1;&quot;&gt;Profil suchen...&lt;/span&gt;</translation>
    </message>
    <message>
        <source>Scroll the groups up</source>
        <translation>Gruppen nach oben blättern</translation>
    </message>
    <message>
        <source>Profile groups</source>
        <translation>Profilgruppen</translation>
    </message>
    <message>
        <source>Scroll the groups down</source>
        <translation>Gruppen nach unten blättern</translation>
    </message>
    <message>
        <source>Search profiles</source>
        <translation>Profile suchen</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Suche leeren</translation>
    </message>
    <message>
        <source>Scroll the profiles up</source>
        <translation>Profile nach oben blättern</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Scroll the profiles down</source>
        <translation>Profile nach unten blättern</translation>
    </message>
    <message>
        <source>No profile matches</source>
        <translation>Kein Profil passt</translation>
    </message>
    <message>
        <source>Type words of the profile&apos;s name or description</source>
        <translation>Wörter aus Name oder Beschreibung des Profils eingeben</translation>
    </message>
</context>
<context>
    <name>TzProfile_InputFilter</name>
    <message>
        <source>MPEG-4 Video</source>
        <translation>MPEG-4-Video</translation>
    </message>
    <message>
        <source>QuickTime Video</source>
        <translation>QuickTime-Video</translation>
    </message>
    <message>
        <source>Matroska Video</source>
        <translation>Matroska-Video</translation>
    </message>
    <message>
        <source>AVI Video</source>
        <translation>AVI-Video</translation>
    </message>
    <message>
        <source>Windows Media Video</source>
        <translation>Windows-Media-Video</translation>
    </message>
    <message>
        <source>Flash Video</source>
        <translation>Flash-Video</translation>
    </message>
    <message>
        <source>MPEG Video</source>
        <translation>MPEG-Video</translation>
    </message>
    <message>
        <source>MPEG Transport Stream</source>
        <translation>MPEG-Transportstrom</translation>
    </message>
    <message>
        <source>WebM Video</source>
        <translation>WebM-Video</translation>
    </message>
    <message>
        <source>3GPP Video</source>
        <translation>3GPP-Video</translation>
    </message>
    <message>
        <source>Ogg Video</source>
        <translation>Ogg-Video</translation>
    </message>
    <message>
        <source>DV Video</source>
        <translation>DV-Video</translation>
    </message>
    <message>
        <source>MP3 Audio</source>
        <translation>MP3-Audio</translation>
    </message>
    <message>
        <source>AAC Audio</source>
        <translation>AAC-Audio</translation>
    </message>
    <message>
        <source>WAV Audio</source>
        <translation>WAV-Audio</translation>
    </message>
    <message>
        <source>FLAC Audio</source>
        <translation>FLAC-Audio</translation>
    </message>
    <message>
        <source>Ogg Audio</source>
        <translation>Ogg-Audio</translation>
    </message>
    <message>
        <source>Windows Media Audio</source>
        <translation>Windows-Media-Audio</translation>
    </message>
    <message>
        <source>AC-3 Audio</source>
        <translation>AC-3-Audio</translation>
    </message>
    <message>
        <source>AIFF Audio</source>
        <translation>AIFF-Audio</translation>
    </message>
    <message>
        <source>AMR Audio</source>
        <translation>AMR-Audio</translation>
    </message>
    <message>
        <source>Monkey&apos;s Audio</source>
        <translation>Monkey&apos;s Audio</translation>
    </message>
</context>
<context>
    <name>TzProfile_Profile</name>
    <message>
        <source>All Profiles</source>
        <translation>Alle Profile</translation>
    </message>
    <message>
        <source>Every profile of the catalogue</source>
        <translation>Alle Profile des Katalogs</translation>
    </message>
    <message>
        <source>Recent Used</source>
        <translation>Zuletzt verwendet</translation>
    </message>
    <message>
        <source>The profiles you picked last</source>
        <translation>Die zuletzt gewählten Profile</translation>
    </message>
    <message>
        <source>User Defined</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Profiles you saved with your own settings</source>
        <translation>Profile, die Sie mit eigenen Einstellungen gespeichert haben</translation>
    </message>
    <message>
        <source>General Video</source>
        <translation>Allgemeine Videos</translation>
    </message>
    <message>
        <source>Common video formats for computers and media players</source>
        <translation>Gängige Videoformate für Computer und Mediaplayer</translation>
    </message>
    <message>
        <source>HD Video</source>
        <translation>HD-Video</translation>
    </message>
    <message>
        <source>High-definition video up to 1080p</source>
        <translation>Hochauflösendes Video bis 1080p</translation>
    </message>
    <message>
        <source>Web Video</source>
        <translation>Web-Video</translation>
    </message>
    <message>
        <source>Video for sharing sites, blogs and web pages</source>
        <translation>Video für Videoportale, Blogs und Webseiten</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Audio-only formats: extract the sound track</source>
        <translation>Reine Audioformate: die Tonspur extrahieren</translation>
    </message>
    <message>
        <source>3D Video</source>
        <translation>3D-Video</translation>
    </message>
    <message>
        <source>Stereoscopic video for 3D TVs, glasses and headsets</source>
        <translation>Stereoskopisches Video für 3D-Fernseher, -Brillen und -Headsets</translation>
    </message>
    <message>
        <source>Apple iPhone &amp; iPad</source>
        <translation>Apple iPhone &amp; iPad</translation>
    </message>
    <message>
        <source>Profiles for iPhone, iPad and Apple TV</source>
        <translation>Profile für iPhone, iPad und Apple TV</translation>
    </message>
    <message>
        <source>iPhone 15 Series</source>
        <translation>iPhone-15-Serie</translation>
    </message>
    <message>
        <source>iPhone 15, 15 Plus, 15 Pro and 15 Pro Max</source>
        <translation>iPhone 15, 15 Plus, 15 Pro und 15 Pro Max</translation>
    </message>
    <message>
        <source>iPhone 14 Series</source>
        <translation>iPhone-14-Serie</translation>
    </message>
    <message>
        <source>iPhone 14, 14 Plus, 14 Pro and 14 Pro Max</source>
        <translation>iPhone 14, 14 Plus, 14 Pro und 14 Pro Max</translation>
    </message>
    <message>
        <source>iPhone SE</source>
        <translation>iPhone SE</translation>
    </message>
    <message>
        <source>iPhone SE (2nd and 3rd generation)</source>
        <translation>iPhone SE (2. und 3. Generation)</translation>
    </message>
    <message>
        <source>iPad Pro</source>
        <translation>iPad Pro</translation>
    </message>
    <message>
        <source>iPad Pro 11-inch and 12.9-inch</source>
        <translation>iPad Pro 11 Zoll und 12,9 Zoll</translation>
    </message>
    <message>
        <source>iPad Air</source>
        <translation>iPad Air</translation>
    </message>
    <message>
        <source>iPad Air (4th and 5th generation)</source>
        <translation>iPad Air (4. und 5. Generation)</translation>
    </message>
    <message>
        <source>Apple TV</source>
        <translation>Apple TV</translation>
    </message>
    <message>
        <source>Apple TV HD and Apple TV 4K</source>
        <translation>Apple TV HD und Apple TV 4K</translation>
    </message>
    <message>
        <source>Samsung Galaxy</source>
        <translation>Samsung Galaxy</translation>
    </message>
    <message>
        <source>Profiles for Samsung Galaxy phones and tablets</source>
        <translation>Profile für Samsung-Galaxy-Smartphones und -Tablets</translation>
    </message>
    <message>
        <source>Galaxy S24</source>
        <translation>Galaxy S24</translation>
    </message>
    <message>
        <source>Galaxy S24, S24+ and S24 Ultra</source>
        <translation>Galaxy S24, S24+ und S24 Ultra</translation>
    </message>
    <message>
        <source>Galaxy S23</source>
        <translation>Galaxy S23</translation>
    </message>
    <message>
        <source>Galaxy S23, S23+ and S23 Ultra</source>
        <translation>Galaxy S23, S23+ und S23 Ultra</translation>
    </message>
    <message>
        <source>Galaxy A54</source>
        <translation>Galaxy A54</translation>
    </message>
    <message>
        <source>Galaxy A54 5G</source>
        <translation>Galaxy A54 5G</translation>
    </message>
    <message>
        <source>Galaxy Tab S9</source>
        <translation>Galaxy Tab S9</translation>
    </message>
    <message>
        <source>Galaxy Tab S9, S9+ and S9 Ultra</source>
        <translation>Galaxy Tab S9, S9+ und S9 Ultra</translation>
    </message>
    <message>
        <source>Android Phones</source>
        <translation>Android-Smartphones</translation>
    </message>
    <message>
        <source>Profiles for other Android phones</source>
        <translation>Profile für weitere Android-Smartphones</translation>
    </message>
    <message>
        <source>Google Pixel 8</source>
        <translation>Google Pixel 8</translation>
    </message>
    <message>
        <source>Pixel 8 and Pixel 8 Pro</source>
        <translation>Pixel 8 und Pixel 8 Pro</translation>
    </message>
    <message>
        <source>OnePlus 12</source>
        <translation>OnePlus 12</translation>
    </message>
    <message>
        <source>OnePlus 12 and 12R</source>
        <translation>OnePlus 12 und 12R</translation>
    </message>
    <message>
        <source>Xiaomi 14</source>
        <translation>Xiaomi 14</translation>
    </message>
    <message>
        <source>Xiaomi 14 and 14 Ultra</source>
        <translation>Xiaomi 14 und 14 Ultra</translation>
    </message>
    <message>
        <source>Motorola Edge</source>
        <translation>Motorola Edge</translation>
    </message>
    <message>
        <source>Motorola Edge 40 and Edge 50</source>
        <translation>Motorola Edge 40 und Edge 50</translation>
    </message>
    <message>
        <source>Game Consoles</source>
        <translation>Spielkonsolen</translation>
    </message>
    <message>
        <source>Video for game consoles and handhelds</source>
        <translation>Video für Spielkonsolen und Handhelds</translation>
    </message>
    <message>
        <source>PlayStation 5</source>
        <translation>PlayStation 5</translation>
    </message>
    <message>
        <source>PlayStation 5 media player</source>
        <translation>Mediaplayer der PlayStation 5</translation>
    </message>
    <message>
        <source>PlayStation 4</source>
        <translation>PlayStation 4</translation>
    </message>
    <message>
        <source>PlayStation 4 media player</source>
        <translation>Mediaplayer der PlayStation 4</translation>
    </message>
    <message>
        <source>Xbox Series X|S</source>
        <translation>Xbox Series X|S</translation>
    </message>
    <message>
        <source>Xbox Series X and Series S media player</source>
        <translation>Mediaplayer der Xbox Series X und Series S</translation>
    </message>
    <message>
        <source>Nintendo Switch</source>
        <translation>Nintendo Switch</translation>
    </message>
    <message>
        <source>Nintendo Switch album and media apps</source>
        <translation>Album- und Medien-Apps der Nintendo Switch</translation>
    </message>
    <message>
        <source>TV Sets</source>
        <translation>Fernseher</translation>
    </message>
    <message>
        <source>Smart TVs playing from USB or the home network</source>
        <translation>Smart-TVs, die von USB oder aus dem Heimnetz abspielen</translation>
    </message>
    <message>
        <source>LG OLED TV</source>
        <translation>LG-OLED-TV</translation>
    </message>
    <message>
        <source>LG OLED and NanoCell TVs</source>
        <translation>LG-OLED- und NanoCell-Fernseher</translation>
    </message>
    <message>
        <source>Sony Bravia TV</source>
        <translation>Sony-Bravia-TV</translation>
    </message>
    <message>
        <source>Sony Bravia TVs</source>
        <translation>Sony-Bravia-Fernseher</translation>
    </message>
    <message>
        <source>Samsung Smart TV</source>
        <translation>Samsung Smart TV</translation>
    </message>
    <message>
        <source>Samsung QLED and Crystal UHD TVs</source>
        <translation>Samsung-QLED- und Crystal-UHD-Fernseher</translation>
    </message>
    <message>
        <source>4K Ultra HD</source>
        <translation>4K Ultra HD</translation>
    </message>
    <message>
        <source>Ultra HD video at 3840×2160</source>
        <translation>Ultra-HD-Video mit 3840×2160</translation>
    </message>
    <message>
        <source>Tablets</source>
        <translation>Tablets</translation>
    </message>
    <message>
        <source>Profiles for tablets of every brand</source>
        <translation>Profile für Tablets aller Marken</translation>
    </message>
    <message>
        <source>Legacy Devices</source>
        <translation>Ältere Geräte</translation>
    </message>
    <message>
        <source>Older phones and portable players</source>
        <translation>Ältere Handys und tragbare Player</translation>
    </message>
    <message>
        <source>Feature Phones (3GP)</source>
        <translation>Einfache Handys (3GP)</translation>
    </message>
    <message>
        <source>3GP video for older mobile phones</source>
        <translation>3GP-Video für ältere Mobiltelefone</translation>
    </message>
    <message>
        <source>Portable Media Players</source>
        <translation>Tragbare Mediaplayer</translation>
    </message>
    <message>
        <source>MP4 and AVI players with small screens</source>
        <translation>MP4- und AVI-Player mit kleinem Bildschirm</translation>
    </message>
    <message>
        <source>DVD &amp; Video CD</source>
        <translation>DVD &amp; Video-CD</translation>
    </message>
    <message>
        <source>MPEG video for disc authoring</source>
        <translation>MPEG-Video zum Erstellen von Discs</translation>
    </message>
    <message>
        <source>Mac Editing</source>
        <translation>Schnitt auf dem Mac</translation>
    </message>
    <message>
        <source>Intermediate formats for editing on the Mac</source>
        <translation>Zwischenformate für den Videoschnitt auf dem Mac</translation>
    </message>
    <message>
        <source>Compressed Audio</source>
        <translation>Komprimiertes Audio</translation>
    </message>
    <message>
        <source>Small audio files for players and phones</source>
        <translation>Kleine Audiodateien für Player und Smartphones</translation>
    </message>
    <message>
        <source>Lossless Audio</source>
        <translation>Verlustfreies Audio</translation>
    </message>
    <message>
        <source>Audio without quality loss for archiving</source>
        <translation>Audio ohne Qualitätsverlust zum Archivieren</translation>
    </message>
    <message>
        <source>MP4 Video (H.264)</source>
        <translation>MP4-Video (H.264)</translation>
    </message>
    <message>
        <source>H.264 video with AAC audio in MP4, plays almost everywhere</source>
        <translation>H.264-Video mit AAC-Ton in MP4, läuft fast überall</translation>
    </message>
    <message>
        <source>MP4 Video (MPEG-4)</source>
        <translation>MP4-Video (MPEG-4)</translation>
    </message>
    <message>
        <source>HEVC Video (H.265)</source>
        <translation>HEVC-Video (H.265)</translation>
    </message>
    <message>
        <source>H.265 video with AAC audio: half the size of H.264 at the same quality</source>
        <translation>H.265-Video mit AAC-Ton: halb so groß wie H.264 bei gleicher Qualität</translation>
    </message>
    <message>
        <source>MKV Video (H.264)</source>
        <translation>MKV-Video (H.264)</translation>
    </message>
    <message>
        <source>H.264 video with AAC audio in the Matroska container</source>
        <translation>H.264-Video mit AAC-Ton im Matroska-Container</translation>
    </message>
    <message>
        <source>MKV Video (HEVC)</source>
        <translation>MKV-Video (HEVC)</translation>
    </message>
    <message>
        <source>H.265 video with AC-3 audio in the Matroska container</source>
        <translation>H.265-Video mit AC-3-Ton im Matroska-Container</translation>
    </message>
    <message>
        <source>AVI Video (Xvid)</source>
        <translation>AVI-Video (Xvid)</translation>
    </message>
    <message>
        <source>Xvid video with MP3 audio in AVI, for DVD players with USB</source>
        <translation>Xvid-Video mit MP3-Ton in AVI, für DVD-Player mit USB</translation>
    </message>
    <message>
        <source>AVI Video (MPEG-4)</source>
        <translation>AVI-Video (MPEG-4)</translation>
    </message>
    <message>
        <source>MPEG-4 video with MP3 audio in AVI</source>
        <translation>MPEG-4-Video mit MP3-Ton in AVI</translation>
    </message>
    <message>
        <source>WMV Video</source>
        <translation>WMV-Video</translation>
    </message>
    <message>
        <source>Windows Media Video 8 with WMA audio</source>
        <translation>Windows Media Video 8 mit WMA-Ton</translation>
    </message>
    <message>
        <source>MOV Video (H.264)</source>
        <translation>MOV-Video (H.264)</translation>
    </message>
    <message>
        <source>H.264 video with AAC audio in a QuickTime movie</source>
        <translation>H.264-Video mit AAC-Ton in einem QuickTime-Film</translation>
    </message>
    <message>
        <source>MOV Video (Motion JPEG)</source>
        <translation>MOV-Video (Motion JPEG)</translation>
    </message>
    <message>
        <source>Motion JPEG video with PCM audio for editing</source>
        <translation>Motion-JPEG-Video mit PCM-Ton für den Videoschnitt</translation>
    </message>
    <message>
        <source>MPEG-2 Video</source>
        <translation>MPEG-2-Video</translation>
    </message>
    <message>
        <source>MPEG-2 program stream with MPEG audio</source>
        <translation>MPEG-2-Programmstrom mit MPEG-Ton</translation>
    </message>
    <message>
        <source>MPEG-1 Video</source>
        <translation>MPEG-1-Video</translation>
    </message>
    <message>
        <source>MPEG-1 video for very old players</source>
        <translation>MPEG-1-Video für sehr alte Player</translation>
    </message>
    <message>
        <source>FLV Video</source>
        <translation>FLV-Video</translation>
    </message>
    <message>
        <source>Flash video with MP3 audio</source>
        <translation>Flash-Video mit MP3-Ton</translation>
    </message>
    <message>
        <source>WebM Video (VP9)</source>
        <translation>WebM-Video (VP9)</translation>
    </message>
    <message>
        <source>VP9 video with Opus audio in WebM</source>
        <translation>VP9-Video mit Opus-Ton in WebM</translation>
    </message>
    <message>
        <source>OGV Video (Theora)</source>
        <translation>OGV-Video (Theora)</translation>
    </message>
    <message>
        <source>Theora video with Vorbis audio in Ogg</source>
        <translation>Theora-Video mit Vorbis-Ton in Ogg</translation>
    </message>
    <message>
        <source>TS Video (H.264)</source>
        <translation>TS-Video (H.264)</translation>
    </message>
    <message>
        <source>H.264 video with AAC audio in an MPEG transport stream</source>
        <translation>H.264-Video mit AAC-Ton in einem MPEG-Transportstrom</translation>
    </message>
    <message>
        <source>M4V Video</source>
        <translation>M4V-Video</translation>
    </message>
    <message>
        <source>H.264 video with AAC audio in M4V</source>
        <translation>H.264-Video mit AAC-Ton in M4V</translation>
    </message>
    <message>
        <source>3GP Video</source>
        <translation>3GP-Video</translation>
    </message>
    <message>
        <source>HD MP4 Video (1080p)</source>
        <translation>HD-MP4-Video (1080p)</translation>
    </message>
    <message>
        <source>H.264 video at 1920x1080 with AAC audio</source>
        <translation>H.264-Video mit 1920x1080 und AAC-Ton</translation>
    </message>
    <message>
        <source>HD MP4 Video (720p)</source>
        <translation>HD-MP4-Video (720p)</translation>
    </message>
    <message>
        <source>H.264 video at 1280x720 with AAC audio</source>
        <translation>H.264-Video mit 1280x720 und AAC-Ton</translation>
    </message>
    <message>
        <source>HD MKV Video (1080p)</source>
        <translation>HD-MKV-Video (1080p)</translation>
    </message>
    <message>
        <source>HD MKV Video (720p)</source>
        <translation>HD-MKV-Video (720p)</translation>
    </message>
    <message>
        <source>HD HEVC Video (1080p)</source>
        <translation>HD-HEVC-Video (1080p)</translation>
    </message>
    <message>
        <source>H.265/HEVC video at 1920x1080 with AAC audio</source>
        <translation>H.265/HEVC-Video mit 1920x1080 und AAC-Ton</translation>
    </message>
    <message>
        <source>HD AVI Video (720p)</source>
        <translation>HD-AVI-Video (720p)</translation>
    </message>
    <message>
        <source>MPEG-4 video at 1280x720 with AAC audio</source>
        <translation>MPEG-4-Video mit 1280x720 und AAC-Ton</translation>
    </message>
    <message>
        <source>HD WMV Video (720p)</source>
        <translation>HD-WMV-Video (720p)</translation>
    </message>
    <message>
        <source>WMV 8 video at 1280x720 with WMA 2 audio</source>
        <translation>WMV-8-Video mit 1280x720 und WMA-2-Ton</translation>
    </message>
    <message>
        <source>HD MOV Video (1080p)</source>
        <translation>HD-MOV-Video (1080p)</translation>
    </message>
    <message>
        <source>HD MPEG-2 Video (1080p)</source>
        <translation>HD-MPEG-2-Video (1080p)</translation>
    </message>
    <message>
        <source>MPEG-2 video at 1920x1080 with AC-3 audio</source>
        <translation>MPEG-2-Video mit 1920x1080 und AC-3-Ton</translation>
    </message>
    <message>
        <source>HD WebM Video (1080p)</source>
        <translation>HD-WebM-Video (1080p)</translation>
    </message>
    <message>
        <source>VP9 video at 1920x1080 with Vorbis audio</source>
        <translation>VP9-Video mit 1920x1080 und Vorbis-Ton</translation>
    </message>
    <message>
        <source>Video Sharing HD (1080p)</source>
        <translation>Videoportal HD (1080p)</translation>
    </message>
    <message>
        <source>Upload-ready H.264 at 1080p with fast start</source>
        <translation>Hochladefertiges H.264 mit 1080p und Schnellstart</translation>
    </message>
    <message>
        <source>Video Sharing HD (720p)</source>
        <translation>Videoportal HD (720p)</translation>
    </message>
    <message>
        <source>Upload-ready H.264 at 720p with fast start</source>
        <translation>Hochladefertiges H.264 mit 720p und Schnellstart</translation>
    </message>
    <message>
        <source>Video Sharing SD (480p)</source>
        <translation>Videoportal SD (480p)</translation>
    </message>
    <message>
        <source>Upload-ready H.264 at 480p with fast start</source>
        <translation>Hochladefertiges H.264 mit 480p und Schnellstart</translation>
    </message>
    <message>
        <source>Social Media Square (1080x1080)</source>
        <translation>Soziale Medien, quadratisch (1080x1080)</translation>
    </message>
    <message>
        <source>Square video for social feeds</source>
        <translation>Quadratisches Video für soziale Feeds</translation>
    </message>
    <message>
        <source>Social Media Vertical (1080x1920)</source>
        <translation>Soziale Medien, hochkant (1080x1920)</translation>
    </message>
    <message>
        <source>Vertical video for stories and shorts</source>
        <translation>Hochkant-Video für Stories und Shorts</translation>
    </message>
    <message>
        <source>Web Page Video (360p)</source>
        <translation>Video für Webseiten (360p)</translation>
    </message>
    <message>
        <source>Small H.264 for embedding in web pages</source>
        <translation>Kleines H.264 zum Einbetten in Webseiten</translation>
    </message>
    <message>
        <source>WebM for Web Pages (VP9)</source>
        <translation>WebM für Webseiten (VP9)</translation>
    </message>
    <message>
        <source>VP9 with Opus, plays in every current browser</source>
        <translation>VP9 mit Opus, läuft in jedem aktuellen Browser</translation>
    </message>
    <message>
        <source>Animated Web Video (FLV)</source>
        <translation>Animiertes Web-Video (FLV)</translation>
    </message>
    <message>
        <source>Flash video for legacy web players</source>
        <translation>Flash-Video für veraltete Web-Player</translation>
    </message>
    <message>
        <source>MP3 Audio</source>
        <translation>MP3-Audio</translation>
    </message>
    <message>
        <source>MPEG-1 Audio Layer 3, the most compatible audio format</source>
        <translation>MPEG-1 Audio Layer 3, das am weitesten verbreitete Audioformat</translation>
    </message>
    <message>
        <source>AAC Audio</source>
        <translation>AAC-Audio</translation>
    </message>
    <message>
        <source>Advanced Audio Coding in an ADTS stream</source>
        <translation>Advanced Audio Coding in einem ADTS-Strom</translation>
    </message>
    <message>
        <source>M4A Audio</source>
        <translation>M4A-Audio</translation>
    </message>
    <message>
        <source>AAC audio in an MPEG-4 audio file</source>
        <translation>AAC-Ton in einer MPEG-4-Audiodatei</translation>
    </message>
    <message>
        <source>OGG Vorbis Audio</source>
        <translation>OGG-Vorbis-Audio</translation>
    </message>
    <message>
        <source>Vorbis audio in an Ogg file</source>
        <translation>Vorbis-Ton in einer Ogg-Datei</translation>
    </message>
    <message>
        <source>Opus Audio</source>
        <translation>Opus-Audio</translation>
    </message>
    <message>
        <source>Opus audio for speech and music at low bit rates</source>
        <translation>Opus-Ton für Sprache und Musik bei niedrigen Bitraten</translation>
    </message>
    <message>
        <source>WMA Audio</source>
        <translation>WMA-Audio</translation>
    </message>
    <message>
        <source>Windows Media Audio 2</source>
        <translation>Windows Media Audio 2</translation>
    </message>
    <message>
        <source>AC3 Audio</source>
        <translation>AC3-Audio</translation>
    </message>
    <message>
        <source>Dolby-compatible AC-3 surround audio</source>
        <translation>Dolby-kompatibler AC-3-Surround-Ton</translation>
    </message>
    <message>
        <source>MP2 Audio</source>
        <translation>MP2-Audio</translation>
    </message>
    <message>
        <source>MPEG-1 Audio Layer 2 for broadcast</source>
        <translation>MPEG-1 Audio Layer 2 für den Rundfunk</translation>
    </message>
    <message>
        <source>iPhone Ringtone (M4R)</source>
        <translation>iPhone-Klingelton (M4R)</translation>
    </message>
    <message>
        <source>AAC ringtone of up to 40 seconds</source>
        <translation>AAC-Klingelton mit bis zu 40 Sekunden</translation>
    </message>
    <message>
        <source>FLAC Audio</source>
        <translation>FLAC-Audio</translation>
    </message>
    <message>
        <source>Free lossless audio codec</source>
        <translation>Freier verlustfreier Audiocodec</translation>
    </message>
    <message>
        <source>WAV Audio</source>
        <translation>WAV-Audio</translation>
    </message>
    <message>
        <source>Uncompressed PCM audio in a wave file</source>
        <translation>Unkomprimierter PCM-Ton in einer WAVE-Datei</translation>
    </message>
    <message>
        <source>AIFF Audio</source>
        <translation>AIFF-Audio</translation>
    </message>
    <message>
        <source>Uncompressed PCM audio in an AIFF file</source>
        <translation>Unkomprimierter PCM-Ton in einer AIFF-Datei</translation>
    </message>
    <message>
        <source>ALAC Audio (M4A)</source>
        <translation>ALAC-Audio (M4A)</translation>
    </message>
    <message>
        <source>Apple lossless audio in M4A</source>
        <translation>Verlustfreier Apple-Ton in M4A</translation>
    </message>
    <message>
        <source>WavPack Audio</source>
        <translation>WavPack-Audio</translation>
    </message>
    <message>
        <source>Hybrid lossless audio compression</source>
        <translation>Hybride verlustfreie Audiokompression</translation>
    </message>
    <message>
        <source>3D MP4 Side by Side (1080p)</source>
        <translation>3D-MP4 Side-by-Side (1080p)</translation>
    </message>
    <message>
        <source>Half-width side-by-side for 3D TVs</source>
        <translation>Side-by-Side mit halber Breite für 3D-Fernseher</translation>
    </message>
    <message>
        <source>3D MP4 Side by Side Full (1080p)</source>
        <translation>3D-MP4 Side-by-Side voll (1080p)</translation>
    </message>
    <message>
        <source>Full side-by-side for 3D projectors and headsets</source>
        <translation>Volles Side-by-Side für 3D-Projektoren und -Headsets</translation>
    </message>
    <message>
        <source>3D MP4 Top and Bottom (1080p)</source>
        <translation>3D-MP4 Top-and-Bottom (1080p)</translation>
    </message>
    <message>
        <source>Half-height top-and-bottom for 3D TVs</source>
        <translation>Top-and-Bottom mit halber Höhe für 3D-Fernseher</translation>
    </message>
    <message>
        <source>3D MP4 Top and Bottom Full (720p)</source>
        <translation>3D-MP4 Top-and-Bottom voll (720p)</translation>
    </message>
    <message>
        <source>Full top-and-bottom for 3D players</source>
        <translation>Volles Top-and-Bottom für 3D-Player</translation>
    </message>
    <message>
        <source>3D MP4 Red/Cyan Anaglyph (1080p)</source>
        <translation>3D-MP4 Anaglyphe Rot/Cyan (1080p)</translation>
    </message>
    <message>
        <source>Red/cyan glasses, Dubois colours</source>
        <translation>Rot/Cyan-Brille, Dubois-Farben</translation>
    </message>
    <message>
        <source>3D MP4 Red/Cyan Anaglyph (720p)</source>
        <translation>3D-MP4 Anaglyphe Rot/Cyan (720p)</translation>
    </message>
    <message>
        <source>Red/cyan glasses, half colour</source>
        <translation>Rot/Cyan-Brille, halbe Farbe</translation>
    </message>
    <message>
        <source>3D MKV Green/Magenta Anaglyph</source>
        <translation>3D-MKV Anaglyphe Grün/Magenta</translation>
    </message>
    <message>
        <source>Green/magenta glasses, full colour</source>
        <translation>Grün/Magenta-Brille, volle Farbe</translation>
    </message>
    <message>
        <source>3D MKV Amber/Blue Anaglyph</source>
        <translation>3D-MKV Anaglyphe Bernstein/Blau</translation>
    </message>
    <message>
        <source>Amber/blue glasses, half colour</source>
        <translation>Bernstein/Blau-Brille, halbe Farbe</translation>
    </message>
    <message>
        <source>3D AVI Side by Side (720p)</source>
        <translation>3D-AVI Side-by-Side (720p)</translation>
    </message>
    <message>
        <source>Half-width side-by-side in AVI</source>
        <translation>Side-by-Side mit halber Breite in AVI</translation>
    </message>
    <message>
        <source>3D WMV Red/Cyan Anaglyph</source>
        <translation>3D-WMV Anaglyphe Rot/Cyan</translation>
    </message>
    <message>
        <source>Red/cyan glasses, monochrome</source>
        <translation>Rot/Cyan-Brille, einfarbig</translation>
    </message>
    <message>
        <source>iPhone 15 Pro HEVC 4K Video</source>
        <translation>HEVC-4K-Video für iPhone 15 Pro</translation>
    </message>
    <message>
        <source>H.265 video at 3840x2160 for iPhone 15 Pro</source>
        <translation>H.265-Video mit 3840x2160 für iPhone 15 Pro</translation>
    </message>
    <message>
        <source>iPhone 15 Pro HD Video (1080p)</source>
        <translation>HD-Video für iPhone 15 Pro (1080p)</translation>
    </message>
    <message>
        <source>H.264 video at 1920x1080 for iPhone 15 Pro</source>
        <translation>H.264-Video mit 1920x1080 für iPhone 15 Pro</translation>
    </message>
    <message>
        <source>iPhone 15 Pro HD Video (720p)</source>
        <translation>HD-Video für iPhone 15 Pro (720p)</translation>
    </message>
    <message>
        <source>H.264 video at 1280x720 for iPhone 15 Pro, smaller files</source>
        <translation>H.264-Video mit 1280x720 für iPhone 15 Pro, kleinere Dateien</translation>
    </message>
    <message>
        <source>iPhone 15 Pro Video (480p)</source>
        <translation>Video für iPhone 15 Pro (480p)</translation>
    </message>
    <message>
        <source>H.264 video at 854x480, to save space on iPhone 15 Pro</source>
        <translation>H.264-Video mit 854x480, spart Speicherplatz auf dem iPhone 15 Pro</translation>
    </message>
    <message>
        <source>iPhone 14 HEVC 4K Video</source>
        <translation>HEVC-4K-Video für iPhone 14</translation>
    </message>
    <message>
        <source>H.265 video at 3840x2160 for iPhone 14</source>
        <translation>H.265-Video mit 3840x2160 für iPhone 14</translation>
    </message>
    <message>
        <source>iPhone 14 HD Video (1080p)</source>
        <translation>HD-Video für iPhone 14 (1080p)</translation>
    </message>
    <message>
        <source>H.264 video at 1920x1080 for iPhone 14</source>
        <translation>H.264-Video mit 1920x1080 für iPhone 14</translation>
    </message>
    <message>
        <source>iPhone 14 HD Video (720p)</source>
        <translation>HD-Video für iPhone 14 (720p)</translation>
    </message>
    <message>
        <source>H.264 video at 1280x720 for iPhone 14, smaller files</source>
        <translation>H.264-Video mit 1280x720 für iPhone 14, kleinere Dateien</translation>
    </message>
    <message>
        <source>iPhone 14 Video (480p)</source>
        <translation>Video für iPhone 14 (480p)</translation>
    </message>
    <message>
        <source>H.264 video at 854x480, to save space on iPhone 14</source>
        <translation>H.264-Video mit 854x480, spart Speicherplatz auf dem iPhone 14</translation>
    </message>
    <message>
        <source>iPhone SE HD Video (1080p)</source>
        <translation>HD-Video für iPhone SE (1080p)</translation>
    </message>
    <message>
        <source>H.264 video at 1920x1080 for iPhone SE</source>
        <translation>H.264-Video mit 1920x1080 für iPhone SE</translation>
    </message>
    <message>
        <source>iPhone SE HEVC Video (1080p)</source>
        <translation>HEVC-Video für iPhone SE (1080p)</translation>
    </message>
    <message>
        <source>H.265 video at 1920x1080, half the size of H.264</source>
        <translation>H.265-Video mit 1920x1080, halb so groß wie H.264</translation>
    </message>
    <message>
        <source>iPhone SE HD Video (720p)</source>
        <translation>HD-Video für iPhone SE (720p)</translation>
    </message>
    <message>
        <source>H.264 video at 1280x720 for iPhone SE, smaller files</source>
        <translation>H.264-Video mit 1280x720 für iPhone SE, kleinere Dateien</translation>
    </message>
    <message>
        <source>iPhone SE Video (480p)</source>
        <translation>Video für iPhone SE (480p)</translation>
    </message>
    <message>
        <source>H.264 video at 854x480, to save space on iPhone SE</source>
        <translation>H.264-Video mit 854x480, spart Speicherplatz auf dem iPhone SE</translation>
    </message>
    <message>
        <source>iPad Pro HEVC 4K Video</source>
        <translation>HEVC-4K-Video für iPad Pro</translation>
    </message>
    <message>
        <source>H.265 video at 3840x2160 for iPad Pro</source>
        <translation>H.265-Video mit 3840x2160 für iPad Pro</translation>
    </message>
    <message>
        <source>iPad Pro HD Video (1080p)</source>
        <translation>HD-Video für iPad Pro (1080p)</translation>
    </message>
    <message>
        <source>H.264 video at 1920x1080 for iPad Pro</source>
        <translation>H.264-Video mit 1920x1080 für iPad Pro</translation>
    </message>
    <message>
        <source>iPad Pro HD Video (720p)</source>
        <translation>HD-Video für iPad Pro (720p)</translation>
    </message>
    <message>
        <source>H.264 video at 1280x720 for iPad Pro, smaller files</source>
        <translation>H.264-Video mit 1280x720 für iPad Pro, kleinere Dateien</translation>
    </message>
    <message>
        <source>iPad Pro Retina Video (2048x1536)</source>
        <translation>Retina-Video für iPad Pro (2048x1536)</translation>
    </message>
    <message>
        <source>H.264 video filling the 4:3 tablet screen</source>
        <translation>H.264-Video, das den 4:3-Tablet-Bildschirm füllt</translation>
    </message>
    <message>
        <source>iPad Air HD Video (1080p)</source>
        <translation>HD-Video für iPad Air (1080p)</translation>
    </message>
    <message>
        <source>H.264 video at 1920x1080 for iPad Air</source>
        <translation>H.264-Video mit 1920x1080 für iPad Air</translation>
    </message>
    <message>
        <source>iPad Air HEVC Video (1080p)</source>
        <translation>HEVC-Video für iPad Air (1080p)</translation>
    </message>
    <message>
        <source>iPad Air HD Video (720p)</source>
        <translation>HD-Video für iPad Air (720p)</translation>
    </message>
    <message>
        <source>H.264 video at 1280x720 for iPad Air, smaller files</source>
        <translation>H.264-Video mit 1280x720 für iPad Air, kleinere Dateien</translation>
    </message>
    <message>
        <source>iPad Air Retina Video (2048x1536)</source>
        <translation>Retina-Video für iPad Air (2048x1536)</translation>
    </message>
    <message>
        <source>Apple TV 4K HEVC Video</source>
        <translation>4K-HEVC-Video für Apple TV</translation>
    </message>
    <message>
        <source>H.265 video at 3840x2160 for Apple TV 4K</source>
        <translation>H.265-Video mit 3840x2160 für Apple TV 4K</translation>
    </message>
    <message>
        <source>Apple TV HD Video (1080p)</source>
        <translation>HD-Video für Apple TV (1080p)</translation>
    </message>
    <message>
        <source>H.264 video with 5.1 sound for Apple TV HD</source>
        <translation>H.264-Video mit 5.1-Ton für Apple TV HD</translation>
    </message>
    <message>
        <source>Apple TV Video (720p)</source>
        <translation>Video für Apple TV (720p)</translation>
    </message>
    <message>
        <source>H.264 video at 1280x720 for older Apple TV</source>
        <translation>H.264-Video mit 1280x720 für ältere Apple TV</translation>
    </message>
    <message>
        <source>Galaxy S24 HEVC 4K Video</source>
        <translation>HEVC-4K-Video für Galaxy S24</translation>
    </message>
    <message>
        <source>H.265 video at 3840x2160 for Galaxy S24</source>
        <translation>H.265-Video mit 3840x2160 für Galaxy S24</translation>
    </message>
    <message>
        <source>Galaxy S24 HD Video (1080p)</source>
        <translation>HD-Video für Galaxy S24 (1080p)</translation>
    </message>
    <message>
        <source>H.264 video at 1920x1080 for Galaxy S24</source>
        <translation>H.264-Video mit 1920x1080 für Galaxy S24</translation>
    </message>
    <message>
        <source>Galaxy S24 HD Video (720p)</source>
        <translation>HD-Video für Galaxy S24 (720p)</translation>
    </message>
    <message>
        <source>H.264 video at 1280x720 for Galaxy S24, smaller files</source>
        <translation>H.264-Video mit 1280x720 für Galaxy S24, kleinere Dateien</translation>
    </message>
    <message>
        <source>Galaxy S24 Video (480p)</source>
        <translation>Video für Galaxy S24 (480p)</translation>
    </message>
    <message>
        <source>H.264 video at 854x480, to save space on Galaxy S24</source>
        <translation>H.264-Video mit 854x480, spart Speicherplatz auf dem Galaxy S24</translation>
    </message>
    <message>
        <source>Galaxy S23 HEVC 4K Video</source>
        <translation>HEVC-4K-Video für Galaxy S23</translation>
    </message>
    <message>
        <source>H.265 video at 3840x2160 for Galaxy S23</source>
        <translation>H.265-Video mit 3840x2160 für Galaxy S23</translation>
    </message>
    <message>
        <source>Galaxy S23 HD Video (1080p)</source>
        <translation>HD-Video für Galaxy S23 (1080p)</translation>
    </message>
    <message>
        <source>H.264 video at 1920x1080 for Galaxy S23</source>
        <translation>H.264-Video mit 1920x1080 für Galaxy S23</translation>
    </message>
    <message>
        <source>Galaxy S23 HD Video (720p)</source>
        <translation>HD-Video für Galaxy S23 (720p)</translation>
    </message>
    <message>
        <source>H.264 video at 1280x720 for Galaxy S23, smaller files</source>
        <translation>H.264-Video mit 1280x720 für Galaxy S23, kleinere Dateien</translation>
    </message>
    <message>
        <source>Galaxy S23 Video (480p)</source>
        <translation>Video für Galaxy S23 (480p)</translation>
    </message>
    <message>
        <source>H.264 video at 854x480, to save space on Galaxy S23</source>
        <translation>H.264-Video mit 854x480, spart Speicherplatz auf dem Galaxy S23</translation>
    </message>
    <message>
        <source>Galaxy A54 HD Video (1080p)</source>
        <translation>HD-Video für Galaxy A54 (1080p)</translation>
    </message>
    <message>
        <source>H.264 video at 1920x1080 for Galaxy A54</source>
        <translation>H.264-Video mit 1920x1080 für Galaxy A54</translation>
    </message>
    <message>
        <source>Galaxy A54 HEVC Video (1080p)</source>
        <translation>HEVC-Video für Galaxy A54 (1080p)</translation>
    </message>
    <message>
        <source>Galaxy A54 HD Video (720p)</source>
        <translation>HD-Video für Galaxy A54 (720p)</translation>
    </message>
    <message>
        <source>H.264 video at 1280x720 for Galaxy A54, smaller files</source>
        <translation>H.264-Video mit 1280x720 für Galaxy A54, kleinere Dateien</translation>
    </message>
    <message>
        <source>Galaxy A54 Video (480p)</source>
        <translation>Video für Galaxy A54 (480p)</translation>
    </message>
    <message>
        <source>H.264 video at 854x480, to save space on Galaxy A54</source>
        <translation>H.264-Video mit 854x480, spart Speicherplatz auf dem Galaxy A54</translation>
    </message>
    <message>
        <source>Galaxy Tab S9 HEVC 4K Video</source>
        <translation>HEVC-4K-Video für Galaxy Tab S9</translation>
    </message>
    <message>
        <source>H.265 video at 3840x2160 for Galaxy Tab S9</source>
        <translation>H.265-Video mit 3840x2160 für Galaxy Tab S9</translation>
    </message>
    <message>
        <source>Galaxy Tab S9 HD Video (1080p)</source>
        <translation>HD-Video für Galaxy Tab S9 (1080p)</translation>
    </message>
    <message>
        <source>H.264 video at 1920x1080 for Galaxy Tab S9</source>
        <translation>H.264-Video mit 1920x1080 für Galaxy Tab S9</translation>
    </message>
    <message>
        <source>Galaxy Tab S9 HD Video (720p)</source>
        <translation>HD-Video für Galaxy Tab S9 (720p)</translation>
    </message>
    <message>
        <source>H.264 video at 1280x720 for Galaxy Tab S9, smaller files</source>
        <translation>H.264-Video mit 1280x720 für Galaxy Tab S9, kleinere Dateien</translation>
    </message>
    <message>
        <source>Galaxy Tab S9 Retina Video (2048x1536)</source>
        <translation>Retina-Video für Galaxy Tab S9 (2048x1536)</translation>
    </message>
    <message>
        <source>Pixel 8 HEVC 4K Video</source>
        <translation>HEVC-4K-Video für Pixel 8</translation>
    </message>
    <message>
        <source>H.265 video at 3840x2160 for Pixel 8</source>
        <translation>H.265-Video mit 3840x2160 für Pixel 8</translation>
    </message>
    <message>
        <source>Pixel 8 HD Video (1080p)</source>
        <translation>HD-Video für Pixel 8 (1080p)</translation>
    </message>
    <message>
        <source>H.264 video at 1920x1080 for Pixel 8</source>
        <translation>H.264-Video mit 1920x1080 für Pixel 8</translation>
    </message>
    <message>
        <source>Pixel 8 HD Video (720p)</source>
        <translation>HD-Video für Pixel 8 (720p)</translation>
    </message>
    <message>
        <source>H.264 video at 1280x720 for Pixel 8, smaller files</source>
        <translation>H.264-Video mit 1280x720 für Pixel 8, kleinere Dateien</translation>
    </message>
    <message>
        <source>Pixel 8 Video (480p)</source>
        <translation>Video für Pixel 8 (480p)</translation>
    </message>
    <message>
        <source>H.264 video at 854x480, to save space on Pixel 8</source>
        <translation>H.264-Video mit 854x480, spart Speicherplatz auf dem Pixel 8</translation>
    </message>
    <message>
        <source>OnePlus 12 HEVC 4K Video</source>
        <translation>HEVC-4K-Video für OnePlus 12</translation>
    </message>
    <message>
        <source>H.265 video at 3840x2160 for OnePlus 12</source>
        <translation>H.265-Video mit 3840x2160 für OnePlus 12</translation>
    </message>
    <message>
        <source>OnePlus 12 HD Video (1080p)</source>
        <translation>HD-Video für OnePlus 12 (1080p)</translation>
    </message>
    <message>
        <source>H.264 video at 1920x1080 for OnePlus 12</source>
        <translation>H.264-Video mit 1920x1080 für OnePlus 12</translation>
    </message>
    <message>
        <source>OnePlus 12 HD Video (720p)</source>
        <translation>HD-Video für OnePlus 12 (720p)</translation>
    </message>
    <message>
        <source>H.264 video at 1280x720 for OnePlus 12, smaller files</source>
        <translation>H.264-Video mit 1280x720 für OnePlus 12, kleinere Dateien</translation>
    </message>
    <message>
        <source>OnePlus 12 Video (480p)</source>
        <translation>Video für OnePlus 12 (480p)</translation>
    </message>
    <message>
        <source>H.264 video at 854x480, to save space on OnePlus 12</source>
        <translation>H.264-Video mit 854x480, spart Speicherplatz auf dem OnePlus 12</translation>
    </message>
    <message>
        <source>Xiaomi 14 HD Video (1080p)</source>
        <translation>HD-Video für Xiaomi 14 (1080p)</translation>
    </message>
    <message>
        <source>H.264 video at 1920x1080 for Xiaomi 14</source>
        <translation>H.264-Video mit 1920x1080 für Xiaomi 14</translation>
    </message>
    <message>
        <source>Xiaomi 14 HEVC Video (1080p)</source>
        <translation>HEVC-Video für Xiaomi 14 (1080p)</translation>
    </message>
    <message>
        <source>Xiaomi 14 HD Video (720p)</source>
        <translation>HD-Video für Xiaomi 14 (720p)</translation>
    </message>
    <message>
        <source>H.264 video at 1280x720 for Xiaomi 14, smaller files</source>
        <translation>H.264-Video mit 1280x720 für Xiaomi 14, kleinere Dateien</translation>
    </message>
    <message>
        <source>Xiaomi 14 Video (480p)</source>
        <translation>Video für Xiaomi 14 (480p)</translation>
    </message>
    <message>
        <source>H.264 video at 854x480, to save space on Xiaomi 14</source>
        <translation>H.264-Video mit 854x480, spart Speicherplatz auf dem Xiaomi 14</translation>
    </message>
    <message>
        <source>Motorola Edge HD Video (1080p)</source>
        <translation>HD-Video für Motorola Edge (1080p)</translation>
    </message>
    <message>
        <source>H.264 video at 1920x1080 for Motorola Edge</source>
        <translation>H.264-Video mit 1920x1080 für Motorola Edge</translation>
    </message>
    <message>
        <source>Motorola Edge HD Video (720p)</source>
        <translation>HD-Video für Motorola Edge (720p)</translation>
    </message>
    <message>
        <source>H.264 video at 1280x720 for Motorola Edge, smaller files</source>
        <translation>H.264-Video mit 1280x720 für Motorola Edge, kleinere Dateien</translation>
    </message>
    <message>
        <source>Motorola Edge Video (480p)</source>
        <translation>Video für Motorola Edge (480p)</translation>
    </message>
    <message>
        <source>H.264 video at 854x480, to save space on Motorola Edge</source>
        <translation>H.264-Video mit 854x480, spart Speicherplatz auf dem Motorola Edge</translation>
    </message>
    <message>
        <source>PlayStation 5 4K Video (HEVC)</source>
        <translation>4K-Video für PlayStation 5 (HEVC)</translation>
    </message>
    <message>
        <source>H.265 video at 3840x2160 for PlayStation 5</source>
        <translation>H.265-Video mit 3840x2160 für PlayStation 5</translation>
    </message>
    <message>
        <source>PlayStation 5 HD Video (1080p)</source>
        <translation>HD-Video für PlayStation 5 (1080p)</translation>
    </message>
    <message>
        <source>H.264 video with AAC audio for PlayStation 5</source>
        <translation>H.264-Video mit AAC-Ton für PlayStation 5</translation>
    </message>
    <message>
        <source>PlayStation 5 MKV Video (1080p)</source>
        <translation>MKV-Video für PlayStation 5 (1080p)</translation>
    </message>
    <message>
        <source>H.264 with AC-3 sound in MKV for PlayStation 5</source>
        <translation>H.264 mit AC-3-Ton in MKV für PlayStation 5</translation>
    </message>
    <message>
        <source>PlayStation 5 Video (720p)</source>
        <translation>Video für PlayStation 5 (720p)</translation>
    </message>
    <message>
        <source>H.264 video at 1280x720 for PlayStation 5</source>
        <translation>H.264-Video mit 1280x720 für PlayStation 5</translation>
    </message>
    <message>
        <source>PlayStation 4 HD Video (1080p)</source>
        <translation>HD-Video für PlayStation 4 (1080p)</translation>
    </message>
    <message>
        <source>H.264 video with AAC audio for PlayStation 4</source>
        <translation>H.264-Video mit AAC-Ton für PlayStation 4</translation>
    </message>
    <message>
        <source>PlayStation 4 MKV Video (1080p)</source>
        <translation>MKV-Video für PlayStation 4 (1080p)</translation>
    </message>
    <message>
        <source>H.264 with AC-3 sound in MKV for PlayStation 4</source>
        <translation>H.264 mit AC-3-Ton in MKV für PlayStation 4</translation>
    </message>
    <message>
        <source>PlayStation 4 Video (720p)</source>
        <translation>Video für PlayStation 4 (720p)</translation>
    </message>
    <message>
        <source>H.264 video at 1280x720 for PlayStation 4</source>
        <translation>H.264-Video mit 1280x720 für PlayStation 4</translation>
    </message>
    <message>
        <source>Xbox Series X 4K Video (HEVC)</source>
        <translation>4K-Video für Xbox Series X (HEVC)</translation>
    </message>
    <message>
        <source>H.265 video at 3840x2160 for Xbox Series X</source>
        <translation>H.265-Video mit 3840x2160 für Xbox Series X</translation>
    </message>
    <message>
        <source>Xbox Series X HD Video (1080p)</source>
        <translation>HD-Video für Xbox Series X (1080p)</translation>
    </message>
    <message>
        <source>H.264 video with AAC audio for Xbox Series X</source>
        <translation>H.264-Video mit AAC-Ton für Xbox Series X</translation>
    </message>
    <message>
        <source>Xbox Series X MKV Video (1080p)</source>
        <translation>MKV-Video für Xbox Series X (1080p)</translation>
    </message>
    <message>
        <source>H.264 with AC-3 sound in MKV for Xbox Series X</source>
        <translation>H.264 mit AC-3-Ton in MKV für Xbox Series X</translation>
    </message>
    <message>
        <source>Xbox Series X Video (720p)</source>
        <translation>Video für Xbox Series X (720p)</translation>
    </message>
    <message>
        <source>H.264 video at 1280x720 for Xbox Series X</source>
        <translation>H.264-Video mit 1280x720 für Xbox Series X</translation>
    </message>
    <message>
        <source>Nintendo Switch HD Video (1080p)</source>
        <translation>HD-Video für Nintendo Switch (1080p)</translation>
    </message>
    <message>
        <source>H.264 video with AAC audio for Nintendo Switch</source>
        <translation>H.264-Video mit AAC-Ton für Nintendo Switch</translation>
    </message>
    <message>
        <source>Nintendo Switch Video (720p)</source>
        <translation>Video für Nintendo Switch (720p)</translation>
    </message>
    <message>
        <source>H.264 video at 1280x720 for Nintendo Switch</source>
        <translation>H.264-Video mit 1280x720 für Nintendo Switch</translation>
    </message>
    <message>
        <source>LG OLED TV 4K HEVC Video</source>
        <translation>4K-HEVC-Video für LG OLED TV</translation>
    </message>
    <message>
        <source>H.265 video at 3840x2160 with 5.1 sound</source>
        <translation>H.265-Video mit 3840x2160 und 5.1-Ton</translation>
    </message>
    <message>
        <source>LG OLED TV Full HD Video (1080p)</source>
        <translation>Full-HD-Video für LG OLED TV (1080p)</translation>
    </message>
    <message>
        <source>H.264 video at 1920x1080 for LG OLED TV</source>
        <translation>H.264-Video mit 1920x1080 für LG OLED TV</translation>
    </message>
    <message>
        <source>H.264 transport stream as recorded from TV</source>
        <translation>H.264-Transportstrom wie vom Fernsehen aufgenommen</translation>
    </message>
    <message>
        <source>LG OLED TV AVI Video (Xvid)</source>
        <translation>AVI-Video für LG OLED TV (Xvid)</translation>
    </message>
    <message>
        <source>Xvid video for older TVs with USB</source>
        <translation>Xvid-Video für ältere Fernseher mit USB</translation>
    </message>
    <message>
        <source>Sony Bravia TV 4K HEVC Video</source>
        <translation>4K-HEVC-Video für Sony Bravia TV</translation>
    </message>
    <message>
        <source>Sony Bravia TV Full HD Video (1080p)</source>
        <translation>Full-HD-Video für Sony Bravia TV (1080p)</translation>
    </message>
    <message>
        <source>H.264 video at 1920x1080 for Sony Bravia TV</source>
        <translation>H.264-Video mit 1920x1080 für Sony Bravia TV</translation>
    </message>
    <message>
        <source>Sony Bravia TV AVI Video (Xvid)</source>
        <translation>AVI-Video für Sony Bravia TV (Xvid)</translation>
    </message>
    <message>
        <source>Samsung Smart TV 4K HEVC Video</source>
        <translation>4K-HEVC-Video für Samsung Smart TV</translation>
    </message>
    <message>
        <source>Samsung Smart TV Full HD Video (1080p)</source>
        <translation>Full-HD-Video für Samsung Smart TV (1080p)</translation>
    </message>
    <message>
        <source>H.264 video at 1920x1080 for Samsung Smart TV</source>
        <translation>H.264-Video mit 1920x1080 für Samsung Smart TV</translation>
    </message>
    <message>
        <source>Samsung Smart TV AVI Video (Xvid)</source>
        <translation>AVI-Video für Samsung Smart TV (Xvid)</translation>
    </message>
    <message>
        <source>4K MP4 Video (HEVC)</source>
        <translation>4K-MP4-Video (HEVC)</translation>
    </message>
    <message>
        <source>H.265/HEVC at 3840×2160</source>
        <translation>H.265/HEVC mit 3840×2160</translation>
    </message>
    <message>
        <source>4K MP4 Video (H.264)</source>
        <translation>4K-MP4-Video (H.264)</translation>
    </message>
    <message>
        <source>H.264 at 3840×2160</source>
        <translation>H.264 mit 3840×2160</translation>
    </message>
    <message>
        <source>4K MKV Video (HEVC)</source>
        <translation>4K-MKV-Video (HEVC)</translation>
    </message>
    <message>
        <source>4K MKV Video (H.264)</source>
        <translation>4K-MKV-Video (H.264)</translation>
    </message>
    <message>
        <source>4K WebM Video (VP9)</source>
        <translation>4K-WebM-Video (VP9)</translation>
    </message>
    <message>
        <source>VP9 at 3840×2160</source>
        <translation>VP9 mit 3840×2160</translation>
    </message>
    <message>
        <source>4K MOV Video (H.264)</source>
        <translation>4K-MOV-Video (H.264)</translation>
    </message>
    <message>
        <source>4K TS Video (HEVC)</source>
        <translation>4K-TS-Video (HEVC)</translation>
    </message>
    <message>
        <source>2K QHD MP4 Video (1440p)</source>
        <translation>2K-QHD-MP4-Video (1440p)</translation>
    </message>
    <message>
        <source>H.264 at 2560×1440</source>
        <translation>H.264 mit 2560×1440</translation>
    </message>
    <message>
        <source>Amazon Fire HD 10 Video</source>
        <translation>Video für Amazon Fire HD 10</translation>
    </message>
    <message>
        <source>H.264 video at 1920x1080 for Fire HD 10</source>
        <translation>H.264-Video mit 1920x1080 für Fire HD 10</translation>
    </message>
    <message>
        <source>Lenovo Tab P12 Video</source>
        <translation>Video für Lenovo Tab P12</translation>
    </message>
    <message>
        <source>H.264 video at 1920x1080 for Lenovo Tab P12</source>
        <translation>H.264-Video mit 1920x1080 für Lenovo Tab P12</translation>
    </message>
    <message>
        <source>Generic Android Tablet (720p)</source>
        <translation>Android-Tablet allgemein (720p)</translation>
    </message>
    <message>
        <source>H.264 video at 1280x720 for most tablets</source>
        <translation>H.264-Video mit 1280x720 für die meisten Tablets</translation>
    </message>
    <message>
        <source>3GP Video (QCIF 176x144)</source>
        <translation>3GP-Video (QCIF 176x144)</translation>
    </message>
    <message>
        <source>3GP Video (QVGA 320x240)</source>
        <translation>3GP-Video (QVGA 320x240)</translation>
    </message>
    <message>
        <source>3GP Video (CIF 352x288)</source>
        <translation>3GP-Video (CIF 352x288)</translation>
    </message>
    <message>
        <source>3G2 Video for CDMA Phones</source>
        <translation>3G2-Video für CDMA-Telefone</translation>
    </message>
    <message>
        <source>Portable Player MP4 (320x240)</source>
        <translation>Tragbarer Player, MP4 (320x240)</translation>
    </message>
    <message>
        <source>Video for MP4 players and small-screen portable players</source>
        <translation>Video für MP4-Player und tragbare Player mit kleinem Bildschirm</translation>
    </message>
    <message>
        <source>Portable Player MP4 (480x272)</source>
        <translation>Tragbarer Player, MP4 (480x272)</translation>
    </message>
    <message>
        <source>Portable Player AVI (320x240)</source>
        <translation>Tragbarer Player, AVI (320x240)</translation>
    </message>
    <message>
        <source>Portable Player WMV (320x240)</source>
        <translation>Tragbarer Player, WMV (320x240)</translation>
    </message>
    <message>
        <source>DVD Video (NTSC)</source>
        <translation>DVD-Video (NTSC)</translation>
    </message>
    <message>
        <source>MPEG video ready for disc authoring</source>
        <translation>MPEG-Video, fertig zum Erstellen von Discs</translation>
    </message>
    <message>
        <source>DVD Video (PAL)</source>
        <translation>DVD-Video (PAL)</translation>
    </message>
    <message>
        <source>DVD Widescreen (NTSC 16:9)</source>
        <translation>DVD-Breitbild (NTSC 16:9)</translation>
    </message>
    <message>
        <source>SVCD Video (NTSC)</source>
        <translation>SVCD-Video (NTSC)</translation>
    </message>
    <message>
        <source>SVCD Video (PAL)</source>
        <translation>SVCD-Video (PAL)</translation>
    </message>
    <message>
        <source>VCD Video (NTSC)</source>
        <translation>VCD-Video (NTSC)</translation>
    </message>
    <message>
        <source>VCD Video (PAL)</source>
        <translation>VCD-Video (PAL)</translation>
    </message>
    <message>
        <source>MOV for Editing (Motion JPEG)</source>
        <translation>MOV für den Videoschnitt (Motion JPEG)</translation>
    </message>
    <message>
        <source>Intra-frame video for frame-accurate editing</source>
        <translation>Intra-Frame-Video für bildgenauen Schnitt</translation>
    </message>
    <message>
        <source>MOV for Editing (Uncompressed)</source>
        <translation>MOV für den Videoschnitt (unkomprimiert)</translation>
    </message>
    <message>
        <source>Uncompressed video for editing</source>
        <translation>Unkomprimiertes Video für den Videoschnitt</translation>
    </message>
    <message>
        <source>MPEG-4 Visual video with AAC audio, for older players</source>
        <translation>MPEG-4-Visual-Video mit AAC-Ton für ältere Player</translation>
    </message>
    <message>
        <source>H.263 video with AAC audio for mobile phones</source>
        <translation>H.263-Video mit AAC-Ton für Mobiltelefone</translation>
    </message>
    <message>
        <source>HD TS Video (1080p)</source>
        <translation>HD-TS-Video (1080p)</translation>
    </message>
    <message>
        <source>LG OLED TV TS Video (1080p)</source>
        <translation>TS-Video für LG OLED TV (1080p)</translation>
    </message>
    <message>
        <source>Sony Bravia TV TS Video (1080p)</source>
        <translation>TS-Video für Sony Bravia TV (1080p)</translation>
    </message>
    <message>
        <source>Samsung Smart TV TS Video (1080p)</source>
        <translation>TS-Video für Samsung Smart TV (1080p)</translation>
    </message>
    <message>
        <source>Video for older mobile phones, AAC audio</source>
        <translation>Video für ältere Mobiltelefone, AAC-Ton</translation>
    </message>
    <message>
        <source>Portable Player AMV (176x144)</source>
        <translation>Tragbarer Player, AMV (176x144)</translation>
    </message>
</context>
<context>
    <name>TzSizeEstimate</name>
    <message>
        <source>about %1</source>
        <translation>etwa %1</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
</context>
</TS>
