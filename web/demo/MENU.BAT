@ECHO OFF
REM Das Startmenü der Vorführung in einer Schleife; %1 ist das Ziellaufwerk.
REM IF ERRORLEVEL n gilt für jeden Code ab n: darum von oben nach unten.
:MENU
MIRSANT.COM %1
IF ERRORLEVEL 4 GOTO FEHLER
IF ERRORLEVEL 3 GOTO EDITOR
IF ERRORLEVEL 1 GOTO NEU
GOTO ENDE
:FEHLER
ECHO Das Menü ist mit einem Fehler beendet worden.
WAITKEY.COM
GOTO ENDE
:EDITOR
CALL M_EDIT.BAT
WAITKEY.COM
GOTO MENU
:NEU
REM Warm- und Kaltstart: COLDBOOT fragt und startet den Rechner neu.
COLDBOOT.COM
GOTO MENU
:ENDE
