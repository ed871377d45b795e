<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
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
        <source>&amp;dotiert</source>
        <translation>&amp;doped</translation>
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
        <source>0°K</source>
        <translation>0 K</translation>
    </message>
    <message>
        <source>Geschwindigkeit:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>Diagramm</source>
        <translation>Diagram</translation>
    </message>
    <message>
        <source>&amp;Start!</source>
        <translation>&amp;Start!</translation>
    </message>
    <message>
        <source>&amp;Geschwindigkeitsregler</source>
        <translation>&amp;Speed Control</translation>
    </message>
    <message>
        <source>&amp;Diagramm</source>
        <translation>&amp;Diagram</translation>
    </message>
    <message>
        <source>&amp;Kennlinie</source>
        <translation>&amp;Characteristic</translation>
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
        <translation>Diode: Current/Voltage Diagram</translation>
    </message>
    <message>
        <source>S&amp;perrrichtung</source>
        <translation>&amp;Reverse Bias</translation>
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
        <translation>MData: This is not a Vodurivoru file.</translation>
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
        <translation>Save Semiconductor File</translation>
    </message>
    <message>
        <source>Halbleiter-Datei öffnen</source>
        <translation>Open Semiconductor File</translation>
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
        <source>0°K</source>
        <translation>0 K</translation>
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
        <source>&amp;Halbleiter</source>
        <translation>&amp;Semiconductor</translation>
    </message>
    <message>
        <source>&amp;Elektronen beweglich</source>
        <translation>Mobile &amp;Electrons</translation>
    </message>
    <message>
        <source>&amp;Lücken beweglich</source>
        <translation>Mobile &amp;Holes</translation>
    </message>
    <message>
        <source>&amp;Diagramm</source>
        <translation>&amp;Diagram</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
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
    <name>LanguageMenu</name>
    <message>
        <source>&amp;Sprache</source>
        <translation>&amp;Language</translation>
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
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>&amp;Drucken...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>Drucker&amp;einrichtung...</source>
        <translation>P&amp;rint Setup...</translation>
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
        <translation>&amp;Arrange All</translation>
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
V1.1 24.1.2003<byte value="xd"/>
Halbleiterphysik im Unterricht</source>
        <translation>Trelvano<byte value="xd"/>
V1.1 2003-01-24<byte value="xd"/>
Semiconductor physics in the classroom</translation>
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
        <source>&amp;Beispiele</source>
        <translation>&amp;Examples</translation>
    </message>
    <message>
        <source>Bild &amp;kopieren</source>
        <translation>&amp;Copy Picture</translation>
    </message>
    <message>
        <source>Bild s&amp;peichern...</source>
        <translation>Save P&amp;icture...</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save Picture</translation>
    </message>
    <message>
        <source>PNG-Bilder (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>d. MMMM yyyy</source>
        <translation>MMMM d, yyyy</translation>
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
        <translation>Depletion region</translation>
    </message>
    <message>
        <source>freibewegliche Löcher (p-Teil)</source>
        <translation>free holes (p side)</translation>
    </message>
    <message>
        <source>freibewegliche Elektronen (n-Teil)</source>
        <translation>free electrons (n side)</translation>
    </message>
    <message>
        <source>ortsfeste Ladung (Donator)</source>
        <translation>fixed charge (donor)</translation>
    </message>
    <message>
        <source>ortsfeste Ladung (Akzeptor)</source>
        <translation>fixed charge (acceptor)</translation>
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
