@ECHO OFF
REM Mirsant auf der Diskette: das Menü in einer Schleife. Ziel der
REM Umschaltung sind AUTOEXEC.BAT und CONFIG.SYS dieser Diskette (A:).
REM IF ERRORLEVEL n gilt für jeden Code ab n: darum von oben nach unten.
:MENU
A:\MIRSANT\MIRSANT.COM A:
IF ERRORLEVEL 4 GOTO FEHLER
IF ERRORLEVEL 3 GOTO EDITOR
IF ERRORLEVEL 2 GOTO KALT
IF ERRORLEVEL 1 GOTO WARM
GOTO ENDE
:FEHLER
ECHO Das Menü ist mit einem Fehler beendet worden.
A:\MIRSANT\WAITKEY.COM
GOTO MENU
:EDITOR
CALL A:\MIRSANT\M_EDIT.BAT
A:\MIRSANT\WAITKEY.COM
GOTO MENU
:KALT
A:\MIRSANT\COLDBOOT.COM
GOTO MENU
:WARM
ECHO Warmstart: der Rechner würde jetzt mit der gewählten Konfiguration neu
ECHO starten. Unter DOSBox gibt es keinen Warmstart; die Schleife endet hier.
:ENDE
