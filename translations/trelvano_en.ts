<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Carriers</name>
    <message numerus="yes">
        <source>%n freie Elektronen</source>
        <comment>%n freies Elektron</comment>
        <translation>
            <numerusform>%n free electron</numerusform>
            <numerusform>%n free electrons</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Löcher</source>
        <comment>%n Loch</comment>
        <translation>
            <numerusform>%n hole</numerusform>
            <numerusform>%n holes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Donatoren</source>
        <comment>%n Donator</comment>
        <translation>
            <numerusform>%n donor</numerusform>
            <numerusform>%n donors</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Akzeptoren</source>
        <comment>%n Akzeptor</comment>
        <translation>
            <numerusform>%n acceptor</numerusform>
            <numerusform>%n acceptors</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Controls</name>
    <message>
        <source>Minus</source>
        <translation>Minus</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>Plus</translation>
    </message>
    <message>
        <source>Null</source>
        <translation>Zero</translation>
    </message>
</context>
<context>
    <name>Diagramm</name>
    <message>
        <source>spez. Widerstand [</source>
        <translation>resistivity [</translation>
    </message>
    <message>
        <source>Ladungsträgerdichte n</source>
        <translation>carrier density n</translation>
    </message>
    <message>
        <source>Temperatur [°C]</source>
        <translation>temperature [°C]</translation>
    </message>
    <message>
        <source>&amp;Schließen</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Diagramm</source>
        <translation>Diagram</translation>
    </message>
    <message>
        <source>d&amp;otiert</source>
        <translation>&amp;doped</translation>
    </message>
    <message>
        <source>Schaltflächen</source>
        <translation>Buttons</translation>
    </message>
</context>
<context>
    <name>Diode</name>
    <message>
        <source>Diode</source>
        <translation>Diode</translation>
    </message>
    <message>
        <source>Spannung:</source>
        <translation>Voltage:</translation>
    </message>
    <message>
        <source>Temperatur:</source>
        <translation>Temperature:</translation>
    </message>
    <message>
        <source>0 K</source>
        <translation>0 K</translation>
    </message>
    <message>
        <source>Geschwindigkeit:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>Diagramm</source>
        <translation>Profiles</translation>
    </message>
    <message>
        <source>&amp;Start!</source>
        <translation>&amp;Start!</translation>
    </message>
    <message>
        <source>&amp;Geschwindigkeitsregler</source>
        <translation>&amp;Speed control</translation>
    </message>
    <message>
        <source>&amp;Diagramm</source>
        <translation>P&amp;rofiles</translation>
    </message>
    <message>
        <source>&amp;Kennlinie</source>
        <translation>&amp;I–V characteristic</translation>
    </message>
    <message>
        <source>D&amp;iode</source>
        <translation>D&amp;iode</translation>
    </message>
    <message>
        <source>&amp;Bändermodell</source>
        <translation>&amp;Band diagram</translation>
    </message>
</context>
<context>
    <name>Diodegramm</name>
    <message>
        <source>I_r/µA</source>
        <translation>I_r/µA</translation>
    </message>
    <message>
        <source>U_r/V</source>
        <translation>V_r/V</translation>
    </message>
    <message>
        <source>I_f/A</source>
        <translation>I_f/A</translation>
    </message>
    <message>
        <source>U_f/V</source>
        <translation>V_f/V</translation>
    </message>
    <message>
        <source>I_f/mA</source>
        <translation>I_f/mA</translation>
    </message>
    <message>
        <source>Diode: Strom/Spannungs-Diagramm</source>
        <translation>Diode: I–V characteristic</translation>
    </message>
    <message>
        <source>S&amp;perrrichtung</source>
        <translation>&amp;Reverse bias</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>Bereichsüberschreitung</source>
        <translation>Range check error</translation>
    </message>
    <message>
        <source>Integer-Überlauf</source>
        <translation>Integer overflow</translation>
    </message>
    <message>
        <source>Listenindex überschreitet das Maximum (%1)</source>
        <translation>List index out of bounds (%1)</translation>
    </message>
    <message>
        <source>Das Fenster zeigt kein Bild.</source>
        <translation>The window shows no picture.</translation>
    </message>
    <message>
        <source>Drucken fehlgeschlagen.</source>
        <translation>Printing failed.</translation>
    </message>
    <message>
        <source>HL.Load: Version %1 wird nicht unterstützt.</source>
        <translation>HL.Load: version %1 is not supported.</translation>
    </message>
    <message>
        <source>HL.Load: ieSettings erwartet.</source>
        <translation>HL.Load: ieSettings expected.</translation>
    </message>
    <message>
        <source>HL.Load: ieGitter erwartet.</source>
        <translation>HL.Load: ieGitter expected.</translation>
    </message>
    <message>
        <source>HL.Load: ieRow erwartet.</source>
        <translation>HL.Load: ieRow expected.</translation>
    </message>
    <message>
        <source>HL.Load: Gitterbereich zu groß oder Datei beschädigt.</source>
        <translation>HL.Load: lattice area too large or file damaged.</translation>
    </message>
    <message>
        <source>Stream-Read-Fehler </source>
        <translation>Stream read error </translation>
    </message>
    <message>
        <source>Stream-Write-Fehler </source>
        <translation>Stream write error </translation>
    </message>
    <message>
        <source>MData: Das ist keine Vodurivoru-Datei.</source>
        <translation>This is not a Trelvano crystal file.</translation>
    </message>
    <message>
        <source>MData: Befehl erwartet!</source>
        <translation>MData: command expected!</translation>
    </message>
    <message>
        <source>Kann Datei %1 nicht öffnen</source>
        <translation>Cannot open file %1</translation>
    </message>
    <message>
        <source>Kann Datei %1 nicht erstellen</source>
        <translation>Cannot create file %1</translation>
    </message>
    <message>
        <source>Sprites ohne Größe</source>
        <translation>Sprites without size</translation>
    </message>
    <message>
        <source>Division durch Null</source>
        <translation>Division by zero</translation>
    </message>
</context>
<context>
    <name>Examples</name>
    <message>
        <source>1 Reiner Kristall</source>
        <translation>1 Intrinsic crystal</translation>
    </message>
    <message>
        <source>2 n-dotiert</source>
        <translation>2 n-doped</translation>
    </message>
    <message>
        <source>3 p-dotiert</source>
        <translation>3 p-doped</translation>
    </message>
    <message>
        <source>4 pn-Übergang</source>
        <translation>4 p-n junction</translation>
    </message>
    <message>
        <source>5 Heißer Kristall unter Spannung</source>
        <translation>5 Hot crystal with applied voltage</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Halbleiter-Dateien (*.hl)</source>
        <translation>Semiconductor files (*.hl)</translation>
    </message>
    <message>
        <source>Der Ordner %1 existiert nicht.
Bitte wählen Sie einen vorhandenen Ordner.</source>
        <translation>The folder %1 does not exist.
Please choose an existing folder.</translation>
    </message>
    <message>
        <source>Halbleiter-Datei speichern</source>
        <translation>Save semiconductor file</translation>
    </message>
    <message>
        <source>Halbleiter-Datei öffnen</source>
        <translation>Open semiconductor file</translation>
    </message>
</context>
<context>
    <name>HL</name>
    <message>
        <source>Halbleiter</source>
        <translation>Semiconductor</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>Vergrößerung</source>
        <translation>Magnification</translation>
    </message>
    <message>
        <source>Spannung:</source>
        <translation>Voltage:</translation>
    </message>
    <message>
        <source>Temperatur:</source>
        <translation>Temperature:</translation>
    </message>
    <message>
        <source>Geschwindigkeit:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>Bewegung: Elektronen</source>
        <translation>Motion: electrons</translation>
    </message>
    <message>
        <source>&amp;Elektronen beweglich</source>
        <translation>Mobile &amp;electrons</translation>
    </message>
    <message>
        <source>&amp;Lücken beweglich</source>
        <translation>Mobile &amp;holes</translation>
    </message>
    <message>
        <source>&amp;Diagramm</source>
        <translation>&amp;Diagram</translation>
    </message>
    <message>
        <source>Ha&amp;lbleiter</source>
        <translation>Semi&amp;conductor</translation>
    </message>
    <message>
        <source>E&amp;instellungen</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>0 K</source>
        <translation>0 K</translation>
    </message>
</context>
<context>
    <name>HLOptions</name>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source> Bewegung  </source>
        <translation> Motion  </translation>
    </message>
    <message>
        <source>&amp;Elektronen</source>
        <translation>&amp;Electrons</translation>
    </message>
    <message>
        <source>&amp;Lücken</source>
        <translation>&amp;Holes</translation>
    </message>
    <message>
        <source> Regler   </source>
        <translation> Controls   </translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>S&amp;pannung</source>
        <translation>&amp;Voltage</translation>
    </message>
    <message>
        <source>&amp;Temperatur</source>
        <translation>&amp;Temperature</translation>
    </message>
    <message>
        <source>&amp;Geschwindigkeit</source>
        <translation>&amp;Speed</translation>
    </message>
    <message>
        <source>S&amp;chalter</source>
        <translation>S&amp;witch</translation>
    </message>
    <message>
        <source> &amp;Anzeige   </source>
        <translation> &amp;Display   </translation>
    </message>
    <message>
        <source>alle</source>
        <translation>every</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Zeit von Bild zu Bild in Millisekunden</source>
        <translation>Time from frame to frame in milliseconds</translation>
    </message>
    <message>
        <source>Bildabstand</source>
        <translation>Frame interval</translation>
    </message>
    <message>
        <source>Bewegung</source>
        <translation>Motion</translation>
    </message>
    <message>
        <source>Regler</source>
        <translation>Controls</translation>
    </message>
    <message>
        <source>Anzeige</source>
        <translation>Display</translation>
    </message>
</context>
<context>
    <name>Handler</name>
    <message>
        <source>Zu wenig Arbeitsspeicher</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>Indicators</name>
    <message>
        <source>Keine Spannung angelegt.</source>
        <translation>No voltage applied.</translation>
    </message>
    <message>
        <source>Spannung %1, Pluspol links.</source>
        <translation>Voltage %1, positive terminal on the left.</translation>
    </message>
    <message>
        <source>Spannung %1, Pluspol rechts.</source>
        <translation>Voltage %1, positive terminal on the right.</translation>
    </message>
    <message>
        <source>Strom fließt, das Dreieck zeigt nach links.</source>
        <translation>Current flows; the triangle points left.</translation>
    </message>
    <message>
        <source>Strom fließt, das Dreieck zeigt nach rechts.</source>
        <translation>Current flows; the triangle points right.</translation>
    </message>
    <message>
        <source>Es fließt kein Strom.</source>
        <translation>No current flows.</translation>
    </message>
</context>
<context>
    <name>Kommandozeile</name>
    <message>
        <source>Halbleiterphysik im Unterricht: Kristall, Diode und Transistor.</source>
        <translation>Semiconductor physics in the classroom: crystal, diode and transistor.</translation>
    </message>
    <message>
        <source>Sprache der Oberfläche: de oder en.</source>
        <translation>Language of the user interface: de or en.</translation>
    </message>
    <message>
        <source>SPRACHE</source>
        <translation>LANGUAGE</translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Halbleiter-Dateien (*.hl), jede in einem eigenen Fenster.</source>
        <translation>Semiconductor files (*.hl), each in a window of its own.</translation>
    </message>
    <message>
        <source>[DATEI...]</source>
        <translation>[FILE...]</translation>
    </message>
    <message>
        <source>Aufruf: %1 --help zeigt alle Optionen.</source>
        <translation>Usage: %1 --help shows all options.</translation>
    </message>
    <message>
        <source>trelvano: Die Sprache „%1“ gibt es nicht; das Programm spricht Englisch. Sprachen: %2.</source>
        <translation>trelvano: there is no language “%1”; the program speaks English. Languages: %2.</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>&amp;Sprache</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Deutsch</source>
        <translation>&amp;English</translation>
    </message>
</context>
<context>
    <name>LoadFailure</name>
    <message>
        <source>„%1“ gibt es nicht.</source>
        <translation>“%1” does not exist.</translation>
    </message>
    <message>
        <source>„%1“ ist ein Ordner, keine Kristalldatei.</source>
        <translation>“%1” is a folder, not a crystal file.</translation>
    </message>
    <message>
        <source>„%1“ ist keine gewöhnliche Datei und wird nicht geöffnet.</source>
        <translation>“%1” is not an ordinary file and is not opened.</translation>
    </message>
    <message>
        <source>„%1“ darf nicht gelesen werden: es fehlt das Leserecht.</source>
        <translation>“%1” may not be read: permission to read it is missing.</translation>
    </message>
    <message>
        <source>„%1“ lässt sich nicht öffnen.</source>
        <translation>“%1” cannot be opened.</translation>
    </message>
    <message>
        <source>„%1“ ist keine Kristalldatei: sie ist leer.</source>
        <translation>“%1” is not a crystal file: it is empty.</translation>
    </message>
    <message>
        <source>„%1“ ist keine vollständige Kristalldatei: sie endet nach %2 Bytes.</source>
        <translation>“%1” is not a complete crystal file: it ends after %2 bytes.</translation>
    </message>
    <message>
        <source>„%1“ ist keine Kristalldatei: so beginnt keine Datei dieses Programms.</source>
        <translation>“%1” is not a crystal file: no file of this program begins like this.</translation>
    </message>
    <message>
        <source>„%1“ ist keine Kristalldatei, sondern eine andere Art Datei dieses Programms (Kennung „%2“ statt „HL“).</source>
        <translation>“%1” is not a crystal file but another kind of file of this program (tag “%2” instead of “HL”).</translation>
    </message>
    <message>
        <source>„%1“ stammt aus einer anderen Version des Programms und kann nicht gelesen werden.</source>
        <translation>“%1” comes from another version of the program and cannot be read.</translation>
    </message>
    <message>
        <source>„%1“ ist beschädigt und kann nicht geladen werden.</source>
        <translation>“%1” is damaged and cannot be loaded.</translation>
    </message>
</context>
<context>
    <name>MainForm</name>
    <message>
        <source>Halbleiter</source>
        <translation>Semiconductor</translation>
    </message>
    <message>
        <source>Diode</source>
        <translation>Diode</translation>
    </message>
    <message>
        <source>Transistor</source>
        <translation>Transistor</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Neu</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Halbleiter</source>
        <translation>&amp;Semiconductor</translation>
    </message>
    <message>
        <source>&amp;Diode</source>
        <translation>&amp;Diode</translation>
    </message>
    <message>
        <source>&amp;Transistor</source>
        <translation>&amp;Transistor</translation>
    </message>
    <message>
        <source>Ö&amp;ffnen...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>&amp;Speichern</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Speichern &amp;unter...</source>
        <translation>Save &amp;as...</translation>
    </message>
    <message>
        <source>&amp;Drucken...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>Drucker&amp;einrichtung...</source>
        <translation>Page set&amp;up...</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Fenster</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>&amp;Nebeneinander</source>
        <translation>&amp;Tile</translation>
    </message>
    <message>
        <source>&amp;Überlappend</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message>
        <source>&amp;Alle anordnen</source>
        <translation>&amp;Arrange all</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Inhalt</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>In&amp;fo...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>Trelvano<byte value="xd"/>
V%1 %2<byte value="xd"/>
Halbleiterphysik im Unterricht</source>
        <translation>Trelvano<byte value="xd"/>
V%1 %2<byte value="xd"/>
Semiconductor physics in the classroom</translation>
    </message>
    <message>
        <source>d.M.yyyy</source>
        <translation>yyyy-MM-dd</translation>
    </message>
    <message>
        <source>Titelseite</source>
        <translation>Title page</translation>
    </message>
</context>
<context>
    <name>MouseEditing</name>
    <message>
        <source>&amp;Akzeptor</source>
        <translation>&amp;Acceptor</translation>
    </message>
    <message>
        <source>&amp;Donator</source>
        <translation>&amp;Donor</translation>
    </message>
    <message>
        <source>&amp;keine Dotierung</source>
        <translation>&amp;No doping</translation>
    </message>
</context>
<context>
    <name>PictureCommands</name>
    <message>
        <source>Bild &amp;kopieren</source>
        <translation>&amp;Copy picture</translation>
    </message>
    <message>
        <source>Bild s&amp;peichern...</source>
        <translation>Save p&amp;icture...</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>PNG-Bilder (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>Be&amp;ispiele</source>
        <translation>&amp;Examples</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>d. MMMM yyyy</source>
        <translation>d MMMM yyyy</translation>
    </message>
</context>
<context>
    <name>Profiles</name>
    <message>
        <source>Ladungsträgerdichte</source>
        <translation>Carrier density</translation>
    </message>
    <message>
        <source>Raumladungszone</source>
        <translation>Space-charge density</translation>
    </message>
    <message>
        <source>freibewegliche Löcher (p-Teil)</source>
        <translation>holes (p side)</translation>
    </message>
    <message>
        <source>freibewegliche Elektronen (n-Teil)</source>
        <translation>electrons (n side)</translation>
    </message>
    <message>
        <source>ortsfeste Ladung (Donator)</source>
        <translation>donor ion (+)</translation>
    </message>
    <message>
        <source>ortsfeste Ladung (Akzeptor)</source>
        <translation>acceptor ion (−)</translation>
    </message>
    <message>
        <source>E</source>
        <translation>n, p</translation>
    </message>
    <message>
        <source>δ</source>
        <translation>ρ</translation>
    </message>
</context>
<context>
    <name>TBandForm</name>
    <message>
        <source>Leitungsband</source>
        <translation>Conduction band</translation>
    </message>
    <message>
        <source>Valenzband</source>
        <translation>Valence band</translation>
    </message>
    <message>
        <source>p-Teil</source>
        <translation>p side</translation>
    </message>
    <message>
        <source>n-Teil</source>
        <translation>n side</translation>
    </message>
    <message>
        <source>Bändermodell</source>
        <translation>Band diagram</translation>
    </message>
    <message>
        <source>Die Bänder fallen nach links ab: Elektronen laufen nach links.</source>
        <translation>The bands fall towards the left: electrons run to the left.</translation>
    </message>
    <message>
        <source>Die Bänder fallen nach rechts ab: Elektronen laufen nach rechts.</source>
        <translation>The bands fall towards the right: electrons run to the right.</translation>
    </message>
    <message>
        <source>Die Bänder liegen waagerecht.</source>
        <translation>The bands lie level.</translation>
    </message>
    <message>
        <source>Bändermodell: Leitungsband oben, Valenzband unten, dazwischen die Bandlücke. %1 Elektronen im Leitungsband, %2 Löcher im Valenzband, %3 Donatoren, %4 Akzeptoren. %5</source>
        <translation>Band diagram: conduction band above, valence band below, the band gap between them. %1 electrons in the conduction band, %2 holes in the valence band, %3 donors, %4 acceptors. %5</translation>
    </message>
    <message>
        <source>Bändermodell der Diode: p-Teil und n-Teil liegen getrennt, %1 % der Bildbreite voneinander, ihre Bänder auf gleicher Höhe.</source>
        <translation>Band diagram of the diode: p side and n side lie apart, %1 % of the picture&apos;s width from each other, their bands level.</translation>
    </message>
    <message>
        <source>Energie der Elektronen</source>
        <translation>Electron energy</translation>
    </message>
    <message>
        <source>Bandlücke: %1 eV</source>
        <translation>Band gap: %1 eV</translation>
    </message>
    <message>
        <source>Fermi-Niveau</source>
        <translation>Fermi level</translation>
    </message>
    <message>
        <source>e·U_D = %1 eV</source>
        <translation>e·U_D = %1 eV</translation>
    </message>
    <message>
        <source>e·(U_D − U) = %1 eV</source>
        <translation>e·(U_D − U) = %1 eV</translation>
    </message>
    <message>
        <source>&amp;Bändermodell</source>
        <translation>&amp;Band diagram</translation>
    </message>
    <message>
        <source>&amp;Fermi-Niveau</source>
        <translation>&amp;Fermi level</translation>
    </message>
    <message>
        <source>Bändermodell der Diode: Leitungsband oben, Valenzband unten. Über der Raumladungszone biegen sich die Bänder um %1 eV. %2 Elektronen im n-Teil, %3 Löcher im p-Teil, %4 Elektronen und %5 Löcher auf dem Weg über die Stufe.</source>
        <translation>Band diagram of the diode: conduction band at the top, valence band at the bottom. Over the space-charge zone the bands bend by %1 eV. %2 electrons on the n side, %3 holes on the p side, %4 electrons and %5 holes on their way over the step.</translation>
    </message>
    <message>
        <source>E_Fn</source>
        <translation>E_Fn</translation>
    </message>
    <message>
        <source>E_Fp</source>
        <translation>E_Fp</translation>
    </message>
    <message>
        <source>e·U</source>
        <translation>e·U</translation>
    </message>
</context>
<context>
    <name>TCircuitFrame</name>
    <message>
        <source>Schalter</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>Schließt und öffnet den Stromkreis</source>
        <translation>Closes and opens the circuit</translation>
    </message>
    <message>
        <source>Spannungsanzeige</source>
        <translation>Voltage indicator</translation>
    </message>
    <message>
        <source>Pfeil der angelegten Spannung mit ihren Polen</source>
        <translation>Arrow of the applied voltage with its terminals</translation>
    </message>
    <message>
        <source>Stromanzeige</source>
        <translation>Current indicator</translation>
    </message>
    <message>
        <source>Dreieck, das zeigt, ob Strom fließt</source>
        <translation>Triangle that shows whether current flows</translation>
    </message>
    <message>
        <source>Spannungsquelle</source>
        <translation>Voltage source</translation>
    </message>
    <message>
        <source>%1: Plus</source>
        <translation>%1: plus</translation>
    </message>
    <message>
        <source>%1: Minus</source>
        <translation>%1: minus</translation>
    </message>
    <message>
        <source>Linker Pol</source>
        <translation>Left terminal</translation>
    </message>
    <message>
        <source>Rechter Pol</source>
        <translation>Right terminal</translation>
    </message>
</context>
<context>
    <name>TDiagramWindow</name>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>dotiert</source>
        <translation>doped</translation>
    </message>
    <message>
        <source>Zeigt auch die Kurven des dotierten Kristalls</source>
        <translation>Also shows the curves of the doped crystal</translation>
    </message>
    <message>
        <source>Diagramm</source>
        <translation>Diagram</translation>
    </message>
    <message>
        <source>Sperrrichtung</source>
        <translation>Reverse bias</translation>
    </message>
    <message>
        <source>Zeigt auch den Ast in Sperrrichtung</source>
        <translation>Also shows the reverse-bias branch</translation>
    </message>
    <message>
        <source>Kennlinie</source>
        <translation>I–V characteristic</translation>
    </message>
    <message>
        <source>Spezifischer Widerstand und Ladungsträgerdichte über der Temperatur von 0 bis 400 °C. Reiner Kristall: Der Widerstand fällt von 100 Ω·cm bei 200 °C auf 1 Ω·cm bei 400 °C; die Ladungsträgerdichte steigt dabei von 10 hoch 14 auf fast 10 hoch 16 pro cm³.</source>
        <translation>Resistivity and carrier density against temperature from 0 to 400 °C. Pure crystal: the resistivity falls from 100 Ω·cm at 200 °C to 1 Ω·cm at 400 °C; meanwhile the carrier density rises from 10 to the 14 to almost 10 to the 16 per cm³.</translation>
    </message>
    <message>
        <source>Strom-Spannungs-Kennlinie der Diode in Durchlassrichtung, links linear, rechts mit logarithmischer Stromachse. Bis 0,5 V fließt kaum Strom (%1 mA bei 0,5 V); bei 0,6 V sind es %2 mA, bei 0,7 V %3 mA.</source>
        <translation>I–V characteristic of the diode in the forward direction, linear on the left, with a logarithmic current axis on the right. Up to 0.5 V hardly any current flows (%1 mA at 0.5 V); at 0.6 V it is %2 mA, at 0.7 V %3 mA.</translation>
    </message>
    <message>
        <source>In Sperrrichtung fließen nur etwa 3 µA, bis der Strom ab etwa 50 V steil ansteigt.</source>
        <translation>In reverse direction only about 3 µA flow, until the current rises steeply from about 50 V.</translation>
    </message>
    <message>
        <source>Dotierter Kristall: Die Ladungsträgerdichte bleibt bis 200 °C bei 10 hoch 15 pro cm³ und steigt dann mit der des reinen Kristalls; der Widerstand steigt von etwa 6 Ω·cm bei 0 °C auf 10 Ω·cm bei 200 °C und fällt dann auf 1 Ω·cm bei 400 °C.</source>
        <translation>Doped crystal: the carrier density stays at 10 to the 15 per cm³ up to 200 °C and then rises with that of the pure crystal; the resistivity rises from about 6 Ω·cm at 0 °C to 10 Ω·cm at 200 °C and then falls to 1 Ω·cm at 400 °C.</translation>
    </message>
</context>
<context>
    <name>TDiodeForm</name>
    <message>
        <source>Diode</source>
        <translation>Diode</translation>
    </message>
    <message>
        <source>Achsen der Verläufe</source>
        <translation>Axes of the profiles</translation>
    </message>
    <message>
        <source>Beschriftung der Verläufe unter der Diode</source>
        <translation>Labels of the profiles below the diode</translation>
    </message>
    <message>
        <source>Verläufe</source>
        <translation>Profile strip</translation>
    </message>
    <message>
        <source>Dichte der Ladungsträger und Raumladung entlang der Diode, oder die Farblegende</source>
        <translation>Carrier density and space charge along the diode, or the colour legend</translation>
    </message>
    <message>
        <source>Spannung</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>Temperatur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Diagramm</source>
        <translation>Profiles</translation>
    </message>
    <message>
        <source>Zeigt die Verläufe statt der Legende</source>
        <translation>Shows the profiles instead of the legend</translation>
    </message>
    <message>
        <source>Start!</source>
        <translation>Start!</translation>
    </message>
    <message>
        <source>Fügt p- und n-Kristall zur Diode zusammen</source>
        <translation>Joins the p-type and n-type crystals into a diode</translation>
    </message>
    <message>
        <source>p- und n-Kristall, noch nicht zur Diode zusammengesetzt.</source>
        <translation>p-type and n-type crystal, not yet joined into a diode.</translation>
    </message>
    <message>
        <source>p- und n-Kristall werden gerade zur Diode zusammengesetzt.</source>
        <translation>p-type and n-type crystal are being joined into a diode.</translation>
    </message>
    <message>
        <source>in Durchlassrichtung gepolt</source>
        <translation>forward biased</translation>
    </message>
    <message>
        <source>in Sperrrichtung gepolt</source>
        <translation>reverse biased</translation>
    </message>
    <message>
        <source>ohne Spannung</source>
        <translation>without voltage</translation>
    </message>
    <message>
        <source>Diode zusammengesetzt, %1, Spannung %2, Temperatur %3. Die Raumladungszone ist %4 % der Bildbreite breit.</source>
        <translation>Diode joined, %1, voltage %2, temperature %3. The depletion region is %4 % of the picture&apos;s width wide.</translation>
    </message>
    <message>
        <source>Achsen: oben die Ladungsträgerdichte, unten die Raumladung.</source>
        <translation>Axes: carrier density above, space charge below.</translation>
    </message>
    <message>
        <source>Leer, solange die Farblegende gezeigt wird.</source>
        <translation>Empty while the colour legend is shown.</translation>
    </message>
    <message>
        <source>Farblegende: %1.</source>
        <translation>Colour legend: %1.</translation>
    </message>
    <message>
        <source>Verläufe entlang der Diode: oben die Dichte der freibeweglichen Ladungsträger, unten die Raumladung. %1</source>
        <translation>Profiles along the diode: the density of the free carriers above, the space charge below. %1</translation>
    </message>
</context>
<context>
    <name>THalbleiterForm</name>
    <message>
        <source>Kristall</source>
        <translation>Crystal</translation>
    </message>
    <message>
        <source>Pfeiltasten: Atom wählen; A, D, K: dotieren; Umschalt+Pfeil: Elektron herausschlagen; Leertaste: freies Elektron aufnehmen und ablegen</source>
        <translation>Arrow keys: choose an atom; A, D, N: dope; Shift+arrow: knock out an electron; Space: pick up and put down a free electron</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Vergrößerung</source>
        <translation>Magnification</translation>
    </message>
    <message>
        <source>Spannung</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>Temperatur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Elektronen beweglich</source>
        <translation>Electrons move</translation>
    </message>
    <message>
        <source>Bewegung: Elektronen</source>
        <translation>Motion: electrons</translation>
    </message>
    <message>
        <source>geschlossen</source>
        <translation>closed</translation>
    </message>
    <message>
        <source>offen</source>
        <translation>open</translation>
    </message>
    <message>
        <source>Halbleiter - %1</source>
        <translation>Semiconductor - %1</translation>
    </message>
    <message>
        <source>&amp;Messwerte</source>
        <translation>&amp;Measurements</translation>
    </message>
    <message>
        <source>Löcher beweglich</source>
        <translation>Holes move</translation>
    </message>
    <message>
        <source>Bewegung: Löcher</source>
        <translation>Motion: holes</translation>
    </message>
    <message>
        <source>Donator</source>
        <translation>Donor</translation>
    </message>
    <message>
        <source>Akzeptor</source>
        <translation>Acceptor</translation>
    </message>
    <message>
        <source>Gitteratom</source>
        <translation>Lattice atom</translation>
    </message>
    <message>
        <source>positiv geladen</source>
        <translation>positively charged</translation>
    </message>
    <message>
        <source>negativ geladen</source>
        <translation>negatively charged</translation>
    </message>
    <message>
        <source>ein Loch in einer Bindung</source>
        <translation>a hole in a bond</translation>
    </message>
    <message>
        <source>ein Elektron wird getragen</source>
        <translation>an electron is carried</translation>
    </message>
    <message>
        <source>ein freies Elektron in der Nähe</source>
        <translation>a free electron close by</translation>
    </message>
    <message>
        <source>Tastaturcursor auf Atom %1, %2: %3.</source>
        <translation>Keyboard cursor on atom %1, %2: %3.</translation>
    </message>
    <message>
        <source>&amp;Bändermodell</source>
        <translation>&amp;Band diagram</translation>
    </message>
    <message>
        <source>Kristallgitter bei Temperatur %1 von %2, Spannung %3, Schalter %4. %5 im Bild. Dotierung im Bild: %6.</source>
        <translation>Crystal lattice at temperature %1 of %2, voltage %3, switch %4. %5 in view. Doping in view: %6.</translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <source>Willkommen</source>
        <translation>Welcome</translation>
    </message>
    <message>
        <source>Halbleiter</source>
        <translation>Semiconductor</translation>
    </message>
    <message>
        <source>Messwerte</source>
        <translation>Measurements</translation>
    </message>
    <message>
        <source>Diagramm: Widerstand und Ladungsträgerdichte</source>
        <translation>Diagram: resistivity and carrier density</translation>
    </message>
    <message>
        <source>Diode</source>
        <translation>Diode</translation>
    </message>
    <message>
        <source>Diode: Kennlinie</source>
        <translation>Diode: I–V characteristic</translation>
    </message>
    <message>
        <source>Transistor</source>
        <translation>Transistor</translation>
    </message>
    <message>
        <source>Das Modell und die Wirklichkeit</source>
        <translation>The model and reality</translation>
    </message>
    <message>
        <source>Arbeitsblätter</source>
        <translation>Worksheets</translation>
    </message>
    <message>
        <source>Alle Tasten</source>
        <translation>All keys</translation>
    </message>
    <message>
        <source>Trelvano-Hilfe</source>
        <translation>Trelvano help</translation>
    </message>
    <message>
        <source>◀ Zurück</source>
        <translation>◀ Back</translation>
    </message>
    <message>
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Vorwärts ▶</source>
        <translation>Forward ▶</translation>
    </message>
    <message>
        <source>Vorwärts</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Startseite</source>
        <translation>Start page</translation>
    </message>
    <message>
        <source>A−</source>
        <translation>A−</translation>
    </message>
    <message>
        <source>Verkleinern</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>A+</source>
        <translation>A+</translation>
    </message>
    <message>
        <source>Vergrößern</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Suchen im Text (Eingabe: nächste Stelle)</source>
        <translation>Search the text (Enter: next match)</translation>
    </message>
    <message>
        <source>Suchen</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Inhalt</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Hilfeseite</source>
        <translation>Help page</translation>
    </message>
    <message>
        <source>Bändermodell</source>
        <translation>Band diagram</translation>
    </message>
</context>
<context>
    <name>TMdiChild</name>
    <message>
        <source>Änderungen an »%1« speichern?</source>
        <translation>Save changes to “%1”?</translation>
    </message>
    <message>
        <source>&amp;Speichern</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Verwerfen</source>
        <translation>&amp;Discard</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TMesswerteForm</name>
    <message>
        <source>Zeit [s]</source>
        <translation>Time [s]</translation>
    </message>
    <message>
        <source>Temperatur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Freie Elektronen</source>
        <translation>Free electrons</translation>
    </message>
    <message>
        <source>Löcher</source>
        <translation>Holes</translation>
    </message>
    <message>
        <source>Erzeugt je s</source>
        <translation>Generated per s</translation>
    </message>
    <message>
        <source>Rekombiniert je s</source>
        <translation>Recombined per s</translation>
    </message>
    <message>
        <source>Messwerte</source>
        <translation>Measurements</translation>
    </message>
    <message>
        <source>Freie Elektronen:</source>
        <translation>Free electrons:</translation>
    </message>
    <message>
        <source>Löcher:</source>
        <translation>Holes:</translation>
    </message>
    <message>
        <source>Donatoren:</source>
        <translation>Donors:</translation>
    </message>
    <message>
        <source>Akzeptoren:</source>
        <translation>Acceptors:</translation>
    </message>
    <message>
        <source>Erzeugt je s:</source>
        <translation>Generated per s:</translation>
    </message>
    <message>
        <source>Rekombiniert je s:</source>
        <translation>Recombined per s:</translation>
    </message>
    <message>
        <source>Temperatur [Stufe]</source>
        <translation>Temperature [level]</translation>
    </message>
    <message>
        <source>&amp;Messwerte</source>
        <translation>&amp;Measurements</translation>
    </message>
    <message>
        <source>Messwerte speichern</source>
        <translation>Save measurements</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Verlauf</source>
        <translation>Plot</translation>
    </message>
    <message>
        <source>Messwerte &amp;speichern...</source>
        <translation>&amp;Save measurements...</translation>
    </message>
    <message>
        <source>Spannung [Stufe]</source>
        <translation>Voltage [level]</translation>
    </message>
    <message>
        <source>Strom [Ladungen/s]</source>
        <translation>Current [charges/s]</translation>
    </message>
    <message>
        <source>Temperatur [Stufe]:</source>
        <translation>Temperature [level]:</translation>
    </message>
    <message>
        <source>Spannung [Stufe]:</source>
        <translation>Voltage [level]:</translation>
    </message>
    <message>
        <source>Strom [Ladungen/s]:</source>
        <translation>Current [charges/s]:</translation>
    </message>
    <message>
        <source>Anzahl, Strom [Ladungen/s]</source>
        <translation>Count, current [charges/s]</translation>
    </message>
    <message>
        <source>Freie Elektronen, Löcher und Strom der letzten zwei Minuten, mit der Temperatur als Stufenlinie.</source>
        <translation>Free electrons, holes and current over the last two minutes, with the temperature as a step line.</translation>
    </message>
    <message>
        <source>Noch keine Messwerte.</source>
        <translation>No measurements yet.</translation>
    </message>
    <message>
        <source>Die Messwerte von »%1« sind nicht gespeichert. Als CSV-Datei speichern?</source>
        <translation>The measurements of “%1” have not been saved. Save them as a CSV file?</translation>
    </message>
    <message>
        <source>Zuletzt %1, %2, Temperatur %3. In den letzten zwei Minuten Elektronen zwischen %4 und %5, Löcher zwischen %6 und %7.</source>
        <translation>Last %1, %2, temperature %3. In the last two minutes electrons between %4 and %5, holes between %6 and %7.</translation>
    </message>
</context>
<context>
    <name>TTimeControls</name>
    <message>
        <source>Einzelschritt</source>
        <translation>Single step</translation>
    </message>
    <message>
        <source>Anhalten/Weiter (F5)</source>
        <translation>Pause/Resume (F5)</translation>
    </message>
    <message>
        <source>Einzelschritt (F6)</source>
        <translation>Single step (F6)</translation>
    </message>
    <message>
        <source>(angehalten)</source>
        <translation>(paused)</translation>
    </message>
    <message>
        <source>&amp;Anhalten</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>Einzel&amp;schritt</source>
        <translation>Single s&amp;tep</translation>
    </message>
    <message>
        <source>&amp;Zeitlupe</source>
        <translation>S&amp;low motion</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>Anhalten/Weiter</source>
        <translation>Pause/Resume</translation>
    </message>
    <message>
        <source>&amp;Weiter</source>
        <translation>&amp;Resume</translation>
    </message>
    <message>
        <source>&amp;½ Tempo</source>
        <translation>&amp;½ speed</translation>
    </message>
    <message>
        <source>&amp;¼ Tempo</source>
        <translation>&amp;¼ speed</translation>
    </message>
</context>
<context>
    <name>TTransistorForm</name>
    <message>
        <source>Transistor</source>
        <translation>Transistor</translation>
    </message>
    <message>
        <source>Basis-Spannung</source>
        <translation>Base voltage</translation>
    </message>
    <message>
        <source>Kollektor-Spannung</source>
        <translation>Collector voltage</translation>
    </message>
    <message>
        <source>Elektronen beweglich</source>
        <translation>Electrons move</translation>
    </message>
    <message>
        <source>Bewegung: Elektronen</source>
        <translation>Motion: electrons</translation>
    </message>
    <message>
        <source>Basisstrom und Kollektorstrom fließen</source>
        <translation>base current and collector current flow</translation>
    </message>
    <message>
        <source>nur ein kleiner Basisstrom fließt</source>
        <translation>only a small base current flows</translation>
    </message>
    <message>
        <source>es fließt kein Strom</source>
        <translation>no current flows</translation>
    </message>
    <message>
        <source>npn-Transistor mit Kennlinien: Basis-Spannung %1 von %2, Kollektor-Spannung %3 von %4; %5.</source>
        <translation>npn transistor with characteristics: base voltage %1 of %2, collector voltage %3 of %4; %5.</translation>
    </message>
</context>
<context>
    <name>TitlePage</name>
    <message>
        <source>Basis</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>Physik
im Unterricht</source>
        <translation>Physics
in class</translation>
    </message>
    <message>
        <source>Halbleiter sehen</source>
        <translation>Seeing semiconductors</translation>
    </message>
    <message>
        <source>Ein Lernprogramm zur Halbleiterphysik</source>
        <translation>A learning program on semiconductor physics</translation>
    </message>
    <message>
        <source>Kristall · Diode · Transistor</source>
        <translation>Crystal · Diode · Transistor</translation>
    </message>
</context>
<context>
    <name>Transistor</name>
    <message>
        <source>Transistor</source>
        <translation>Transistor</translation>
    </message>
    <message>
        <source>Basis-Spannung:</source>
        <translation>Base voltage:</translation>
    </message>
    <message>
        <source>Kollektor-Spannung:</source>
        <translation>Collector voltage:</translation>
    </message>
    <message>
        <source>Bewegung: Elektronen</source>
        <translation>Motion: electrons</translation>
    </message>
</context>
<context>
    <name>TransistorScene</name>
    <message>
        <source>Kollektor</source>
        <translation>Collector</translation>
    </message>
    <message>
        <source>Emitter</source>
        <translation>Emitter</translation>
    </message>
    <message>
        <source>Basis</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>U_B_E</source>
        <translation>V_B_E</translation>
    </message>
    <message>
        <source>U_C_E</source>
        <translation>V_C_E</translation>
    </message>
</context>
</TS>
