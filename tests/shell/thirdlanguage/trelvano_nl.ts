<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org> -->
<!-- SPDX-License-Identifier: GPL-3.0-or-later -->
<!-- A few texts in a language the program does not ship: enough to see that a
     catalogue alone brings a language in. -->
<TS version="2.1" language="nl_NL">
<context>
    <name>LanguageMenu</name>
    <message>
        <source>&amp;Sprache</source>
        <translation>&amp;Taal</translation>
    </message>
    <message>
        <source>&amp;Deutsch</source>
        <translation>&amp;Nederlands</translation>
    </message>
</context>
<context>
    <name>MainForm</name>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;Bestand</translation>
    </message>
</context>
</TS>
