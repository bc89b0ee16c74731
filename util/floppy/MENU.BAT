@ECHO OFF
REM Das Startmenü in einer Schleife. Aufruf aus dem Verzeichnis, in dem
REM MIRSANT.COM steht; %1 ist das Ziellaufwerk (ohne Angabe C:), auf der
REM Diskette also MENU A:
REM IF ERRORLEVEL n gilt für jeden Code ab n: darum von oben nach unten.
:MENU
MIRSANT.COM %1
IF ERRORLEVEL 4 GOTO FEHLER
IF ERRORLEVEL 3 GOTO EDITOR
IF ERRORLEVEL 2 GOTO KALT
IF ERRORLEVEL 1 GOTO WARM
GOTO ENDE
:FEHLER
REM Ein Menü, das gescheitert ist, scheitert beim nächsten Aufruf wieder:
REM melden, auf eine Taste warten und die Schleife verlassen.
ECHO Das Menü ist mit einem Fehler beendet worden.
WAITKEY.COM
GOTO ENDE
:EDITOR
CALL M_EDIT.BAT
WAITKEY.COM
GOTO MENU
:KALT
COLDBOOT.COM
GOTO MENU
:WARM
ECHO Warmstart: der Rechner würde jetzt mit der gewählten Konfiguration neu
ECHO starten. Unter DOSBox gibt es keinen Warmstart; die Schleife endet hier.
:ENDE
